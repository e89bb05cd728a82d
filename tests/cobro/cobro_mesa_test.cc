#include "cobro/cobro_mesa.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cobro/caja_cobro_prueba.h"
#include "cobro/estado_cobro.h"
#include "cobro/impresiones_cobro_prueba.h"
#include "comun/mesa_en_pantalla.h"
#include "config/ajustes_globales.h"
#include "config/ajustes_locales.h"
#include "core/mensajes.h"
#include "core/programa.h"
#include "data/lugar_pedidos.h"
#include "data/sesion_venta.h"
#include "mainwindow/puerto_cobro.h"
#include "masterdata/articulos_memoria.h"
#include "masterdata/formas_pago.h"
#include "masterdata/horarios.h"
#include "masterdata/tipos_iva.h"
#include "platform/datetime.h"
#include "platform/regional_text.h"
#include "salesrules/documento_impresion.h"
#include "salesrules/mesas_camareros.h"

namespace {

// Table 12 with 21,00 on it (prices with VAT): the whole-table roads on
// either dialect, the prints and the devices witnessed through their slots.
class CobroMesaTest : public ::testing::TestWithParam<Dialecto> {
 protected:
  CobroMesaTest() : m_(GetParam()) {
    PreparaCajaCobro(m_);
    m_.p().Parte<AjustesVenta>().MesaDefecto = "15";
    m_.p().Parte<AjustesImpresion>().PuertoTicket = "COM1";
    m_.Sql("UPDATE LugaresServicios SET F12 = 'T'");
    m_.Abre("12", {LineaCobro("101", 2, 8.5), LineaCobro("401", 2, 2)});
    m_.s().CargaOperadorMesa("2");
    m_.s().CargaOperadorActual("2");
    impresiones_.Puerto("COM1");
    m_.ComoLaDejaLaEstacion();
  }

  std::string Venta(const std::string& columnas) {
    return m_.Filas("SELECT " + columnas + " FROM VentasSinZeta");
  }

  // The prints and the devices' requests, in the order they came.
  std::vector<std::string>& Llamadas() {
    for (const std::string& n : dispositivos_.Nuevas()) llamadas_.push_back(n);
    for (const std::string& n : impresiones_.Nuevos()) llamadas_.push_back(n);
    return llamadas_;
  }

