/*
 * Presses the transfer key of the sales window in a demo restaurant and checks what becomes of the
 * stored lines and headers, the session, the messages and the daily log. A printed source moves
 * whole, lines and header, in one transaction; an unprinted one goes through a line form instead.
 * A scene writes its tables with SQL, makes the source current, scripts the dialogs and then
 * presses the key. Dialogs answer through fields shared on the program's core, so a stale answer
 * there must not count. Refusals and failures must leave both tables as they were and the tariff
 * timer running.
 */
#include "tables/traspaso_mesa.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "comun/dialogo_prueba.h"
#include "comun/mesa_en_pantalla.h"
#include "config/adders_globales.h"
#include "config/ajustes_globales.h"
#include "config/ajustes_locales.h"
#include "core/clave.h"
#include "core/mensajes.h"
#include "core/programa.h"
#include "core/ventana_principal.h"
#include "data/entorno_datos.h"
#include "data/lugar_pedidos.h"
#include "data/usuarios.h"
#include "mainwindow/teclas_ventana.h"
#include "tables/eleccion_operador_prueba.h"
#include "tables/fila_mesa.h"
#include "tables/mesa_actual.h"
#include "tables/plano_mesas.h"
#include "tables/traspaso_lineas.h"

namespace {

// The demo restaurant with the transfer key on the sales window. Table a
// ("21" on SQL Server, "12" on Access, which has line tables for 12 and 15
// only) is the source; table b ("5", or "15") the destination.
class EscenaTraspasoMesa {
 public:
  explicit EscenaTraspasoMesa(Dialecto dialecto = Dialecto::kSqlServer)
      : m_(dialecto),
        a_(dialecto == Dialecto::kSqlServer ? "21" : "12"),
        b_(dialecto == Dialecto::kSqlServer ? "5" : "15") {
    p().Parte<AjustesPedidos>().CajaDefecto = "3";
    // With "N" the transfer does not ask about prices, so the tests that are about something else
    // need no answer for that box.
    p().Parte<AjustesGlobalesAnadidos>().TraspasoMesaPvp = "N";
  }

  Programa& p() { return m_.p(); }
  SesionVenta& s() { return m_.s(); }
  FrmVentasTactilSuper& frm() { return p().Parte<VentanaPrincipal>().Frm(); }

  // Source a printed and open as the demo's table 21 is: four diners of
  // customer 7 with a 10% discount, ticket TR...42 by operator 2 since 09:45.
  void OrigenImpreso() {
    // These values differ from the ones DestinoConLinea writes, so a header that moved can be told
    // from one that stayed: operator 2 against 1, four diners against two, 09:45 against 12:00.
    m_.Sql(
        "UPDATE DefMesas SET Impreso = 1, MesaAbierta = 1, Norden = 'TR0000000000042', "
        "Operador = '2', Cliente = '7', Descuento = 10, Comensales = 4, Fecha = '2026-12-15', "
        "hora = '09:45:00', Prepago = 0 WHERE nMesa = ?",
        {a_});
  }
  // Table b open with a line of its own.
  void DestinoConLinea() {
    m_.Sql(
        "UPDATE DefMesas SET MesaAbierta = 1, Operador = '1', Comensales = 2, Cliente = NULL, "
        "Fecha = '2026-12-15', hora = '12:00:00' WHERE nMesa = ?",
        {b_});
    m_.Linea(b_, "402");
  }
  // Makes the table current as the table plan would.
  void Actual(const std::string& mesa) {
    // Call this once the table's rows are stored, so that the session loads them. The calls noted
    // while loading are cleared, which leaves in llamadas what the transfer itself causes.
    cambiomesa(p(), mesa);
    m_.llamadas.clear();
    m_.ComoLaDejaLaEstacion();
  }
  // The table plan answers the table, accepted or left.
  void Plano(const std::string& mesa, bool acepta = true) {
    // Scripts the list plan alone, the one opened when neither plan setting is on. The answer is
    // given later, when the plan opens, so mesa and acepta are captured by value.
    GuionDialogo(p(), kPlanoLista, [this, mesa, acepta] {
      p().Nucleo().ValorIntroducido = mesa;
      p().Nucleo().Cancelado = !acepta;
    });
  }
  // Counts from the start of the scene, so a test that presses the key twice must subtract the
  // earlier count.
  int Mostrados(const std::string& nombre) {
    const std::vector<std::string>& shows = p().Pantalla().ModalShows();
    return static_cast<int>(std::count(shows.begin(), shows.end(), nombre));
  }
  // The key, pressed after a cycle of the print station as in the running
  // program: Connection1 released.
  void Pulsa() {
    m_.ComoLaDejaLaEstacion();
    frm().Command2.Click.Raise();
  }

