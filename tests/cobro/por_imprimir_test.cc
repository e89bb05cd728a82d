#include "cobro/por_imprimir.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cobro/caja_cobro_prueba.h"
#include "cobro/cobro_mesa.h"
#include "cobro/orden_cierre.h"
#include "comun/mesa_en_pantalla.h"
#include "config/ajustes_locales.h"
#include "core/programa.h"
#include "core/registro.h"
#include "documentos/diseno_formatos.h"
#include "fiscal/concatena_serie.h"
#include "fiscal/facturacion_certificada.h"
#include "fiscal/tablas_certificacion.h"
#include "platform/page_printer_recording.h"
#include "salesrules/documento_impresion.h"

namespace {

// Table 12 with 21,00 on it, collected as another till's close order or
// charged to a room; the invoices' printer FACTURAS and the delivery
// notes' MOSTRADOR are page printers, installed only when a test says so;
// the documents they print, the sale's own and its reprints, are read from
// the recording of the page printers.
class PorImprimirTest : public ::testing::TestWithParam<Dialecto> {
 protected:
  PorImprimirTest() : m_(GetParam()) {
    PreparaCajaCobro(m_);
    m_.p().Parte<AjustesVenta>().MesaDefecto = "15";
    AjustesImpresion& impresion = m_.p().Parte<AjustesImpresion>();
    impresion.ImpresoraFactura = "FACTURAS";
    impresion.ImpresoraAlbaranes = "MOSTRADOR";
    m_.Abre("12", {LineaCobro("101", 2, 8.5), LineaCobro("401", 2, 2)});
    m_.s().CargaOperadorMesa("2");
    m_.s().CargaOperadorActual("2");
    // The demo's layouts, as the start-up loads them.
    VariablesInicio& inicio = m_.p().Parte<VariablesInicio>();
    inicio.NumeroFormatoFactura = 1;
    inicio.NumeroFormatoEmail = 2;
    inicio.NumeroFormatoTicket = 3;
    inicio.NumeroFormatoZeta = 1;
    CargaFormatoFactura(m_.p());
    m_.ComoLaDejaLaEstacion();
  }

  std::string Pendientes() {
    std::string filas;
    platform::Recordset rs =
        m_.Consulta("SELECT Documento FROM ImpresionesPendientes ORDER BY Documento");
    for (; !rs.Eof(); rs.MoveNext()) filas += rs.Field(0).AsText() + "\n";
    return filas;
  }

  void Instala(const std::string& impresora) {
    m_.inst().prueba().grabacion().AddPrinter(impresora);
  }

  // Another till's close of the whole table in cash, as an invoice.
  static OrdenCierre Factura() {
    OrdenCierre orden;
    orden.TipoDocumento = "F";
    return orden;
  }

  // The page documents printed so far, in order, each as its printer, the
  // document line it prints ("Número ...") and its total.
  std::vector<std::string> Impresos() {
    std::vector<std::string> impresos;
    for (const platform::PrintedDocument& d : m_.inst().prueba().grabacion().documents()) {
      const std::vector<std::string> textos = d.Texts();
      std::string documento = "-";
      std::string total = "-";
      for (size_t i = 0; i < textos.size(); ++i) {
        if (textos[i].rfind("Número ", 0) == 0) documento = textos[i];
        if (textos[i] == "TOTAL" && i + 1 < textos.size()) {
          total = textos[i + 1].substr(0, textos[i + 1].find(' '));
        }
      }
      impresos.push_back(d.printer + " " + documento + " " + total);
    }
    return impresos;
  }

