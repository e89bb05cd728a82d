// The line editor in the real program through the web door, with the print
// station cycling between the actions: on the demo's open table a waiter
// touches a line of the ticket grid, and the editor deletes a sent line
// behind its supervisor code, changes the quantity of a sent line, invites
// one line and discounts another. The kitchen hears of each change to a
// line it has, the cancellation log keeps one row per line taken, and the
// grid and the total follow the store. A line another till takes while the
// keypad asks is refused and changes nothing.

#include <gtest/gtest.h>
#include <signal.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "e2e/avisos_real.h"
#include "e2e/instalacion_real.h"
#include "e2e/puerta_web.h"

namespace {

namespace fs = std::filesystem;
using std::chrono::seconds;

constexpr char kEditor[] = "FrmModificarLinea";
constexpr char kTeclado[] = "FrmTecladoNumerico";
// The supervisor code of the deletions, stored for the installation.
constexpr char kCodigoBorrado[] = "4321";

// The digits and OK on a keypad whose OK key is Aceptarr(0).
Json Teclea(const std::string& forma, const std::string& digitos) {
  Json teclas = Json::array();
  for (char c : digitos) {
    teclas.push_back(
        {{"form", forma}, {"control", "Numeros"}, {"index", c - '0'}, {"event", "click"}});
  }
  teclas.push_back({{"form", forma}, {"control", "Aceptarr"}, {"index", 0}, {"event", "click"}});
  return teclas;
}

// A wrong code on the code keypad, which refuses it and stays, then the
// keypad given up (its OK with nothing typed).
Json TecleaYDeja(const std::string& digitos) {
  Json teclas = Teclea(kClave, digitos);
  teclas.push_back({{"form", kClave}, {"control", "Aceptarr"}, {"index", 0}, {"event", "click"}});
  return teclas;
}

// The descriptions on the ticket grid, from row 1 to the first empty one.
std::vector<std::string> Rejilla(const Json& estado) {
  std::vector<std::string> filas;
  for (size_t r = 1; !PuertaWeb::CeldaRejilla(estado, r, 1).empty(); ++r) {
    filas.push_back(PuertaWeb::CeldaRejilla(estado, r, 1));
  }
  return filas;
}

class EditorPuerta : public ::testing::Test {
 protected:
  EditorPuerta() {
    // Deleting asks the supervisor code; the kitchen's, the voucher and the
    // line discount keys are shown.
    inst_.Sql(
        "INSERT OR REPLACE INTO Parametros (Codigo, Descripcion, Valor) VALUES "
        "('CLAVEBORRARLINEA', 'Clave borrar linea', 'S'), "
        "('BOTONCOCINA', 'Boton cocina', 'S'), ('USO_BONOS', 'Uso de bonos', 'S'), "
        "('DESCUENTOLINEA', 'Descuento por linea', 'S')");
    inst_.Sql(
        std::string("INSERT INTO Claves (Codigo, Valor, Descripcion) VALUES ('C_B_LINEA', '") +
        kCodigoBorrado + "', 'Borrar linea')");
    puerta_ = std::make_unique<PuertaWeb>(inst_);
  }

  // The sales screen on table 14, chosen on the list plan.
  void AbreMesa14() {
    Json estado = web().EsperaEstado([](const Json& e) { return PuertaWeb::Visible(e, kVentana); },
                                     seconds(60));
    ASSERT_TRUE(PuertaWeb::Visible(estado, kVentana)) << estado.dump();
    CicloEstacion(web());
    auto [codigo, tras] = web().Pulsa(kVentana, "CmdPlaning");
    ASSERT_EQ(codigo, 200) << tras.dump();
    const std::optional<int> terraza =
        PuertaWeb::Tecla(PuertaWeb::Forma(tras, kLista), "BtZona", "TERRAZA");
    ASSERT_TRUE(terraza.has_value()) << tras.dump();
    std::tie(codigo, tras) = web().Pulsa(kLista, "BtZona", *terraza);
    ASSERT_EQ(codigo, 200) << tras.dump();
    const std::optional<int> mesa =
        PuertaWeb::Tecla(PuertaWeb::Forma(tras, kLista), "BtMesa", "Mesa 14\nAbierta");
    ASSERT_TRUE(mesa.has_value()) << tras.dump();
    std::tie(codigo, tras) = web().Pulsa(kLista, "BtMesa", *mesa);
    ASSERT_EQ(codigo, 200) << tras.dump();
    estado = web().EsperaMesaDemo();
    ASSERT_EQ(Rejilla(estado),
              (std::vector<std::string>{"Ensalada", "Croquetas", "Entrecot", "Merluza a la plancha",
                                        "Vino tinto", "Agua"}))
        << estado.dump();
  }

