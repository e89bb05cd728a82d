/*
 * Exercises the two ways of bringing a table's stored lines into the sales session. Both fill an
 * array whose entry 0 is unused, so the first line sits at index 1 and the next free index is one
 * past the last. The full load also sets the table's printed state and document number, and can be
 * limited to a close order's lines; the load after parking leaves those header values alone. Tests
 * put lines in the store, run a load and compare the session, the log and the messages.
 */
#include "tables/carga_mesa.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "comun/mesa_en_pantalla.h"
#include "config/ajustes_locales.h"
#include "core/programa.h"
#include "core/ventana_principal.h"
#include "tables/eleccion_operador_prueba.h"

namespace {

bool Contiene(const std::vector<std::string>& textos, const std::string& texto) {
  return std::find(textos.begin(), textos.end(), texto) != textos.end();
}

class CargaMesaTest : public ::testing::TestWithParam<Dialecto> {
 protected:
  // The table of the table's lines in the dialect in use.
  std::string Tabla(const std::string& mesa) {
    // SQL Server keeps the lines of all tables together in mesas, while Access has one table of
    // lines per restaurant table, named by its code.
    return m_.inst().EsServidor() ? "mesas" : "[" + mesa + "]";
  }
  MesaEnPantalla m_{GetParam()};
};

TEST_P(CargaMesaTest, EveryLineOfTheTableInLineOrderWithTheNextIndexAfterThem) {
  // Linea answers the new line's number as text, which the updates below turn back into an integer
  // for Nlinea.
  const std::string sin_lugar = m_.Linea("12", "101", "1,5", "2,4");
  const std::string k = m_.Linea("12", "TIEMPO", "1", "3", "K");
  m_.Linea("12", "401", "2", "2,2");
  // A line of another table, which the load of table 12 must leave out; it is loaded by itself
  // further down.
  m_.Linea("15", "201");
  m_.Sql("UPDATE " + Tabla("12") + " SET Lugarpreparacion = '', GRupo = NULL WHERE Nlinea = ?",
         {std::stoi(sin_lugar)});
  m_.Sql("UPDATE " + Tabla("12") + " SET cocina = 1 WHERE Nlinea = ?", {std::stoi(k)});
  CargarMesa(m_.p(), "12");
  const SesionVenta& s = m_.s();
  EXPECT_EQ(Codigos(s), (std::vector<std::string>{"101", "TIEMPO", "401"}));
  // Three lines take indexes 1 to 3, so the next one is 4.
  EXPECT_EQ(s.SiguienteLinea(), 4);
  EXPECT_TRUE(s.MesaConLineasK());
  const LineaPedido& l = s.LineasMesa[1];
  EXPECT_EQ(l.Nlinea, sin_lugar);
  // The empty place and the Null group set above both load as "0".
  EXPECT_EQ(l.LugarPreparacion, "0");
  EXPECT_EQ(l.Grupo, "0");
  EXPECT_DOUBLE_EQ(l.Cantidad, 1.5);
  EXPECT_DOUBLE_EQ(l.Punitario, 2.4);
  // The amount is quantity by unit price: 1.5 x 2.4 = 3.6.
  EXPECT_DOUBLE_EQ(l.Precio, 3.6);
  EXPECT_EQ(l.Descripcion, "Articulo 101");
  EXPECT_EQ(l.DescripcionTactil, "Articulo 101");
  EXPECT_EQ(l.Operador, "4");
  EXPECT_EQ(l.CodigoFamilia, "01");
  EXPECT_EQ(l.Calificador1, 3);
  EXPECT_EQ(l.Calificador5, 7);
  EXPECT_EQ(l.Puntos, 2);
  EXPECT_DOUBLE_EQ(l.IvaArticulo, 10);
  EXPECT_EQ(l.FechaHora, "15/12/2026-10:30");
  EXPECT_FALSE(l.Cocina);
  EXPECT_TRUE(s.LineasMesa[2].Cocina);
  EXPECT_EQ(s.LineasMesa[3].LugarPreparacion, "1");
  EXPECT_EQ(s.LineasMesa[3].Grupo, "1");
  EXPECT_EQ(m_.Mensajes(), std::vector<std::string>{});

  // The flag follows the table: loading one without a "K" line clears it.
  CargarMesa(m_.p(), "15");
  EXPECT_FALSE(m_.s().MesaConLineasK());
  EXPECT_EQ(m_.s().SiguienteLinea(), 2);
  // And a table without lines has only the unused entry.
  m_.inst().CreaTablaLineas("5");
  CargarMesa(m_.p(), "5");
  EXPECT_EQ(m_.s().LineasMesa.size(), 1U);
  EXPECT_EQ(m_.s().SiguienteLinea(), 1);
}

// An empty list means no filter at all; it must not be taken for a close order that names no line.
TEST_P(CargaMesaTest, AnEmptyCloseOrderListLoadsEveryLineWithItsStoredQuantity) {
  m_.Linea("12", "101", "3");
  m_.Linea("12", "102", "2");
  CargarMesa(m_.p(), "12", {});
  ASSERT_EQ(Codigos(m_.s()), (std::vector<std::string>{"101", "102"}));
  EXPECT_DOUBLE_EQ(m_.s().LineasMesa[1].Cantidad, 3);
  // Two units at the default price of 2.5 give 5.
  EXPECT_DOUBLE_EQ(m_.s().LineasMesa[2].Precio, 5);
}

TEST_P(CargaMesaTest, ANullModifierAnotherTillLeftIsNone) {
  const std::string n = m_.Linea("12", "101", "2", "3");
  m_.Sql("UPDATE " + Tabla("12") +
             " SET Calificador1 = NULL, Calificador2 = NULL, Calificador3 = NULL, "
             "Calificador4 = NULL, Calificador5 = NULL WHERE Nlinea = ?",
         {std::stoi(n)});
  CargarMesa(m_.p(), "12");
  ASSERT_EQ(Codigos(m_.s()), std::vector<std::string>{"101"});
  // Index 1 is the first line, since entry 0 holds none.
  const LineaPedido& l = m_.s().LineasMesa[1];
  for (int16_t calificador :
       {l.Calificador1, l.Calificador2, l.Calificador3, l.Calificador4, l.Calificador5}) {
    EXPECT_EQ(calificador, 0);
  }
  EXPECT_DOUBLE_EQ(l.Precio, 6);
  EXPECT_EQ(l.TipoArticulo, "N");
  // The Nulls are an expected state here, so they leave neither a log entry nor a message.
  EXPECT_EQ(m_.Log(), std::vector<std::string>{});
  EXPECT_EQ(m_.Mensajes(), std::vector<std::string>{});
}

INSTANTIATE_TEST_SUITE_P(Dialectos, CargaMesaTest,
                         ::testing::Values(Dialecto::kSqlServer, Dialecto::kAccess),
                         NombreDialecto);

// The first letter of Norden picks the kind, and the thirteen digits at the end are the number.
// "TA0000000000042" gives ticket 0000000000042 and empties the other two kinds. An unknown letter,
// a key too short to hold a number or a table not printed empties all three.
TEST(CargaMesaSqlServerTest, ThePrintedStateGivesTheNumberOfItsDocumentKind) {
  struct Caso {
    int impreso;
    const char* norden;
    bool impresa;
    const char* ticket;
    const char* factura;
    const char* albaran;
  };
  const Caso casos[] = {
      {1, "TA0000000000042", true, "0000000000042", "", ""},
      {1, "FB0000000000007", true, "", "0000000000007", ""},
      {1, "AA0000000000003", true, "", "", "0000000000003"},
      {1, "XA0000000000003", true, "", "", ""},
      {1, "T", true, "", "", ""},
      {0, "TA0000000000042", false, "", "", ""},
      // A till without a series: the number begins right after the type.
      {1, "T0000000000042", true, "0000000000042", "", ""},
      {1, "F1234567890123", true, "", "1234567890123", ""},
  };
  // The table shown before held a number of each kind in turn.
  for (const Caso& caso : casos) {
    for (const char* antes : {"T", "F", "A"}) {
      SCOPED_TRACE(std::string(caso.norden) + (caso.impreso ? " printed" : " not printed") +
                   ", before " + antes);
      // A new program for each pair, so that the only number left over is the one put in below.
      MesaEnPantalla m;
      m.Sql("UPDATE DefMesas SET Impreso = ?, Norden = ? WHERE nMesa = 21",
            {caso.impreso, caso.norden});
      m.s().CargaNumeros(antes, "viejo");
      // The flag starts as the opposite of the expected value, so the check passes only if the
      // load writes it.
      m.s().CargaMesaImpresa(!caso.impresa);
      CargarMesa(m.p(), "21");
      EXPECT_EQ(m.s().MesaImpresa(), caso.impresa);
      EXPECT_EQ(m.s().NumeroDocumentoMesa(), caso.ticket);
      EXPECT_EQ(m.s().NumeroFacturaMesa(), caso.factura);
      EXPECT_EQ(m.s().NumeroAlbaranMesa(), caso.albaran);
    }
  }
}

TEST(CargaMesaSqlServerTest, ACloseOrderLoadsOnlyTheTablesNamedLinesWithTheirQuantities) {
  MesaEnPantalla m;
  // Up to line 14 the demo's open table and table 15; 15, 16 and 17 belong
  // to table 12; 18 to 15.
  const int demo = std::stoi(m.Valor("SELECT COALESCE(MAX(Nlinea), 0) FROM mesas"));
  // The fixed line numbers below need the demo to end before 14; the loop then fills up to 14 with
  // lines of table 15.
  ASSERT_LT(demo, 14);
  for (int i = demo + 1; i <= 14; ++i) m.Linea("15", "201");
  ASSERT_EQ(m.Linea("12", "101", "3", "2,5"), "15");
  m.Linea("12", "102", "1");
  ASSERT_EQ(m.Linea("12", "103", "1", "4"), "17");
  ASSERT_EQ(m.Linea("15", "202", "5"), "18");
  // In any order, matched by line number; what is no line of the table, a
  // quantity above the stored one or none at all is refused.
  CargarMesa(m.p(), "12", {"1#17", "2#15", "1#18", "5#16", "0#16", "x#16", "1#abc", "2", "1#17"});
  ASSERT_EQ(Codigos(m.s()), (std::vector<std::string>{"101", "103"}));
  EXPECT_DOUBLE_EQ(m.s().LineasMesa[1].Cantidad, 2);
  EXPECT_DOUBLE_EQ(m.s().LineasMesa[1].Precio, 5);
  EXPECT_DOUBLE_EQ(m.s().LineasMesa[2].Cantidad, 1);
  EXPECT_DOUBLE_EQ(m.s().LineasMesa[2].Precio, 4);
  EXPECT_EQ(m.s().SiguienteLinea(), 3);
  const std::vector<std::string> log = m.Log();
  for (const char* rechazada : {"1#18", "5#16", "0#16", "x#16", "1#abc", "2"}) {
    EXPECT_TRUE(Contiene(log, std::string("CargarMesa linea rechazada: ") + rechazada))
        << rechazada;
  }
  // The repeated entry comes last in the order, so its refusal must be the last log entry. The
  // first "1#17" was accepted, and a line cannot be taken twice.
  EXPECT_EQ(log.back(), "CargarMesa linea rechazada: 1#17");
  // The refused entries changed nothing in the store.
  EXPECT_EQ(m.Valor("SELECT Cantidad FROM mesas WHERE Nlinea = 18"), "5");
}

TEST(CargaMesaAccessTest, ACodeThatIsNoTableOfDefMesasNeverNamesALineTable) {
  MesaEnPantalla m(Dialecto::kAccess);
  CargarMesa(m.p(), "99");
  // With Access the code itself becomes the table name in the SQL, so it has to be found in
  // DefMesas before any statement is built with it. All recorded statements are searched for the
  // bracketed name.
  for (const SentenciaAnotada& s : m.inst().Sentencias()) {
    EXPECT_EQ(s.sql.find("[99]"), std::string::npos) << s.sql;
  }
  EXPECT_TRUE(
      Contiene(m.Mensajes(), "No se pudo cargar la mesa 99: La mesa '99' no existe en DefMesas"));
  // Only the unused entry 0 remains after the failed load.
  EXPECT_EQ(m.s().LineasMesa.size(), 1U);
}

// Gathers what the load after parking sets off: the choice of operator through a callback, and the
// display through the caption of the total key.
class CargaTrasAparcarTest : public ::testing::Test {
 protected:
  CargaTrasAparcarTest() {
    AnotaEleccionOperador(m_.p(), [this] { llamadas_.push_back("CmdOperador"); });
    // A marker text, so that a caption emptied by the load can be told from one never touched.
    frm().FpbTotal.SetCaption("antes");
  }
  // The total shown on the display takes the total key's text: "" after a
  // reload.
  std::vector<std::string> Llamadas() {
    // The display entry is added after the recorded calls, so the result does not show which of
    // the two happened first.
    std::vector<std::string> llamadas = llamadas_;
    if (frm().FpbTotal.Caption() != "antes")
      llamadas.push_back("Totales " + frm().FpbTotal.Caption());
    return llamadas;
  }
  FrmVentasTactilSuper& frm() { return m_.p().Parte<VentanaPrincipal>().Frm(); }

