// The notices of an edited line the kitchen already has: who hears of it
// and by which route, and the row of the cancellation log.

#include "kitchen/avisos_cambio.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "comun/base_datos_prueba.h"
#include "comun/instalacion_prueba.h"
#include "config/ajustes_locales.h"
#include "core/estado_nucleo.h"
#include "core/mensajes.h"
#include "core/programa.h"
#include "core/ventana_principal.h"
#include "data/conexion.h"
#include "data/entorno_datos.h"
#include "data/lineas_mesa_lectura.h"
#include "data/lugar_pedidos.h"
#include "data/sesion_venta.h"
#include "kitchen/avisos_prueba.h"
#include "kitchen/integrado_prueba.h"
#include "platform/database_sqlite.h"
#include "platform/error.h"
#include "station/impresion_lotes.h"

namespace {

using Textos = std::vector<std::string>;

// Listed before any device is tried, so it comes first even when a route fails. The success text
// below appears only if no route failed.
constexpr char kSeProcede[] = "Se procede a mandar un este producto en negativo a la cocina.";
constexpr char kAnuladoBien[] = "Producto Anulado en cocina . Correctamente";

// Table 12's line 5 of COCINA, sent, in the editor, with its kitchen row.
class AvisosCambioTest : public ::testing::Test, public AvisosPrueba {
 protected:
  explicit AvisosCambioTest(bool sql_server = true) : AvisosPrueba(sql_server) {
    // The line must be saved before the editor can open it. The kitchen row's id is kept so that
    // tests can follow that row's state.
    Linea({.Nlinea = 5});
    Edita(5);
    fila_ = Fila({.Nlinea = 5});
  }

  void Anula() {
    std::string grupo = "1";
    std::string familia = "01";
    int32_t nlinea = 5;
    AnularLineaEnCocina(p(), grupo, familia, nlinea);
  }
  // Counts what is left of table 12; 0 means the cancelled line has been deleted.
  int64_t LineasDe12() { return LeerLineasMesa(p(), "12").RecordCount(); }

  int32_t fila_ = 0;
};

TEST(AvisosCambioLugaresTest, EntriesTakeTheLineByWholePlaceCodesInAnyCase) {
  struct Caso {
    const char* lugares;
    Textos avisadas;
  };
  // "12" must not reach the entries "1" or "2", "1#2" names two places, and "cocina" finds COCINA.
  // "0" stands for no place, and the entry with an empty code is never told.
  const Caso casos[] = {
      {"12", {"LPT12"}},
      {"1#2", {"LPT1", "LPT2"}},
      {"cocina", {"LPT4"}},
      {"0", {}},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.lugares);
    // Cancelling deletes the line, so each case gets an installation of its own.
    AvisosPrueba prueba;
    prueba.Linea({.Nlinea = 5, .LugarPreparacion = c.lugares});
    prueba.Edita(5);
    prueba.Editor().AuxCocina = c.lugares;
    const Textos puertos = {"LPT1", "LPT2", "LPT12", "COM1", "LPT4"};
    DispositivosCocina dispositivos(prueba);
    // Every port can be written to, so a notice sent to the wrong place would be seen and not lost
    // as a failure.
    for (const std::string& puerto : puertos) dispositivos.Puerto(puerto);
    prueba.Entradas(
        {{"1", "LPT1"}, {"2", "LPT2"}, {"12", "LPT12"}, {"", "COM1"}, {"COCINA", "LPT4"}});
    std::string grupo = "1", familia = "01";
    int32_t nlinea = 5;
    AnularLineaEnCocina(prueba.p(), grupo, familia, nlinea);
    Textos avisadas;
    for (const std::string& puerto : puertos) {
      if (dispositivos.Recibido(puerto).find("Ensalada") != std::string::npos) {
        avisadas.push_back(puerto);
      }
    }
    // The list follows the order of puertos, not that of the entries.
    EXPECT_EQ(avisadas, c.avisadas);
    EXPECT_EQ(prueba.Fallos(), Textos{});
  }
}

