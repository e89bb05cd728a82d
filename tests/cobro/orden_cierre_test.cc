#include "cobro/orden_cierre.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cobro/caja_cobro_prueba.h"
#include "cobro/cobro_mesa.h"
#include "cobro/estado_cobro.h"
#include "comun/mesa_en_pantalla.h"
#include "config/ajustes_globales.h"
#include "config/ajustes_locales.h"
#include "config/pago_tarjetas.h"
#include "core/formato.h"
#include "core/programa.h"
#include "data/entorno_datos.h"
#include "data/lugar_pedidos.h"
#include "data/sesion_venta.h"
#include "devices/puerto_dispositivos.h"
#include "fiscal/facturacion_certificada.h"
#include "fiscal/puerto_firmas.h"
#include "mainwindow/puerto_documentos.h"
#include "masterdata/formas_pago.h"
#include "masterdata/tipos_iva.h"
#include "salesrules/documento_impresion.h"
#include "salesrules/mesas_camareros.h"

namespace {

bool ContieneTexto(const std::vector<std::string>& textos, const std::string& trozo) {
  for (const std::string& t : textos) {
    if (t.find(trozo) != std::string::npos) return true;
  }
  return false;
}

// Table 12 with 21,00 on it (prices with VAT), made current as the print
// station makes it before it runs a close order, on either dialect; the
// prints, the devices and the fiscal close witnessed through their slots.
class OrdenCierreTest : public ::testing::TestWithParam<Dialecto> {
 protected:
  OrdenCierreTest() : m_(GetParam()) {
    PreparaCajaCobro(m_);
    m_.p().Parte<AjustesVenta>().MesaDefecto = "15";
    m_.p().Parte<AjustesImpresion>().PuertoTicket = "COM1";
    m_.Sql("INSERT INTO modificadoresImpresion (codigo, Descripcion) VALUES (3, 'Sin gluten')");
    m_.Abre("12", {LineaCobro("101", 2, 8.5), LineaCobro("401", 2, 2)});
    m_.s().OperadorMesa = "2";
    m_.s().OperadorActual = "2";
    EstadoCobro& c = m_.p().Parte<EstadoCobro>();
    c.OrdenFormaPago = "CON";
    c.OrdenFormaPago1 = "CON";
    c.OrdenTipoDocumento = "T";
    // Each document is printed as recorded: its sale and lines are read
    // back after the commit.
    m_.p().Parte<PuertoDocumentos>().REpiteUltimoDoc.ReemplazaEnPrueba(
        [this](const std::string& codigo) {
          llamadas_.push_back("ticket " + codigo + " " +
                              m_.Valor("SELECT COUNT(*) FROM LineasVentasSinZeta WHERE "
                                       "Documento = ?",
                                       {platform::Variant(codigo)}));
          return true;
        });
    m_.p().Parte<PuertoFirmas>().RegistraCierreFiscal.ReemplazaEnPrueba(
        [this](const std::string& codigo) {
          llamadas_.push_back("registra " + codigo);
          return true;
        });
    m_.p().Parte<PuertoFirmas>().DeclaraCierreFiscal.ReemplazaEnPrueba(
        [this](const std::string& codigo) { llamadas_.push_back("declara " + codigo); });
    m_.p().Parte<PuertoDispositivos>().CobraVentaCajon.ReemplazaEnPrueba(
        [this](const std::string& importe, const std::string& doc) {
          llamadas_.push_back("cajon " + importe + " " + doc);
          return true;
        });
    m_.ComoLaDejaLaEstacion();
  }

  std::string Filas(const std::string& sql) {
    platform::Recordset rs = m_.Consulta(sql);
    std::string filas;
    for (; !rs.Eof(); rs.MoveNext()) {
      for (int i = 0; i < rs.FieldCount(); ++i) {
        const platform::Variant& v = rs.Field(i);
        filas += (i ? "|" : "") + (v.IsNull() ? std::string("Null") : v.AsText());
      }
      filas += "\n";
    }
    return filas;
  }

  // Each document's header total against the sum of its own lines.
  void CabecerasCuadranConSusLineas() {
    platform::Recordset rs = m_.Consulta("SELECT Documento, Importe FROM VentasSinZeta");
    for (; !rs.Eof(); rs.MoveNext()) {
      const std::string doc = rs.Field(0).AsText();
      const double lineas = std::stod(
          m_.Valor("SELECT SUM(Numerico) FROM LineasVentasSinZeta WHERE Documento = ?", {doc}));
      EXPECT_NEAR(rs.Field(1).AsDouble(), lineas, 0.001) << doc;
    }
  }

