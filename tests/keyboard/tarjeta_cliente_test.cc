// The prepaid-card top-up and the voucher card, asked for by the line
// writer: the questions on the message list, which nobody answers, and the
// hand-over to the two forms once somebody said yes.

#include "keyboard/tarjeta_cliente.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "comun/instalacion_prueba.h"
#include "comun/programa_prueba.h"
#include "config/ajustes_globales.h"
#include "core/dialogos.h"
#include "core/programa.h"
#include "core/ventana_principal.h"
#include "data/entorno_datos.h"
#include "data/sesion_venta.h"
#include "keyboard/graba_linea.h"
#include "keyboard/mesa_guardada.h"

namespace {

// A form of another program of the suite, standing in under its name.
class FormaPrueba final : public platform::Form {
 public:
  FormaPrueba(Programa& q, const std::string& nombre) : platform::Form(q.Pantalla(), nombre) {}
};

// What a scripted form saw while it was open.
struct Vista {
  int veces = 0;
  // Starts true, the opposite of what the tests expect, so a check for false passes only when a
  // form really opened and copied a cleared flag.
  bool cancelado = true;
  bool puntos = false;
  double pvp = 0;
  std::string nombre;
  std::string codigo;
};

// Table 12 of a test installation, current and empty, in the main window.
class TarjetaClienteTest : public ::testing::Test {
 protected:
  // The order matters: the installation comes first, then table 12, then the main window, and only
  // then is the table opened in it. The log length is taken last, so whatever the preparation
  // wrote stays out of Log().
  TarjetaClienteTest() {
    CreaInstalacionPrueba(prueba_);
    MesaDoceEnSala(p(), "4");
    Ventana();
    AbreMesaGuardada(p(), "12");
    inicio_log_ = prueba_.Log().size();
  }

  Programa& p() { return prueba_.p(); }
  FrmVentasTactilSuper& Ventana() { return p().Parte<VentanaPrincipal>().Frm(); }
  platform::Recordset Sql(const std::string& sql) { return DE(p()).Connection1().Execute(sql); }
  // Counts the whole mesas table without a filter, which is enough because table 12 is the one
  // table these tests record on.
  int Lineas() { return Sql("SELECT COUNT(*) AS n FROM mesas")["n"].AsInt(); }

  // The article as the entry leaves it, then recorded.
  void Graba(const std::string& codigo, const std::string& descripcion, const std::string& precio,
             const std::string& tipo) {
    // GrabaLineaMesa receives nothing but the program, so the four boxes of the window and the
    // line type and family of the session must all be filled before it is called.
    FrmVentasTactilSuper& frm = Ventana();
    frm.TxtCodigo.SetText(codigo);
    frm.TxtDescripcion.SetCaption(descripcion);
    frm.txtCantidad.SetText("1");
    frm.txtPrecio.SetText(precio);
    SesionVenta& s = p().Parte<SesionVenta>();
    s.TipoDeLinea(tipo);
    s.PreparacionYFamilia("0", "07");
    GrabaLineaMesa(p());
  }
  // An earlier dialog was answered yes and cancelled.
  void RespuestaVieja() {
    // Both flags are left as a finished dialog would leave them. A test that calls this first
    // shows that the code under test does not take the old yes for an answer to its own question.
    p().Nucleo().RespuestaMensaje = true;
    p().Nucleo().Cancelado = true;
  }
  // The form of that name stands in; while open it records what it sees
  // and closes, cancelled when `cancela`.
  void Forma(const std::string& nombre, bool cancela = false) {
    // The factory and the script both hold the name by value or the fixture by pointer, since they
    // run later, when the form is opened, and not inside this call.
    p().Parte<AnfitrionDialogos>().Sustituye(
        nombre, [nombre](Programa& q) { return std::make_unique<FormaPrueba>(q, nombre); });
    p().Pantalla().user().Whenever(nombre, [this, cancela](platform::Form& f) {
      ++vista_.veces;
      // The flag is copied before it is overwritten below; the other way round, the tests would
      // read back the script's own value.
      vista_.cancelado = p().Nucleo().Cancelado;
      vista_.puntos = p().Parte<DatosRecargaTarjeta>().RecargaConPuntos;
      vista_.pvp = p().Parte<DatosRecargaTarjeta>().PVP;
      vista_.nombre = p().Parte<DatosCrearBono>().NombreBono;
      vista_.codigo = p().Parte<DatosCrearBono>().CodigoBono;
      p().Nucleo().Cancelado = cancela;
      f.Unload();
    });
  }
  std::vector<std::string> Mensajes() {
    std::vector<std::string> mensajes;
    const platform::ListBox& lista = Ventana().List1;
    for (int32_t i = 0; i < lista.ListCount(); ++i) mensajes.push_back(lista.List(i));
    return mensajes;
  }

