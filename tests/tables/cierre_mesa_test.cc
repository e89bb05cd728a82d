/*
 * Exercises closing a table and the checks around it. One emptiness check asks the store and the
 * other looks only at the lines on the screen, so the two can disagree until the table is loaded
 * again. Closing depends on the store: a table that still holds a line there stays open and is
 * shown again, and an error undoes the whole closing. The tests make screen and store differ on
 * purpose, then compare the DefMesas row, the session, the log and the recorded screen calls.
 */
#include "tables/cierre_mesa.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "comun/mesa_en_pantalla.h"
#include "comun/programa_prueba.h"
#include "config/ajustes_globales.h"
#include "core/programa.h"
#include "data/lineas_mesa.h"
#include "data/recupera_conexion.h"
#include "data/sesion_venta.h"
#include "tables/carga_mesa.h"
#include "tables/fila_mesa.h"

namespace {

// The columns CierraMesa may touch, of one DefMesas row, joined by "|":
// flags as 1 or 0, dates as DD/MM/YYYY, times as HH:MM, Null as "Null".
std::string Fila(MesaEnPantalla& m, const std::string& mesa) {
  // The last list names the flag columns, which are written as 1 or 0 whatever the dialect stores.
  return FilaDefMesas(
      m,
      "MesaAbierta, Operador, Fecha, hora, Prepago, horaFin, Avisado, NPedido, "
      "Cliente, Descuento, Modificado, DesactivaIva, Impreso, Norden, Comensales",
      mesa, {"MesaAbierta", "Prepago", "Avisado", "Modificado", "DesactivaIva", "Impreso"});
}

TEST(CierraMesaTest, AnOpenTableIsClosedAndEveryTableLosesItsOrdersMarks) {
  struct Caso {
    const char* nombre;
    std::string mesa;
    bool articulos_temporal;
    std::string antes;  // SQL run first
    std::string fila;
  };
  // Both tables get the same marks, so the differences between the expected rows come from the
  // open state and the timed articles setting alone.
  const std::string marcas =
      "UPDATE DefMesas SET NPedido = '3', Cliente = '7', Descuento = 10, Modificado = 1, "
      "DesactivaIva = 1, horaFin = '23:00', Avisado = 1, Prepago = 1 WHERE nMesa IN (5, 21)";
  // NPedido, Cliente, Descuento, Modificado and DesactivaIva go to 0 in every row. Prepago is
  // cleared only on the open table, and horaFin and Avisado only when it is open and timed
  // articles are on. The printed state, the document number and the guests of table 21 stay.
  const Caso casos[] = {
      {"open", "21", false, marcas, "0|2|15/12/2026|10:30|0|23:00|1|0|0|0|0|0|1|TR0000000000042|4"},
      {"open, timed articles", "21", true, marcas,
       "0|2|15/12/2026|10:30|0|SinHora|0|0|0|0|0|0|1|TR0000000000042|4"},
      {"not open", "5", true, marcas, "0|0|Null|Null|1|23:00|1|0|0|0|0|0|0|0|0"},
  };
  for (const Caso& caso : casos) {
    SCOPED_TRACE(caso.nombre);
    MesaEnPantalla m;
    m.Sql(caso.antes);
    m.p().Parte<AjustesTarifasArticulos>().ArticulosTemporal = caso.articulos_temporal;
    m.s().CargaOperadorMesa("2");
    // A pending change and a preparation time are set so that the checks below can see the closing
    // clear them.
    m.s().LineaCambiada();
    m.s().HoraPedida("21:00");
    // The screen showed a line another road has since taken off the
    // table: the store holds none of it.
    ASSERT_EQ(BorrarLineaMesa(m.p(), caso.mesa, m.Linea(caso.mesa, "101")), 1);
    EXPECT_TRUE(CierraMesa(m.p(), caso.mesa));
    EXPECT_EQ(m.inst().CuentaLineas(caso.mesa), 0);
    EXPECT_EQ(Fila(m, caso.mesa), caso.fila);
    EXPECT_FALSE(m.s().MesaCambiada());
    EXPECT_EQ(m.s().HoraPreparacion(), "");
    EXPECT_EQ(m.Log(), std::vector<std::string>{});
  }
}

TEST(CierraMesaTest, AnOrdinaryErrorIsLoggedAndEndsTheClosing) {
  MesaEnPantalla m;
  m.Sql("UPDATE DefMesas SET NPedido = '3', Cliente = '7' WHERE nMesa = 21");
  // The match is on the start of the statement, so only the update that clears the order marks
  // fails; other updates of DefMesas go through.
  m.inst().FallaSi(
      [](const std::string& sql) { return sql.rfind("UPDATE DefMesas SET NPedido", 0) == 0; });
  m.p().Parte<RutasYNombreBase>().RutaServidor = "LOCAL";
  EXPECT_FALSE(CierraMesa(m.p(), "21"));
  // The refusal outlives the recoveries, and the steps after it never run;
  // the closing is one transaction, so the steps before it are undone.
  EXPECT_EQ(m.Log().back(), "cierra mesaFallo simulado");
  // The value comes back as text, and Variant turns it into a flag.
  EXPECT_TRUE(
      platform::Variant(m.Valor("SELECT MesaAbierta FROM DefMesas WHERE nMesa = 21")).AsBool());
  EXPECT_EQ(m.Valor("SELECT Cliente FROM DefMesas WHERE nMesa = 21"), "7");
}

// A line another terminal put on the table after this screen read it
// empty: the table is not freed, its row keeps every mark, and the screen
// shows the table as the store holds it.
TEST(CierraMesaTest, ATableHoldingALineInTheStoreStaysOpenAndIsShownAgain) {
  MesaEnPantalla m;
  m.Sql("UPDATE DefMesas SET MesaAbierta = 1, NPedido = '3', Cliente = '7' WHERE nMesa = 12");
  // The order matters: the table is loaded while empty, and the line is added only afterwards, so
  // the screen does not know of it.
  CargarMesa(m.p(), "12");
  m.s().HazMesaActual("12");
  ASSERT_TRUE(estalamesavacia(m.p()));
  m.s().HoraPedida("21:00");
  m.Linea("12", "101");
  // Forgets the calls made so far, so that the one "Cargagrid" expected below can only come from
  // the refused closing.
  m.llamadas.clear();
  EXPECT_FALSE(CierraMesa(m.p(), "12"));
  EXPECT_TRUE(
      platform::Variant(m.Valor("SELECT MesaAbierta FROM DefMesas WHERE nMesa = 12")).AsBool());
  EXPECT_EQ(m.Valor("SELECT NPedido FROM DefMesas WHERE nMesa = 12"), "3");
  EXPECT_EQ(m.Valor("SELECT Cliente FROM DefMesas WHERE nMesa = 12"), "7");
  EXPECT_EQ(m.inst().CuentaLineas("12"), 1);
  EXPECT_EQ(Codigos(m.s()), std::vector<std::string>{"101"});
  EXPECT_EQ(m.llamadas, std::vector<std::string>{"Cargagrid"});
  // A completed closing empties the preparation time; a refused one must keep it, since the table
  // goes on being served.
  EXPECT_EQ(m.s().HoraPreparacion(), "21:00");
  EXPECT_EQ(m.Log(), std::vector<std::string>{"Mesa 12" + std::string(kAvisoMesaSigueAbierta)});
}

class VaciaMesaTest : public ::testing::TestWithParam<Dialecto> {
 protected:
  MesaEnPantalla m_{GetParam()};
};

// Each check comes between two cycles of the print station, which leave
// the connection released: the store answers without any recovery.
TEST_P(VaciaMesaTest, OnlyATableWithoutStoredLinesIsEmpty) {
  EXPECT_TRUE(TavaciaMesa(m_.p(), "12"));
  // A line with price 0 leaves the sum of the table at 0, yet the table is not empty: the lines
  // count, not their amount.
  m_.Linea("12", "INV", "1", "0");
  m_.ComoLaDejaLaEstacion();
  EXPECT_FALSE(TavaciaMesa(m_.p(), "12"));
  EXPECT_EQ(m_.Log(), std::vector<std::string>{});
  EXPECT_EQ(m_.Mensajes(), std::vector<std::string>{});
}

// TavaciaMesa does more than answer: when the table has lines, it compares the stored total with
// the one on the screen and reloads the screen if they differ by a cent.
TEST_P(VaciaMesaTest, AScreenThatNoLongerMatchesTheStoreIsReloadedToTheCent) {
  struct Caso {
    const char* nombre;
    double en_pantalla;
    bool recarga;
  };
  // The stored total is 2 x 2.5 = 5. A screen total of 5.001 is the same to the cent, while 5.01
  // is not.
  const Caso casos[] = {
      {"the same", 5.0, false},
      {"beyond two decimals", 5.001, false},
      {"one cent", 5.01, true},
  };
  m_.Linea("12", "101", "2", "2,5");
  for (const Caso& caso : casos) {
    SCOPED_TRACE(caso.nombre);
    m_.ComoLaDejaLaEstacion();
    m_.llamadas.clear();
    // The screen deliberately holds a line the store no longer has.
    LineaPedido en_pantalla;
    en_pantalla.Precio = caso.en_pantalla;
    // A code the store does not have, so the code found afterwards tells whether the screen was
    // reloaded.
    en_pantalla.Codigo = "EN PANTALLA";
    // The blank first element is the unused entry 0; the line has to be at index 1.
    m_.s().LineasMesa.Carga({LineaPedido{}, en_pantalla});
    EXPECT_FALSE(TavaciaMesa(m_.p(), "12"));
    EXPECT_EQ(Codigos(m_.s()), std::vector<std::string>{caso.recarga ? "101" : "EN PANTALLA"});
    EXPECT_EQ(m_.llamadas,
              caso.recarga ? std::vector<std::string>{"Cargagrid"} : std::vector<std::string>{});
    if (caso.recarga) {
      // After a reload the current line of the grid is the first one.
      EXPECT_EQ(m_.s().LineaActualGrid(), 1);
    }
  }
  EXPECT_EQ(m_.Log(), std::vector<std::string>{});
}

TEST_P(VaciaMesaTest, TheLastLinesRemovalLeavesTheTableEmptyAndClosable) {
  const std::string n = m_.Linea("12", "101");
  m_.Sql("UPDATE DefMesas SET MesaAbierta = 1, Cliente = '7' WHERE nMesa = 12");
  CargarMesa(m_.p(), "12");
  // This check reads the lines in the session, so it needs the load just above.
  EXPECT_FALSE(estalamesavacia(m_.p()));
  ASSERT_EQ(BorrarLineaMesa(m_.p(), "12", n), 1);
  // The screen still shows the line until the next load.
  EXPECT_TRUE(TavaciaMesa(m_.p(), "12"));
  // The store's answer of "empty" does not refresh the screen, which goes on showing the deleted
  // line until CargarMesa runs below.
  EXPECT_FALSE(estalamesavacia(m_.p()));
  CierraMesa(m_.p(), "12");
  EXPECT_EQ(m_.Valor("SELECT Cliente FROM DefMesas WHERE nMesa = 12"), "0");
  EXPECT_FALSE(
      platform::Variant(m_.Valor("SELECT MesaAbierta FROM DefMesas WHERE nMesa = 12")).AsBool());
  CargarMesa(m_.p(), "12");
  EXPECT_TRUE(estalamesavacia(m_.p()));
  EXPECT_EQ(m_.Log(), std::vector<std::string>{});
}

// With SQL Server both tables share mesas, so the deletion has to be limited to table 12; the line
// of table 15 shows that it is.
TEST_P(VaciaMesaTest, BorrarContenidoMesaEmptiesTheTableInTheStore) {
  m_.Linea("12", "101");
  m_.Linea("12", "102");
  m_.Linea("15", "201");
  BorrarContenidoMesa(m_.p(), "12");
  EXPECT_TRUE(TavaciaMesa(m_.p(), "12"));
  EXPECT_FALSE(TavaciaMesa(m_.p(), "15"));
}

INSTANTIATE_TEST_SUITE_P(Dialectos, VaciaMesaTest,
                         ::testing::Values(Dialecto::kSqlServer, Dialecto::kAccess),
                         NombreDialecto);

TEST(VaciaMesaSqlServerTest, AnErrorWhileTestingTheSumAnswersNotEmpty) {
  MesaEnPantalla m;
  m.inst().FallaSi(
      [](const std::string& sql) { return sql.find("SUM(Precio)") != std::string::npos; });
  m.p().Parte<RutasYNombreBase>().RutaServidor = "LOCAL";
  // An unreadable table must not pass for an empty one, or it could be freed with lines still on
  // it. The user gets a message and the log gets the cause.
  EXPECT_FALSE(TavaciaMesa(m.p(), "12"));
  const std::vector<std::string> mensajes = m.Mensajes();
  EXPECT_NE(std::find(mensajes.begin(), mensajes.end(),
                      "No se pudo leer la mesa 12: error en la base de datos"),
            mensajes.end());
  const std::vector<std::string> log = m.Log();
  EXPECT_NE(std::find(log.begin(), log.end(), "TavaciaMesaFallo simulado"), log.end());
}

TEST(EstalamesavaciaTest, AnArrayNeverFilledCountsAsEmptyAndIsLogged) {
  // A program whose sales window never loaded: no table filled the array.
  ProgramaPrueba prueba;
  ASSERT_TRUE(prueba.p().Parte<SesionVenta>().LineasMesa.empty());
  // A loaded table has at least entry 0; here even that is missing, and the check has to answer
  // without letting the error out.
  EXPECT_TRUE(estalamesavacia(prueba.p()));
  EXPECT_EQ(prueba.Log(), std::vector<std::string>{"estalamesavaciaSubscript out of range"});
}

// A line counts as pending only when it has a place other than "0" and its Cocina flag is off. A
// table without lines has nothing pending and counts as sent.
TEST(EstaMesaEnviadaCocinaTest, OnlyALineForAPlaceNotYetSentIsPending) {
  struct Caso {
    const char* lugar;
    bool cocina;
    bool enviada;
  };
  const Caso casos[] = {{"0", false, true}, {"COCINA", true, true}, {"COCINA", false, false}};
  {
    MesaEnPantalla m;
    m.Abre("12");
    EXPECT_TRUE(EstaMesaEnviadaCocina(m.p(), "12"));
  }
  for (const Caso& caso : casos) {
    SCOPED_TRACE(std::string(caso.lugar) + (caso.cocina ? " sent" : ""));
    MesaEnPantalla m;
    // This line has place "0" and is never marked as sent, so it is in every row to show that it
    // does not hold the table back.
    LineaPedido barra;
    barra.Codigo = "401";
    barra.LugarPreparacion = "0";
    LineaPedido plato;
    plato.Codigo = "101";
    plato.LugarPreparacion = caso.lugar;
    plato.Cocina = caso.cocina;
    m.Abre("12", {barra, plato});
    EXPECT_EQ(EstaMesaEnviadaCocina(m.p(), "12"), caso.enviada);
  }
}

}  // namespace