  void SinVentaYMesaIntacta() {
    EXPECT_EQ(Filas("SELECT Documento FROM VentasSinZeta"), "");
    EXPECT_EQ(m_.Valor("SELECT COUNT(*) FROM LineasVentasSinZeta"), "0");
    EXPECT_EQ(m_.inst().CuentaLineas("12"), 2);
    EXPECT_EQ(m_.Valor("SELECT Norden FROM DefMesas WHERE nMesa = 12"), "0");
    EXPECT_EQ(llamadas_, std::vector<std::string>{});
  }

  MesaEnPantalla m_;
  std::vector<std::string> llamadas_;
};

TEST_P(OrdenCierreTest, ACustomerCodeAloneClosesTheTableIntoOneDocumentOfItsWholeTotal) {
  CobraMesaRemota(m_.p(), "7");
  EXPECT_EQ(Filas("SELECT Documento, Tipo, Cliente, FormaPago, Importe FROM VentasSinZeta"),
            "TA0000000000001|T|7|CON|21\n");
  EXPECT_EQ(m_.Valor("SELECT COUNT(*) FROM LineasVentasSinZeta"), "2");
  EXPECT_EQ(m_.inst().CuentaLineas("12"), 0);
  EXPECT_EQ(m_.s().MesaActual, "12");
  EXPECT_EQ(llamadas_,
            (std::vector<std::string>{"registra TA0000000000001", "declara TA0000000000001",
                                      "ticket TA0000000000001 2"}));
}

TEST_P(OrdenCierreTest, TwoEntriesAreTwoDocumentsEachWithItsOwnAmountLinesAndModifier) {
  CobraMesaRemota(m_.p(), "14#3#0#0#CON,7#4#2#3#TAR");
  EXPECT_EQ(Filas("SELECT Documento, Cliente, FormaPago, Importe, CodImpresion, NumImpresion "
                  "FROM VentasSinZeta ORDER BY Documento"),
            "TA0000000000001|3|CON|14|0|0\n"
            "TA0000000000002|4|TAR|7|Sin gluten|2\n");
  EXPECT_EQ(Filas("SELECT Documento, codigoarticulo, Cantidad, Numerico FROM LineasVentasSinZeta "
                  "ORDER BY Documento, Linea"),
            "TA0000000000001|101|1.33|11.33\n"
            "TA0000000000001|401|1.34|2.67\n"
            "TA0000000000002|101|0.67|5.67\n"
            "TA0000000000002|401|0.67|1.33\n");
  CabecerasCuadranConSusLineas();
  EXPECT_EQ(m_.inst().CuentaLineas("12"), 0);
  EXPECT_EQ(m_.Valor("SELECT Norden FROM DefMesas WHERE nMesa = 12"), "0");
  EXPECT_EQ(m_.p().Parte<EstadoCobro>().PartesDocumento, 1);
  EXPECT_EQ(llamadas_,
            (std::vector<std::string>{"registra TA0000000000001", "registra TA0000000000002",
                                      "declara TA0000000000001", "ticket TA0000000000001 2",
                                      "declara TA0000000000002", "ticket TA0000000000002 2"}));
}

TEST_P(OrdenCierreTest, EachDocumentPrintsItsOwnTotalAndVatAfterTheCommit) {
  std::vector<std::string> impresos;
  m_.p().Parte<PuertoDocumentos>().REpiteUltimoDoc.ReemplazaEnPrueba(
      [this, &impresos](const std::string& codigo) {
        impresos.push_back(
            codigo + " " +
            m_.Valor("SELECT Importe FROM VentasSinZeta WHERE Documento = ?",
                     {platform::Variant(codigo)}) +
            " " +
            m_.Valor("SELECT SUM(Numerico) FROM LineasVentasSinZeta WHERE Documento = ?",
                     {platform::Variant(codigo)}));
        return true;
      });
  CobraMesaRemota(m_.p(), "14#3#0#0#CON,7#4#0#0#CON");
  EXPECT_EQ(impresos, (std::vector<std::string>{"TA0000000000001 14 14", "TA0000000000002 7 7"}));
}

TEST_P(OrdenCierreTest, APrintedTableKeepsItsCodeForTheFirstDocumentAndTheSecondDrawsANumber) {
  m_.Sql("UPDATE DefMesas SET Impreso = 1, Norden = 'TA0000000000123' WHERE nMesa = 12");
  m_.Sql("INSERT INTO ContadorDocumentos (Codigo, Numero) VALUES ('TA', '123')");
  CobraMesaRemota(m_.p(), "10.5#3#0#0#CON,10.5#4#0#0#CON");
  EXPECT_EQ(Filas("SELECT Documento, Importe FROM VentasSinZeta ORDER BY Documento"),
            "TA0000000000123|10.5\nTA0000000000124|10.5\n");
  CabecerasCuadranConSusLineas();
}

TEST_P(OrdenCierreTest, ABillPrintedBeforeItsNumberWasTakenIsClosedAsTheOrdersType) {
  // Numbered when collected: the bill went out as "TA0"; the place's own
  // F12 would make a delivery note.
  m_.p().Parte<EstadoFacturacionCertificada>().NumerarAlCobrar = true;
  m_.Sql("UPDATE LugaresServicios SET F12 = 'A'");
  m_.Sql("UPDATE DefMesas SET Impreso = 1, Norden = 'TA0' WHERE nMesa = 12");
  CobraMesaRemota(m_.p(), "10.5#3#0#0#CON,10.5#4#0#0#CON");
  EXPECT_EQ(Filas("SELECT Documento, Tipo, Importe FROM VentasSinZeta ORDER BY Documento"),
            "TA0000000000001|T|10.5\nTA0000000000002|T|10.5\n");
  EXPECT_EQ(m_.Valor("SELECT Norden FROM DefMesas WHERE nMesa = 12"), "0");
  CabecerasCuadranConSusLineas();
}

TEST_P(OrdenCierreTest, MalformedOrdersAreRefusedBeforeAnythingIsRecorded) {
  for (const char* orden : {"10,5#3#0#0#CON", "21#3#0#CON", "2x#3#0#0#CON", "21#tres#0#0#CON",
                            "21#3#0#9#CON", "21#3#0#0#ZZZ", "10#3#0#0#CON,5#4#0#0#CON", "siete"}) {
    CobraMesaRemota(m_.p(), orden);
    SinVentaYMesaIntacta();
    EXPECT_TRUE(ContieneTexto(m_.Mensajes(), "Orden de cierre de la mesa 12 rechazada")) << orden;
    EXPECT_TRUE(ContieneTexto(m_.Log(), "Orden de cierre de la mesa 12 rechazada")) << orden;
  }
}

TEST_P(OrdenCierreTest, ADocumentTypeNoCloseOrderRecordsIsRefusedBeforeAnythingIsRecorded) {
  struct Caso {
    std::string tipo_orden;
    std::string norden;
  };
  const std::string contadores = Filas("SELECT Codigo, Numero FROM ContadorDocumentos ORDER BY 1");
  // The type the order asks for, or the one the table's bill took.
  for (const Caso& caso :
       {Caso{"Q", "0"}, Caso{"", "0"}, Caso{"X", "0"}, Caso{"T", "QA0000000000007"}}) {
    SCOPED_TRACE(caso.tipo_orden + " " + caso.norden);
    m_.p().Parte<EstadoCobro>().OrdenTipoDocumento = caso.tipo_orden;
    m_.Sql("UPDATE DefMesas SET Impreso = ?, Norden = ? WHERE nMesa = 12",
           {platform::Variant(caso.norden == "0" ? 0 : 1), platform::Variant(caso.norden)});
    CobraMesaRemota(m_.p(), "10.5#3#0#0#CON,10.5#4#0#0#CON");
    EXPECT_EQ(Filas("SELECT Documento FROM VentasSinZeta"), "");
    EXPECT_EQ(m_.inst().CuentaLineas("12"), 2);
    EXPECT_EQ(m_.Valor("SELECT Norden FROM DefMesas WHERE nMesa = 12"), caso.norden);
    EXPECT_EQ(Filas("SELECT Codigo, Numero FROM ContadorDocumentos ORDER BY 1"), contadores);
    EXPECT_EQ(llamadas_, std::vector<std::string>{});
    const std::string tipo = caso.norden == "0" ? caso.tipo_orden : "Q";
    EXPECT_TRUE(ContieneTexto(m_.Log(),
                              "Orden de cierre de la mesa 12 rechazada: tipo de "
                              "documento \"" +
                                  tipo + "\" desconocido"));
  }
}

TEST_P(OrdenCierreTest, AmountsWithinACentPerEntryOfTheTotalAreAccepted) {
  CobraMesaRemota(m_.p(), "7#3#0#0#CON,7#4#0#0#CON,7.01#5#0#0#CON");
  EXPECT_EQ(Filas("SELECT Importe FROM VentasSinZeta ORDER BY Documento"), "7\n7\n7.01\n");
  CabecerasCuadranConSusLineas();
}

TEST_P(OrdenCierreTest, AFailureInTheSecondDocumentLeavesNothingOfTheOrderAndPrintsNothing) {
  int inserciones = 0;
  m_.inst().FallaSi([&inserciones](const std::string& sql) {
    return sql.rfind("INSERT", 0) == 0 && sql.find("LineasVentasSinZeta") != std::string::npos &&
           ++inserciones == 3;
  });
  CobraMesaRemota(m_.p(), "10.5#3#0#0#CON,10.5#4#0#0#CON");
  m_.inst().FallaSi([](const std::string&) { return false; });
  EXPECT_EQ(Filas("SELECT Documento FROM VentasSinZeta"), "");
  EXPECT_EQ(m_.Valor("SELECT COUNT(*) FROM LineasVentasSinZeta"), "0");
  EXPECT_EQ(m_.inst().CuentaLineas("12"), 2);
  EXPECT_EQ(m_.Valor("SELECT Norden FROM DefMesas WHERE nMesa = 12"), "0");
  EXPECT_EQ(m_.Valor("SELECT COUNT(*) FROM ContadorDocumentos WHERE Codigo = 'TA' AND Numero <> "
                     "'0'"),
            "0");
  EXPECT_EQ(llamadas_, std::vector<std::string>{"registra TA0000000000001"});
  EXPECT_TRUE(ContieneTexto(m_.Log(), "Error pago contado "));
}

TEST_P(OrdenCierreTest, TheOrdersMarkIsCommittedWithItsSalesAndRolledBackWithThem) {
  const auto marca = [this] {
    DE(m_.p()).Connection1().Execute(
        "INSERT INTO modificadoresImpresion (codigo, Descripcion) VALUES (99, 'hecha')", {});
    return true;
  };
  int inserciones = 0;
  m_.inst().FallaSi([&inserciones](const std::string& sql) {
    return sql.rfind("INSERT", 0) == 0 && sql.find("LineasVentasSinZeta") != std::string::npos &&
           ++inserciones == 3;
  });
  CobraMesaRemota(m_.p(), "10.5#3#0#0#CON,10.5#4#0#0#CON", marca);
  m_.inst().FallaSi([](const std::string&) { return false; });
  EXPECT_EQ(m_.Valor("SELECT COUNT(*) FROM modificadoresImpresion WHERE codigo = 99"), "0");
  EXPECT_EQ(Filas("SELECT Documento FROM VentasSinZeta"), "");
  CobraMesaRemota(m_.p(), "10.5#3#0#0#CON,10.5#4#0#0#CON", marca);
  EXPECT_EQ(m_.Valor("SELECT COUNT(*) FROM modificadoresImpresion WHERE codigo = 99"), "1");
  EXPECT_EQ(Filas("SELECT Documento FROM VentasSinZeta ORDER BY Documento"),
            "TA0000000000001\nTA0000000000002\n");
}

TEST_P(OrdenCierreTest, UnderCertifiedInvoicingACardPaymentToTheTerminalIsAnXDocument) {
  m_.p().Parte<EstadoFacturacionCertificada>().FacturacionCertificada = true;
  m_.p().Parte<EstadoPagoTarjetas>().PagoTarjetasActivo = true;
  CobraMesaRemota(m_.p(), "10.5#3#0#0#CON,10.5#4#0#0#TAR");
  EXPECT_EQ(Filas("SELECT Documento, Tipo, Serie FROM VentasSinZeta ORDER BY Documento"),
            "TA0000000000001|T|A\nXT0000000000001|X|T\n");
  EXPECT_EQ(llamadas_,
            (std::vector<std::string>{"registra TA0000000000001", "declara TA0000000000001",
                                      "ticket TA0000000000001 2"}));
}

INSTANTIATE_TEST_SUITE_P(Dialectos, OrdenCierreTest,
                         ::testing::Values(Dialecto::kSqlServer, Dialecto::kAccess),
                         NombreDialecto);

}  // namespace