  MesaEnPantalla m_;
  PeticionesDispositivos dispositivos_{m_.p()};
  ImpresionesCobro impresiones_{m_};
  std::vector<std::string> llamadas_;
};

TEST_P(CobroMesaTest, TheChargeOnAccountRecordsTheWholeAmountDueAndLeavesTheTableEmpty) {
  m_.p().Parte<PuertoCobro>().CobraMesaCredito("20/12/2026", "13:45");
  EXPECT_EQ(Venta("Documento, Tipo, FormaPago, FormaPago1, FormaPago2, Importe, Devido, Operador"),
            "TA0000000000001|T|CRE|CRE|CRE|21|21|2\n");
  EXPECT_EQ(m_.Valor("SELECT COUNT(*) FROM LineasVentasSinZeta WHERE Documento = "
                     "'TA0000000000001' AND Operador = 2"),
            "2");
  EXPECT_EQ(m_.inst().CuentaLineas("12"), 0);
  EXPECT_EQ(m_.s().MesaActual(), "12");
  EXPECT_EQ(m_.Valor("SELECT COUNT(*) FROM Cobros"), "0");
  EXPECT_EQ(Llamadas(), std::vector<std::string>{"ticket TA0000000000001"});
}

TEST_P(CobroMesaTest, ACashSaleNotPrintedIsMarkedAndTheRecyclerGetsItsAmountAfterTheCommit) {
  m_.p().Parte<AjustesDispositivosGlobales>().CajonAutomaticoActivo = true;
  m_.p().Parte<AjustesImpresion>().ImprimeContado = false;
  EXPECT_TRUE(CobraMesaContado(m_.p(), ""));
  EXPECT_EQ(Venta("Documento, FormaPago, Importe"), "TA0000000000001|CON|21\n");
  platform::Recordset rs = m_.Consulta("SELECT Marcado FROM VentasSinZeta");
  EXPECT_TRUE(rs.Field(0).AsBool());
  EXPECT_EQ(Llamadas(), std::vector<std::string>{"reciclador 2100 TA1"});
  EXPECT_EQ(m_.s().MesaActual(), "15");
  EXPECT_EQ(m_.inst().CuentaLineas("12"), 0);
}

TEST_P(CobroMesaTest, APrintedTableIsRecordedUnderItsBillsCodeWithoutANewNumber) {
  m_.Sql("UPDATE DefMesas SET Impreso = 1, Norden = 'TA0000000000007' WHERE nMesa = 12");
  m_.p().Parte<AjustesImpresion>().ImprimeContado = true;
  CobraMesaContado(m_.p(), "CON");
  EXPECT_EQ(Venta("Documento, Numero"), "TA0000000000007|7\n");
  EXPECT_EQ(m_.Valor("SELECT COUNT(*) FROM ContadorDocumentos WHERE Codigo = 'TA'"), "0");
  EXPECT_EQ(Llamadas(), std::vector<std::string>{"ticket TA0000000000007"});
  EXPECT_EQ(m_.Valor("SELECT Norden FROM DefMesas WHERE nMesa = 12"), "0");
}

TEST_P(CobroMesaTest, APrintedTableOfATillWithoutASeriesKeepsItsBillsCode) {
  m_.Sql("UPDATE DefMesas SET Impreso = 1, Norden = 'T0000000000007' WHERE nMesa = 12");
  m_.p().Parte<AjustesImpresion>().ImprimeContado = true;
  CobraMesaContado(m_.p(), "CON");
  EXPECT_EQ(Venta("Documento, Serie, Numero"), "T0000000000007||7\n");
  EXPECT_EQ(Llamadas(), std::vector<std::string>{"ticket T0000000000007"});
}

TEST_P(CobroMesaTest, AFailedLinesWriteLeavesNoSaleNoNumberAndTheTableAsItWas) {
  m_.p().Parte<AjustesDispositivosGlobales>().CajonAutomaticoActivo = true;
  m_.inst().FallaSi([](const std::string& sql) {
    return sql.rfind("INSERT", 0) == 0 && sql.find("LineasVentasSinZeta") != std::string::npos;
  });
  // The waiter is told why in the message dialog, and accepts.
  std::string aviso;
  m_.p().Pantalla().user().When("FrmMensaje", [&aviso](platform::Form& f) {
    auto& m = dynamic_cast<FrmMensaje&>(f);
    aviso = m.LblMensaje.Caption() + "|" + m.Label2.Caption();
    m.Command1.Click();
  });
  EXPECT_FALSE(CobraMesaContado(m_.p(), ""));
  // A database error in plain words; the log keeps its own text.
  EXPECT_EQ(aviso, "error en la base de datos|Cobro no grabado");
  EXPECT_EQ(Venta("Documento"), "");
  EXPECT_EQ(m_.inst().CuentaLineas("12"), 2);
  EXPECT_EQ(m_.Valor("SELECT Norden FROM DefMesas WHERE nMesa = 12"), "0");
  EXPECT_EQ(m_.Valor("SELECT COUNT(*) FROM ContadorDocumentos WHERE Codigo = 'TA' AND Numero <> "
                     "'0'"),
            "0");
  EXPECT_EQ(Llamadas(), std::vector<std::string>{});
  m_.inst().FallaSi([](const std::string&) { return false; });
  CobraMesaContado(m_.p(), "");
  EXPECT_EQ(Venta("Documento"), "TA0000000000001\n");
  EXPECT_EQ(m_.Valor("SELECT COUNT(*) FROM LineasVentasSinZeta"), "2");
}

TEST_P(CobroMesaTest, APlaceWithoutADocumentLetterNumbersEachCashSaleAsATicket) {
  m_.p().Parte<AjustesImpresion>().ImprimeContado = false;
  for (const char* letra : {"''", "NULL", "'Z'"}) {
    m_.Sql(std::string("UPDATE LugaresServicios SET F12 = ") + letra);
    m_.Abre("12", {LineaCobro("101", 1, 5)});
    CobraMesaContado(m_.p(), "");
  }
  EXPECT_EQ(Venta("Documento, Tipo"), "TA0000000000001|T\nTA0000000000002|T\nTA0000000000003|T\n");
}

TEST_P(CobroMesaTest, ASaleOverTheSlotsMaximumIsNumberedInSeriesX) {
  FranjaDescuento f;
  f.HoraIni = platform::DateTime::FromCivil(1899, 12, 30, 10, 0);
  f.HoraFin = platform::DateTime::FromCivil(1899, 12, 30, 11, 0);
  f.importe = 10;
  f.Dia = 2;
  m_.p().Parte<HorariosMemoria>().HorarioDescuentos = {FranjaDescuento{}, f};
  m_.p().Parte<HorariosMemoria>().HayHorarioDescuentos = true;
  m_.p().Parte<AjustesImpresion>().ImprimeContado = false;
  m_.Sql(
      "INSERT INTO VentasSinZeta (Documento, Serie, Tipo, Hora, Importe) VALUES "
      "('TA0000000000009', 'A', 'T', '10:05:00', 12)");
  CobraMesaContado(m_.p(), "");
  EXPECT_EQ(Venta("Documento, Serie"), "TA0000000000009|A\nTX0000000000001|X\n");
  EXPECT_EQ(m_.inst().CuentaLineas("12"), 0);
}

TEST_P(CobroMesaTest, TheClosingKeyWithoutARoomRecordsNothing) {
  CmdF12_Click(m_.p());
  EXPECT_EQ(Venta("Documento"), "");
  EXPECT_EQ(m_.inst().CuentaLineas("12"), 2);
  EXPECT_EQ(m_.s().TotalTexto(), "21,00");
}

// The equivalence surcharge of each line of a discounted table is whole
// cents by the one rule: 5,2 % of 15,30 is 0,80 (0,7956), and where the
// prices hold the VAT it is taken on the base inside the line and added to
// it.
TEST_P(CobroMesaTest, TheSurchargeOfEachLineIsWholeCents) {
  const struct {
    bool iva_aparte;
    const char* lineas;
  } casos[] = {
      {false, "101|5.2|0.72|16.02\n401|1.4|0.05|3.65\n"},
      {true, "101|5.2|0.8|15.3\n401|1.4|0.05|3.6\n"},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.iva_aparte);
    m_.Sql("DELETE FROM LineasVentasSinZeta");
    if (m_.inst().CuentaLineas("12") == 0) {
      m_.Abre("12", {LineaCobro("101", 2, 8.5), LineaCobro("401", 2, 2)});
    }
    m_.Sql(
        "UPDATE DefMesas SET MesaAbierta = 1, Cliente = '0', Descuento = 10, DesactivaIva = ? "
        "WHERE nMesa = 12",
        {c.iva_aparte});
    m_.Abre("12");
    m_.s().CargaOperadorMesa("2");
    m_.s().CargaOperadorActual("2");
    m_.ComoLaDejaLaEstacion();
    auto& articulos = m_.p().Parte<ArticulosMemoria>().ArticulosEnMemoria;
    articulos.assign(3, DatosArticulo{});
    articulos[1].Codigo = "101";
    articulos[1].RecargoEquivalencia = 5.2;
    articulos[2].Codigo = "401";
    articulos[2].RecargoEquivalencia = 1.4;
    m_.p().Parte<DocumentoImpresion>().HayRecargoEquivalencia = true;
    m_.p().Parte<AjustesImpresion>().ImprimeContado = false;
    ASSERT_TRUE(CobraMesaContado(m_.p(), ""));
    platform::Recordset rs = m_.Consulta(
        "SELECT codigoarticulo, Recargo, RecargoImporte, Numerico FROM LineasVentasSinZeta "
        "ORDER BY Linea");
    std::string filas;
    for (; !rs.Eof(); rs.MoveNext()) {
      filas += rs.Field(0).AsText() + "|" + rs.Field(1).AsText() + "|" + rs.Field(2).AsText() +
               "|" + rs.Field(3).AsText() + "\n";
    }
    EXPECT_EQ(filas, c.lineas);
  }
}