  // A station cycle, then a touch on grid row `fila`, which must show the
  // editor on that line; the state then.
  Json Edita(size_t fila, const std::string& descripcion) {
    CicloEstacion(web());
    Json estado = web().Formularios();
    EXPECT_EQ(PuertaWeb::CeldaRejilla(estado, fila, 1), descripcion);
    const auto [codigo, tras] = web().Eventos(Json::array({{{"form", kVentana},
                                                            {"control", "Prueba"},
                                                            {"event", "gridclick"},
                                                            {"row", fila},
                                                            {"col", 1}}}));
    EXPECT_EQ(codigo, 200) << tras.dump();
    estado = web().EsperaEstado([](const Json& e) { return PuertaWeb::Visible(e, kEditor); },
                                seconds(20));
    EXPECT_TRUE(PuertaWeb::Visible(estado, kEditor)) << estado.dump();
    EXPECT_EQ(PuertaWeb::Leyenda(estado, kEditor, "Label2").rfind(descripcion, 0), 0u)
        << estado.dump();
    return estado;
  }

  // Presses a key; the state once `forma` shows.
  Json PulsaEsperandoEn(const std::string& en, const std::string& control, const std::string& forma,
                        std::optional<int> indice = std::nullopt) {
    const auto [codigo, tras] = web().Pulsa(en, control, indice);
    EXPECT_EQ(codigo, 200) << tras.dump();
    const Json estado = web().EsperaEstado(
        [&](const Json& e) { return PuertaWeb::Visible(e, forma); }, seconds(20));
    EXPECT_TRUE(PuertaWeb::Visible(estado, forma)) << estado.dump();
    return estado;
  }
  // Presses key `tecla` of the editor; the state once `forma` shows.
  Json PulsaEsperando(int tecla, const std::string& forma) {
    return PulsaEsperandoEn(kEditor, "botonmodifica", forma, tecla);
  }

  // Waits until the editor has closed and the grid shows `filas`.
  Json EsperaRejilla(const std::vector<std::string>& filas) {
    const Json estado = web().EsperaEstado(
        [&](const Json& e) {
          return !PuertaWeb::Visible(e, kEditor) && !PuertaWeb::Visible(e, kClave) &&
                 !PuertaWeb::Visible(e, kTeclado) && Rejilla(e) == filas;
        },
        seconds(20));
    EXPECT_FALSE(PuertaWeb::Visible(estado, kEditor)) << estado.dump();
    EXPECT_EQ(Rejilla(estado), filas) << estado.dump();
    return estado;
  }

  std::string Total(const Json& estado) {
    return PuertaWeb::Control(PuertaWeb::Forma(estado, kVentana), "LblTotal").value("caption", "");
  }

  std::string Linea(const std::string& codigo) {
    return inst_.Sql(
        "SELECT Descripcion, Cantidad, Punitario, Precio FROM mesas "
        "WHERE NMESA = '14' AND CODIGO = '" +
        codigo + "'");
  }

  // The texts of a printer's slips from the `desde`-th on.
  std::vector<std::string> Nuevas(const std::string& impresora, size_t desde) {
    const std::vector<fs::path> todas = Comandas(inst_, impresora);
    if (todas.size() <= desde) return {};
    return TextosPdf({todas.begin() + static_cast<long>(desde), todas.end()});
  }