  MesaEnPantalla m_;
  std::vector<std::string> llamadas_;
};

TEST_F(CargaTrasAparcarTest, LoadsEveryLineAsStoredAndLeavesTheHeaderAlone) {
  const std::string n = m_.Linea("12", "101");
  m_.Linea("12", "102");
  m_.Sql("UPDATE mesas SET Lugarpreparacion = NULL WHERE Nlinea = ?", {std::stoi(n)});
  // A printed account with number 42 is set up before the load, to show that both values survive
  // it.
  m_.s().CuentaImpresa();
  m_.s().CuentaNumerada("42");
  cargarMesadespuesParking(m_.p(), "12");
  EXPECT_EQ(Codigos(m_.s()), (std::vector<std::string>{"101", "102"}));
  EXPECT_EQ(m_.s().SiguienteLinea(), 3);
  // Unlike CargarMesa, which turns an empty place into "0", this load logs the Null, leaves the
  // place empty and goes on to the next line.
  EXPECT_EQ(m_.s().LineasMesa[1].LugarPreparacion, "");
  EXPECT_TRUE(m_.s().MesaImpresa());
  EXPECT_EQ(m_.s().NumeroDocumentoMesa(), "42");
  EXPECT_TRUE(Contiene(m_.Log(), "cargarMesadespuesParking Invalid use of Null"));
  EXPECT_EQ(Llamadas(), std::vector<std::string>{});
}

TEST_F(CargaTrasAparcarTest, AnEmptyTableAsksForTheOperatorAndAShownTotalGoesToTheDisplay) {
  struct Caso {
    bool operador_grafico;
    const char* total;
    bool tecla_total;
    std::vector<std::string> llamadas;
  };
  // The operator is asked for only without the graphic choice. The display is reached only when
  // the total is not "0,00" and the total key is hidden, so the third row, with the key visible,
  // sets off nothing.
  const Caso casos[] = {
      {false, "12,50", false, {"CmdOperador", "Totales "}},
      {true, "12,50", false, {"Totales "}},
      {true, "12,50", true, {}},
      {true, "0,00", false, {}},
  };
  for (const Caso& caso : casos) {
    SCOPED_TRACE(std::string(caso.total) + (caso.operador_grafico ? " graphic" : ""));
    // One program serves all the rows, so the recorded calls and the marker are put back before
    // each.
    llamadas_.clear();
    frm().FpbTotal.SetCaption("antes");
    m_.p().Parte<AjustesVenta>().OperadorGrafico = caso.operador_grafico;
    frm().LblTotal.SetCaption(caso.total);
    frm().FpbTotal.SetVisible(caso.tecla_total);
    cargarMesadespuesParking(m_.p(), "5");
    EXPECT_EQ(Llamadas(), caso.llamadas);
  }
}

}  // namespace