  // The daily log's lines since the table was made ready.
  std::vector<std::string> Log() {
    // Taken by value, because the iterators used below must point into a vector that lives until
    // the result is built.
    const std::vector<std::string> log = prueba_.Log();
    return {log.begin() + static_cast<std::ptrdiff_t>(inicio_log_), log.end()};
  }

  ProgramaPrueba prueba_;
  Vista vista_;
  size_t inicio_log_ = 0;
};

TEST_F(TarjetaClienteTest, ATopUpIsAskedOnTheListAndNeverBecomesALine) {
  struct Caso {
    const char* precio;
    const char* simbolo;
    const char* pregunta;
  };
  // A price above zero is asked as an amount, while zero and below are asked as an exchange of
  // points that names the currency. The symbol is inserted as it stands: " S/" brings its own
  // space, so two spaces come before it and one before "€".
  const Caso casos[] = {
      {"10", "€", "¿Desea incrementar la tarjeta en  10 ?"},
      {"12,5", "€", "¿Desea incrementar la tarjeta en  12,5 ?"},
      {"0", "€", "¿Desea canjear puntos por € ?"},
      {"-3", " S/", "¿Desea canjear puntos por  S/ ?"},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.precio);
    p().Parte<AjustesDocumentos>().SimboloMoneda = c.simbolo;
    RespuestaVieja();
    Graba("900", "Recarga tarjeta", c.precio, "E");
    EXPECT_EQ(Mensajes().back(), c.pregunta);
    EXPECT_EQ(p().Nucleo().TipoMensaje, 2);
    // Nobody answered: the yes of the earlier dialog decides nothing.
    EXPECT_FALSE(p().Nucleo().RespuestaMensaje);
    EXPECT_EQ(Lineas(), 0);
    // Slot 0 of LineasMesa is there even with nothing recorded, so a size of 1 means no line and
    // the first real line is at index 1.
    EXPECT_EQ(p().Parte<SesionVenta>().LineasMesa.size(), 1u);
    EXPECT_EQ(Ventana().txtPrecio.Text(), "0");
  }
  // No form was asked for, so none failed.
  EXPECT_EQ(Log(), std::vector<std::string>{});
}

TEST_F(TarjetaClienteTest, AStaleYesDoesNotOpenTheTopUpForm) {
  Forma(kRecargaTarjeta);
  RespuestaVieja();
  Graba("900", "Recarga tarjeta", "20", "E");
  EXPECT_EQ(vista_.veces, 0);
  EXPECT_EQ(Lineas(), 0);
  EXPECT_EQ(Mensajes().back(), "¿Desea incrementar la tarjeta en  20 ?");
}