  MesaEnPantalla m_;
};

TEST_P(PorImprimirTest, ADocumentWhosePrinterTakesJobsPrintsAtOnceAndLeavesNothingOwed) {
  Instala("FACTURAS");
  CobraMesaRemota(m_.p(), Factura());
  EXPECT_EQ(m_.Valor("SELECT Documento FROM VentasSinZeta"), "FA0000000000001");
  EXPECT_EQ(Impresos(), std::vector<std::string>{"FACTURAS Número Factura A 1 21,00"});
  EXPECT_EQ(Pendientes(), "");
  ImprimeDocumentosPendientes(m_.p());
  EXPECT_EQ(Impresos().size(), 1u);
}

TEST_P(PorImprimirTest, ADocumentWhosePrinterIsAwayIsOwedAndPrintsOnceWhenItIsBack) {
  CobraMesaRemota(m_.p(), Factura());
  // The sale is recorded and the table closed; the paper is owed.
  EXPECT_EQ(m_.Valor("SELECT Documento FROM VentasSinZeta"), "FA0000000000001");
  EXPECT_EQ(m_.inst().CuentaLineas("12"), 0);
  EXPECT_EQ(Impresos(), std::vector<std::string>{});
  EXPECT_EQ(Pendientes(), "FA0000000000001\n");
  // Owed by this station (its computer and program folder) since the sale.
  EXPECT_EQ(m_.Valor("SELECT Fecha FROM ImpresionesPendientes"), "2026-12-15 10:30:00");
  EXPECT_NE(m_.Valor("SELECT Puesto FROM ImpresionesPendientes").find(RutaAplicacion(m_.p())),
            std::string::npos);
  // Still away: it waits, said once.
  ImprimeDocumentosPendientes(m_.p());
  EXPECT_EQ(Impresos(), std::vector<std::string>{});
  const std::string aviso =
      "Documento FA0000000000001 pendiente de imprimir: impresora FACTURAS no disponible";
  int dichos = 0;
  for (const std::string& l : m_.Log()) dichos += l == aviso;
  EXPECT_EQ(dichos, 1);

  Instala("FACTURAS");
  ImprimeDocumentosPendientes(m_.p());
  EXPECT_EQ(Impresos(), std::vector<std::string>{"FACTURAS Número Factura A 1 21,00"});
  EXPECT_EQ(Pendientes(), "");
  ImprimeDocumentosPendientes(m_.p());
  EXPECT_EQ(Impresos().size(), 1u);
}

// A printer that takes jobs and refuses the document is not away: the
// panel is told the document could not be printed and why, once a run.
TEST_P(PorImprimirTest, AnOwedDocumentThatFailsOnAPrinterTakingJobsSaysWhyOnce) {
  Instala("FACTURAS");
  m_.inst().prueba().grabacion().SetRefusing("FACTURAS");
  CobraMesaRemota(m_.p(), Factura());
  ASSERT_EQ(Pendientes(), "FA0000000000001\n");
  ImprimeDocumentosPendientes(m_.p());
  ImprimeDocumentosPendientes(m_.p());
  const std::string fallo =
      "Documento FA0000000000001 pendiente de imprimir: no se ha podido imprimir: Printer error";
  int dichos = 0;
  for (const std::string& l : m_.Log()) {
    EXPECT_EQ(l.find("no disponible"), std::string::npos) << l;
    dichos += l.rfind(fallo, 0) == 0;
  }
  EXPECT_EQ(dichos, 1);
  EXPECT_EQ(Pendientes(), "FA0000000000001\n");

  m_.inst().prueba().grabacion().SetRefusing("FACTURAS", false);
  ImprimeDocumentosPendientes(m_.p());
  EXPECT_EQ(Impresos(), std::vector<std::string>{"FACTURAS Número Factura A 1 21,00"});
  EXPECT_EQ(Pendientes(), "");
}

TEST_P(PorImprimirTest, AnOwedDocumentTheOpenDayNoLongerHoldsIsDropped) {
  CobraMesaRemota(m_.p(), Factura());
  ASSERT_EQ(Pendientes(), "FA0000000000001\n");
  m_.Sql("DELETE FROM LineasVentasSinZeta");
  m_.Sql("DELETE FROM VentasSinZeta");
  Instala("FACTURAS");
  ImprimeDocumentosPendientes(m_.p());
  EXPECT_EQ(Impresos(), std::vector<std::string>{});
  EXPECT_EQ(Pendientes(), "");
}

// The room charge's delivery note goes to the delivery notes' printer with
// its own type's layout; owed while that printer is away.
TEST_P(PorImprimirTest, ARoomChargePrintsItsDeliveryNoteOnTheDeliveryNotesPrinter) {
  Instala("MOSTRADOR");
  CobraMesaHabitacion(m_.p(), "101", "BAR", "0", "ANA RUIZ");
  EXPECT_EQ(m_.Valor("SELECT Documento FROM VentasSinZeta"), "AA0000000000001");
  EXPECT_EQ(Impresos(), std::vector<std::string>{"MOSTRADOR Número Albaran: A/1 21,00"});
  EXPECT_EQ(Pendientes(), "");
}

TEST_P(PorImprimirTest, ARoomChargeWhosePrinterIsAwayPrintsItsDeliveryNoteWhenItIsBack) {
  CobraMesaHabitacion(m_.p(), "101", "BAR", "0", "ANA RUIZ");
  EXPECT_EQ(m_.Valor("SELECT Documento FROM VentasSinZeta"), "AA0000000000001");
  EXPECT_EQ(Impresos(), std::vector<std::string>{});
  EXPECT_EQ(Pendientes(), "AA0000000000001\n");
  Instala("MOSTRADOR");
  ImprimeDocumentosPendientes(m_.p());
  EXPECT_EQ(Impresos(), std::vector<std::string>{"MOSTRADOR Número Albaran A 1 21,00"});
  EXPECT_EQ(Pendientes(), "");
}

// An installation whose main database lacks the table still records and
// prints its sales; the station makes the table at its first look.
TEST_P(PorImprimirTest, WithoutTheTableTheSaleIsRecordedAndPrintedAndTheTableIsMade) {
  m_.Sql("DROP TABLE ImpresionesPendientes");
  m_.ComoLaDejaLaEstacion();
  Instala("FACTURAS");
  CobraMesaRemota(m_.p(), Factura());
  EXPECT_EQ(m_.Valor("SELECT Documento FROM VentasSinZeta"), "FA0000000000001");
  EXPECT_EQ(Impresos(), std::vector<std::string>{"FACTURAS Número Factura A 1 21,00"});
  ImprimeDocumentosPendientes(m_.p());
  EXPECT_EQ(Impresos().size(), 1u);
  EXPECT_EQ(Pendientes(), "");
}

// A table made before provisional papers were owed gets their column at
// the station's first look, and its rows print as before.
TEST_P(PorImprimirTest, ATableWithoutTheProvisionalColumnGetsItAndItsRowsPrint) {
  m_.Sql("DROP TABLE ImpresionesPendientes");
  m_.Sql(
      "CREATE TABLE ImpresionesPendientes (Documento nvarchar(20), Puesto nvarchar(255), Fecha "
      "nvarchar(20))");
  m_.ComoLaDejaLaEstacion();
  CobraMesaRemota(m_.p(), Factura());
  ASSERT_EQ(Pendientes(), "FA0000000000001\n");
  Instala("FACTURAS");
  ImprimeDocumentosPendientes(m_.p());
  EXPECT_EQ(Impresos(), std::vector<std::string>{"FACTURAS Número Factura A 1 21,00"});
  EXPECT_EQ(Pendientes(), "");
  EXPECT_EQ(m_.Valor("SELECT count(Provisional) FROM ImpresionesPendientes"), "0");
}

// A close order another station records is owed by that station alone: it
// prints on its own printers.
TEST_P(PorImprimirTest, AnotherStationsOwedDocumentIsNotPrintedHere) {
  m_.Sql(
      "INSERT INTO ImpresionesPendientes (Documento, Puesto, Fecha) VALUES ('FA0000000000009', "
      "'OTRO /otro', '2026-12-15 10:00:00')");
  Instala("FACTURAS");
  ImprimeDocumentosPendientes(m_.p());
  EXPECT_EQ(Impresos(), std::vector<std::string>{});
  EXPECT_EQ(Pendientes(), "FA0000000000009\n");
}

// Under certified invoicing a document the signing program refused gets
// no paper with an identifier: its owed provisional paper is dropped, and
// it is listed beside what is owed, once a run, for a manager to mend.
TEST_P(PorImprimirTest, ARefusedDocumentIsOwedNoMorePaperAndIsListedForMendingOnce) {
  if (GetParam() == Dialecto::kAccess)
    GTEST_SKIP() << "certified invoicing's tables are on SQL Server";
  m_.p().Parte<EstadoFacturacionCertificada>().FacturacionCertificada = true;
  ActualizaEsquemaCertificacion(m_.p());
  Instala("FACTURAS");
  // An invoice names its customer. No signer answers: the paper is
  // provisional, the one with the identifier owed.
  m_.Sql("INSERT INTO Clientes (CodInterno, Nombre, Dni) VALUES ('9001', 'Ana', '12345678Z')");
  OrdenCierre orden = Factura();
  orden.Clientes = "9001";
  CobraMesaRemota(m_.p(), orden);
  ASSERT_EQ(m_.Valor("SELECT Provisional FROM ImpresionesPendientes"), "1");
  ImprimeDocumentosPendientes(m_.p());
  EXPECT_EQ(Impresos().size(), 1u);
  EXPECT_EQ(Pendientes(), "FA0000000000001\n");
  ASSERT_TRUE(AnotaRechazoDocumento(m_.p(), "FA0000000000001", "Fecha errónea"));
  ImprimeDocumentosPendientes(m_.p());
  ImprimeDocumentosPendientes(m_.p());
  EXPECT_EQ(Impresos().size(), 1u);
  EXPECT_EQ(Pendientes(), "");
  const std::string texto =
      "Documento FA0000000000001 por corregir: no declarado, el programa de firma lo rechazo";
  int dichos = 0;
  for (const std::string& l : m_.Log()) dichos += l == texto;
  EXPECT_EQ(dichos, 1);
}

INSTANTIATE_TEST_SUITE_P(Dialectos, PorImprimirTest,
                         ::testing::Values(Dialecto::kSqlServer, Dialecto::kAccess),
                         NombreDialecto);

}  // namespace