TEST_F(AvisosCambioTest, EachEntryGetsItsRouteAndAFailingOneKeepsNoneFromTheNotice) {
  struct Caso {
    const char* como;
    bool cocina_windows;
  };
  const Caso casos[] = {{"page printers", true}, {"raw spooler", false}};
  DispositivosCocina dispositivos(*this);
  dispositivos.Puerto("LPT1");
  // LPT3 cannot be opened, which makes the first entry fail before LPT1 gets its turn.
  dispositivos.Falta("LPT3");
  dispositivos.Instala("IMPRESORA COCINA");
  dispositivos.Cola("IMPRESORA COCINA");
  // Installed, but it takes no document and has no raw queue.
  dispositivos.Instala("RECHAZA");
  prueba().grabacion().SetRefusing("RECHAZA");
  // Each failing entry comes before one that must still hear of the line.
  Entradas({{"COCINA", "Mapeada", "PC2", "LPT3"},
            {"COCINA", "LPT1"},
            {"COCINA", "NO INSTALADA"},
            {"COCINA", "PANTALLA"},
            {"COCINA", "Rechaza"},
            {"COCINA", "Impresora Cocina"},
            {"BARRA", "NO INSTALADA BARRA"}});
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.como);
    // The previous pass left the row cancelled. Without this reset the check on its state would
    // pass even if the display were never told.
    Ejecuta("UPDATE avisococina SET impreso = 1, estado = 0, fechahora = ?",
            {platform::DateTime::FromCivil(2026, 12, 15, 9, 0, 0)});
    // The raw chit needs the line among the table's lines sent.
    Abre();
    const size_t log_antes = Log().size();
    p().Parte<AjustesImpresion>().CocinaWindows = c.cocina_windows;
    Anula();
    EXPECT_NE(dispositivos.Recibido("LPT1").find("Ensalada"), std::string::npos);
    EXPECT_EQ(EstadoFila(fila_), kAnulada);
    const std::vector<std::string> paginas = dispositivos.Paginas("IMPRESORA COCINA");
    const std::vector<std::string> trabajos = dispositivos.Trabajos("IMPRESORA COCINA");
    // The same installed printer gets a page or a raw job depending on CocinaWindows, and the
    // other list must stay empty.
    const std::vector<std::string>& instalada = c.cocina_windows ? paginas : trabajos;
    ASSERT_EQ(instalada.size(), 1u);
    EXPECT_NE(instalada[0].find("Ensalada"), std::string::npos) << instalada[0];
    EXPECT_TRUE((c.cocina_windows ? trabajos : paginas).empty()) << "one route per entry";
    // Each failure once on the list and once in the log.
    const Textos fallos = FallosImpresion(Mensajes());
    EXPECT_EQ(fallos,
              (Textos{"Mapeada la mesa 12", "NO INSTALADA la mesa 12", "Rechaza la mesa 12"}));
    EXPECT_EQ(Log().size() - log_antes, fallos.size());
    // A failed route is reported, not told as success; the line is gone
    // and its cancellation logged all the same.
    const Textos mensajes = Mensajes();
    ASSERT_FALSE(mensajes.empty());
    EXPECT_EQ(mensajes.front(), kSeProcede);
    EXPECT_EQ(std::count(mensajes.begin(), mensajes.end(), kAnuladoBien), 0);
    EXPECT_EQ(LineasDe12(), 0);
    // One failed route is enough for the log to name no place, even though other devices of COCINA
    // took the notice.
    EXPECT_EQ(Consulta("select LugarServicio, ImpresoLugar from Anulaciones"),
              (Filas{{"NO", "False"}}));

    // Puts back what the pass used up: the log row, the deleted line and the listed messages, so
    // the next pass counts only its own.
    Ejecuta("DELETE FROM Anulaciones");
    Linea({.Nlinea = 5});
    p().Parte<VentanaPrincipal>().Frm().List1.Clear();
  }
  ASSERT_NE(p().Parte<ImpresoraPagina>().Actual, nullptr);
  // The printer that refused the document comes earlier in the walk and must not be left as the
  // current one.
  EXPECT_EQ(p().Parte<ImpresoraPagina>().Actual->DeviceName(), "IMPRESORA COCINA");
}