  // The header columns the transfer writes, joined by "|": flags 1 or 0,
  // the date DD/MM/YYYY, the time HH:MM, Null as "Null".
  std::string Cabecera(const std::string& mesa) {
    // A printed, open table with operator 2, customer 7, four diners and 10% reads
    // "1|1|TR0000000000042|2|7|4|10|15/12/2026|09:45|0". The last argument names the columns shown
    // as flags.
    return FilaDefMesas(m_,
                        "Impreso, MesaAbierta, Norden, Operador, Cliente, Comensales, Descuento, "
                        "Fecha, hora, Prepago",
                        mesa, {"Impreso", "MesaAbierta", "Prepago"});
  }
  // The codes of the table's stored lines, in order.
  std::vector<std::string> Lineas(const std::string& mesa) {
    // Read from the database, while Codigos(s()) gives the lines the session holds; comparing both
    // catches a screen left behind.
    std::vector<std::string> codigos;
    for (platform::Recordset rs = m_.inst().Lineas(mesa); !rs.Eof(); rs.MoveNext()) {
      codigos.push_back(rs["Codigo"].AsText());
    }
    return codigos;
  }

  MesaEnPantalla m_;
  const std::string a_;
  const std::string b_;
};

class TraspasoImpresaTest : public ::testing::TestWithParam<Dialecto>, public EscenaTraspasoMesa {
 protected:
  TraspasoImpresaTest() : EscenaTraspasoMesa(GetParam()) {}
};

TEST_P(TraspasoImpresaTest, APrintedTableMovesWholeAndTheDestinationBecomesCurrent) {
  OrigenImpreso();
  DestinoConLinea();
  m_.Linea(a_, "101", "2", "8,5");
  m_.Linea(a_, "202", "1", "19,5");
  Actual(a_);
  Plano(b_);
  Pulsa();
  EXPECT_EQ(Lineas(b_), (std::vector<std::string>{"402", "101", "202"}));
  EXPECT_EQ(Lineas(a_), std::vector<std::string>{});
  // The destination's own operator, diners and time give way to the source's, ticket number
  // included.
  EXPECT_EQ(Cabecera(b_), "1|1|TR0000000000042|2|7|4|10|15/12/2026|09:45|0");
  // The emptied source is closed and its values are set to 0, but its date and time stay as they
  // were.
  EXPECT_EQ(Cabecera(a_), "0|0|0|0|0|0|0|15/12/2026|09:45|0");
  EXPECT_EQ(s().MesaActual(), b_);
  EXPECT_EQ(s().MesaCambio(), b_);
  EXPECT_EQ(Codigos(s()), (std::vector<std::string>{"402", "101", "202"}));
  // No waiter chosen at the screen: the table moved is still its
  // waiter's, for the new lines and the documents.
  EXPECT_EQ(s().OperadorMesa(), "2");
  EXPECT_EQ(s().OperadorActual(), "2");
  EXPECT_EQ(s().ComensalesMesa(), "4");
  EXPECT_TRUE(s().MesaImpresa());
  EXPECT_EQ(s().NumeroDocumentoMesa(), "0000000000042");
  // One reload of the grid, then the cursor at 3, as many as the lines now on the table.
  EXPECT_EQ(m_.llamadas, (std::vector<std::string>{"Cargagrid", "Colocacursor 3"}));
  EXPECT_EQ(m_.Mensajes(), std::vector<std::string>{});
  // The destination is found although the station gave the connection up.
  EXPECT_EQ(m_.Log(), std::vector<std::string>{});
  EXPECT_TRUE(frm().TmrTarifa.Enabled());
}

// Without customer or discount the destination gets customer "0" and
// discount 0, and is read as the current table without a fault.
TEST_P(TraspasoImpresaTest, ASourceWithoutCustomerGivesTheDestinationCustomerZero) {
  OrigenImpreso();
  m_.Sql("UPDATE DefMesas SET Cliente = NULL, Descuento = NULL WHERE nMesa = ?", {a_});
  m_.Linea(a_, "101");
  Actual(a_);
  Plano(b_);
  Pulsa();
  EXPECT_EQ(m_.Valor("SELECT Cliente FROM DefMesas WHERE nMesa = ?", {b_}), "0");
  // Compared as a number, so the way a database writes zero as text does not matter.
  EXPECT_EQ(platform::Variant(m_.Valor("SELECT Descuento FROM DefMesas WHERE nMesa = ?", {b_}))
                .AsDouble(),
            0);
  EXPECT_EQ(Lineas(b_), std::vector<std::string>{"101"});
  EXPECT_EQ(m_.Mensajes(), std::vector<std::string>{});
  EXPECT_EQ(s().MesaActual(), b_);
  EXPECT_EQ(frm().lblMesaActual.Caption(), "MESA " + b_);
}

INSTANTIATE_TEST_SUITE_P(Dialectos, TraspasoImpresaTest,
                         ::testing::Values(Dialecto::kSqlServer, Dialecto::kAccess),
                         NombreDialecto);

// planos tells how far the key got: a source without lines is refused before the plan opens, while
// the refusals that depend on the destination come after one was chosen. "021" counts as table 21,
// so the tables are compared by number and not as text.
TEST(TraspasoMesaTest, ARefusedOrAbandonedTransferChangesNothing) {
  struct Caso {
    const char* nombre;
    bool con_lineas;
    std::function<void(EscenaTraspasoMesa&)> prepara;
    std::vector<std::string> mensajes;
    int planos;
  };
  const Caso casos[] = {
      {"a table without lines",
       false,
       [](EscenaTraspasoMesa& e) { e.Plano("5"); },
       {kAvisoNadaQueTraspasar},
       0},
      {"the same table", true, [](EscenaTraspasoMesa& e) { e.Plano("21"); }, {kAvisoMismaMesa}, 1},
      {"the same table written otherwise",
       true,
       [](EscenaTraspasoMesa& e) { e.Plano("021"); },
       {kAvisoMismaMesa},
       1},
      {"a printed destination",
       true,
       [](EscenaTraspasoMesa& e) {
         e.m_.Sql("UPDATE DefMesas SET Impreso = 1 WHERE nMesa = 5");
         e.Plano("5");
       },
       {kAvisoDestinoImpreso},
       1},
      {"a plan left without a choice",
       true,
       [](EscenaTraspasoMesa& e) { e.Plano("5", false); },
       {},
       1},
      {"a destination that is no table",
       true,
       [](EscenaTraspasoMesa& e) { e.Plano("99"); },
       {std::string(kAvisoDestinoIlegible) + "99"},
       1},
      {"no table plan in this program", true, [](EscenaTraspasoMesa&) {}, {}, 0},
  };
  for (const Caso& caso : casos) {
    SCOPED_TRACE(caso.nombre);
    EscenaTraspasoMesa e;
    e.OrigenImpreso();
    e.DestinoConLinea();
    if (caso.con_lineas) e.m_.Linea("21", "101");
    e.Actual("21");
    caso.prepara(e);
    // Taken after prepara, which may itself change the destination, as in the case that marks it
    // printed.
    const std::string antes_a = e.Cabecera("21");
    const std::string antes_b = e.Cabecera("5");
    e.Pulsa();
    EXPECT_EQ(e.m_.Mensajes(), caso.mensajes);
    EXPECT_EQ(e.Mostrados(kPlanoLista), caso.planos);
    EXPECT_EQ(e.Lineas("21"),
              caso.con_lineas ? std::vector<std::string>{"101"} : std::vector<std::string>{});
    EXPECT_EQ(e.Lineas("5"), std::vector<std::string>{"402"});
    EXPECT_EQ(e.Cabecera("21"), antes_a);
    EXPECT_EQ(e.Cabecera("5"), antes_b);
    EXPECT_EQ(e.s().MesaActual(), "21");
    EXPECT_TRUE(e.frm().TmrTarifa.Enabled());
  }
}

// Each case breaks one statement of the move. Whatever had run before it must be undone, so lines
// and headers are compared with their state before the key.
TEST(TraspasoMesaTest, AFailureHalfWayLeavesBothTablesAsTheyWere) {
  struct Caso {
    const char* nombre;
    // Searched for inside the SQL text. The two header updates begin differently, with Comensales
    // for the destination and Cliente for the source, so one case cannot match the other's
    // statement.
    std::string sentencia;
    std::string motivo;    // as the waiter is told it
    std::string registro;  // the store's own text, as the daily log keeps it
  };
  // The waiter is told the kind of fault, or the copy's own words; the
  // daily log keeps the store's text.
  const Caso casos[] = {
      {"copying the second line", "INSERT INTO mesas",
       "No se han podido copiar las lineas de la mesa 21",
       "TraspasoLineasMesaImpresaFallo simulado"},
      {"the destination's header", "UPDATE DefMesas SET Comensales = ?",
       "error en la base de datos", "Command2_clickFallo simulado"},
      {"deleting the source's lines", "DELETE FROM mesas", "error en la base de datos",
       "Command2_clickFallo simulado"},
      {"the source's header", "UPDATE DefMesas SET Cliente = ?, Comensales = ?",
       "error en la base de datos", "Command2_clickFallo simulado"},
  };
  for (const Caso& caso : casos) {
    SCOPED_TRACE(caso.nombre);
    EscenaTraspasoMesa e;
    e.OrigenImpreso();
    e.DestinoConLinea();
    e.m_.Linea("21", "101");
    e.m_.Linea("21", "202");
    e.Actual("21");
    e.Plano("5");
    const std::string antes_a = e.Cabecera("21");
    const std::string antes_b = e.Cabecera("5");
    // The first insert goes through, so a copy is half made.
    int inserciones = 0;
    // Inserts fail at the second match alone, when ++inserciones gives 2; the other statements
    // fail whenever they match, since the comparison before || is already true.
    e.m_.inst().FallaSi([&](const std::string& sql) {
      if (sql.find(caso.sentencia) == std::string::npos) return false;
      return caso.sentencia != "INSERT INTO mesas" || ++inserciones == 2;
    });
    e.Pulsa();
    e.m_.inst().FallaSi(nullptr);
    EXPECT_EQ(e.Lineas("21"), (std::vector<std::string>{"101", "202"}));
    EXPECT_EQ(e.Lineas("5"), std::vector<std::string>{"402"});
    EXPECT_EQ(e.Cabecera("21"), antes_a);
    EXPECT_EQ(e.Cabecera("5"), antes_b);
    EXPECT_EQ(e.s().MesaActual(), "21");
    const std::vector<std::string> mensajes = e.m_.Mensajes();
    ASSERT_EQ(mensajes.size(), 1u);
    EXPECT_EQ(mensajes[0], kAvisoTraspasoDeshecho + caso.motivo);
    const std::vector<std::string> log = e.m_.Log();
    // Looks for a whole entry: the procedure's name and the error text with nothing between them.
    // A failed copy is logged under the copy's own name, the other faults under Command2_click.
    EXPECT_NE(std::find(log.begin(), log.end(), caso.registro), log.end())
        << ::testing::PrintToString(log);
    EXPECT_TRUE(e.frm().TmrTarifa.Enabled());
  }
}

// Another till changes the tables after this one chose the destination
// and before it moves anything: the transfer reads both as the database
// holds them inside its own transaction, and refuses; a source that is no
// longer what the screen showed is read again.
TEST(TraspasoMesaTest, TablesChangedByAnotherTillJustBeforeTheTransferAreNotMoved) {
  struct Caso {
    const char* nombre;
    std::string otro;  // what the other till commits meanwhile
    std::string mensaje;
    std::vector<std::string> origen;  // the source's lines, stored and on screen
    std::vector<std::string> seis;    // table 6's
  };
  const Caso casos[] = {
      {"the whole source moved to table 6",
       "UPDATE mesas SET NMESA = '6' WHERE NMESA = '21'; "
       "UPDATE DefMesas SET Impreso = 1, MesaAbierta = 1 WHERE nMesa = 6; "
       "UPDATE DefMesas SET Impreso = 0, MesaAbierta = 0, Norden = '0' WHERE nMesa = 21",
       kAvisoOrigenCambiado,
       {},
       {"101"}},
      {"the destination printed",
       "UPDATE DefMesas SET Impreso = 1 WHERE nMesa = 5",
       kAvisoDestinoImpreso,
       {"101"},
       {}},
  };
  for (const Caso& caso : casos) {
    SCOPED_TRACE(caso.nombre);
    EscenaTraspasoMesa e;
    e.OrigenImpreso();
    e.DestinoConLinea();
    e.m_.Linea("21", "101");
    e.Actual("21");
    const std::string norden_b = e.m_.Valor("SELECT Norden FROM DefMesas WHERE nMesa = 5");
    bool otro = false;
    GuionDialogo(e.p(), kPlanoLista, [&] {
      e.p().Nucleo().ValorIntroducido = "5";
      e.p().Nucleo().Cancelado = false;
      // Set while the plan answers and run just before the transaction begins, so the change comes
      // after the destination was chosen and has to be noticed inside the transaction.
      e.m_.inst().AntesDeTransaccion([&] { otro = e.m_.inst().OtroTerminal(caso.otro); });
    });
    e.Pulsa();
    // Shows that the other till's statements really went through; otherwise the refusal would have
    // some other cause.
    EXPECT_TRUE(otro);
    EXPECT_EQ(e.m_.Mensajes(), std::vector<std::string>{caso.mensaje});
    EXPECT_EQ(e.Lineas("5"), std::vector<std::string>{"402"});
    // Ticket and operator of table 5 are checked one by one because the other till may have set
    // Impreso on it, which Cabecera would include.
    EXPECT_EQ(e.m_.Valor("SELECT Norden FROM DefMesas WHERE nMesa = 5"), norden_b);
    EXPECT_EQ(e.m_.Valor("SELECT Operador FROM DefMesas WHERE nMesa = 5"), "1");
    EXPECT_EQ(e.Lineas("21"), caso.origen);
    EXPECT_EQ(e.Lineas("6"), caso.seis);
    EXPECT_EQ(e.s().MesaActual(), "21");
    // In the first case this is empty too: the session has dropped the line it showed, since the
    // source was read again.
    EXPECT_EQ(Codigos(e.s()), caso.origen);
    EXPECT_TRUE(e.frm().TmrTarifa.Enabled());
  }
}

// The question is put on the list and on the yes/no box, whose answer
// decides; a yes left by an earlier question never answers it.
TEST(TraspasoMesaTest, ThePriceQuestionIsPutOnlyWhenTheNormalTariffsDifferAndItsAnswerDecides) {
  struct Caso {
    const char* nombre;
    std::string ajuste;
    std::string antes;  // SQL
    bool pregunta;
    bool si;
  };
  // Table 21's place uses normal schedule 2 and table 5's uses 1, so they differ and the question
  // is due. The last case gives place 001 schedule 2 as well, and its holiday value 9 makes no
  // difference.
  const Caso casos[] = {
      {"on, answered no", "S", "", true, false},
      {"on, answered yes", "S", "", true, true},
      {"on, lower case", "s", "", true, true},
      {"off", "N", "", false, true},
      {"same tariff, other holiday tariffs", "S",
       "UPDATE LugaresServicios SET Tarifa = '2', TarifaFestivo = '9' WHERE Codigo = '001'", false,
       true},
  };
  for (const Caso& caso : casos) {
    SCOPED_TRACE(caso.nombre);
    EscenaTraspasoMesa e;
    e.OrigenImpreso();
    if (!caso.antes.empty()) e.m_.Sql(caso.antes);
    e.m_.Linea("21", "101");
    e.Actual("21");
    e.Plano("5");
    e.p().Parte<AjustesGlobalesAnadidos>().TraspasoMesaPvp = caso.ajuste;
    std::vector<std::string> preguntas;
    const bool si = caso.si;
    e.p().Pantalla().user().When("FrmMensaje", [&preguntas, si](platform::Form& f) {
      auto& m = static_cast<FrmMensaje&>(f);
      preguntas.push_back(m.LblMensaje.Caption());
      (si ? m.Command1 : m.Command2).Click();
    });
    // A stale yes from an earlier question and the last transfer's choice.
    e.p().Nucleo().RespuestaMensaje = true;
    e.p().Parte<EstadoTraspaso>().CambiarPvpTraspaso = true;
    e.Pulsa();
    const std::vector<std::string> mensajes = e.m_.Mensajes();
    EXPECT_EQ(std::count(mensajes.begin(), mensajes.end(), kPreguntaCambioPvp),
              caso.pregunta ? 1 : 0);
    EXPECT_EQ(preguntas, caso.pregunta ? std::vector<std::string>{kPreguntaCambioPvp}
                                       : std::vector<std::string>{});
    // The stale choice has to be cleared as well: without a question the result is false even
    // where si is true.
    EXPECT_EQ(e.p().Parte<EstadoTraspaso>().CambiarPvpTraspaso, caso.pregunta && caso.si);
    EXPECT_EQ(e.Lineas("5"), std::vector<std::string>{"101"});
  }
}

// With ClaveAbrirMesa on, the key asks for a code before it opens the plan: 1111 and 2222 get
// through, while 3333, 9999 and a keypad left with Escape do not. The plan's count stands for the
// permission, as the scripted plan is left without a choice and nothing moves.
TEST(TraspasoMesaTest, TheAccessCodeMustBeAnAdvancedUsers) {
  struct Caso {
    std::string codigo;  // "" leaves the keypad
    int planos;
  };
  const Caso casos[] = {{"1111", 1}, {"2222", 1}, {"3333", 0}, {"9999", 0}, {"", 0}};
  for (const Caso& caso : casos) {
    SCOPED_TRACE(caso.codigo);
    EscenaTraspasoMesa e;
    DE(e.p()).Ejecuta(kComandoUsuarios, {});
    CargaUsuarios(e.p(), DE(e.p()).Rs("Usuarios"));
    e.p().Parte<AjustesVenta>().ClaveAbrirMesa = true;
    e.m_.Linea("21", "101");
    e.Actual("21");
    e.Plano("5", false);
    const std::string codigo = caso.codigo;
    e.p().Pantalla().user().When("FrmClave", [codigo](platform::Form& f) {
      auto& clave = dynamic_cast<FrmClave&>(f);
      if (codigo.empty()) {
        clave.txtCantidad.PressKey(27);
        return;
      }
      clave.txtCantidad.SetText(codigo);
      clave.MarcaOperadorTarjetas();
      // A code the keypad refuses stays on it: the person gives up.
      if (clave.HasWindow()) clave.txtCantidad.PressKey(27);
    });
    e.Pulsa();
    EXPECT_EQ(e.Mostrados("FrmClave"), 1);
    EXPECT_EQ(e.Mostrados(kPlanoLista), caso.planos);
    EXPECT_TRUE(e.frm().TmrTarifa.Enabled());
  }
}

// The same code is waiting in both rounds. With LlaveDallas on, the key runs the operator choice
// and opens no plan; with it off, the waiting code is passed over and the plan opens.
TEST(TraspasoMesaTest, AnOperatorKeyReadRunsTheOperatorKeyInstead) {
  for (const bool llave : {true, false}) {
    SCOPED_TRACE(llave ? "operator keys" : "no operator keys");
    EscenaTraspasoMesa e;
    e.p().Parte<AjustesDispositivos>().LlaveDallas = llave;
    e.p().Parte<EstadoTeclasVentana>().CodigoOperadorLeido = "12ytdg";
    int operador = 0;
    AnotaEleccionOperador(e.p(), [&operador] { ++operador; });
    e.m_.Linea("21", "101");
    e.Actual("21");
    e.Plano("5", false);
    e.Pulsa();
    EXPECT_EQ(operador, llave ? 1 : 0);
    EXPECT_EQ(e.Mostrados(kPlanoLista), llave ? 0 : 1);
  }
}

// The number plan wins when both settings are on, and the list is what remains when neither is.
TEST(TraspasoMesaTest, TheSettingsChooseThePlan) {
  struct Caso {
    bool numero, grafico;
    const char* plano;
  };
  const Caso casos[] = {{true, true, kPlanoNumero},
                        {true, false, kPlanoNumero},
                        {false, true, kPlanoGrafico},
                        {false, false, kPlanoLista}};
  for (const Caso& caso : casos) {
    SCOPED_TRACE(caso.plano);
    EscenaTraspasoMesa e;
    e.p().Parte<AjustesAspectoVentas>().PlaningNumero = caso.numero;
    e.p().Parte<AjustesAspectoVentas>().PlaningGrafico = caso.grafico;
    EXPECT_STREQ(PlanoMesasElegido(e.p()), caso.plano);
    // All three plans get a script because a dialog without one is not shown, as in the case with
    // no table plan; a wrong choice would then leave no trace in the counts.
    for (const char* plano : {kPlanoNumero, kPlanoGrafico, kPlanoLista}) {
      GuionDialogo(e.p(), plano, [] {});
    }
    e.m_.Linea("21", "101");
    e.Actual("21");
    e.Pulsa();
    EXPECT_EQ(e.Mostrados(kPlanoNumero) + e.Mostrados(kPlanoGrafico) + e.Mostrados(kPlanoLista), 1);
    EXPECT_EQ(e.Mostrados(caso.plano), 1);
  }
}

// The line road: table 5, not printed, with lines still to send.
class TraspasoLineasMesaTest : public ::testing::Test, public EscenaTraspasoMesa {
 protected:
  // The missing printed mark on table 5 is what sends the key to the line form. The lines are
  // stored before Actual so that the session loads them.
  TraspasoLineasMesaTest() {
    m_.Linea("5", "101");
    m_.Linea("5", "202");
    Actual("5");
    Plano("6");
  }
};

// While the form is open the destination, 6, is the current table, the timer is off and the total
// is hidden; afterwards 5 is current again and the timer runs.
TEST_F(TraspasoLineasMesaTest, TheLineFormGetsTheTablesAndTheSourceIsCurrentAfterwards) {
  std::vector<std::string> visto;
  // Made visible first, so that "total hidden" has to come from the transfer.
  frm().FpbTotal.SetVisible(true);
  GuionDialogo(p(), kTraspasoLineas, [this, &visto] {
    const DatosTraspasoLineas& d = p().Parte<DatosTraspasoLineas>();
    visto = {d.Origen,
             d.CajaOrigen,
             d.Destino,
             s().MesaActual(),
             frm().TmrTarifa.Enabled() ? "timer on" : "timer off",
             frm().FpbTotal.Visible() ? "total shown" : "total hidden"};
    m_.Sql("UPDATE mesas SET NMESA = '6' WHERE NMESA = '5' AND CODIGO = '101'");
    p().Nucleo().Cancelado = false;
  });
  Pulsa();
  EXPECT_EQ(visto, (std::vector<std::string>{"5", "3", "6", "6", "timer off", "total hidden"}));
  EXPECT_EQ(s().MesaActual(), "5");
  // The session was read again after the form: 101 is gone and one line remains, which matches the
  // cursor position 1 below.
  EXPECT_EQ(Codigos(s()), std::vector<std::string>{"202"});
  EXPECT_EQ(Lineas("6"), std::vector<std::string>{"101"});
  EXPECT_FALSE(p().Nucleo().Cancelado);
  EXPECT_EQ(m_.llamadas, (std::vector<std::string>{"Cargagrid", "Colocacursor 1"}));
  EXPECT_TRUE(frm().TmrTarifa.Enabled());
}

// An unscripted form is not shown, and that must end like a form the person left: Cancelado is
// true, 5 is current and its line stays.
TEST(TraspasoMesaTest, ALeftOrAbsentLineFormMovesNothingAndClosesAnEmptyDestination) {
  for (const bool guion : {true, false}) {
    SCOPED_TRACE(guion ? "left" : "absent");
    EscenaTraspasoMesa e;
    e.m_.Linea("5", "101");
    // Table 6 starts open and with NPedido 3 but without lines, so the checks below can see it
    // closed and NPedido set back to 0.
    e.m_.Sql("UPDATE DefMesas SET MesaAbierta = 1, NPedido = '3' WHERE nMesa = 6");
    e.Actual("5");
    e.Plano("6");
    if (guion) {
      GuionDialogo(e.p(), kTraspasoLineas, [&e] { e.p().Nucleo().Cancelado = true; });
    }
    e.Pulsa();
    EXPECT_EQ(e.Mostrados(kTraspasoLineas), guion ? 1 : 0);
    EXPECT_EQ(e.s().MesaActual(), "5");
    EXPECT_EQ(Codigos(e.s()), std::vector<std::string>{"101"});
    EXPECT_EQ(e.Lineas("5"), std::vector<std::string>{"101"});
    EXPECT_EQ(e.m_.Valor("SELECT NPedido FROM DefMesas WHERE nMesa = 6"), "0");
    EXPECT_FALSE(
        platform::Variant(e.m_.Valor("SELECT MesaAbierta FROM DefMesas WHERE nMesa = 6")).AsBool());
    EXPECT_TRUE(e.p().Nucleo().Cancelado);
    // The grid still shows the source as it was.
    EXPECT_EQ(e.m_.llamadas, std::vector<std::string>{});
    EXPECT_TRUE(e.frm().TmrTarifa.Enabled());
  }
}

TEST_F(TraspasoLineasMesaTest, LinesAllSentAskFirstAndOnlyAYesMovesThem) {
  // cocina = 1 on both lines leaves nothing to send, and that is what brings up the question.
  m_.Sql("UPDATE mesas SET cocina = 1 WHERE NMESA = '5'");
  // Both rounds share one scene. The no comes first, and the scripted form accepts without moving
  // a line, so the second round finds the lines of table 5 unchanged.
  for (const bool si : {false, true}) {
    SCOPED_TRACE(si ? "yes" : "no");
    GuionDialogo(p(), kTraspasoLineas, [this] { p().Nucleo().Cancelado = false; });
    // A yes left by an earlier question never answers this one.
    p().Nucleo().RespuestaMensaje = !si;
    std::string preguntado;
    p().Pantalla().user().When("FrmMensaje", [&](platform::Form& f) {
      auto& m = static_cast<FrmMensaje&>(f);
      preguntado = m.LblMensaje.Caption();
      (si ? m.Command1 : m.Command2).Click();
    });
    const int antes = Mostrados(kTraspasoLineas);
    Pulsa();
    EXPECT_EQ(preguntado, kPreguntaTodoImpreso);
    EXPECT_EQ(m_.Mensajes().back(), kPreguntaTodoImpreso);
    EXPECT_EQ(Mostrados(kTraspasoLineas) - antes, si ? 1 : 0);
    EXPECT_TRUE(frm().TmrTarifa.Enabled());
  }
}

}  // namespace