// The lines a sale takes are read in one statement and leave the store in
// one, whatever their number: a read and a delete a line cost a table of
// eight lines sixteen statements, and a delete of the emptied table's lines
// one more.
TEST_P(CobroMesaTest, TheSoldLinesAreReadOnceAndDeletedInOneStatement) {
  m_.Abre("12", {LineaCobro("302", 1, 4), LineaCobro("404", 3, 1.2)});
  m_.ComoLaDejaLaEstacion();
  m_.inst().Olvida();
  EXPECT_TRUE(CobraMesaContado(m_.p(), ""));
  EXPECT_EQ(Venta("Importe"), "28.6\n");
  EXPECT_EQ(m_.inst().CuentaLineas("12"), 0);
  int borrados = 0;
  int lecturas_de_una = 0;
  for (const SentenciaAnotada& s : m_.inst().Sentencias()) {
    const std::string texto = platform::LCase(s.sql);
    if (texto.rfind("delete from", 0) == 0 &&
        texto.find("impresionespendientes") == std::string::npos) {
      ++borrados;
    }
    if (texto.find("nlinea =?") != std::string::npos) ++lecturas_de_una;
  }
  EXPECT_EQ(borrados, 1);
  EXPECT_EQ(lecturas_de_una, 0);
}

INSTANTIATE_TEST_SUITE_P(Dialectos, CobroMesaTest,
                         ::testing::Values(Dialecto::kSqlServer, Dialecto::kAccess),
                         NombreDialecto);

}  // namespace
