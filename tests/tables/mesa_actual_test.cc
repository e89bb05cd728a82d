/*
 * Tests how a table becomes the current one: the header reading of AbrirMesa, the full change made
 * by cambiomesa, the off-screen load of CargaMesaEnCurso and the choice made by
 * DameOperadorApertura. Each case prepares a test installation through SQL or settings, makes the
 * call and compares the results with what it expects, be they session values, window captions,
 * messages or log lines. Where a leftover could pass for a result, MesaAnterior first fills the
 * session with another table's values, so it has to run before the opening under test. Connection
 * failures are simulated by a predicate on the SQL text.
 */
#include "tables/mesa_actual.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "comun/mesa_en_pantalla.h"
#include "config/ajustes_globales.h"
#include "config/ajustes_locales.h"
#include "core/programa.h"
#include "core/ventana_principal.h"
#include "data/linea_pedido.h"
#include "data/mesa_en_curso.h"
#include "data/recupera_conexion.h"
#include "platform/error.h"
#include "platform/regional.h"

namespace {

using platform::DateTime;

// What the header reading left in the session, as texts.
std::map<std::string, std::string> Cabecera(Programa& p) {
  const SesionVenta& s = p.Parte<SesionVenta>();
  // Flags become "-1" or "0" so that they fit the same text map as the other values.
  auto bandera = [](bool b) { return std::string(b ? "-1" : "0"); };
  // LblTiempoMesa and Label2 are read from the window, so a session value that is right but not
  // shown still fails a case. Related values share one entry: the tariffs of table 21 read
  // "2/3/4/5" and its three document types "0 2 1".
  return {
      {"OperadorMesa", s.OperadorMesa()},
      {"OperadorActual", s.OperadorActual()},
      {"ComensalesMesa", s.ComensalesMesa()},
      {"ClienteMesa", s.ClienteMesa()},
      {"ClienteDocumento", s.ClienteDocumento()},
      {"PorcentajeDescuento", platform::CStr(s.PorcentajeDescuento())},
      {"HoraAperturaMesa", platform::FormatDate(s.HoraAperturaMesa(), "HH:MM")},
      {"FechaAperturaMesa", platform::FormatDate(s.FechaAperturaMesa(), "DD/MM/YYYY")},
      {"LugarServicio", s.LugarServicio()},
      {"LugarServicioMesa", s.LugarServicioMesa()},
      {"DefinicionMesaActual", s.DefinicionMesaActual()},
      {"Tarifas", s.TarifaMesa() + "/" + s.TarifaNocturnaMesa() + "/" + s.TarifaFinsemanaMesa() +
                      "/" + s.TarifaFestivoMesa()},
      {"F1 F8 F12", std::to_string(s.TipoDocumentoF1()) + " " +
                        std::to_string(s.TipoDocumentoF8()) + " " +
                        std::to_string(s.TipoDocumentoF12())},
      {"MesaImpresa", bandera(s.MesaImpresa())},
      {"MesaCambiada", bandera(s.MesaCambiada())},
      {"Serie", p.Parte<AjustesVenta>().Serie},
      {"LblTiempoMesa", p.Parte<VentanaPrincipal>().Frm().LblTiempoMesa.Caption()},
      {"NombreOperadorActual", s.NombreOperadorActual()},
      {"Label2", p.Parte<VentanaPrincipal>().Frm().Label2.Caption()},
  };
}

// The table shown before, table 3 ("Mesa 3") made current, and values an
// unopened table must leave alone.
void MesaAnterior(MesaEnPantalla& m) {
  // Table 3 is opened first because that reading would overwrite the values set below.
  m.Abre("3");
  Programa& p = m.p();
  SesionVenta& s = p.Parte<SesionVenta>();
  s.CargaOperadorActual("77");
  s.CargaComensales("3");
  s.ClienteDeDocumento("9");
  s.DescuentoDelCliente(5);
  // Day 30/12/1899 is the zero of the automation date, so the first argument is a bare time,
  // 08:00. The closed table 5 must still show it, and with the clock at 10:30 its elapsed time is
  // 02:30.
  s.CargaApertura(DateTime::FromCivil(1899, 12, 30, 8, 0), DateTime::FromCivil(2026, 12, 1));
  s.MarcasDeCuenta(true, true);
  // These two exist to be cleared: the loop in the header test expects an empty HoraPreparacion
  // and an inactive dish group after each opening.
  s.HoraPedida("12:00");
  s.ActivaGrupoPlatos(true);
  // The terminal's series. The cases expect "A" back unless SeriePorLugares is on and the place
  // has a series of its own.
  p.Parte<AjustesVenta>().Serie = "A";
}

// Table-driven: a case lists just the fields it is about, and the loop compares those and no
// others. To cover a new column, add it to Cabecera first and then name it in the cases that need
// it.
TEST(AbrirMesaTest, TheHeaderFillsTheSessionAsItsRowSays) {
  struct Caso {
    const char* nombre;
    std::string mesa;
    std::string sql;  // run on the demo before the reading
    std::function<void(Programa&)> ajustes;
    std::map<std::string, std::string> esperado;
  };
  auto nada = [](Programa&) {};
  // The elapsed time is the clock less the opening: table 21 opened at 09:45 and the clock says
  // 10:30, hence "00:45". With a Null hour the opening becomes 10:30 itself and the elapsed time
  // "00:00". The customer and the discount go together: without a customer the discount is 0 even
  // when the row says 4.
  const Caso casos[] = {
      {"an open table reads every column",
       "21",
       "",
       nada,
       // No waiter chosen: the open table is LUIS's, its new lines too.
       {{"OperadorMesa", "2"},
        {"Label2", "LUIS"},
        {"OperadorActual", "2"},
        {"NombreOperadorActual", "LUIS"},
        {"ComensalesMesa", "4"},
        {"ClienteMesa", "7"},
        {"ClienteDocumento", "7"},
        {"PorcentajeDescuento", "10"},
        {"HoraAperturaMesa", "09:45"},
        {"FechaAperturaMesa", "15/12/2026"},
        {"LblTiempoMesa", "00:45"},
        {"LugarServicio", "RESERVADO"},
        {"LugarServicioMesa", "004"},
        {"DefinicionMesaActual", "Reservado 1"},
        {"Tarifas", "2/3/4/5"},
        {"F1 F8 F12", "0 2 1"},
        {"MesaImpresa", "-1"},
        {"MesaCambiada", "0"},
        {"Serie", "A"}}},
      {"a table not open keeps the open-only values, shows no diners and takes its own customer",
       "5",
       "UPDATE DefMesas SET Comensales = 6, Cliente = '8', Descuento = 3, Operador = '1' WHERE "
       "nMesa = 5",
       nada,
       {{"OperadorMesa", ""},
        {"OperadorActual", ""},
        {"ComensalesMesa", "0"},
        {"ClienteMesa", "8"},
        {"ClienteDocumento", "8"},
        {"PorcentajeDescuento", "3"},
        {"HoraAperturaMesa", "08:00"},
        {"FechaAperturaMesa", "01/12/2026"},
        {"LblTiempoMesa", "02:30"},
        {"MesaImpresa", "0"},
        {"MesaCambiada", "0"}}},
      {"a free table without a customer never keeps the one shown before",
       "5",
       "UPDATE DefMesas SET Cliente = NULL, Descuento = 4 WHERE nMesa = 5",
       nada,
       {{"ClienteMesa", "0"},
        {"ClienteDocumento", "0"},
        {"PorcentajeDescuento", "0"},
        {"ComensalesMesa", "0"},
        {"OperadorActual", ""}}},
      {"Null time, date, customer and operator take now, today, none and 1",
       "21",
       "UPDATE DefMesas SET hora = NULL, Fecha = NULL, Cliente = NULL WHERE nMesa = 21",
       nada,
       {{"HoraAperturaMesa", "10:30"},
        {"FechaAperturaMesa", "15/12/2026"},
        {"LblTiempoMesa", "00:00"},
        {"ClienteMesa", "0"},
        {"ClienteDocumento", "0"},
        {"PorcentajeDescuento", "0"}}},
      {"a printed table changed afterwards",
       "21",
       "UPDATE DefMesas SET Modificado = 1 WHERE nMesa = 21",
       nada,
       {{"MesaImpresa", "-1"}, {"MesaCambiada", "-1"}}},
      {"a table not printed is never changed",
       "21",
       "UPDATE DefMesas SET Impreso = 0, Modificado = 1 WHERE nMesa = 21",
       nada,
       {{"MesaImpresa", "0"}, {"MesaCambiada", "0"}}},
      {"letters other than F, T and A, and Null, are tickets",
       "21",
       "UPDATE LugaresServicios SET F1 = 'X', F8 = NULL, F12 = 'A' WHERE Codigo = '004'",
       nada,
       {{"F1 F8 F12", "1 1 2"}}},
      {"the place's series with SeriePorLugares on",
       "21",
       "",
       [](Programa& p) { p.Parte<AjustesDocumentos>().SeriePorLugares = true; },
       {{"Serie", "R"}}},
      {"a Null series keeps the terminal's",
       "21",
       "UPDATE LugaresServicios SET Serie = NULL WHERE Codigo = '004'",
       [](Programa& p) { p.Parte<AjustesDocumentos>().SeriePorLugares = true; },
       {{"Serie", "A"}}},
      {"one diner on the default bar table shows none",
       "16",
       "UPDATE DefMesas SET MesaAbierta = 1, Comensales = 1 WHERE nMesa IN (16, 17)",
       [](Programa& p) {
         // Both settings are needed for a single diner to be shown as 0. The next two cases drop
         // one condition each, another table and then a default table that is no bar, and the
         // diner stays at 1.
         p.Parte<AjustesVenta>().MesaDefecto = "16";
         p.Parte<AjustesVenta>().MesaDefectoBarra = true;
       },
       {{"ComensalesMesa", "0"}}},
      {"one diner on another table stays",
       "17",
       "UPDATE DefMesas SET MesaAbierta = 1, Comensales = 1 WHERE nMesa IN (16, 17)",
       [](Programa& p) {
         p.Parte<AjustesVenta>().MesaDefecto = "16";
         p.Parte<AjustesVenta>().MesaDefectoBarra = true;
       },
       {{"ComensalesMesa", "1"}}},
      {"one diner on the default table that is no bar stays",
       "16",
       "UPDATE DefMesas SET MesaAbierta = 1, Comensales = 1 WHERE nMesa = 16",
       [](Programa& p) { p.Parte<AjustesVenta>().MesaDefecto = "16"; },
       {{"ComensalesMesa", "1"}}},
  };
  for (const Caso& caso : casos) {
    SCOPED_TRACE(caso.nombre);
    MesaEnPantalla m;
    // The row is changed before any table is opened, so the opening under test finds it already as
    // the case describes.
    if (!caso.sql.empty()) m.Sql(caso.sql);
    MesaAnterior(m);
    // Settings come after MesaAnterior, so they act on the opening under test and not on that of
    // table 3.
    caso.ajustes(m.p());
    AbrirMesa(m.p(), caso.mesa);
    const std::map<std::string, std::string> leido = Cabecera(m.p());
    for (const auto& [campo, valor] : caso.esperado) {
      // at() throws on a name Cabecera does not supply, so a misspelt field fails the test instead
      // of passing unnoticed.
      EXPECT_EQ(leido.at(campo), valor) << campo;
    }
    EXPECT_EQ(m.s().MesaActual(), caso.mesa);
    EXPECT_EQ(m.s().HoraPreparacion(), "");
    EXPECT_FALSE(m.s().GrupoPlatosActivo());
    EXPECT_FALSE(m.s().PedirCamarero());
    EXPECT_EQ(m.Mensajes(), std::vector<std::string>{});
  }
}

// A screen with no waiter chosen (after a restart) serves an open table
// under the table's own waiter: its header's, or, when a hand-held opened
// it by its lines alone, the first of its lines that names one. A free
// table is nobody's, whoever last closed it; a waiter chosen at the
// screen serves every table.
TEST(AbrirMesaTest, WithNoWaiterChosenAnOpenTableIsServedByItsOwnWaiter) {
  struct Caso {
    const char* nombre;
    // Spliced into the UPDATE as it stands, so the quotes belong to the value: "'0'" is a text,
    // while "NULL" is a real Null.
    std::string cabecera;  // DefMesas.Operador, SQL
    bool abierta;
    std::vector<std::string> operadores;  // its lines' waiters, in order
    std::string elegido;                  // chosen at the screen, "" none
    std::string operador_mesa;
    std::string operador_actual;
    std::string etiqueta;
  };
  // The last case separates the three results. With waiter 1 chosen and the header naming 2,
  // OperadorMesa and the label follow the choice (1, ANA) while OperadorActual keeps the header's
  // 2. Where the header is '0', the choice fills both, ahead of the waiter 2 of the lines. Empty
  // and "0" both count as no waiter, so the lines "", "0", "1", "2" give 1.
  const Caso casos[] = {
      {"the header's waiter", "'2'", true, {"1", "1"}, "", "2", "2", "LUIS"},
      {"a header of none: the first line naming one",
       "'0'",
       true,
       {"", "0", "1", "2"},
       "",
       "1",
       "1",
       "ANA"},
      {"a Null header: its lines' waiter", "NULL", true, {"2"}, "", "2", "2", "LUIS"},
      {"neither header nor lines name one", "''", true, {"", "0"}, "", "", "", ""},
      {"a free table is nobody's", "'2'", false, {"1"}, "", "", "", ""},
      {"a waiter chosen serves a table open under none", "'0'", true, {"2"}, "1", "1", "1", "ANA"},
      {"a waiter chosen serves a table of another", "'2'", true, {"2"}, "1", "1", "2", "ANA"},
  };
  // Header and line waiters are read through SQL, so the whole table of cases runs on both
  // dialects.
  for (const Dialecto dialecto : {Dialecto::kSqlServer, Dialecto::kAccess}) {
    for (const Caso& caso : casos) {
      SCOPED_TRACE(std::string(dialecto == Dialecto::kAccess ? "Access: " : "") + caso.nombre);
      // A new installation for each case, since the lines stored and the waiter chosen would
      // otherwise carry over to the next one.
      MesaEnPantalla m(dialecto);
      m.Sql("UPDATE DefMesas SET Operador = " + caso.cabecera +
            ", MesaAbierta = " + (caso.abierta ? "1" : "0") + " WHERE nMesa = 12");
      // Lines are stored in the order of the vector, which matters because the first one naming a
      // waiter decides.
      for (const std::string& operador : caso.operadores) {
        LineaPedido l;
        l.Codigo = "401";
        l.Descripcion = "Caña";
        l.Cantidad = 1;
        l.Punitario = 2.2;
        l.Precio = 2.2;
        l.Operador = operador;
        m.Guarda("12", l);
      }
      // The choice has to precede the opening, which is when the waiters are settled.
      if (!caso.elegido.empty()) m.s().CamareroElegido(caso.elegido);
      m.Abre("12");
      EXPECT_EQ(m.s().OperadorMesa(), caso.operador_mesa);
      EXPECT_EQ(m.s().OperadorActual(), caso.operador_actual);
      EXPECT_EQ(m.p().Parte<VentanaPrincipal>().Frm().Label2.Caption(), caso.etiqueta);
      EXPECT_EQ(m.Mensajes(), std::vector<std::string>{});
    }
  }
}

// Table 99 has no row, so the code changes to 99 while the description stays "Mesa 3" and the
// waiter 77: a column that can't be read keeps its former value. The diners are the exception and
// fall to 0. Ten messages are a lower bound, which leaves room for more columns.
TEST(AbrirMesaTest, ACodeWithoutARowPostsOneMessagePerColumnAndKeepsTheValues) {
  MesaEnPantalla m;
  MesaAnterior(m);
  AbrirMesa(m.p(), "99");
  EXPECT_EQ(m.s().MesaActual(), "99");
  EXPECT_EQ(m.s().DefinicionMesaActual(), "Mesa 3");
  EXPECT_EQ(m.s().OperadorActual(), "77");
  EXPECT_EQ(m.s().ComensalesMesa(), "0");
  const std::vector<std::string> mensajes = m.Mensajes();
  ASSERT_GE(mensajes.size(), 10U);
  // The waiter is told the kind of fault; the daily log keeps its text.
  EXPECT_EQ(mensajes[0], "Error al abrir mesas \rel dato ya no está en la base de datos");
  EXPECT_EQ(m.p().Nucleo().TipoMensaje, 1);
  const std::vector<std::string> log = m.Log();
  ASSERT_FALSE(log.empty());
  // The exact text ADO gives for a recordset without a current record, preceded by the name of the
  // routine.
  EXPECT_EQ(log[0], "AbrirMesa Either BOF or EOF is True, or the current record has been deleted.");
}

TEST(AbrirMesaTest, ALostConnectionIsRecoveredAndTheHeaderReadAgain) {
  MesaEnPantalla m;
  m.p().Parte<RutasYNombreBase>().RutaServidor = "LOCAL";
  // Fails the first header reading and lets the later ones through. The && short-circuits, so
  // other statements don't use up the counter: the first match compares 1 > 0 and fails, the
  // second 0 > 0 and passes.
  int fallos = 1;
  m.inst().FallaSi([&](const std::string& sql) {
    return sql.find("FROM DefMesas INNER JOIN") != std::string::npos && fallos-- > 0;
  });
  AbrirMesa(m.p(), "21");
  EXPECT_EQ(m.s().ComensalesMesa(), "4");
  EXPECT_EQ(m.s().DefinicionMesaActual(), "Reservado 1");
  const std::vector<std::string> mensajes = m.Mensajes();
  ASSERT_FALSE(mensajes.empty());
  EXPECT_EQ(mensajes[0], "base de datos sin conexion\rPor favor espere ....");
  const std::vector<std::string> log = m.Log();
  // Name and error are joined without a space here, while the final report in the next test has
  // one. The search is for the whole line, so the two texts tell the recovery from the giving up.
  EXPECT_NE(std::find(log.begin(), log.end(), "AbrirMesaFallo simulado"), log.end());
}

// The predicate refuses the header reading each time, so recovery can't help. The connection
// notice appears three times, then the error is reported and the call returns; without that bound
// this test would hang.
TEST(AbrirMesaTest, AStatementStillRefusedOnceTheConnectionIsBackIsReportedNotRetriedForEver) {
  MesaEnPantalla m;
  m.p().Parte<RutasYNombreBase>().RutaServidor = "LOCAL";
  m.inst().FallaSi([](const std::string& sql) {
    return sql.find("FROM DefMesas INNER JOIN") != std::string::npos;
  });
  AbrirMesa(m.p(), "21");
  const std::vector<std::string> mensajes = m.Mensajes();
  const auto avisos = std::count(mensajes.begin(), mensajes.end(),
                                 std::string("base de datos sin conexion\rPor favor espere ...."));
  EXPECT_EQ(avisos, 3);
  EXPECT_NE(std::find(mensajes.begin(), mensajes.end(),
                      "Error al abrir mesas \rerror en la base de datos"),
            mensajes.end());
  const std::vector<std::string> log = m.Log();
  EXPECT_NE(std::find(log.begin(), log.end(), "AbrirMesa Fallo simulado"), log.end());
}

// Gives each test its own installation, window and record of calls. A test that needs one per case
// builds them itself.
class CambioMesaTest : public ::testing::Test {
 protected:
  MesaEnPantalla m_;
};

// Entry 0 of LineasMesa is unused while the grid's rows start at 0. Two lines therefore occupy
// entries 1 and 2, the next line is 3 and the cursor goes to row 2, the first free one. The
// recorded calls also fix the order: the grid is filled before the cursor is placed.
TEST_F(CambioMesaTest, MakesTheTableCurrentLoadsItsLinesAndPlacesTheCursorAfterThem) {
  m_.Linea("12", "101");
  m_.Linea("12", "401", "2", "2,2");
  m_.Linea("15", "201");
  cambiomesa(m_.p(), "12");
  EXPECT_EQ(m_.s().MesaActual(), "12");
  EXPECT_EQ(m_.s().DefinicionMesaActual(), "Mesa 12");
  EXPECT_EQ(Codigos(m_.s()), (std::vector<std::string>{"101", "401"}));
  EXPECT_EQ(m_.s().SiguienteLinea(), 3);
  EXPECT_EQ(m_.s().LineaActualGrid(), 2);
  EXPECT_EQ(m_.llamadas, (std::vector<std::string>{"Cargagrid", "Colocacursor 2"}));
  // The window says which table and zone are on the screen.
  FrmVentasTactilSuper& frm = m_.p().Parte<VentanaPrincipal>().Frm();
  EXPECT_EQ(frm.lblMesaActual.Caption(), "MESA 12");
  EXPECT_EQ(frm.LblZona.Caption(), "de " + m_.s().LugarServicio());
  // Without this check an empty place would let the zone caption pass as a bare "de ".
  EXPECT_NE(m_.s().LugarServicio(), "");

  // An empty table: no line, the cursor on row 0.
  m_.llamadas.clear();
  // Table 15 has a line, so going from it to the empty table 5 shows that the former lines are
  // dropped. Size 1 is the unused entry 0 alone.
  cambiomesa(m_.p(), "15");
  cambiomesa(m_.p(), "5");
  EXPECT_EQ(m_.s().LineasMesa.size(), 1U);
  EXPECT_EQ(m_.s().SiguienteLinea(), 1);
  EXPECT_EQ(m_.llamadas.back(), "Colocacursor 0");
}

// The header read to open the table gives the load its printed state: the
// header is read once, and so are the lines.
TEST_F(CambioMesaTest, ReadsTheHeaderOnceAndTheLinesOnce) {
  m_.Linea("12", "101");
  m_.Sql("UPDATE DefMesas SET Impreso = 1, Norden = 'TA0000000000007' WHERE nMesa = 12");
  // Forgets the statements of the preparation, so the counts below cover cambiomesa alone.
  m_.inst().Olvida();
  cambiomesa(m_.p(), "12");
  int cabeceras = 0;
  int lineas = 0;
  for (const SentenciaAnotada& sentencia : m_.inst().Sentencias()) {
    if (sentencia.sql.find("FROM DefMesas INNER JOIN") != std::string::npos) ++cabeceras;
    // The match depends on the exact wording and case of the statement. Rewording the query makes
    // the count 0 and fails the test even if the lines are still read once.
    if (sentencia.sql.find("from mesas where nmesa=? order by nlinea") != std::string::npos) {
      ++lineas;
    }
  }
  EXPECT_EQ(cabeceras, 1);
  EXPECT_EQ(lineas, 1);
  EXPECT_TRUE(m_.s().MesaImpresa());
  EXPECT_EQ(Codigos(m_.s()), (std::vector<std::string>{"101"}));
}

TEST_F(CambioMesaTest, KitchenInformationLinesLeaveMemoryAndStoreAndTheNextLineFollowsTheRest) {
  struct Caso {
    bool boton_cocina;
    std::vector<std::string> codigos;
    int32_t siguiente;
    int64_t guardadas;
  };
  // Five lines are stored and one is kitchen information (type I). With the key on it goes,
  // leaving four lines and the next number 5; with it off all five stay and the next is 6. The
  // last column counts the stored rows, so removing the line from memory alone isn't enough.
  const Caso casos[] = {
      {true, {"101", "102", "201", "202"}, 5, 4},
      {false, {"101", "INFO", "102", "201", "202"}, 6, 5},
  };
  for (const Caso& caso : casos) {
    SCOPED_TRACE(caso.boton_cocina ? "kitchen key on" : "kitchen key off");
    MesaEnPantalla m;
    m.p().Parte<AjustesGlobalesDatos>().BotonCocina = caso.boton_cocina;
    m.Linea("12", "101");
    m.Linea("12", "INFO", "1", "0", "I");
    m.Linea("12", "102");
    m.Linea("12", "201");
    m.Linea("12", "202");
    cambiomesa(m.p(), "12");
    EXPECT_EQ(Codigos(m.s()), caso.codigos);
    EXPECT_EQ(m.s().SiguienteLinea(), caso.siguiente);
    EXPECT_EQ(m.s().LineaActualGrid(), caso.siguiente - 1);
    EXPECT_EQ(m.inst().CuentaLineas("12"), caso.guardadas);
  }
}

// The first reading of the lines fails and the second succeeds. The recorded calls show one
// Cargagrid and one Colocacursor, so the retry must not paint the grid twice.
TEST_F(CambioMesaTest, ALostConnectionWhileLoadingIsRecoveredAndTheTableStillShows) {
  m_.p().Parte<RutasYNombreBase>().RutaServidor = "LOCAL";
  m_.Linea("12", "101");
  int fallos = 1;
  m_.inst().FallaSi([&](const std::string& sql) {
    return sql.find("order by nlinea") != std::string::npos && fallos-- > 0;
  });
  cambiomesa(m_.p(), "12");
  EXPECT_EQ(Codigos(m_.s()), std::vector<std::string>{"101"});
  EXPECT_EQ(m_.llamadas, (std::vector<std::string>{"Cargagrid", "Colocacursor 1"}));
  const std::vector<std::string> log = m_.Log();
  EXPECT_NE(std::find(log.begin(), log.end(), "Fallo simulado CargarMesa"), log.end());
}

// A table at work of no screen (a print-station order's) is read as the
// screen reads its own, its prices to the cent as its grid would show
// them and its place's series in its header, while the screen's table,
// lines, labels, grid, group entry and series setting stay as they were.
TEST_F(CambioMesaTest, ATableOfNoScreenIsLoadedWithoutTouchingTheScreen) {
  Programa& p = m_.p();
  m_.Linea("12", "101");
  m_.Linea("21", "201");
  // A third decimal, so that the 2.5 expected below can come only from rounding to the cent.
  m_.Sql("UPDATE mesas SET Precio = 2.504 WHERE NMESA = '21'");
  p.Parte<AjustesDocumentos>().SeriePorLugares = true;
  p.Parte<AjustesVenta>().Serie = "A";
  cambiomesa(p, "12");
  m_.s().ActivaGrupoPlatos(true);
  FrmVentasTactilSuper& frm = p.Parte<VentanaPrincipal>().Frm();
  // A caption no reading would give at 10:30 by chance: if loading table 21 touched the label,
  // "07:07" would be gone.
  frm.LblTiempoMesa.SetCaption("07:07");
  // Drops the calls made by showing table 12, so an empty record at the end means that the
  // off-screen load drew nothing.
  m_.llamadas.clear();
  MesaEnCurso otra;
  CargaMesaEnCurso(p, otra, "21");
  EXPECT_EQ(otra.MesaActual(), "21");
  EXPECT_EQ(otra.DefinicionMesaActual(), "Reservado 1");
  EXPECT_EQ(otra.Lugar().SerieLugar, "R");
  EXPECT_EQ(Codigos(otra), std::vector<std::string>{"201"});
  EXPECT_EQ(otra.LineasMesa[1].Precio, 2.5);
  EXPECT_EQ(otra.SiguienteLinea(), 2);
  EXPECT_EQ(m_.s().MesaActual(), "12");
  EXPECT_EQ(Codigos(m_.s()), std::vector<std::string>{"101"});
  EXPECT_EQ(p.Parte<AjustesVenta>().Serie, "A");
  EXPECT_TRUE(m_.s().GrupoPlatosActivo());
  EXPECT_EQ(frm.lblMesaActual.Caption(), "MESA 12");
  EXPECT_EQ(frm.LblTiempoMesa.Caption(), "07:07");
  EXPECT_TRUE(m_.llamadas.empty()) << ::testing::PrintToString(m_.llamadas);
}

TEST(DameOperadorAperturaTest, TheNewOperatorOnlyWhenTheSettingSaysSoAndThereIsOne) {
  struct Caso {
    bool cambia;
    const char* nuevo;
    const char* esperado;
  };
  // Waiter 2 is the present one. The new one, 4, is returned only with CambiaOperAbre on; "0"
  // stands for no waiter, so 2 stays even then.
  const Caso casos[] = {{true, "4", "4"}, {true, "0", "2"}, {false, "4", "2"}};
  ProgramaPrueba prueba;
  for (const Caso& caso : casos) {
    SCOPED_TRACE(std::to_string(caso.cambia) + caso.nuevo);
    prueba.p().Parte<AjustesModosTrabajo>().CambiaOperAbre = caso.cambia;
    EXPECT_EQ(DameOperadorApertura(prueba.p(), "2", caso.nuevo), caso.esperado);
  }
}

}  // namespace