TEST_F(AvisosCambioTest, ARouteThatTookNothingKeepsTheCancellationFromBeingToldAsDone) {
  const struct {
    const char* como;
    // The entry that reports the failure, and whether the screen heard.
    std::string fallo;
    bool pantalla;
  } casos[] = {
      {"a port that cannot be opened", "No se pudo imprimir en LPT9 la mesa 12: ", true},
      // Last: the queue is gone for good.
      {"a screen whose queue cannot be read",
       "No se pudo enviar datos a pantalla cocina la mesa 12: ", false},
  };
  DispositivosCocina dispositivos(*this);
  dispositivos.Falta("LPT9");
  Entradas({{"COCINA", "LPT9"}, {"COCINA", "PANTALLA"}});
  for (const auto& c : casos) {
    SCOPED_TRACE(c.como);
    if (!c.pantalla) {
      // The screen becomes the only entry, so the single failure listed has to be its own.
      Entradas({{"COCINA", "PANTALLA"}});
      Ejecuta("DROP TABLE avisococina");
    }
    Anula();
    const Textos mensajes = Mensajes();
    // Exactly two messages: the opening one and the failure, with no success text between or after
    // them.
    ASSERT_EQ(mensajes.size(), 2u) << ::testing::PrintToString(mensajes);
    EXPECT_EQ(mensajes[0], kSeProcede);
    // Only the start of the message is compared; the error text that follows it is left open.
    EXPECT_EQ(mensajes[1].rfind(c.fallo, 0), 0u) << mensajes[1];
    // The row can be read only while its table exists, which is no longer so once the second case
    // has dropped it.
    if (c.pantalla) {
      EXPECT_EQ(EstadoFila(fila_), kAnulada) << "the display after it heard";
    }
    // The line is gone and its cancellation logged all the same, as not
    // printed at its place.
    EXPECT_EQ(LineasDe12(), 0);
    EXPECT_EQ(Consulta("select LugarServicio, ImpresoLugar from Anulaciones"),
              (Filas{{"NO", "False"}}));

    Ejecuta("DELETE FROM Anulaciones");
    Linea({.Nlinea = 5});
    p().Parte<VentanaPrincipal>().Frm().List1.Clear();
  }
}

TEST_F(AvisosCambioTest, CancellationIsLoggedAndTheLineDeletedOnceTheWalkIsDone) {
  // The log stores the family's description, not its code, so '01' needs a name here to come out
  // as "Entrantes".
  Ejecuta("INSERT INTO MaestroFamilia (Codigo, Descripcion) VALUES ('01', 'Entrantes')");
  // This value ends up in the log's Caja column, the last "2" of the row expected below.
  p().Parte<AjustesPedidos>().CajaDefecto = "2";
  Entradas({{"COCINA", "PANTALLA"}});
  Anula();
  EXPECT_EQ(Mensajes(), (Textos{kSeProcede, kAnuladoBien}));
  // Only listed: the next question shown must not close itself.
  EXPECT_EQ(p().Parte<DialogosMensaje>().frmMensaje->miTiempo, 0);
  EXPECT_EQ(EstadoFila(fila_), kAnulada);
  EXPECT_EQ(LineasDe12(), 0);
  EXPECT_EQ(Consulta("select Descripcion, LugarServicio, Impreso, ImpresoLugar, Pvp, Familia, "
                     "Cantidad, Caja from Anulaciones"),
            (Filas{{"Ensalada", "COCINA", "False", "True", "9.5", "Entrantes", "2", "2"}}));
}

TEST_F(AvisosCambioTest, OfficeCopyOnlyWhenEnabledForAPlaceNotExcluded) {
  struct Caso {
    bool imprime_modif_office;
    const char* lugar;
    const char* excluidos;
    bool copia;
  };
  // Each later case removes one condition: a real place, a place outside the # list of exclusions,
  // or the setting itself. An empty exclusion list does not bring the copy back when the setting
  // is off.
  const Caso casos[] = {
      {true, "COCINA", "NoExiste", true},
      {true, "0", "NoExiste", false},
      {true, "BARRA", "TERRAZA#BARRA", false},
      {false, "COCINA", "", false},
  };
  // No kitchen entries are set up, so the office port is the only device that could receive
  // anything.
  p().Parte<AjustesImpresion>().PuertoOffice = {"LPT2"};
  DispositivosCocina dispositivos(*this);
  dispositivos.Puerto("LPT2");
  for (const Caso& c : casos) {
    SCOPED_TRACE(std::string(c.lugar) + (c.imprime_modif_office ? " on" : " off"));
    p().Parte<AjustesFijadosAlLeer>().ImprimeModifOffice = c.imprime_modif_office;
    p().Parte<AjustesImpresion>().PuertoOfficeExclu = c.excluidos;
    Editor().AuxCocina = c.lugar;
    Anula();
    // The port text carries ó as the single byte A2. The escape ends there because the n after it
    // is not a hex digit.
    EXPECT_EQ(dispositivos.Recibido("LPT2").find("Anulaci\xa2n del siguiente Producto") !=
                  std::string::npos,
              c.copia);
    EXPECT_EQ(Fallos(), Textos{});
    if (p().Parte<VentanaPrincipal>().Existe()) p().Parte<VentanaPrincipal>().Frm().List1.Clear();
  }
}