  InstalacionReal inst_;
  std::unique_ptr<PuertaWeb> puerta_;
  PuertaWeb& web() { return *puerta_; }
};

TEST_F(EditorPuerta, TheEditorDeletesChangesInvitesAndDiscountsLinesAndTheKitchenHearsOfThem) {
  ASSERT_TRUE(web().Escucha());
  AbreMesa14();
  const size_t cocina = Comandas(inst_, "COCINA").size();
  const size_t barra = Comandas(inst_, "BARRA").size();
  const std::vector<std::string> todas = {
      "Ensalada", "Croquetas", "Entrecot", "Merluza a la plancha", "Vino tinto", "Agua"};

  // A wrong code: the sent salad stays, the editor closes, and the log
  // holds the failure without what was typed.
  Edita(1, "Ensalada");
  Json estado = PulsaEsperando(0, kClave);
  EXPECT_EQ(PuertaWeb::Leyenda(estado, kClave, "LblTitulo"),
            "Introduzca la clave para Borrar Linea");
  // The keypad says it and stays until it is given up.
  auto [dicho, tras_erronea] = web().Eventos(Teclea(kClave, "9876"));
  ASSERT_EQ(dicho, 200) << tras_erronea.dump();
  EXPECT_TRUE(PuertaWeb::Visible(tras_erronea, kClave)) << tras_erronea.dump();
  EXPECT_EQ(PuertaWeb::Leyenda(tras_erronea, kClave, "LblTitulo"), "Clave erronea");
  web().Eventos(Teclea(kClave, ""));
  EsperaRejilla(todas);
  EXPECT_EQ(inst_.Sql("SELECT count(*) FROM mesas WHERE NMESA = '14' AND CODIGO = '101'"), "1\n");
  EXPECT_EQ(inst_.Sql("SELECT count(*) FROM Anulaciones"), "0\n");
  EXPECT_TRUE(Contiene(inst_.Log(), "Borrar linea fallo."));

  // The right code: the sent salad goes, the kitchen gets its cancellation
  // and the log one row with its two units.
  Edita(1, "Ensalada");
  PulsaEsperando(0, kClave);
  web().Eventos(Teclea(kClave, kCodigoBorrado));
  estado = EsperaRejilla({"Croquetas", "Entrecot", "Merluza a la plancha", "Vino tinto", "Agua"});
  EXPECT_EQ(inst_.Sql("SELECT count(*) FROM mesas WHERE NMESA = '14' AND CODIGO = '101'"), "0\n");
  EXPECT_EQ(inst_.Sql("SELECT Descripcion, Cantidad, Impreso, ImpresoLugar FROM Anulaciones"),
            "Ensalada|2.0|0|1\n");
  EXPECT_TRUE(EsperaHasta([&] { return Nuevas("COCINA", cocina).size() == 1; }, seconds(10)));
  std::vector<std::string> chits = Nuevas("COCINA", cocina);
  ASSERT_EQ(chits.size(), 1u);
  std::vector<std::string> chit = LineasDe(chits[0]);
  EXPECT_TRUE(Contiene(chit, "Anulación del siguiente Producto")) << chits[0];
  EXPECT_TRUE(Contiene(chit, "2 Ensalada")) << chits[0];
  EXPECT_EQ(Nuevas("BARRA", barra), std::vector<std::string>{});
  EXPECT_EQ(Total(estado), "50,60");

  // The sent water from two to three: the bar hears of it as a
  // modification with the line as it was.
  Edita(5, "Agua");
  PulsaEsperando(2, kTeclado);
  web().Eventos(Teclea(kTeclado, "3"));
  estado = EsperaRejilla({"Croquetas", "Entrecot", "Merluza a la plancha", "Vino tinto", "Agua"});
  EXPECT_EQ(Linea("403"), "Agua|3.0|1.8|5.4\n");
  EXPECT_TRUE(EsperaHasta([&] { return Nuevas("BARRA", barra).size() == 1; }, seconds(10)));
  chits = Nuevas("BARRA", barra);
  ASSERT_EQ(chits.size(), 1u);
  chit = LineasDe(chits[0]);
  EXPECT_TRUE(Contiene(chit, "Modificación del siguiente Producto")) << chits[0];
  EXPECT_TRUE(Contiene(chit, "3 Agua")) << chits[0];
  EXPECT_TRUE(Contiene(chit, "Articulo Original")) << chits[0];
  // The line as it was, followed by the chit's closing mark.
  EXPECT_TRUE(std::any_of(chit.begin(), chit.end(), [](const std::string& l) {
    return l.rfind("2 Agua", 0) == 0;
  })) << chits[0];
  EXPECT_EQ(Nuevas("COCINA", cocina).size(), 1u);
  EXPECT_EQ(Total(estado), "52,40");

  // The wine on the house.
  Edita(4, "Vino tinto");
  const auto [invitado, tras_invitar] = web().Pulsa(kEditor, "botonmodifica", 6);
  ASSERT_EQ(invitado, 200) << tras_invitar.dump();
  estado =
      EsperaRejilla({"Croquetas", "Entrecot", "Merluza a la plancha", "Invita.Vino tinto", "Agua"});
  EXPECT_EQ(Linea("402"), "Invita.Vino tinto|1.5|3.0|0.0\n");
  EXPECT_EQ(Total(estado), "47,90");

  // Ten per cent off the entrecote.
  Edita(2, "Entrecot");
  PulsaEsperando(10, kTeclado);
  web().Eventos(Teclea(kTeclado, "10"));
  estado = EsperaRejilla(
      {"Croquetas", ".DTO.10% Entrecot", "Merluza a la plancha", "Invita.Vino tinto", "Agua"});
  EXPECT_EQ(Linea("202"), ".DTO.10% Entrecot|1.0|17.55|17.55\n");
  EXPECT_EQ(Total(estado), "45,95");

  // One row per line taken; neither a price nor an invitation tells the
  // kitchen, and the station prints nothing of its own.
  CicloEstacion(web());
  EXPECT_EQ(inst_.Sql("SELECT count(*) FROM Anulaciones WHERE Descripcion = 'Ensalada'"), "1\n");
  EXPECT_EQ(Nuevas("COCINA", cocina).size(), 1u);
  EXPECT_EQ(Nuevas("BARRA", barra).size(), 1u);
  for (const std::string& l : inst_.Log()) {
    for (const char* nunca : {"botonmodifica_Click", "No se pudo", "Error pulsar grid",
                              "no forma parte de este programa", kCodigoBorrado, "9876"}) {
      EXPECT_EQ(l.find(nunca), std::string::npos) << l;
    }
  }
  ASSERT_EQ(kill(web().programa().pid(), SIGTERM), 0);
  EXPECT_EQ(web().programa().Espera(30).codigo, 0);
}

// Another till takes the water while this one's keypad asks its new
// quantity: the quantity is refused as a line deleted elsewhere, and
// neither the log, the bar nor the table get anything of it.
TEST_F(EditorPuerta, AQuantityForALineAnotherTillTookMeanwhileChangesNothing) {
  ASSERT_TRUE(web().Escucha());
  AbreMesa14();
  const size_t barra = Comandas(inst_, "BARRA").size();
  Edita(6, "Agua");
  PulsaEsperando(2, kTeclado);
  inst_.Sql("DELETE FROM mesas WHERE NMESA = '14' AND CODIGO = '403'");
  web().Eventos(Teclea(kTeclado, "3"));
  const Json estado =
      EsperaRejilla({"Ensalada", "Croquetas", "Entrecot", "Merluza a la plancha", "Vino tinto"});
  EXPECT_TRUE(Contiene(PuertaWeb::Mensajes(estado, kVentana),
                       "Este producto ya ha sido borrado por otro usuario"))
      << estado.dump();
  EXPECT_EQ(inst_.Sql("SELECT count(*) FROM Anulaciones"), "0\n");
  EXPECT_EQ(Linea("403"), "");
  CicloEstacion(web());
  EXPECT_EQ(Nuevas("BARRA", barra), std::vector<std::string>{});
  for (const std::string& l : inst_.Log()) EXPECT_EQ(l.find("No se pudo"), std::string::npos) << l;
  ASSERT_EQ(kill(web().programa().pid(), SIGTERM), 0);
  EXPECT_EQ(web().programa().Espera(30).codigo, 0);
}

// Each key of the editor that opens a form or a question does so in the
// running program; answered as a waiter who changes his mind, it changes
// nothing but what it must, and the editor closes.
TEST_F(EditorPuerta, EveryOtherKeyReachesItsFormOrQuestionAndTheEditorCloses) {
  ASSERT_TRUE(web().Escucha());
  AbreMesa14();
  const std::vector<std::string> todas = {
      "Ensalada", "Croquetas", "Entrecot", "Merluza a la plancha", "Vino tinto", "Agua"};
  const std::string lineas =
      "SELECT CODIGO, Grupo, Cantidad, Precio FROM mesas "
      "WHERE NMESA = '14' ORDER BY Nlinea";
  const std::string antes = inst_.Sql(lineas);
  struct Caso {
    int tecla;
    const char* forma;   // "" when the key opens none
    const char* rotulo;  // the form's control that says what it asks, and its text
    const char* texto;
    Json respuesta;
  };
  auto pulsa = [](const char* forma, const char* control) {
    return Json::array({{{"form", forma}, {"control", control}, {"event", "click"}}});
  };
  const Caso casos[] = {
      {1, kTeclado, "LblTitulo", "Introduzca el nuevo precio", pulsa(kTeclado, "CmdSalir")},
      // A wrong code.
      {3, kClave, "LblTitulo", "Introduzca la clave para Borrar todo", TecleaYDeja("1")},
      {4, "FrmDescriptores", "", "", pulsa("FrmDescriptores", "CmdCancelar")},
      {7, "FrmMensaje", "LblMensaje", "¿Desea Invitar a todo el documento?",
       pulsa("FrmMensaje", "Command2")},
      {8, "", "", "", Json::array()},
      {9, "FrmBuscaCodigoBono", "", "", pulsa("FrmBuscaCodigoBono", "Command1")},
      {11, "FrmSiguientesPlatos", "", "", pulsa("FrmSiguientesPlatos", "CmdSalir")},
      {12, "FrmReclamarPlatos", "", "", pulsa("FrmReclamarPlatos", "CmdSalir")},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.tecla);
    Edita(4, "Merluza a la plancha");
    if (*c.forma == '\0') {
      const auto [codigo, tras] = web().Pulsa(kEditor, "botonmodifica", c.tecla);
      ASSERT_EQ(codigo, 200) << tras.dump();
    } else {
      const Json estado = PulsaEsperando(c.tecla, c.forma);
      if (*c.rotulo != '\0') {
        EXPECT_EQ(
            PuertaWeb::Control(PuertaWeb::Forma(estado, c.forma), c.rotulo).value("caption", ""),
            c.texto);
      }
      const auto [codigo, tras] = web().Eventos(c.respuesta);
      ASSERT_EQ(codigo, 200) << tras.dump();
    }
    EsperaRejilla(todas);
    EXPECT_EQ(inst_.Sql(lineas), antes);
  }
  EXPECT_TRUE(Contiene(inst_.Log(), "Borrar todo fallo."));

