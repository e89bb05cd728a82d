#include "cobro/orden_cierre.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <string>
#include <vector>

#include "cobro/caja_cobro_prueba.h"
#include "cobro/cobro_mesa.h"
#include "cobro/estado_cobro.h"
#include "cobro/impresiones_cobro_prueba.h"
#include "cobro/por_imprimir.h"
#include "comun/mesa_en_pantalla.h"
#include "config/ajustes_globales.h"
#include "config/ajustes_locales.h"
#include "config/pago_tarjetas.h"
#include "core/formato.h"
#include "core/programa.h"
#include "data/entorno_datos.h"
#include "data/lineas_mesa.h"
#include "data/lugar_pedidos.h"
#include "data/sesion_venta.h"
#include "fiscal/facturacion_certificada.h"
#include "fiscal/tablas_certificacion.h"
#include "masterdata/formas_pago.h"
#include "masterdata/ofertas.h"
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
// tickets read back from the ticket port, the devices' requests from their
// folders, the fiscal close from its chain rows and the log.
class OrdenCierreTest : public ::testing::TestWithParam<Dialecto> {
 protected:
  OrdenCierreTest() : m_(GetParam()) {
    PreparaCajaCobro(m_);
    m_.p().Parte<AjustesVenta>().MesaDefecto = "15";
    m_.p().Parte<AjustesImpresion>().PuertoTicket = "COM1";
    m_.Sql("INSERT INTO modificadoresImpresion (codigo, Descripcion) VALUES (3, 'Sin gluten')");
    m_.Abre("12", {LineaCobro("101", 2, 8.5), LineaCobro("401", 2, 2)});
    m_.s().CargaOperadorMesa("2");
    m_.s().CargaOperadorActual("2");
    // Each document is printed as recorded, on the ticket port.
    impresiones_.Puerto("COM1");
    m_.ComoLaDejaLaEstacion();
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

  // Close order 7 as the print station reads it from its row: who is
  // charged, in cash, tickets, on this station's till, every line.
  static OrdenCierre Orden(const std::string& clientes) {
    OrdenCierre o;
    o.Numero = 7;
    o.Clientes = clientes;
    return o;
  }

  void SinVentaYMesaIntacta() {
    EXPECT_EQ(m_.Filas("SELECT Documento FROM VentasSinZeta"), "");
    EXPECT_EQ(m_.Valor("SELECT COUNT(*) FROM LineasVentasSinZeta"), "0");
    EXPECT_EQ(m_.inst().CuentaLineas("12"), 2);
    EXPECT_EQ(m_.Valor("SELECT Norden FROM DefMesas WHERE nMesa = 12"), "0");
    EXPECT_EQ(Llamadas(), std::vector<std::string>{});
  }

  // Certified invoicing on, with its tables, on the SQL Server main
  // database, where its tables live; no signing program runs, so every
  // document handed to it stays unsigned and says so in the log. False on
  // the Access one, which is left without it.
  bool Certificada() {
    if (GetParam() == Dialecto::kAccess) return false;
    m_.p().Parte<EstadoFacturacionCertificada>().FacturacionCertificada = true;
    ActualizaEsquemaCertificacion(m_.p());
    return true;
  }
  // The calls expected, without the fiscal close's when certified
  // invoicing is off.
  static std::vector<std::string> SinFiscalSi(bool sin, std::vector<std::string> llamadas) {
    if (!sin) return llamadas;
    std::vector<std::string> otras;
    for (const std::string& l : llamadas) {
      if (l.rfind("registra ", 0) != 0 && l.rfind("declara ", 0) != 0) otras.push_back(l);
    }
    return otras;
  }
  // The documents of the fiscal chain, in its order.
  std::string Encadenados() {
    return m_.Filas("SELECT Documento FROM FCertificadaConcatena ORDER BY Id");
  }
  // The documents of the fiscal chain not noted yet ("registra" each, so
  // the rows the sales' transaction wrote show before any of its prints);
  // then each ticket the port printed since, in its order, as "ticket", its
  // recorded sale and the number of that sale's recorded lines, preceded under
  // certified invoicing by the document's hand-over to the signing program
  // ("declara" once the log says it was handed and stayed unsigned).
  void AnotaImpresiones() {
    if (m_.p().Parte<EstadoFacturacionCertificada>().FacturacionCertificada) {
      const std::string cadena = Encadenados();
      for (size_t desde = 0; desde < cadena.size();) {
        const size_t fin = cadena.find('\n', desde);
        const std::string doc = cadena.substr(desde, fin - desde);
        if (std::find(encadenados_.begin(), encadenados_.end(), doc) == encadenados_.end()) {
          encadenados_.push_back(doc);
          llamadas_.push_back("registra " + doc);
        }
        desde = fin + 1;
      }
    }
    for (const ImpresionesCobro::Ticket& t : impresiones_.NuevosTickets()) {
      if (m_.p().Parte<EstadoFacturacionCertificada>().FacturacionCertificada &&
          ContieneTexto(m_.Log(), "Documento " + t.codigo + " sin identificador fiscal")) {
        llamadas_.push_back("declara " + t.codigo);
      }
      llamadas_.push_back("ticket " + t.codigo + " " +
                          m_.Valor("SELECT COUNT(*) FROM LineasVentasSinZeta WHERE Documento = ?",
                                   {platform::Variant(t.codigo)}));
    }
  }
  // The fiscal close and the prints, then the devices' requests, in the
  // order they came.
  std::vector<std::string>& Llamadas() {
    AnotaImpresiones();
    for (const std::string& n : dispositivos_.Nuevas()) llamadas_.push_back(n);
    return llamadas_;
  }

  MesaEnPantalla m_;
  PeticionesDispositivos dispositivos_{m_.p()};
  ImpresionesCobro impresiones_{m_};
  std::vector<std::string> llamadas_;
  std::vector<std::string> encadenados_;
};

TEST_P(OrdenCierreTest, ACustomerCodeAloneClosesTheTableIntoOneDocumentOfItsWholeTotal) {
  const bool certificada = Certificada();
  CobraMesaRemota(m_.p(), Orden("7"));
  EXPECT_EQ(m_.Filas("SELECT Documento, Tipo, Cliente, FormaPago, Importe FROM VentasSinZeta"),
            "TA0000000000001|T|7|CON|21\n");
  EXPECT_EQ(m_.Valor("SELECT COUNT(*) FROM LineasVentasSinZeta"), "2");
  EXPECT_EQ(m_.inst().CuentaLineas("12"), 0);
  EXPECT_EQ(m_.s().MesaActual(), "12");
  EXPECT_EQ(Llamadas(),
            SinFiscalSi(!certificada, {"registra TA0000000000001", "declara TA0000000000001",
                                       "ticket TA0000000000001 2"}));
}

TEST_P(OrdenCierreTest, TwoEntriesAreTwoDocumentsEachWithItsOwnAmountLinesAndModifier) {
  const bool certificada = Certificada();
  CobraMesaRemota(m_.p(), Orden("14#3#0#0#CON,7#4#2#3#TAR"));
  EXPECT_EQ(m_.Filas("SELECT Documento, Cliente, FormaPago, Importe, CodImpresion, NumImpresion "
                     "FROM VentasSinZeta ORDER BY Documento"),
            "TA0000000000001|3|CON|14|0|0\n"
            "TA0000000000002|4|TAR|7|Sin gluten|2\n");
  EXPECT_EQ(
      m_.Filas("SELECT Documento, codigoarticulo, Cantidad, Numerico FROM LineasVentasSinZeta "
               "ORDER BY Documento, Linea"),
      "TA0000000000001|101|1.333|11.33\n"
      "TA0000000000001|401|1.335|2.67\n"
      "TA0000000000002|101|0.667|5.67\n"
      "TA0000000000002|401|0.665|1.33\n");
  CabecerasCuadranConSusLineas();
  EXPECT_EQ(m_.inst().CuentaLineas("12"), 0);
  EXPECT_EQ(m_.Valor("SELECT Norden FROM DefMesas WHERE nMesa = 12"), "0");
  // Each customer's document stands whole on its own lines.
  EXPECT_EQ(m_.p().Parte<DocumentoImpresion>().PartesDocumento, 1);
  EXPECT_EQ(Llamadas(),
            SinFiscalSi(!certificada, {"registra TA0000000000001", "registra TA0000000000002",
                                       "declara TA0000000000001", "ticket TA0000000000001 2",
                                       "declara TA0000000000002", "ticket TA0000000000002 2"}));
}

TEST_P(OrdenCierreTest, EachDocumentPrintsItsOwnTotalAndVatAfterTheCommit) {
  CobraMesaRemota(m_.p(), Orden("14#3#0#0#CON,7#4#0#0#CON"));
  // Each ticket: its sale, the total it prints, the sum of the amounts of
  // the lines it prints, and its VAT row.
  std::vector<std::string> impresos;
  for (const ImpresionesCobro::Ticket& t : impresiones_.NuevosTickets()) {
    double lineas = 0;
    std::string total = "-";
    std::string iva = "-";
    for (size_t desde = 0; desde < t.texto.size();) {
      const size_t fin = std::min(t.texto.find("\r\n", desde), t.texto.size());
      const std::string fila = t.texto.substr(desde, fin - desde);
      desde = fin + 2;
      const std::string importe = fila.substr(fila.find_last_of(' ') + 1);
      if (!fila.empty() && std::isdigit(static_cast<unsigned char>(fila[0])) &&
          fila.find(" Articulo ") != std::string::npos) {
        lineas += std::stod(importe.substr(0, importe.find(',')) + "." +
                            importe.substr(importe.find(',') + 1));
      } else if (fila.find("TOTAL") != std::string::npos) {
        const size_t cifra = fila.find_first_of("0123456789", fila.find("TOTAL"));
        total = fila.substr(cifra, fila.find_first_not_of("0123456789,", cifra) - cifra);
      } else if (fila.find("IVA 10 %") != std::string::npos) {
        iva = importe;
      }
    }
    impresos.push_back(t.codigo + " " + total + " " + FormatoImporte(lineas) + " " + iva);
  }
  EXPECT_EQ(impresos, (std::vector<std::string>{"TA0000000000001 14,00 14,00 1,27",
                                                "TA0000000000002 7,00 7,00 0,64"}));
}

TEST_P(OrdenCierreTest, APrintedTableKeepsItsCodeForTheFirstDocumentAndTheSecondDrawsANumber) {
  m_.Sql("UPDATE DefMesas SET Impreso = 1, Norden = 'TA0000000000123' WHERE nMesa = 12");
  m_.Sql("INSERT INTO ContadorDocumentos (Codigo, Numero) VALUES ('TA', '123')");
  CobraMesaRemota(m_.p(), Orden("10.5#3#0#0#CON,10.5#4#0#0#CON"));
  EXPECT_EQ(m_.Filas("SELECT Documento, Importe FROM VentasSinZeta ORDER BY Documento"),
            "TA0000000000123|10.5\nTA0000000000124|10.5\n");
  CabecerasCuadranConSusLineas();
}

TEST_P(OrdenCierreTest, ABillPrintedBeforeItsNumberWasTakenIsClosedAsTheOrdersType) {
  // Numbered when collected: the bill went out as "TA0"; the place's own
  // F12 would make a delivery note.
  m_.p().Parte<EstadoFacturacionCertificada>().NumerarAlCobrar = true;
  m_.Sql("UPDATE LugaresServicios SET F12 = 'A'");
  m_.Sql("UPDATE DefMesas SET Impreso = 1, Norden = 'TA0' WHERE nMesa = 12");
  CobraMesaRemota(m_.p(), Orden("10.5#3#0#0#CON,10.5#4#0#0#CON"));
  EXPECT_EQ(m_.Filas("SELECT Documento, Tipo, Importe FROM VentasSinZeta ORDER BY Documento"),
            "TA0000000000001|T|10.5\nTA0000000000002|T|10.5\n");
  EXPECT_EQ(m_.Valor("SELECT Norden FROM DefMesas WHERE nMesa = 12"), "0");
  CabecerasCuadranConSusLineas();
}

TEST_P(OrdenCierreTest, MalformedOrdersAreRefusedBeforeAnythingIsRecorded) {
  for (const char* orden : {"10,5#3#0#0#CON", "21#3#0#CON", "2x#3#0#0#CON", "21#tres#0#0#CON",
                            "21#3#0#9#CON", "21#3#0#0#ZZZ", "10#3#0#0#CON,5#4#0#0#CON", "siete"}) {
    CobraMesaRemota(m_.p(), Orden(orden));
    SinVentaYMesaIntacta();
    EXPECT_TRUE(ContieneTexto(m_.Mensajes(), "Orden de cierre 7 de la mesa 12 rechazada")) << orden;
    EXPECT_TRUE(ContieneTexto(m_.Log(), "Orden de cierre 7 de la mesa 12 rechazada")) << orden;
  }
}

TEST_P(OrdenCierreTest, ADocumentTypeNoCloseOrderRecordsIsRefusedBeforeAnythingIsRecorded) {
  struct Caso {
    std::string tipo_orden;
    std::string norden;
  };
  const std::string contadores =
      m_.Filas("SELECT Codigo, Numero FROM ContadorDocumentos ORDER BY 1");
  // The type the order asks for, or the one the table's bill took.
  for (const Caso& caso :
       {Caso{"Q", "0"}, Caso{"", "0"}, Caso{"X", "0"}, Caso{"T", "QA0000000000007"}}) {
    SCOPED_TRACE(caso.tipo_orden + " " + caso.norden);
    OrdenCierre orden = Orden("10.5#3#0#0#CON,10.5#4#0#0#CON");
    orden.TipoDocumento = caso.tipo_orden;
    m_.Sql("UPDATE DefMesas SET Impreso = ?, Norden = ? WHERE nMesa = 12",
           {platform::Variant(caso.norden == "0" ? 0 : 1), platform::Variant(caso.norden)});
    CobraMesaRemota(m_.p(), orden);
    EXPECT_EQ(m_.Filas("SELECT Documento FROM VentasSinZeta"), "");
    EXPECT_EQ(m_.inst().CuentaLineas("12"), 2);
    EXPECT_EQ(m_.Valor("SELECT Norden FROM DefMesas WHERE nMesa = 12"), caso.norden);
    EXPECT_EQ(m_.Filas("SELECT Codigo, Numero FROM ContadorDocumentos ORDER BY 1"), contadores);
    EXPECT_EQ(Llamadas(), std::vector<std::string>{});
    const std::string tipo = caso.norden == "0" ? caso.tipo_orden : "Q";
    EXPECT_TRUE(ContieneTexto(m_.Log(),
                              "Orden de cierre 7 de la mesa 12 rechazada: tipo de "
                              "documento \"" +
                                  tipo + "\" desconocido"));
  }
}

TEST_P(OrdenCierreTest, AmountsThatMissTheTableByACentAreRefusedAndTheTableStaysAsItWas) {
  // The table holds 21,00.
  for (const char* orden : {"7#3#0#0#CON,7#4#0#0#CON,7.01#5#0#0#CON", "14#3#0#0#CON,6.99#4#0#0#CON",
                            "20.99#3#0#0#CON", "21.01#3#0#0#CON"}) {
    SCOPED_TRACE(orden);
    CobraMesaRemota(m_.p(), Orden(orden));
    SinVentaYMesaIntacta();
    EXPECT_TRUE(ContieneTexto(m_.Log(),
                              "Orden de cierre 7 de la mesa 12 rechazada: los importes "
                              "suman"));
    EXPECT_TRUE(ContieneTexto(m_.Log(), std::string("clientes \"") + orden + "\""));
  }
  CobraMesaRemota(m_.p(), Orden("7#3#0#0#CON,7#4#0#0#CON,7#5#0#0#CON"));
  EXPECT_EQ(m_.Filas("SELECT Importe FROM VentasSinZeta ORDER BY Documento"), "7\n7\n7\n");
  CabecerasCuadranConSusLineas();
}

TEST_P(OrdenCierreTest, EveryPaymentFormIsRecordedAsTheOrderSaysTheSplitAndCourtesyIncluded) {
  struct Caso {
    std::string forma, forma1, forma2, clientes, ventas;
    // The split's amounts in its two forms, as the order carries them, and
    // each document's as recorded.
    double importe1 = 0, importe2 = 0;
    std::string partes;
  };
  const Caso casos[] = {
      {"XXX", "CON", "TAR", "7", "TA0000000000001|7|XXX|CON|TAR|21\n", 6, 15, "6|15\n"},
      {"COS", "CON", "", "0", "TA0000000000002|0|COS|CON|CON|21\n", 0, 0, "0|0\n"},
      {"CON", "CON", "TAR", "14#3#0#0#XXX,7#4#0#0#COS",
       "TA0000000000003|3|XXX|CON|TAR|14\nTA0000000000004|4|COS|CON|TAR|7\n", 4, 10, "4|10\n0|0\n"},
      {"CRE", "", "", "14#3#0#0#TAR,7#4#0#0#CRE",
       "TA0000000000005|3|TAR|CON|CON|14\nTA0000000000006|4|CRE|CON|CON|7\n", 0, 0, "0|0\n0|0\n"},
  };
  for (const Caso& caso : casos) {
    SCOPED_TRACE(caso.forma + " " + caso.clientes);
    m_.Sql("DELETE FROM VentasSinZeta");
    BorrarLineasMesa(m_.p(), "12");
    m_.Abre("12", {LineaCobro("101", 2, 8.5), LineaCobro("401", 2, 2)});
    OrdenCierre orden = Orden(caso.clientes);
    orden.FormaPago = caso.forma;
    orden.FormaPago1 = caso.forma1;
    orden.FormaPago2 = caso.forma2;
    orden.Importe1 = caso.importe1;
    orden.Importe2 = caso.importe2;
    CobraMesaRemota(m_.p(), orden);
    EXPECT_EQ(m_.Filas("SELECT Documento, Cliente, FormaPago, FormaPago1, FormaPago2, Importe FROM "
                       "VentasSinZeta ORDER BY Documento"),
              caso.ventas);
    EXPECT_EQ(m_.Filas("SELECT Importe1, Importe2 FROM VentasSinZeta ORDER BY Documento"),
              caso.partes);
    EXPECT_EQ(m_.inst().CuentaLineas("12"), 0);
    EXPECT_FALSE(ContieneTexto(m_.Log(), "rechazada"));
  }
}

TEST_P(OrdenCierreTest, ASplitHandsEachFormsAmountToItsDeviceAndOneThatMissesItIsRefused) {
  m_.p().Parte<AjustesDispositivosGlobales>().CajonAutomaticoActivo = true;
  m_.p().Parte<EstadoPagoTarjetas>().PagoTarjetasActivo = true;
  OrdenCierre orden = Orden("7");
  orden.FormaPago = "XXX";
  orden.FormaPago1 = "CON";
  orden.FormaPago2 = "TAR";
  // The table holds 21,00: amounts a cent short or over, one below 0, and
  // none at all (as a till that leaves them Null) are no split of it.
  struct Importes {
    double primera, segunda;
    const char* texto;
  };
  for (const Importes& i :
       {Importes{6, 14.99, "CON 6,00 y TAR 14,99"}, Importes{21, 0.01, "CON 21,00 y TAR 0,01"},
        Importes{-1, 22, "CON -1,00 y TAR 22,00"}, Importes{0, 0, "CON 0,00 y TAR 0,00"}}) {
    SCOPED_TRACE(i.texto);
    orden.Importe1 = i.primera;
    orden.Importe2 = i.segunda;
    CobraMesaRemota(m_.p(), orden);
    SinVentaYMesaIntacta();
    EXPECT_TRUE(ContieneTexto(m_.Log(), std::string("Orden de cierre 7 de la mesa 12 rechazada: "
                                                    "reparto de 21,00 en ") +
                                            i.texto));
  }
  orden.Importe1 = 6;
  orden.Importe2 = 15;
  CobraMesaRemota(m_.p(), orden);
  EXPECT_EQ(m_.Filas("SELECT Documento, FormaPago, Importe, Importe1, Importe2 FROM VentasSinZeta"),
            "TA0000000000001|XXX|21|6|15\n");
  // The cash part to the recycler, the card part to the card terminal.
  const std::vector<std::string>& llamadas = Llamadas();
  EXPECT_EQ(std::count(llamadas.begin(), llamadas.end(), "reciclador 600 TA1"), 1)
      << ::testing::PrintToString(llamadas);
  EXPECT_EQ(std::count(llamadas.begin(), llamadas.end(), "pinpad 1500 TA1"), 1)
      << ::testing::PrintToString(llamadas);
}

TEST_P(OrdenCierreTest, TwoDocumentsPaidOverTwoFormsShareTheOrdersAmountsInTheirOrder) {
  OrdenCierre orden = Orden("14#3#0#0#XXX,7#4#0#0#XXX");
  orden.FormaPago1 = "CON";
  orden.FormaPago2 = "TAR";
  orden.Importe1 = 16;
  orden.Importe2 = 5;
  CobraMesaRemota(m_.p(), orden);
  EXPECT_EQ(m_.Filas("SELECT Documento, Importe, Importe1, Importe2 FROM VentasSinZeta ORDER BY "
                     "Documento"),
            "TA0000000000001|14|14|0\nTA0000000000002|7|2|5\n");
  CabecerasCuadranConSusLineas();
}

TEST_P(OrdenCierreTest, TheSaleIsTheOrderingTillsAndThisStationsTillStaysItsOwn) {
  const std::string propia = m_.p().Parte<AjustesPedidos>().CajaDefecto;
  ASSERT_NE(propia, "3");
  OrdenCierre orden = Orden("14#3#0#0#CON,7#4#0#0#CON");
  orden.Caja = "3";
  CobraMesaRemota(m_.p(), orden);
  EXPECT_EQ(m_.Filas("SELECT Documento, Caja FROM VentasSinZeta ORDER BY Documento"),
            "TA0000000000001|3\nTA0000000000002|3\n");
  EXPECT_EQ(m_.Filas("SELECT DISTINCT Caja FROM LineasVentasSinZeta"), "3\n");
  // Both printed as recorded, and nothing around the sale took this
  // station for the ordering till.
  EXPECT_EQ(impresiones_.Nuevos(),
            (std::vector<std::string>{"ticket TA0000000000001", "ticket TA0000000000002"}));
  EXPECT_EQ(m_.p().Parte<AjustesPedidos>().CajaDefecto, propia);
}

TEST_P(OrdenCierreTest, ASplitWhosePartIsNoSingleFormIsRefused) {
  for (const char* segunda : {"ZZZ", "XXX"}) {
    SCOPED_TRACE(segunda);
    OrdenCierre orden = Orden("7");
    orden.FormaPago = "XXX";
    orden.FormaPago2 = segunda;
    orden.Importe1 = 10.5;
    orden.Importe2 = 10.5;
    CobraMesaRemota(m_.p(), orden);
    SinVentaYMesaIntacta();
    EXPECT_TRUE(ContieneTexto(
        m_.Log(), std::string("forma de pago \"") + segunda + "\" del reparto desconocida"));
  }
}

TEST_P(OrdenCierreTest, ASplitOfADiscountedTableIsRecordedInEqualPartsOfItsDiscountedLines) {
  m_.Sql("UPDATE DefMesas SET MesaAbierta = 1, Cliente = '0', Descuento = 10 WHERE nMesa = 12");
  m_.Abre("12");
  ASSERT_EQ(m_.s().PorcentajeDescuento(), 10);
  // 21,00 less 10 %: 18,90, in two parts of 9,45; each part sells half of
  // each line at its discounted unit price.
  CobraMesaRemota(m_.p(), Orden("9.45#3#0#0#CON,9.45#4#0#0#TAR"));
  EXPECT_EQ(m_.Filas("SELECT Documento, Cliente, FormaPago, Importe, Descuento, ImporteDescuento "
                     "FROM VentasSinZeta ORDER BY Documento"),
            "TA0000000000001|3|CON|9.45|10|1.05\n"
            "TA0000000000002|4|TAR|9.45|10|1.05\n");
  EXPECT_EQ(m_.Filas("SELECT Documento, codigoarticulo, Cantidad, Numerico, PUnitario FROM "
                     "LineasVentasSinZeta ORDER BY Documento, Linea"),
            "TA0000000000001|101|1|7.65|7.65\n"
            "TA0000000000001|401|1|1.8|1.8\n"
            "TA0000000000002|101|1|7.65|7.65\n"
            "TA0000000000002|401|1|1.8|1.8\n");
  CabecerasCuadranConSusLineas();
  EXPECT_EQ(m_.inst().CuentaLineas("12"), 0);
}

TEST_P(OrdenCierreTest, ASplitOfADiscountedTableInUnequalAmountsRecordsEachAmount) {
  m_.Sql("UPDATE DefMesas SET MesaAbierta = 1, Cliente = '0', Descuento = 10 WHERE nMesa = 12");
  m_.Abre("12");
  ASSERT_EQ(m_.s().PorcentajeDescuento(), 10);
  // 18,90 asked as 10,00 and 8,90: the discount of 2,10 shared by them,
  // each line's quantity by its shares of the amount.
  CobraMesaRemota(m_.p(), Orden("10#3#0#0#CON,8.9#4#0#0#TAR"));
  EXPECT_EQ(m_.Filas("SELECT Documento, Cliente, FormaPago, Importe, Descuento, ImporteDescuento "
                     "FROM VentasSinZeta ORDER BY Documento"),
            "TA0000000000001|3|CON|10|10|1.11\n"
            "TA0000000000002|4|TAR|8.9|10|0.99\n");
  EXPECT_EQ(m_.Filas("SELECT codigoarticulo, round(sum(Cantidad), 3), round(sum(Numerico), 2) FROM "
                     "LineasVentasSinZeta GROUP BY codigoarticulo ORDER BY codigoarticulo"),
            "101|2|15.3\n401|2|3.6\n");
  CabecerasCuadranConSusLineas();
  EXPECT_EQ(m_.inst().CuentaLineas("12"), 0);
}

TEST_P(OrdenCierreTest, ASplitOfADiscountedTableThatDoesNotAddUpIsRefused) {
  m_.Sql("UPDATE DefMesas SET MesaAbierta = 1, Cliente = '0', Descuento = 10 WHERE nMesa = 12");
  m_.Abre("12");
  m_.ComoLaDejaLaEstacion();
  for (const char* orden : {"10#3#0#0#CON,8.8#4#0#0#CON", "9.44#3#0#0#CON,9.47#4#0#0#CON"}) {
    SCOPED_TRACE(orden);
    CobraMesaRemota(m_.p(), Orden(orden));
    SinVentaYMesaIntacta();
    EXPECT_TRUE(ContieneTexto(m_.Log(), "y la mesa 18,90"));
  }
}

TEST_P(OrdenCierreTest, WithTheOffersOnTheOrderIsCollectedAtTheirPrices) {
  // Take three, pay two.
  m_.p().Parte<AjustesOfertasBonos>().UsarOfertas = true;
  m_.Sql("DELETE FROM Ofertas");
  m_.Sql(
      "INSERT INTO Ofertas (Norden, Descripcion, Familia, Articulo, Tipo, DtoFamilia, "
      "HoraInicio, HoraFin, Dias, DTo, DiasFijos, SinLimiteHora, SoloClientes) "
      "VALUES (1, '3X2', '01', '401', '3X2', 0, 'NO', '', 'LMXJVSD', 0, 'NO', 0, 0)");
  CargaOfertasInicio(m_.p());
  BorrarLineasMesa(m_.p(), "12");
  m_.Abre("12", {LineaCobro("401", 3, 2.5)});
  m_.ComoLaDejaLaEstacion();
  CobraMesaRemota(m_.p(), Orden("4#3#0#0#CON,1#4#0#0#CON"));
  EXPECT_EQ(m_.Filas("SELECT Documento, Importe FROM VentasSinZeta ORDER BY Documento"),
            "TA0000000000001|4\nTA0000000000002|1\n");
  CabecerasCuadranConSusLineas();
  EXPECT_EQ(m_.inst().CuentaLineas("12"), 0);
}

// The print station's load of an order that names some lines: only those,
// with the order's quantities.
class OrdenCierreLineasTest : public OrdenCierreTest {
 protected:
  std::string Nlinea(int i) { return m_.s().LineasMesa.Todas()[static_cast<size_t>(i)].Nlinea; }