TEST_F(AvisosCambioTest, AnOfficeCopyThatFailsIsReportedButThePlaceHasTheCancellation) {
  p().Parte<AjustesFijadosAlLeer>().ImprimeModifOffice = true;
  p().Parte<AjustesImpresion>().PuertoOffice = {"LPT2"};
  p().Parte<AjustesImpresion>().PuertoOfficeExclu = "NoExiste";
  DispositivosCocina dispositivos(*this);
  dispositivos.Falta("LPT2");
  Entradas({{"COCINA", "PANTALLA"}});
  Anula();
  EXPECT_EQ(FallosImpresion(Mensajes()), Textos{"LPT2 la mesa 12"});
  const Textos mensajes = Mensajes();
  EXPECT_EQ(std::count(mensajes.begin(), mensajes.end(), kAnuladoBien), 0);
  EXPECT_EQ(EstadoFila(fila_), kAnulada);
  // The place itself was told, so the log names it as printed although the office copy failed.
  // That failure only withholds the success text.
  EXPECT_EQ(Consulta("select LugarServicio, ImpresoLugar from Anulaciones"),
            (Filas{{"COCINA", "True"}}));
}

TEST_F(AvisosCambioTest, OfficeEntriesArePortsOnlyWhenWrittenInCapitals) {
  p().Parte<AjustesFijadosAlLeer>().ImprimeModifOffice = true;
  p().Parte<AjustesImpresion>().CocinaWindows = true;
  // Four kinds of entry: a port, a printer name in small letters, a printer that is not installed,
  // and an empty one, which is passed over without a message.
  p().Parte<AjustesImpresion>().PuertoOffice = {"LPT2", "lpt1", "NINGUNA", ""};
  DispositivosCocina dispositivos(*this);
  dispositivos.Puerto("LPT2");
  dispositivos.Puerto("LPT1");
  // LPT1 exists both as a port and as an installed printer, so the test can see which of the two
  // "lpt1" was taken for.
  dispositivos.Instala("LPT1");
  Anula();
  EXPECT_NE(dispositivos.Recibido("LPT2").find("Ensalada"), std::string::npos);
  EXPECT_EQ(dispositivos.Recibido("LPT1"), "") << "small letters name an installed printer";
  const std::vector<std::string> paginas = dispositivos.Paginas("LPT1");
  ASSERT_EQ(paginas.size(), 1u);
  EXPECT_NE(paginas[0].find("Ensalada"), std::string::npos) << paginas[0];
  EXPECT_EQ(Fallos(), (Textos{"NINGUNA: Impresora no encontrada"}));
  // The entry that was not found comes after "lpt1" and leaves the current printer as it was.
  EXPECT_EQ(p().Parte<ImpresoraPagina>().Actual->DeviceName(), "LPT1");
}

TEST_F(AvisosCambioTest, ListedLinesEachCancelTheirOwnKitchenRow) {
  // Removes the fixture's own line and row, so the counts below cover only the lines added here.
  Ejecuta("DELETE FROM mesas");
  Ejecuta("DELETE FROM avisococina");
  // Line numbers above 32767 do not fit a signed 16-bit integer, so they must be carried in a
  // wider type all the way to the row.
  Linea({.Nlinea = 40005, .Calificadores = {1, 0, 0, 0, 0}});
  Linea({.Nlinea = 40006, .LugarPreparacion = "BARRA", .Calificadores = {2, 0, 0, 0, 0}});
  Linea({.Nlinea = 40007, .Calificadores = {3, 1, 0, 0, 0}});
  // Not sent to the kitchen, so the reading below leaves it out and its row must keep its state.
  Linea({.Nlinea = 40008, .Cocina = false});
  const int32_t a = Fila({.Nlinea = 40005});
  const int32_t b = Fila({.Nlinea = 40006, .Calificadores = {"POCO HECHO", "", "", "", ""}});
  // The row holds the texts of the line's qualifier codes: 3 and 1 here are "CON HIELO" and "SIN
  // SAL". The lines differ in them, so each must be matched with its own.
  const int32_t c = Fila({.Nlinea = 40007, .Calificadores = {"CON HIELO", "SIN SAL", "", "", ""}});
  const int32_t sin_enviar = Fila({.Nlinea = 40008});
  Entradas({{"COCINA", "PANTALLA"}, {"BARRA", "PANTALLA"}});

  platform::Recordset lineas = LeerLineasCocinaImpreso(p(), "12", true, false);
  AnularLineaLugarPreparacion(p(), lineas);

  for (int32_t id : {a, b, c}) EXPECT_EQ(EstadoFila(id), kAnulada) << id;
  EXPECT_EQ(EstadoFila(sin_enviar), kYaMostrada);
  // The walk uses up the caller's recordset; to read the lines again it would have to be moved
  // back or reopened.
  EXPECT_TRUE(lineas.Eof());
  const auto& elegidos = p().Parte<SesionVenta>().CalificadoresElegidos();
  // The session is left with the qualifiers of the last line walked, 40007, and not with those
  // chosen before.
  EXPECT_EQ(elegidos[1], 3);
  EXPECT_EQ(elegidos[2], 1);
  EXPECT_EQ(Mensajes(),
            (Textos{"Se procede a mandar este producto en negativo a su lugar de preparación."}));
  // Unlike the cancellation of a single line, this one neither deletes lines nor writes to the
  // log: all four remain.
  EXPECT_EQ(LineasDe12(), 4);
  EXPECT_EQ(Consulta("select count(*) from Anulaciones"), (Filas{{"0"}}));
}