  // The course key moves the hake to the first course the dialog offers.
  Edita(4, "Merluza a la plancha");
  PulsaEsperando(5, "FRmCambioPlatos");
  const auto [codigo, tras] = web().Eventos(Json::array({{{"form", "FRmCambioPlatos"},
                                                          {"control", "MSHPlatos"},
                                                          {"event", "gridclick"},
                                                          {"row", 0},
                                                          {"col", 0}}}));
  ASSERT_EQ(codigo, 200) << tras.dump();
  EsperaRejilla(todas);
  EXPECT_EQ(inst_.Sql("SELECT Grupo FROM mesas WHERE NMESA = '14' AND CODIGO = '203'"), "1\n");

  // The line-modify key opens the editor on the line under the cursor,
  // the last one after a reload; "Salir" leaves it.
  CicloEstacion(web());
  Json estado = PulsaEsperandoEn(kVentana, "Command7", kEditor);
  EXPECT_EQ(PuertaWeb::Leyenda(estado, kEditor, "Label2").rfind("Agua", 0), 0u) << estado.dump();
  web().Pulsa(kEditor, "Command2");
  EsperaRejilla(todas);
  EXPECT_FALSE(Contiene(inst_.Log(), "botonmodifica_Click"));
  EXPECT_FALSE(Contiene(inst_.Log(), "Error  command7_click"));
  ASSERT_EQ(kill(web().programa().pid(), SIGTERM), 0);
  EXPECT_EQ(web().programa().Espera(30).codigo, 0);
}

}  // namespace