  // Table 12 made current with the lines the order names, as the print
  // station loads it, and the order that names them.
  OrdenCierre CargaOrden(const std::vector<std::string>& lineas, const std::string& clientes) {
    m_.AbreConLineasDeOrden("12", lineas);
    OrdenCierre orden = Orden(clientes);
    orden.Lineas = lineas;
    return orden;
  }

  std::string LineasEnMesa() {
    return m_.Filas(
        "SELECT Codigo, Cantidad, Precio FROM " +
        std::string(GetParam() == Dialecto::kAccess ? "[12]" : "mesas WHERE nmesa = 12") +
        " ORDER BY Nlinea");
  }
};

TEST_P(OrdenCierreLineasTest, AnOrderNamingALineTheTableDoesNotHoldIsRefusedWhole) {
  const std::string primera = Nlinea(1);
  m_.Sql("UPDATE DefMesas SET MesaAbierta = 1 WHERE nMesa = 12");
  const std::string antes = LineasEnMesa();
  // A line of no table, one asked for more than the table holds, a line
  // named twice.
  for (const std::vector<std::string>& lineas : {std::vector<std::string>{"1#999999"},
                                                 {"2#" + primera, "1#999999"},
                                                 {"3#" + primera},
                                                 {"1#" + primera, "1#" + primera}}) {
    SCOPED_TRACE(lineas.back());
    CobraMesaRemota(m_.p(), CargaOrden(lineas, "0"));
    EXPECT_EQ(m_.Filas("SELECT Documento FROM VentasSinZeta"), "");
    EXPECT_EQ(LineasEnMesa(), antes);
    EXPECT_EQ(m_.Valor("SELECT MesaAbierta FROM DefMesas WHERE nMesa = 12"), "True");
    EXPECT_TRUE(ContieneTexto(m_.Log(), "Orden de cierre 7 de la mesa 12 rechazada: linea \"" +
                                            lineas.back() + "\" que la mesa no tiene"));
    EXPECT_EQ(Llamadas(), std::vector<std::string>{});
  }
}

TEST_P(OrdenCierreLineasTest, APartialOrderSellsWhatItNamesAndLeavesTheRestOnTheOpenTable) {
  const std::string primera = Nlinea(1);
  const std::string segunda = Nlinea(2);
  struct Caso {
    std::vector<std::string> lineas;
    std::string clientes, venta, quedan;
  };
  const Caso casos[] = {
      // One of the two 101s and none of the 401s.
      {{"1#" + primera}, "0", "T|8.5\n", "101|1|8.5\n401|2|4\n"},
      // The whole of 401, split between two customers.
      {{"2#" + segunda}, "3#3#0#0#CON,1#4#0#0#TAR", "T|3\nT|1\n", "101|1|8.5\n"},
  };
  for (const Caso& caso : casos) {
    SCOPED_TRACE(caso.clientes);
    m_.Sql("DELETE FROM VentasSinZeta");
    CobraMesaRemota(m_.p(), CargaOrden(caso.lineas, caso.clientes));
    EXPECT_EQ(m_.Filas("SELECT Tipo, Importe FROM VentasSinZeta ORDER BY Documento"), caso.venta);
    CabecerasCuadranConSusLineas();
    EXPECT_EQ(LineasEnMesa(), caso.quedan);
    EXPECT_EQ(m_.Valor("SELECT MesaAbierta FROM DefMesas WHERE nMesa = 12"), "True");
    EXPECT_EQ(m_.Valor("SELECT Norden FROM DefMesas WHERE nMesa = 12"), "0");
    // The table on the screen is the table as it stands.
    EXPECT_EQ(m_.s().LineasMesa.Cuantas(),
              static_cast<int32_t>(std::count(caso.quedan.begin(), caso.quedan.end(), '\n')));
    EXPECT_FALSE(ContieneTexto(m_.Log(), "rechazada"));
    m_.Sql("DELETE FROM LineasVentasSinZeta");
  }
  // The rest sold by an order of every line closes the table.
  m_.Sql("DELETE FROM VentasSinZeta");
  m_.Abre("12");
  m_.ComoLaDejaLaEstacion();
  CobraMesaRemota(m_.p(), Orden("0"));
  EXPECT_EQ(m_.Filas("SELECT Importe FROM VentasSinZeta"), "8.5\n");
  EXPECT_EQ(m_.inst().CuentaLineas("12"), 0);
  EXPECT_EQ(m_.Valor("SELECT MesaAbierta FROM DefMesas WHERE nMesa = 12"), "False");
}

INSTANTIATE_TEST_SUITE_P(Dialectos, OrdenCierreLineasTest,
                         ::testing::Values(Dialecto::kSqlServer, Dialecto::kAccess),
                         NombreDialecto);

TEST_P(OrdenCierreTest, AFailureInTheSecondDocumentLeavesNothingOfTheOrderAndPrintsNothing) {
  const bool certificada = Certificada();
  int inserciones = 0;
  m_.inst().FallaSi([&inserciones](const std::string& sql) {
    return sql.rfind("INSERT", 0) == 0 && sql.find("LineasVentasSinZeta") != std::string::npos &&
           ++inserciones == 3;
  });
  CobraMesaRemota(m_.p(), Orden("10.5#3#0#0#CON,10.5#4#0#0#CON"));
  m_.inst().FallaSi([](const std::string&) { return false; });
  EXPECT_EQ(m_.Filas("SELECT Documento FROM VentasSinZeta"), "");
  EXPECT_EQ(m_.Valor("SELECT COUNT(*) FROM LineasVentasSinZeta"), "0");
  EXPECT_EQ(m_.inst().CuentaLineas("12"), 2);
  EXPECT_EQ(m_.Valor("SELECT Norden FROM DefMesas WHERE nMesa = 12"), "0");
  EXPECT_EQ(m_.Valor("SELECT COUNT(*) FROM ContadorDocumentos WHERE Codigo = 'TA' AND Numero <> "
                     "'0'"),
            "0");
  // The first document's chain row went back with its sale.
  if (certificada) {
    EXPECT_EQ(Encadenados(), "");
  }
  EXPECT_EQ(Llamadas(), std::vector<std::string>{});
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
  CobraMesaRemota(m_.p(), Orden("10.5#3#0#0#CON,10.5#4#0#0#CON"), marca);
  m_.inst().FallaSi([](const std::string&) { return false; });
  EXPECT_EQ(m_.Valor("SELECT COUNT(*) FROM modificadoresImpresion WHERE codigo = 99"), "0");
  EXPECT_EQ(m_.Filas("SELECT Documento FROM VentasSinZeta"), "");
  CobraMesaRemota(m_.p(), Orden("10.5#3#0#0#CON,10.5#4#0#0#CON"), marca);
  EXPECT_EQ(m_.Valor("SELECT COUNT(*) FROM modificadoresImpresion WHERE codigo = 99"), "1");
  EXPECT_EQ(m_.Filas("SELECT Documento FROM VentasSinZeta ORDER BY Documento"),
            "TA0000000000001\nTA0000000000002\n");
}

TEST_P(OrdenCierreTest, UnderCertifiedInvoicingADevicePaymentIsATicketChainedDeclaredAndPrinted) {
  if (!Certificada()) GTEST_SKIP() << "certified invoicing's tables are on SQL Server";
  m_.p().Parte<AjustesDispositivosGlobales>().CajonAutomaticoActivo = true;
  m_.p().Parte<EstadoPagoTarjetas>().PagoTarjetasActivo = true;
  // Cash to the recycler, card to the card terminal, and the split over
  // both: each a ticket of the till's series, as the till's own road makes
  // it; the device's result only settles its payment.
  OrdenCierre orden = Orden("7#3#0#0#CON,7#4#0#0#TAR,7#5#0#0#XXX");
  orden.FormaPago1 = "CON";
  orden.FormaPago2 = "TAR";
  orden.Importe1 = 2;
  orden.Importe2 = 5;
  CobraMesaRemota(m_.p(), orden);
  EXPECT_EQ(
      m_.Filas("SELECT Documento, Tipo, Serie, FormaPago FROM VentasSinZeta ORDER BY Documento"),
      "TA0000000000001|T|A|CON\nTA0000000000002|T|A|TAR\nTA0000000000003|T|A|XXX\n");
  // A ticket with a card part is a paid sale's once its card is accepted:
  // then it is declared and printed as recorded.
  EXPECT_EQ(Llamadas(),
            (std::vector<std::string>{"registra TA0000000000001", "registra TA0000000000002",
                                      "registra TA0000000000003", "declara TA0000000000001",
                                      "ticket TA0000000000001 2", "reciclador 700 TA1",
                                      "reciclador 200 TA3", "pinpad 700 TA2", "pinpad 500 TA3"}));
  dispositivos_.AceptaTarjeta("TA2", 700);
  dispositivos_.AceptaTarjeta("TA3", 500);
  ImprimeDocumentosPendientes(m_.p());
  EXPECT_EQ(std::vector<std::string>(Llamadas().begin() + 9, Llamadas().end()),
            (std::vector<std::string>{"declara TA0000000000002", "ticket TA0000000000002 2",
                                      "declara TA0000000000003", "ticket TA0000000000003 2"}));
  EXPECT_EQ(Encadenados(), "TA0000000000001\nTA0000000000002\nTA0000000000003\n");
  EXPECT_EQ(m_.Valor("SELECT COUNT(*) FROM ContadorDocumentos WHERE Codigo LIKE 'X%'"), "0");
}

INSTANTIATE_TEST_SUITE_P(Dialectos, OrdenCierreTest,
                         ::testing::Values(Dialecto::kSqlServer, Dialecto::kAccess),
                         NombreDialecto);

}  // namespace