TEST_F(AvisosCambioTest, ModificationGoesOutOnlyForALineTheKitchenHas) {
  Entradas({{"COCINA", "PANTALLA"}});
  Ejecuta("UPDATE mesas SET cocina = 0");
  ModificarLineaLugarPreparacion(p());
  EXPECT_TRUE(Mensajes().empty());
  // The one row is the fixture's own; nothing was added for a line that was not sent.
  EXPECT_EQ(CuentaFilas(), 1);

  // Sent, and moved to course 2 by the editor.
  Ejecuta("UPDATE mesas SET cocina = 1, GRupo = '2'");
  Entradas({{"COCINA", "PANTALLA"}, {"COCINA", "LPT1"}});
  DispositivosCocina dispositivos(*this);
  dispositivos.Puerto("LPT1");
  ModificarLineaLugarPreparacion(p());
  EXPECT_EQ(Mensajes(), Textos{"Producto Modificado en cocina . Correctamente"});
  EXPECT_NE(dispositivos.Recibido("LPT1").find("Modificaci\xa2n del siguiente Producto"),
            std::string::npos);
  // A modification adds a row of order type 1 that points to the original row through
  // NLineaActualizar. Its course is the new '2', taken from the saved line.
  EXPECT_EQ(Consulta("select Grupo, Lugarpreparacion, Descripcion, NLineaActualizar from "
                     "avisococina where TipoOrden = 1"),
            (Filas{{"2", "COCINA", "Ensalada", std::to_string(fila_)}}));
}

TEST_F(AvisosCambioTest, CancellationRowCutsItsTextsAndNamesThePlaceOnlyWhenSentThere) {
  struct Caso {
    bool impreso;
    bool impreso_lugar;
    const char* lugar_servicio;
  };
  // The place is named according to impreso_lugar alone; impreso takes the opposite value in both
  // cases to show that it has no say.
  const Caso casos[] = {{false, true, "COCINA#BARRA"}, {true, false, "NO"}};
  Editor().AuxDefinicionMesaActual = "Mesa terraza 12";
  const std::string descripcion(80, 'x');
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.lugar_servicio);
    Ejecuta("DELETE FROM Anulaciones");
    GuardarAnulaciones(p(), descripcion, "COCINA#BARRA", c.impreso, c.impreso_lugar, "9,5",
                       "Entrantes y ensaladas de temporada");
    const auto bandera = [](bool b) { return std::string(b ? "True" : "False"); };
    // The description of 80 is cut to 75 characters, and the table and family texts to 20. The
    // table's text is joined with its room before the cut, so only "de T" of the room is left.
    EXPECT_EQ(Consulta("select Camarero, Descripcion, Fecha, Hora, Impreso, ImpresoLugar, "
                       "LugarServicio, nMesa, Z, Familia from Anulaciones"),
              (Filas{{"Ana", std::string(75, 'x'), "2026-12-15 00:00:00", "10:30:00",
                      bandera(c.impreso), bandera(c.impreso_lugar), c.lugar_servicio,
                      "Mesa terraza 12 de T", "0", "Entrantes y ensalada"}}));
  }
  EXPECT_TRUE(Mensajes().empty());
}