TEST_F(TarjetaClienteTest, AfterAYesTheTopUpFormGetsTheAmountAndNoLineIsRecorded) {
  struct Caso {
    double importe;
    bool puntos;
    bool cancela;
  };
  // Both 0 and -1 switch the form to points, and PVP receives the amount unchanged, -1 included.
  const Caso casos[] = {{20, false, false}, {20, false, true}, {0, true, false}, {-1, true, true}};
  Forma(kRecargaTarjeta);
  int veces = 0;
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.importe);
    // Raised before each call, so the false seen by the form proves that AbreRecargaTarjeta lowers
    // it before opening.
    p().Nucleo().Cancelado = true;
    EXPECT_FALSE(AbreRecargaTarjeta(p(), c.importe));
    // The recorded view is not reset between cases, so the expected count climbs with it, one
    // opening per case.
    EXPECT_EQ(vista_.veces, ++veces);
    EXPECT_FALSE(vista_.cancelado) << "the form starts from no cancel";
    EXPECT_EQ(vista_.puntos, c.puntos);
    EXPECT_EQ(vista_.pvp, c.importe);
  }
  EXPECT_EQ(Log(), std::vector<std::string>{});
}

TEST_F(TarjetaClienteTest, AnAbsentTopUpFormIsLoggedAndAnswersNo) {
  EXPECT_FALSE(AbreRecargaTarjeta(p(), 15));
  EXPECT_EQ(Log(), std::vector<std::string>{
                       "RecargaTarjetaClienteFrmRecargaTarjeta no forma parte de este "
                       "programa"});
  EXPECT_EQ(Lineas(), 0);
}

TEST_F(TarjetaClienteTest, AVoucherLineIsRecordedAndTheBackOfficeReminderFollows) {
  Forma(kCrearBono);
  RespuestaVieja();
  Graba("300", "Bono 10 cafes", "12", "B");
  EXPECT_EQ(Lineas(), 1);
  ASSERT_EQ(p().Parte<SesionVenta>().LineasMesa.size(), 2u);
  EXPECT_EQ(p().Parte<SesionVenta>().LineasMesa[1].Descripcion, "Bono 10 cafes");
  EXPECT_EQ(vista_.veces, 0) << "a stale yes opens no voucher form";
  const std::vector<std::string> mensajes = Mensajes();
  // Guards the index below: size() is unsigned, so with a single message size() - 2 would wrap to
  // a huge number.
  ASSERT_GE(mensajes.size(), 2u);
  EXPECT_EQ(mensajes[mensajes.size() - 2], "¿Desea crear la tarjeta Bono?");
  EXPECT_EQ(mensajes.back(), "No se Olvide de crear la tarjeta desde el backoffice");
  EXPECT_FALSE(p().Nucleo().RespuestaMensaje);
}

TEST_F(TarjetaClienteTest, OnlyAVoucherLineAsksForTheVoucherCard) {
  // Type "N" records its line like the voucher's "B", but leaves the message list empty.
  Graba("101", "Caña", "2,5", "N");
  EXPECT_EQ(Lineas(), 1);
  EXPECT_EQ(Mensajes(), std::vector<std::string>{});
}

TEST_F(TarjetaClienteTest, AfterAYesTheVoucherFormGetsTheLinesNameAndCode) {
  Forma(kCrearBono);
  p().Nucleo().Cancelado = true;
  // Called directly, because a question on the message list gets no yes and recording a line would
  // not reach the form.
  AbreCrearBono(p(), "Bono 10 cafes", "300");
  EXPECT_EQ(vista_.veces, 1);
  EXPECT_FALSE(vista_.cancelado);
  EXPECT_EQ(vista_.nombre, "Bono 10 cafes");
  EXPECT_EQ(vista_.codigo, "300");
  EXPECT_EQ(Mensajes(), std::vector<std::string>{}) << "no reminder after a yes";
}

TEST_F(TarjetaClienteTest, AnAbsentVoucherFormIsLogged) {
  AbreCrearBono(p(), "Bono 10 cafes", "300");
  EXPECT_EQ(Log(),
            std::vector<std::string>{"ParaACrearBonoFrmCrearBono no forma parte de este programa"});
  // The code is still there after the failure, so the voucher's data is stored before the form is
  // looked for.
  EXPECT_EQ(p().Parte<DatosCrearBono>().CodigoBono, "300");
}

}  // namespace
