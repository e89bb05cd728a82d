// The main window's own keys, labels and small timers.

#include "mainwindow/teclas_ventana.h"
#include "mainwindow/puerto_mesas.h"
#include "mainwindow/puerto_teclado.h"
#include "mainwindow/temporizadores_ventana.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "comun/programa_prueba.h"
#include "config/ajustes_globales.h"
#include "config/ajustes_locales.h"
#include "core/clave.h"
#include "core/dialogos.h"
#include "core/mensajes.h"
#include "core/programa.h"
#include "core/registro.h"
#include "core/ventana_principal.h"
#include "core/visor.h"
#include "data/entorno_datos.h"
#include "data/linea_pedido.h"
#include "data/sesion_venta.h"
#include "data/usuarios.h"
#include "mainwindow/lectores_serie.h"
#include "mainwindow/manejador_prueba.h"
#include "mainwindow/puerto_dialogos.h"
#include "mainwindow/puerto_documentos.h"
#include "platform/datetime.h"
#include "platform/error.h"
#include "startup/inicio_estado.h"
#include "station/estacion_prueba.h"

namespace {

using platform::DateTime;
using platform::Variant;

// A window of another program of the suite: the scripted user acts on it
// and closes it.
class DialogoAjeno final : public platform::Form {
 public:
  // The name given is the one the scripted user and the list of modal windows know it by.
  DialogoAjeno(Programa& p, const std::string& nombre) : platform::Form(p.Pantalla(), nombre) {}
};

class TeclasVentanaTest : public ::testing::Test {
 protected:
  // The program is marked as connected because some of the window's work waits for it; the
  // reservations notice, for one, is not refreshed without a connection.
  TeclasVentanaTest() { p().Nucleo().HayConexion = true; }

  Programa& p() { return base_.p(); }
  FrmVentasTactilSuper& frm() { return p().Parte<VentanaPrincipal>().Frm(); }
  TeclasVentana& teclas() { return Manejador<TeclasVentana>(p()); }
  platform::TextBox& TxtCodigo() { return frm().TxtCodigo; }
  PuertoMesas& puerto_mesas() { return p().Parte<PuertoMesas>(); }
  PuertoTeclado& puerto_teclado() { return p().Parte<PuertoTeclado>(); }
  std::string& Leido() { return p().Parte<EstadoTeclasVentana>().CodigoOperadorLeido; }

  // The named window of the suite stands in, and the user does that on it
  // before it closes.
  void Ajeno(const std::string& nombre, std::function<void()> usuario) {
    // The factory and the user's action are kept and run later, so the name and the function are
    // captured by copy.
    p().Parte<AnfitrionDialogos>().Sustituye(
        nombre, [nombre](Programa& q) { return std::make_unique<DialogoAjeno>(q, nombre); });
    p().Pantalla().user().Whenever(nombre, [usuario](platform::Form& f) {
      // The action runs while the window is still open, so the marks and texts it leaves are in
      // place when the caller gets control back.
      usuario();
      f.Unload();
    });
  }
  // A key going down while the code box has the focus; the KeyCode the
  // window left.
  int16_t Tecla(int16_t codigo) {
    // The window may change the code it is handed, so what comes back tells whether the key went
    // on: the same value if it did, 0 if it was consumed.
    frm().PressKeyDown(codigo, 0, &TxtCodigo());
    return codigo;
  }
  // Parked customer orders under the numbers 1 to `pedidos` and tickets
  // under 1 to `tickets`, each number of two rows; nothing else parked.
  void Aparcados(int32_t pedidos, int32_t tickets) {
    // Two rows for each number make a count of rows differ from a count of numbers: with 5 parked
    // orders the table holds 10 rows and the label must still say 5.
    for (auto [tabla, n] :
         {std::pair{"AparcadosPedidos", pedidos}, std::pair{"Aparcados", tickets}}) {
      base_.Ejecuta(std::string("DELETE FROM ") + tabla);
      for (int32_t numero = 1; numero <= n; ++numero) {
        for (int fila = 0; fila < 2; ++fila) {
          base_.Ejecuta(std::string("INSERT INTO ") + tabla + " (Aparcado) VALUES (?)", {numero});
        }
      }
    }
  }
  // The hour is stored as a time on 30 December 1899, day zero of OLE dates, so it carries no day
  // of its own. The day defaults to the 15th, the test clock's today.
  void Reserva(int hora, int minuto, bool avisado, int dia = 15) {
    base_.Ejecuta("INSERT INTO Reservas (fecha, hora, avisado) VALUES (?, ?, ?)",
                  {DateTime::FromCivil(2026, 12, dia),
                   DateTime::FromCivil(1899, 12, 30, hora, minuto, 0), avisado});
  }
  // The code dialog gets the code typed and confirmed; an empty code
  // cancels it.
  void TecleaClave(const std::string& codigo) {
    // This has to be called before the key that opens the dialog, because the dialog is modal and
    // is answered while that click is still running.
    p().Pantalla().user().When("FrmClave", [codigo](platform::Form& f) {
      auto& clave = dynamic_cast<FrmClave&>(f);
      if (codigo.empty()) {
        clave.txtCantidad.PressKey(27);
        return;
      }
      // The text is set in one go and confirmed through the form's own procedure, without pressing
      // the digits one by one.
      clave.txtCantidad.SetText(codigo);
      clave.MarcaOperadorTarjetas();
      // A code the keypad refuses stays on it: the person gives up.
      if (clave.HasWindow()) clave.txtCantidad.PressKey(27);
    });
  }
  void Responde(bool si) {
    p().Pantalla().user().When("FrmMensaje", [si](platform::Form& f) {
      auto& m = dynamic_cast<FrmMensaje&>(f);
      (si ? m.Command1 : m.Command2).Click();
    });
  }
  int Mostrados(const std::string& nombre) {
    // The count runs from the start of the test, so a test with several cases compares it with an
    // earlier reading.
    const std::vector<std::string>& shows = p().Pantalla().ModalShows();
    return static_cast<int>(std::count(shows.begin(), shows.end(), nombre));
  }