// A main database whose inserts into Anulaciones fail, the first `fallos`
// of them, with the error `numero`.
class GuardarAnulacionesFallosTest : public ::testing::Test {
 protected:
  // The factory must be in place before the installation is created, so that the main database is
  // opened through the failing driver.
  void Prepara(int32_t numero, int fallos) {
    fallos_ = fallos;
    prueba_.p().FabricaBasesDatos() = [this, numero](const platform::DatabaseEnvironment& e) {
      return std::unique_ptr<platform::DatabaseDriver>(std::make_unique<DriverQueFalla>(
          platform::NewSqliteDatabaseDriver(e),
          [this](const std::string& sql) {
            // Refused statements are recorded as well, so sentencias_ tells what was tried and not
            // only what succeeded.
            sentencias_.push_back(sql);
            if (sql.rfind("INSERT INTO Anulaciones", 0) != 0 || fallos_ == 0) return false;
            --fallos_;
            return true;
          },
          numero));
    };
    CreaInstalacionPrueba(prueba_);
    // GuardarAnulaciones has no quantity argument; the row's quantity comes from this shared data.
    p().Parte<DatosModificarLinea>().Cantidad = "1";
    LiberaConexion(p());
  }
  Programa& p() { return prueba_.p(); }
  Textos Mensajes() {
    Textos m;
    // Without a main window nothing has been listed, and the form is not asked for.
    if (!p().Parte<VentanaPrincipal>().Existe()) return m;
    auto& lista = p().Parte<VentanaPrincipal>().Frm().List1;
    for (int32_t i = 0; i < lista.ListCount(); ++i) m.push_back(lista.List(i));
    return m;
  }
  int Alteraciones() {
    int n = 0;
    // The comparison adds 1 for each statement that begins with this text and 0 for the others.
    for (const std::string& sql : sentencias_) n += sql.rfind("ALTER TABLE Anulaciones", 0) == 0;
    return n;
  }
  int64_t CuentaAnulaciones() {
    return DE(p()).Connection1().Execute("select count(*) as n from Anulaciones")["n"].AsInt();
  }

  ProgramaPrueba prueba_;
  std::vector<std::string> sentencias_;
  // Insertions still to be refused; once it reaches 0 they go through to the real driver.
  int fallos_ = 0;
};

TEST_F(GuardarAnulacionesFallosTest, AValueTooLongWidensThePlaceColumnAndWritesAgainOnce) {
  // The code is above the largest int32_t, so it is written as unsigned and cast to the negative
  // number the error carries. One refusal stops the first insert and lets the repeat through.
  Prepara(static_cast<int32_t>(0x80040E57u), 1);
  GuardarAnulaciones(p(), "Ensalada", "COCINA", false, true, "9,5", "Entrantes");
  EXPECT_EQ(Alteraciones(), 1);
  EXPECT_EQ(CuentaAnulaciones(), 1);
  EXPECT_TRUE(Mensajes().empty());
}

TEST_F(GuardarAnulacionesFallosTest, ASecondFailureIsReportedAndNeverStopsTheCaller) {
  // Both the first insert and its repeat are refused. The single ALTER shows that the second
  // failure does not start another round.
  Prepara(static_cast<int32_t>(0x80040E57u), 2);
  GuardarAnulaciones(p(), "Ensalada", "COCINA", false, true, "9,5", "Entrantes");
  EXPECT_EQ(Alteraciones(), 1);
  EXPECT_EQ(CuentaAnulaciones(), 0);
  EXPECT_EQ(Mensajes(), Textos{"Fallo al guardar Anulaciones\rerror en la base de datos"});
}

TEST_F(GuardarAnulacionesFallosTest, AnyOtherFailureIsReportedWithoutWidening) {
  // The same single refusal as in the widening test but with another code, so the missing row
  // shows that no second insert was tried.
  Prepara(platform::kEFail, 1);
  GuardarAnulaciones(p(), "Ensalada", "COCINA", false, true, "9,5", "Entrantes");
  EXPECT_EQ(Alteraciones(), 0);
  EXPECT_EQ(CuentaAnulaciones(), 0);
  EXPECT_EQ(Mensajes(), Textos{"Fallo al guardar Anulaciones\rerror en la base de datos"});
  // The log keeps the driver's own error text, while the list shows the user only the general one.
  EXPECT_THAT(prueba_.Log(), ::testing::Contains("Fallo al guardar Anulaciones Fallo de prueba"));
}

}  // namespace