  EstacionPrueba base_;
};

TEST_F(TeclasVentanaTest, EnterRunsTheWaiterKeyOnlyWhenTheKeysHeldTheOperatorSequence) {
  struct Caso {
    bool llave;
    std::string teclas;
    int operador;
    std::string queda;
  };
  // The four letters must come together and in order, though others may surround them: A1YTDGB
  // counts, YTXDG does not. Enter empties the buffer when the sequence is found and otherwise
  // leaves it, and with the key reader off nothing is gathered at all.
  for (const Caso& caso : std::vector<Caso>{{true, "YTDG", 1, ""},
                                            {true, "A1YTDGB", 1, ""},
                                            {true, "", 0, ""},
                                            {true, "YTD", 0, "YTD"},
                                            {true, "YTXDG", 0, "YTXDG"},
                                            {false, "YTDG", 0, ""}}) {
    SCOPED_TRACE(caso.teclas + (caso.llave ? " llave" : " sin llave"));
    p().Parte<AjustesDispositivos>().LlaveDallas = caso.llave;
    // A case such as YTD leaves its letters behind, and they would join those of the next one.
    Leido().clear();
    int operador = 0;
    puerto_mesas().CmdOperador.ReemplazaEnPrueba([&operador] { ++operador; });
    int vistas = 0;
    TxtCodigo().KeyDown = [&vistas](int16_t&, int16_t) { ++vistas; };
    // Capital letters serve directly as key codes, since the Windows code of a letter key is its
    // capital in ASCII. None of them may be consumed on the way.
    for (char c : caso.teclas) EXPECT_EQ(Tecla(c), c);
    EXPECT_EQ(Tecla(13), 13);
    EXPECT_EQ(operador, caso.operador);
    EXPECT_EQ(Leido(), caso.queda);
    // The box sees every key after the window did.
    EXPECT_EQ(vistas, static_cast<int>(caso.teclas.size()) + 1);
  }
}

TEST_F(TeclasVentanaTest, TheArticleSearchEmptiesTheBoxWhenCancelledAndEntersACodeLeftInIt) {
  struct Caso {
    bool por_tecla;
    bool cancela;
    std::string deja;
    std::string caja;
    int entradas;
  };
  // A cancelled search empties the box and enters nothing. Otherwise the code left there stays and
  // is entered once, unless it is only blanks, which stay in the box but are not entered.
  for (const Caso& caso : std::vector<Caso>{{true, true, "4711", "", 0},
                                            {true, false, "4711", "4711", 1},
                                            {true, false, "   ", "   ", 0},
                                            {false, true, "4711", "", 0},
                                            {false, false, "4711", "4711", 1}}) {
    SCOPED_TRACE(std::string(caso.por_tecla ? "F2 " : "fpBtn1 ") +
                 (caso.cancela ? "cancela " : "") + "'" + caso.deja + "'");
    EstadoTeclasVentana& estado = p().Parte<EstadoTeclasVentana>();
    // The flag is raised beforehand so that finding it down inside the search window proves the
    // key lowered it before opening.
    estado.EstamosBuscarArticulos = true;
    bool buscando = true;
    Ajeno(kBuscadorArticulos, [&] {
      buscando = estado.EstamosBuscarArticulos;
      p().Nucleo().Cancelado = caso.cancela;
      TxtCodigo().SetText(caso.deja);
    });
    int entradas = 0;
    std::string entrada;
    p().Parte<ServiciosLectores>().VerificaCodigo = [&] {
      ++entradas;
      entrada = TxtCodigo().Text();
    };
    int vistas = 0;
    TxtCodigo().KeyDown = [&vistas](int16_t&, int16_t) { ++vistas; };
    // The pointer is put back for each case, as the hourglass set by F2 is still there after the
    // search has closed.
    p().Pantalla().SetMousePointer(platform::kPointerDefault);
    if (caso.por_tecla) {
      // F2 is consumed: the box never sees it.
      EXPECT_EQ(Tecla(113), 0);
      EXPECT_EQ(p().Pantalla().MousePointer(), platform::kPointerHourglass);
    } else {
      frm().fpBtn1.Click();
    }
    // `buscando` began as true, so this also fails if the search window never ran.
    EXPECT_FALSE(buscando);
    EXPECT_EQ(vistas, 0);
    EXPECT_EQ(TxtCodigo().Text(), caso.caja);
    EXPECT_EQ(entradas, caso.entradas);
    if (caso.entradas > 0) {
      EXPECT_EQ(entrada, caso.deja);
    }
  }
  // One showing for each of the five cases, whether opened by F2 or by the button.
  EXPECT_EQ(Mostrados(kBuscadorArticulos), 5);
}

TEST_F(TeclasVentanaTest, TheReservationsNoticeCountsTodaysAndThoseWithinTheHour) {
  struct Caso {
    int hora;
    int minuto;
    std::string etiqueta;
  };
  // Three of today's not notified, one of them within the hour at 10:30,
  // beside one notified and one of tomorrow; at 23:30 the hour wraps past
  // midnight and finds none before 00:30.
  Reserva(11, 0, false);
  Reserva(13, 0, false);
  Reserva(23, 45, false);
  Reserva(11, 15, true);
  Reserva(11, 0, false, 16);
  frm().Show();
  int ventanas = 0;
  p().Parte<PuertoDialogos>().MuestraReservas.ReemplazaEnPrueba([&ventanas] { ++ventanas; });
  // At 10:30 the hour runs to 11:30. The 11:00 reservation falls in it, the one at 11:15 is left
  // out as already notified, and 13:00 and 23:45 count for the day only, which gives 3 and 1. When
  // the second count is zero, its half of the label is dropped.
  for (const Caso& caso :
       std::vector<Caso>{{10, 30, "Reservas hoy 3 en 1 hora hay 1"}, {23, 30, "Reservas hoy 3"}}) {
    SCOPED_TRACE(caso.etiqueta);
    const DateTime ahora = p().Reloj().Now();
    // The clock is moved on by the difference between the wanted time and now, so the cases are
    // listed in the order of the day.
    base_.prueba().reloj().Advance(
        (DateTime::FromCivil(2026, 12, 15, caso.hora, caso.minuto, 0).milliseconds() -
         ahora.milliseconds()));
    // A record set of the hour's command left open is closed.
    DataEnvironment1& de = DE(p());
    // The command is run here and left open on purpose. The next check proves it holds a row, and
    // the one after the click that the notice has closed it.
    de.Ejecuta(kMirarReservasPHora, {DateTime::FromCivil(2026, 12, 15), "12:00"});
    ASSERT_EQ(de.Rs("MirarReservasPHora").RecordCount(), 1);
    frm().lblclock.Click();
    EXPECT_EQ(frm().Label5.Caption(), caso.etiqueta);
    EXPECT_EQ(de.Rs("MirarReservasPHora").State(), 0);
  }
  // Each press on the clock opened the reservations window once; a press on the label opens it
  // too, which makes the third below.
  EXPECT_EQ(ventanas, 2);
  base_.Ejecuta("DELETE FROM Reservas");
  frm().Label5.Click();
  EXPECT_EQ(frm().Label5.Caption(), "Reservas");
  EXPECT_EQ(ventanas, 3);
}

TEST_F(TeclasVentanaTest, TheReservationsNoticeWaitsForTheConnectionAndTheWindowInFront) {
  Reserva(11, 0, false);
  frm().Show();
  // The "x" is a text the program would not write, so as long as it stays the label has not been
  // refreshed.
  frm().Label5.SetCaption("x");
  p().Nucleo().HayConexion = false;
  frm().lblclock.Click();
  EXPECT_EQ(frm().Label5.Caption(), "x");
  p().Nucleo().HayConexion = true;
  // A window the reservations window leaves in front keeps it as it is.
  DialogoAjeno otra(p(), "FrmOtra");
  // `otra` is shown by the reservations window and stays up after it, so the main window is not in
  // front when the notice's turn comes.
  p().Parte<PuertoDialogos>().MuestraReservas.ReemplazaEnPrueba([&otra] { otra.Show(); });
  frm().lblclock.Click();
  EXPECT_EQ(frm().Label5.Caption(), "x");
  // A failing window is logged, and the notice is refreshed all the same.
  otra.Hide();
  // An error in the reservations window must not cost the refresh: the label is still updated, and
  // the log gets the procedure's name and the error text joined without a space.
  p().Parte<PuertoDialogos>().MuestraReservas.ReemplazaEnPrueba(
      [] { throw platform::Error(platform::kEFail, "sin reservas"); });
  frm().lblclock.Click();
  EXPECT_EQ(frm().Label5.Caption(), "Reservas hoy 1 en 1 hora hay 1");
  const std::vector<std::string> log = base_.Log();
  EXPECT_NE(std::find(log.begin(), log.end(), "lblclock_clicksin reservas"), log.end());
}

TEST_F(TeclasVentanaTest, OnlyAPrintedTableThatChangedIsMarkedModified) {
  struct Caso {
    bool impresa;
    bool cambiada;
    bool marcada;
  };
  // Both marks are needed. A bill that was not printed, or one printed and unchanged since, leaves
  // the table's row alone.
  for (const Caso& caso : std::vector<Caso>{
           {false, false, false}, {false, true, false}, {true, false, false}, {true, true, true}}) {
    SCOPED_TRACE(std::to_string(caso.impresa) + std::to_string(caso.cambiada));
    // The marks are cleared for each case so that a row found afterwards comes from this call.
    base_.Ejecuta("UPDATE DefMesas SET Modificado = 0");
    p().Parte<SesionVenta>().HazMesaActual("12");
    p().Parte<SesionVenta>().MarcasDeCuenta(caso.impresa, caso.cambiada);
    teclas().MarcaMesaModificada();
    // The query covers all the tables, not just 12, so marking a wrong one would be caught too.
    const Filas filas = base_.Consulta("SELECT nMesa FROM DefMesas WHERE Modificado = 1");
    ASSERT_EQ(filas.size(), caso.marcada ? 1U : 0U);
    if (caso.marcada) {
      EXPECT_EQ(filas[0][0], "12");
    }
  }
}

TEST_F(TeclasVentanaTest, TheDrawerWatchGoesOffOnlyWithAnAdvancedCodeAndAYes) {
  base_.Ejecuta("INSERT INTO Grupos (Descripcion) VALUES ('AVANZADOS'), ('OPERADORES')");
  base_.Ejecuta(
      "INSERT INTO Usuarios (Descripcion, Grupo) VALUES ('1111', 'AVANZADOS'), ('2222', "
      "'OPERADORES')");
  // The users command is run after the rows are inserted, so the list loaded into the program
  // holds these two users with their groups.
  DE(p()).Ejecuta(kComandoUsuarios, {});
  CargaUsuarios(p(), DE(p()).Rs("Usuarios"));
  struct Caso {
    std::string codigo;
    bool si;
    int preguntas;
    bool apagado;
  };
  // The code is judged before the question is put: 2222 is a known user outside the advanced group
  // and is never asked, and neither is a cancelled keypad. With 1111 the answer still decides.
  for (const Caso& caso : std::vector<Caso>{{"2222", true, 0, false},
                                            {"", true, 0, false},
                                            {"1111", false, 1, false},
                                            {"1111", true, 1, true}}) {
    SCOPED_TRACE("'" + caso.codigo + "' " + (caso.si ? "si" : "no"));
    // The watch, its key and its timer are set going again for each case, and the audit rows are
    // emptied, so one case's result does not depend on the case before.
    base_.Ejecuta("DELETE FROM Anulaciones");
    p().Parte<AjustesDispositivos>().CajonControl = true;
    frm().Show();
    frm().FpCerrarCajon.SetVisible(true);
    frm().TmrEstadoCajon.SetInterval(1000);
    const int antes = Mostrados("FrmMensaje");
    TecleaClave(caso.codigo);
    Responde(caso.si);
    // Pressed between two cycles of the print station: the audit row is
    // written on the connection the station released.
    base_.ComoLaDejaLaEstacion();
    frm().SonicClickUltra2.Click();
    EXPECT_EQ(Mostrados("FrmMensaje") - antes, caso.preguntas);
    // The typed code must not stay in the exchange record, where a later question could take it
    // for its own answer.
    EXPECT_EQ(p().Nucleo().ValorIntroducido, "");
    EXPECT_EQ(p().Parte<AjustesDispositivos>().CajonControl, !caso.apagado);
    EXPECT_EQ(frm().FpCerrarCajon.Visible(), !caso.apagado);
    EXPECT_EQ(frm().TmrEstadoCajon.Running(), !caso.apagado);
    const Filas filas = base_.Consulta("SELECT Descripcion FROM Anulaciones");
    ASSERT_EQ(filas.size(), caso.apagado ? 1U : 0U);
    if (caso.apagado) {
      EXPECT_EQ(filas[0][0], "*** DESACTIVA CONTROL cajon");
    }
    const std::vector<std::string> log = base_.Log();
    // The log is not emptied between cases, so the one case that switches the watch off has to
    // stay last; placed earlier, its line would make the following ones fail.
    EXPECT_EQ(std::find(log.begin(), log.end(), "Desactivamos control cajon a peticion operador") !=
                  log.end(),
              caso.apagado);
    // Answers scripted but not used, such as the Yes of a case that asks nothing, are dropped so
    // they do not reach the next case.
    p().Pantalla().user().Clear();
  }
}

TEST_F(TeclasVentanaTest, Timer2FifteenSecondsAfterTheLoadHidesTheTotalKeyAndBlanksTheDisplay) {
  AjustesVisor& visor = p().Parte<AjustesVisor>();
  visor.VisorActivo = true;
  // The display's port is a plain file in the program's folder, which lets the test read back
  // exactly what was written to it.
  visor.Visor = RutaAplicacion(p()) + "\\visor.txt";
  visor.VisorTipo = "1";
  // After the opening bytes the cursor goes to the first column of row 1 and then of row 2, each
  // followed by 20 blanks.
  const std::string blanco =
      "\x1BR\a\x1B[1;1H" + std::string(20, ' ') + "\x1B[2;1H" + std::string(20, ' ');
  const std::string fichero = base_.prueba().Fichero("visor.txt");
  // The first call loads the window and so starts its timers. The display settings have to be in
  // place before it, and the fifteen seconds are counted from here.
  frm();
  // This stops one millisecond short of 15,000, so the single millisecond run further down is what
  // sets the timer off.
  p().Bucle().RunFor(14999);
  EXPECT_TRUE(frm().FpbTotal.Visible());
  EXPECT_EQ(LeerTodo(fichero), "");
  // Timer3 ran once, after a second, and stopped.
  EXPECT_FALSE(frm().Timer3.Running());
  EXPECT_EQ(frm().Timer3.Interval(), 0);
  p().Bucle().RunFor(1);
  EXPECT_FALSE(frm().FpbTotal.Visible());
  EXPECT_EQ(LeerTodo(fichero), blanco);
  EXPECT_FALSE(frm().Timer2.Running());
  // A total shown starts it again; the key's own click blanks at once.
  std::filesystem::remove(fichero);
  teclas().MuestraBotonTotal(true);
  EXPECT_TRUE(frm().FpbTotal.Visible());
  EXPECT_EQ(frm().Timer2.Interval(), TeclasVentana::kIntervaloTotal);
  frm().FpbTotal.Click();
  EXPECT_FALSE(frm().FpbTotal.Visible());
  EXPECT_EQ(LeerTodo(fichero), blanco);
  teclas().MuestraBotonTotal(true);
  // Asking for the key to be hidden also stops the timer and sets its interval to 0, so no late
  // tick is left waiting.
  teclas().MuestraBotonTotal(false);
  EXPECT_FALSE(frm().FpbTotal.Visible());
  EXPECT_FALSE(frm().Timer2.Running());
  EXPECT_EQ(frm().Timer2.Interval(), 0);
}

TEST_F(TeclasVentanaTest, TheVersionKeyPausesTheStationAroundTheVersionWindow) {
  for (bool hay_ventana : {true, false}) {
    SCOPED_TRACE(hay_ventana);
    // Each turn gets its own station and program, so the log and the pause state of one do not
    // reach the other.
    EstacionPrueba base;
    Programa& q = base.p();
    FrmVentasTactilSuper& ventana = q.Parte<VentanaPrincipal>().Frm();
    q.Parte<AjustesDispositivosGlobales>().CajonAutomaticoActivo = true;
    // The box is unticked while its setting is on, so finding it ticked at the end proves that the
    // boxes were read again.
    ventana.Check4.SetValue(0);
    // The key is shown with certified invoicing only.
    ventana.SonicClickUltra3.SetVisible(true);
    std::string durante;
    if (hay_ventana) {
      q.Parte<AnfitrionDialogos>().Sustituye(kVentanaVersion, [](Programa& r) {
        return std::make_unique<DialogoAjeno>(r, kVentanaVersion);
      });
      // The state is noted from inside the window, the only moment the pause can be seen. "PLAY >
      // off 1" is the tag, the caption, the stopped timer and an open connection.
      q.Pantalla().user().When(kVentanaVersion, [&](platform::Form& f) {
        durante = ventana.Command9.Tag() + " " + ventana.Command9.Caption() + " " +
                  (ventana.Timer7.Enabled() ? "on" : "off") + " " +
                  std::to_string(DE(q).Connection1().State());
        f.Unload();
      });
    } else {
      // The window fails to show as one the program lacks does.
      q.Parte<AnfitrionDialogos>().Sustituye(
          kVentanaVersion, [](Programa&) -> std::unique_ptr<platform::Form> {
            throw platform::Error(
                platform::kObjectRequired,
                std::string(kVentanaVersion) + " no forma parte de este programa");
          });
    }
    // The connection is closed first, so the 1 seen while the window is up shows that the key
    // itself opened it.
    DE(q).Connection1().Close();
    ventana.SonicClickUltra3.Click();
    EXPECT_EQ(durante, hay_ventana ? "PLAY > off 1" : "");
    // These checks hold for both turns: the station must start again and the connection be
    // released even when the window could not be shown, or the till would stay paused.
    EXPECT_EQ(ventana.Command9.Tag(), "");
    EXPECT_EQ(ventana.Command9.Caption(), "||");
    EXPECT_TRUE(ventana.Timer7.Enabled());
    EXPECT_TRUE(ventana.Timer7.Running());
    EXPECT_TRUE(DE(q).Connection1().Released());
    // The status boxes were looked at again.
    EXPECT_EQ(ventana.Check4.Value(), 1);
    const std::vector<std::string> log = base.Log();
    EXPECT_EQ(
        std::find(log.begin(), log.end(),
                  "SonicClickUltra3_Click FrmVersion no forma parte de este programa") != log.end(),
        !hay_ventana);
  }
}

TEST_F(TeclasVentanaTest, Timer5ColoursTheParkedCountsBySize) {
  struct Caso {
    int32_t n;
    std::string caption;
    int32_t color;
  };
  frm().Show();
  // The limits are tried on both sides: 5 is still green and 6 yellow, 10 still yellow and 11 red.
  // The zero row expects red straight after 11, so it does not tell a colour set from one kept,
  // and moving it could change the result.
  for (const Caso& caso : std::vector<Caso>{{1, "1", TeclasVentana::kVerde},
                                            {5, "5", TeclasVentana::kVerde},
                                            {6, "6", TeclasVentana::kAmarillo},
                                            {10, "10", TeclasVentana::kAmarillo},
                                            {11, "11", TeclasVentana::kRojo},
                                            {0, "", TeclasVentana::kRojo}}) {
    SCOPED_TRACE(caso.n);
    // The zero case must find the key enabled, or its being disabled afterwards would prove
    // nothing.
    frm().Command3.SetEnabled(true);
    // The tickets count one more, so each label shows its own count.
    Aparcados(caso.n, caso.n == 0 ? 0 : caso.n + 1);
    p().Bucle().RunFor(FrmVentasTactilSuper::kIntervaloTimer5);
    EXPECT_EQ(frm().Label3.Caption(), caso.caption);
    EXPECT_EQ(frm().Label3.ForeColor(), caso.color);
    EXPECT_EQ(frm().Command3.Enabled(), caso.n > 0);
    EXPECT_EQ(frm().Label4.Caption(), caso.n == 0 ? "" : std::to_string(caso.n + 1));
  }
  // Nothing while another window is in front.
  DialogoAjeno otra(p(), "FrmOtra");
  otra.Show();
  Aparcados(3, 4);
  p().Bucle().RunFor(FrmVentasTactilSuper::kIntervaloTimer5);
  // Both labels are still empty from the zero case although 3 and 4 are now parked, so the tick
  // did no counting behind the other window.
  EXPECT_EQ(frm().Label3.Caption(), "");
  EXPECT_EQ(frm().Label4.Caption(), "");
  // An error ends the tick and is logged: the app-payment notice's
  // emptying of the table, between the two counts, fails.
  otra.Hide();
  p().Ajustes().Save("ZupRestaurantes", "ValoresDefecto", "ALGO_ZAZARE", "SI");
  // The emptying of the table comes between the two counts, so its failure leaves the first label
  // updated to 3 and the second still empty.
  puerto_mesas().TavaciaMesa.ReemplazaEnPrueba(
      [](const std::string&) -> bool { throw platform::Error(platform::kEFail, "sin mesas"); });
  p().Bucle().RunFor(FrmVentasTactilSuper::kIntervaloTimer5);
  EXPECT_EQ(frm().Label3.Caption(), "3");
  EXPECT_EQ(frm().Label4.Caption(), "");
  const std::vector<std::string> log = base_.Log();
  EXPECT_NE(std::find(log.begin(), log.end(), "Error timer5 sin mesas"), log.end());
}

TEST_F(TeclasVentanaTest, AnAppPaymentShowsABlinkingKeyThatOpensTheNotices) {
  frm().Show();
  int rejillas = 0;
  puerto_teclado().DimensionarGrid.ReemplazaEnPrueba([&rejillas] { ++rejillas; });
  std::vector<std::string> mesas;
  puerto_mesas().TavaciaMesa.ReemplazaEnPrueba([&mesas](const std::string& mesa) {
    mesas.push_back(mesa);
    return true;
  });
  int avisos = 0;
  p().Parte<PuertoDocumentos>().MuestraAvisosZazare.ReemplazaEnPrueba([&avisos] { ++avisos; });
  p().Parte<SesionVenta>().HazMesaActual("15");
  frm().LblTotal.SetCaption("12,50");
  frm().Prueba.SetRows(4);
  // The first tick runs without the payment setting: the key stays hidden and the total is
  // untouched.
  p().Bucle().RunFor(FrmVentasTactilSuper::kIntervaloTimer5);
  EXPECT_FALSE(frm().SonicClickUltra1.Visible());
  EXPECT_EQ(frm().LblTotal.Caption(), "12,50");

  // Once this setting says SI, the next tick takes it as a payment: it shows the key, empties the
  // current table, sets the total to zero and sizes the grid again.
  p().Ajustes().Save("ZupRestaurantes", "ValoresDefecto", "ALGO_ZAZARE", "SI");
  p().Bucle().RunFor(FrmVentasTactilSuper::kIntervaloTimer5);
  EXPECT_TRUE(frm().SonicClickUltra1.Visible());
  EXPECT_EQ(frm().LblTotal.Caption(), "0,00");
  EXPECT_EQ(rejillas, 1);
  EXPECT_EQ(mesas, std::vector<std::string>{"15"});
  EXPECT_EQ(frm().Timer6.Interval(), TeclasVentana::kIntervaloParpadeo);
  // The key blinks red and back.
  const int32_t color = frm().SonicClickUltra1.BackColor();
  std::vector<int32_t> colores;
  for (int i = 0; i < 3; ++i) {
    // The timer's event is raised by hand, so each blink is seen singly: red, the key's own
    // colour, red. The colour was read before the first of them.
    frm().Timer6.Timer.Raise();
    colores.push_back(frm().SonicClickUltra1.BackColor());
  }
  EXPECT_EQ(colores, (std::vector<int32_t>{TeclasVentana::kRojo, color, TeclasVentana::kRojo}));

  // Opening the notices ends the warning: the key hides, the blinking stops and the grid is sized
  // a second time, as the key no longer takes its place.
  frm().SonicClickUltra1.Click();
  EXPECT_EQ(avisos, 1);
  EXPECT_FALSE(frm().SonicClickUltra1.Visible());
  EXPECT_FALSE(frm().Timer6.Running());
  EXPECT_EQ(rejillas, 2);
}

TEST_F(TeclasVentanaTest, TheWindowHidesOnActivationWhileMinimizarIsTicked) {
  frm().Show();
  EXPECT_TRUE(frm().Visible());
  // Ticking the box hides nothing by itself; it takes effect when the window is next activated.
  frm().Check1.SetValue(1);
  // The activation coming back after a dialog closed hides it.
  DialogoAjeno otra(p(), "FrmOtra");
  otra.Show();
  EXPECT_TRUE(frm().Visible());
  otra.Hide();
  EXPECT_FALSE(frm().Visible());
  // Showing the window activates it too, so with the box still ticked it hides again at once. It
  // has to be unticked before the window can stay.
  frm().Show();
  EXPECT_FALSE(frm().Visible());
  frm().Check1.SetValue(0);
  frm().Show();
  EXPECT_TRUE(frm().Visible());
}

TEST_F(TeclasVentanaTest, TheSmallProceduresOfTheSalesRoads) {
  // The test keys start and stop the spare timer.
  frm().MarcoTest.SetVisible(true);
  frm().fpBtn3.Click();
  EXPECT_TRUE(frm().UnTimer.Running());
  EXPECT_EQ(frm().UnTimer.Interval(), TeclasVentana::kIntervaloUnTimer);
  EXPECT_TRUE(p().Parte<VariablesArranque>().UnTimerActivo);
  frm().fpBtn4.Click();
  EXPECT_FALSE(frm().UnTimer.Running());
  EXPECT_FALSE(p().Parte<VariablesArranque>().UnTimerActivo);
  // The counters go back to zero.
  p().Parte<SesionVenta>().ReiniciaCiclosTimer1();
  // Seven cycles are counted and the idle ticks set to 9, so both zeros below come from the two
  // resets and not from the starting values.
  for (int32_t i = 0; i < 7; ++i) p().Parte<SesionVenta>().CuentaCicloTimer1();
  Manejador<TemporizadoresVentana>(p()).TicksInactivo = 9;
  teclas().ReiniciaContadorReloj();
  teclas().ReiniciaInactividad();
  EXPECT_EQ(p().Parte<SesionVenta>().ContadorCiclosTimer1(), 0);
  EXPECT_EQ(Manejador<TemporizadoresVentana>(p()).TicksInactivo, 0);
  // The colours of a touch key: the fourth is its face, the first its text;
  // a negative 16-bit colour keeps its sign.
  platform::CommandButton& tecla = frm().Command8;
  // The two middle colours, 1 and 2, appear nowhere on the key. The face must read -1, not 65535,
  // which is what the same 16 bits give without their sign.
  TeclasVentana::PonColoresBoton(255, 1, 2, -1, tecla);
  EXPECT_EQ(tecla.BackColor(), -1);
  EXPECT_EQ(tecla.ForeColor(), 255);
}

TEST_F(TeclasVentanaTest, TheRepeatKeyPrintsTheTillsLastDocumentAndSaysWhatHappened) {
  teclas();
  PuertoDocumentos& documentos = p().Parte<PuertoDocumentos>();
  std::vector<std::string> repetidos;
  struct Caso {
    const char* nombre;
    std::string ultimo;  // "!" for a read that fails
    bool imprime;
    std::string aviso;
  };
  // The four messages separate a reprint that worked, one that failed, an empty answer and a read
  // that threw. In the last two `imprime` is true, yet nothing may be sent to print.
  const Caso casos[] = {
      {"printed", "TA0000000000008", true, "Documento repetido TA0000000000008"},
      {"not printed", "T0000000000003", false, "No se ha podido repetir T0000000000003"},
      {"no document", "", true, "No hay documentos que repetir"},
      {"unreadable", "!", true, "No se pueden leer los documentos"},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nombre);
    repetidos.clear();
    documentos.UltimoDocumentoCaja.ReemplazaEnPrueba([&c] {
      if (c.ultimo == "!") throw platform::Error(platform::kEFail, "sin conexion");
      return c.ultimo;
    });
    documentos.REpiteUltimoDoc.ReemplazaEnPrueba([&](const std::string& codigo) {
      repetidos.push_back(codigo);
      return c.imprime;
    });
    // The list counts from 0, so the count before the click is also the index of the line that the
    // click adds.
    const int antes = frm().List1.ListCount();
    frm().Command8.Click();
    ASSERT_EQ(frm().List1.ListCount(), antes + 1);
    EXPECT_EQ(frm().List1.List(antes), c.aviso);
    const bool hay = !c.ultimo.empty() && c.ultimo != "!";
    EXPECT_EQ(repetidos, hay ? std::vector<std::string>{c.ultimo} : std::vector<std::string>{});
    // Only a document printed again leaves its audit row.
    const Filas auditoria = base_.Consulta("SELECT Descripcion, nMesa FROM Anulaciones");
    // A failed reprint leaves no audit row. The table column holds a single blank, as the reprint
    // belongs to no table.
    const Filas esperadas = c.imprime && hay ? Filas{{"Repite doc " + c.ultimo, " "}} : Filas{};
    EXPECT_EQ(auditoria, esperadas);
    // The row is removed so that the next case is compared with its own rows only.
    base_.Ejecuta("DELETE FROM Anulaciones");
  }
}

}  // namespace
