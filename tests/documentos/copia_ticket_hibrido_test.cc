// The copy of a recorded document through the raw spooler (the column
// layout over 42, 46 and 48 columns, and the narrow twin), and the routes
// of a reprint on the spooler, OPOS, page and PDF printers.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "config/ajustes_globales.h"
#include "config/ajustes_locales.h"
#include "core/estado_nucleo.h"
#include "core/formato.h"
#include "core/programa.h"
#include "data/lugar_pedidos.h"
#include "data/sesion_venta.h"
#include "documentos/copia_documento.h"
#include "documentos/documento_cliente.h"
#include "documentos/documento_disenado_prueba.h"
#include "documentos/repite_documento.h"
#include "documentos/ticket_prueba.h"
#include "documentos/venta_grabada_prueba.h"
#include "masterdata/formas_pago.h"
#include "platform/page_printer_recording.h"
#include "platform/raw_spooler.h"
#include "startup/inicio_estado.h"
#include "ticketprinter/bytes_control.h"
#include "ticketprinter/salidas_impresora.h"

namespace {

namespace fs = std::filesystem;

// A field of a composed row: the text in `ancho` columns, left (0),
// centred (1: half the width less half the text before, halves to the
// even neighbour, at most 30 blanks after) or right (2).
std::string Campo(const std::string& texto, int ancho, int alineacion) {
  const int largo = static_cast<int>(texto.size());
  if (alineacion == 0) return texto + std::string(ancho - largo, ' ');
  if (alineacion == 2) return std::string(ancho - largo, ' ') + texto;
  const double mitad = ancho / 2.0 - largo / 2.0;
  int antes = static_cast<int>(mitad);
  if (mitad - antes > 0.5 || (mitad - antes == 0.5 && antes % 2 == 1)) ++antes;
  const int despues = std::min(30, ancho - antes - largo);
  return std::string(antes, ' ') + texto + std::string(despues, ' ');
}
std::string N(const std::string& campo) { return E(8) + campo + E(0); }
// An amount and the euro sign right-aligned in `ancho` columns, in the
// large style.
std::string Euro(const std::string& importe, int ancho) {
  return E(20) + std::string(ancho - importe.size() - 1, ' ') + importe + kEuroTicket + E(0);
}

class CopiaTicketHibridoTest : public ::testing::Test {
 protected:
  CopiaTicketHibridoTest() {
    p().Parte<AjustesPedidos>().CajaDefecto = "1";
    p().Parte<FormasPagoMemoria>().TablaFormasPago = {
        {}, {"CON", "CONTADO", "F"}, {"TAR", "TARJETA", "F"}, {"CRE", "CREDITO", "F"}};
    p().Parte<AjustesDocumentos>().ImprimeLugar = true;
    colas_ = t_.base().prueba().Fichero("colas");
    fs::create_directories(colas_ + "/TICKET1");
    p().Parte<MapaImpresoras>().spooler = platform::NewFolderRawSpooler(colas_);
    p().Parte<AjustesImpresion>().PuertoTicket = "TICKET1";
  }
  Programa& p() { return t_.p(); }
  BaseMaestros& b() { return t_.base(); }

  // The bytes of the n-th job of the queue TICKET1.
  std::string Trabajo(int n) {
    char nombre[32];
    std::snprintf(nombre, sizeof nombre, "/TICKET1/TICKET-%04d.prn", n);
    return LeerTodo(colas_ + nombre);
  }
  std::string Corte() {
    return BytesCorteHibrido(p().Parte<EstadoSpooler>().ajustes.modelo) + "\r\n";
  }
  // The recorded sale loaded and worked out as the reprint does.
  CopiaDocumento Carga(const VentaGrabada& v) {
    b().Ejecuta("DELETE FROM VentasSinZeta");
    b().Ejecuta("DELETE FROM LineasVentasSinZeta");
    Graba(b(), v);
    CopiaDocumento c(p());
    EXPECT_TRUE(CargaDocumentoSinZeta(p(), "T", "A", v.numero, c));
    CalculaIvaRepeticion(p(), c, c.doc.IvaDocumento == 0);
    return c;
  }
  // The column layout of the loaded sale, as one job.
  std::string Columnas(const CopiaDocumento& c) {
    EXPECT_TRUE(ImprimeDocumentoCargado(p(), c, [&](const DocumentoCliente& d) {
      TrabajoSpooler trabajo(p(), "TICKET1");
      ImprimirCopiaTicketHibrido(d, trabajo, "TICKET1");
      EXPECT_FALSE(p().Parte<EstadoSpooler>().HayTrabajo());
      return true;
    }));
    return Trabajo(++trabajos_);
  }
  std::string Estrecha(const CopiaDocumento& c) {
    EXPECT_TRUE(ImprimeDocumentoCargado(p(), c, [&](const DocumentoCliente& d) {
      TrabajoSpooler trabajo(p(), "TICKET1");
      ImprimirCopiaTicketHibridoEstrecho(d, trabajo);
      return true;
    }));
    return Trabajo(++trabajos_);
  }

  TicketPrueba t_;
  std::string colas_;
  int trabajos_ = 0;
};

// The fixture's sale over 48 columns, whole.
TEST_F(CopiaTicketHibridoTest, TheColumnLayoutOver48ColumnsGoldenBytes) {
  const std::string regla(48, '-');
  const std::string esperado =
      R(E(0)) + R(E(20) + Campo("Casa Pepe", 48, 1) + E(0)) + R(N(Campo("CIF B999", 48, 1))) +
      R(Campo("Calle Sol 3", 48, 1)) + R(regla) +
      R(Campo("Ticket: A/42", 24, 0) + Campo("15/12/26", 24, 2)) +
      R(Campo("Mesa 5 en Salon", 24, 0) + Campo("Comensales:4", 24, 2)) +
      R(Campo(Cv("Atendido por Lucía Gómez"), 48, 0)) + R(regla) +
      R(N(Campo("Cant   Articulo", 24, 0)) + N(Campo("Punit", 12, 2)) + N(Campo("PVP", 12, 2))) +
      R(regla) + R(Campo(Cv("2 Caña"), 24, 0) + Campo("1,50", 12, 2) + Campo("3,00", 12, 2)) +
      R(Campo(Cv("1 Menú día"), 24, 0) + Campo("12,00", 12, 2) + Campo("12,00", 12, 2)) +
      R(Campo("0,50 Vino", 24, 0) + Campo("8,00", 12, 2) + Campo("4,00", 12, 2)) + R(regla) +
      R(Campo("CONTADO", 16, 0)) + R(N(Campo("Total IVA incluido", 24, 2)) + Euro("19,00", 24)) +
      R("") + R("Base     " + Campo("13,64", 11, 2)) + R("IVA 10%  " + Campo("1,36", 11, 2)) +
      R("Base     " + Campo("3,31", 11, 2)) + R("IVA 21%  " + Campo("0,69", 11, 2)) + R("") +
      R("") + R("") + R("") + R("") + R("") + Corte();
  EXPECT_EQ(Columnas(Carga(VentaGrabada{})), esperado);
  EXPECT_TRUE(b().Mensajes().empty());
}

// The same rows spread over 42 and 46 columns: four columns of 10 (the
// last 12) and of 12 (the last 10).
TEST_F(CopiaTicketHibridoTest, TheColumnsFollowTheWidthSetting) {
  struct Caso {
    std::string ancho;
    int columna, ultima;
  };
  for (const Caso& k : {Caso{"42", 10, 12}, Caso{"46", 12, 10}}) {
    p().Parte<AjustesImpresion>().PuertoTicketW = k.ancho;
    const std::string bytes = Columnas(Carga(VentaGrabada{}));
    const int ancho = std::stoi(k.ancho);
    const std::string cabecera = R(N(Campo("Cant   Articulo", 2 * k.columna, 0)) +
                                   N(Campo("Punit", k.columna, 2)) + N(Campo("PVP", k.ultima, 2)));
    const std::string cana = R(Campo(Cv("2 Caña"), 2 * k.columna, 0) + Campo("1,50", k.columna, 2) +
                               Campo("3,00", k.ultima, 2));
    const std::string regla = R(std::string(ancho, '-'));
    EXPECT_NE(bytes.find(regla + cabecera + regla + cana), std::string::npos) << k.ancho;
    EXPECT_NE(bytes.find(
                  R(Campo("Ticket: A/42", ancho / 2, 0) + Campo("15/12/26", ancho - ancho / 2, 2))),
              std::string::npos)
        << k.ancho;
  }
}

// The money part of a discounted sale of a customer (the VAT added on
// top, its prepaid balance; a Null tax id leaves an empty row), a split
// payment and a credit document.
TEST_F(CopiaTicketHibridoTest, TheColumnLayoutsMoneyPartGoldenBytes) {
  VentaGrabada descontada;
  descontada.cliente = "8";
  descontada.descuento = 10;
  descontada.iva = 1.35;
  descontada.importe = 14.85;
  descontada.base = 13.50;
  descontada.importe_descuento = 1.50;
  descontada.lineas = {{"Cañ", "Caña", 2, 2.70, 10}, {"Men", "Menú día", 1, 10.80, 10}};
  VentaGrabada mixta;
  mixta.forma = "XXX";
  mixta.forma1 = "CON";
  mixta.forma2 = "TAR";
  mixta.importe1 = 10;
  mixta.importe2 = 9;
  VentaGrabada abono;
  abono.importe = abono.base = -15;
  abono.forma = "CRE";
  abono.lineas = {{"Cañ", "Caña", -2, -3, 10}, {"Men", "Menú día", -1, -12, 10}};

  const std::string regla = R(std::string(48, '-'));
  const std::string cliente = regla + R(Campo("Ana", 48, 0)) + R("") + R(Campo("Plaza 2", 48, 0)) +
                              R(Campo("24002", 48, 0)) + regla;
  const std::string con_descuento =
      regla + R(Campo("CONTADO", 16, 0)) + R(N(Campo("Base", 24, 2)) + N(Campo("13,50", 24, 2))) +
      R(N(Campo("IVA 10 %", 24, 2)) + N(Campo("1,35", 24, 2))) + R(N(Campo("__________", 48, 2))) +
      R(N(Campo("Dto 10% -1,50", 48, 2))) +
      R(N(Campo("Total IVA incluido", 24, 1)) + Euro("14,85", 24)) + R("") + R("") +
      R(" ** Saldo tarjeta prepago 30,00 **");
  const std::string dividida = regla + R(Campo("CONTADO", 16, 0) + Campo("10,00", 11, 2)) +
                               R(Campo("TARJETA", 16, 0) + Campo("9,00", 11, 2)) +
                               R(N(Campo("Total IVA incluido", 24, 2)) + Euro("19,00", 24));
  const std::string credito = regla + R(Campo("CREDITO", 16, 0)) +
                              R(N(Campo("Total IVA incluido", 24, 2)) + Euro("-15,00", 24)) +
                              R("") + R("Base     " + Campo("-13,64", 11, 2)) +
                              R("IVA 10%  " + Campo("-1,36", 11, 2)) + R("") + R("") +
                              R("Forma de cobro CREDITO") + R("") + R("");

  const std::string con_descuento_bytes = Columnas(Carga(descontada));
  EXPECT_NE(con_descuento_bytes.find(cliente), std::string::npos) << con_descuento_bytes;
  EXPECT_NE(con_descuento_bytes.find(con_descuento), std::string::npos) << con_descuento_bytes;
  const std::string dividida_bytes = Columnas(Carga(mixta));
  EXPECT_NE(dividida_bytes.find(dividida), std::string::npos) << dividida_bytes;
  const std::string credito_bytes = Columnas(Carga(abono));
  EXPECT_NE(credito_bytes.find(credito), std::string::npos) << credito_bytes;
  EXPECT_NE(credito_bytes.find(
                R(Campo("-2 " + Cv("Caña"), 24, 0) + Campo("1,50", 12, 2) + Campo("-3,00", 12, 2))),
            std::string::npos)
      << credito_bytes;
}

// The narrow twin: a cancelling document (its reference, the column header
// twice) and a discounted invoice with VAT included.
TEST_F(CopiaTicketHibridoTest, TheNarrowTwinGoldenBytes) {
  const std::string r40(40, '_');
  const std::string cabecera = R(E(129) + "Cant   Articulo                     PVP" + E(1));
  const auto fila = [](const std::string& q, const std::string& d, const std::string& importe) {
    return R(RellenaIzquierda(q, 3) + " " + RellenaDerecha(Cv(d), 29) + " " +
             RellenaIzquierda(importe, 6));
  };
  CopiaDocumento c = Carga(VentaGrabada{});
  c.doc.DocumentoAnulado = "41";
  const std::string anulacion =
      R(E(1)) + R(E(29) + "  Casa Pepe " + E(1)) + R(E(9) + "CIF B999" + E(1)) + R("Calle Sol 3") +
      R(RellenaDerecha("Ticket: A/42", 20) + " 15/12/26") +
      R(RellenaDerecha("Mesa 5 en Salon", 20) + " Comensales:4") +
      R(" Atendido por " + Cv("Lucía Gómez")) + R(r40) + R(E(29) + "Anulaci\xa2n Doc.41" + E(1)) +
      R(r40) + cabecera + cabecera + fila("2", "Caña", "3,00") + fila("1", "Menú día", "12,00") +
      fila("0,5", "Vino", "4,00") + R(r40) +
      R(RellenaIzquierda("TOTAL IVA incluido    ", 27) + E(17) + RellenaIzquierda("19,00", 11) +
        kEuroTicket + E(1)) +
      R("") + R("Base     " + RellenaIzquierda("13,64", 11)) +
      R("IVA 10%  " + RellenaIzquierda("1,36", 11)) +
      R("Base     " + RellenaIzquierda("3,31", 11)) +
      R("IVA 21%  " + RellenaIzquierda("0,69", 11)) + R("") + R("") + R("") + R("") + R("") +
      Corte();
  EXPECT_EQ(Estrecha(c), anulacion);
  // Three pauses: after the lines, after the money part, none for 12 rows.
  EXPECT_TRUE(b().Mensajes().empty());
}

}  // namespace

namespace {

// The reprint's routes: the raw spooler's column layout, the page printer
// (installed or not: no spooler job, no failure), the OPOS job, and the PDF
// copy whenever a PDF printer is set, whatever the route.
TEST_F(CopiaTicketHibridoTest, TheReprintTakesTheRouteOfItsPrinterName) {
  Graba(b(), VentaGrabada{});
  CargaFormatosDemo(p());
  platform::PrinterRecording& g = t_.base().prueba().grabacion();
  g.AddPrinter("DEFECTO");
  g.AddPrinter("Oficina");
  g.AddPrinter("Pdf24");
  g.SetDefault("DEFECTO");
  AjustesImpresion& impresion = p().Parte<AjustesImpresion>();

  ASSERT_TRUE(REpiteUltimoDoc(p(), "TA42"));
  const std::string ticket = Trabajo(1);
  EXPECT_EQ(ticket.substr(0, 5), R(E(0)));
  EXPECT_NE(ticket.find(R(Campo("Ticket: A/42", 24, 0) + Campo("15/12/26", 24, 2))),
            std::string::npos);
  EXPECT_TRUE(g.documents().empty());

  impresion.PuertoTicket = "OFICINA";
  ASSERT_TRUE(REpiteUltimoDoc(p(), "TA42"));
  impresion.PuertoTicket = "ALMACEN";
  ASSERT_TRUE(REpiteUltimoDoc(p(), "TA42"));

  impresion.ImpresoraFacturaPdf = "PDF24";
  impresion.PuertoTicket = "TICKET1";
  ASSERT_TRUE(REpiteUltimoDoc(p(), "TA42"));
  EXPECT_FALSE(Trabajo(2).empty());
  EXPECT_EQ(g.DocumentsOf("Pdf24").size(), 1u);
  impresion.PuertoTicket = "CAJA_OPOS";
  ASSERT_TRUE(REpiteUltimoDoc(p(), "TA42"));
  EXPECT_EQ(g.DocumentsOf("Pdf24").size(), 2u);
  EXPECT_TRUE(Trabajo(3).empty());
  EXPECT_TRUE(b().Mensajes().empty());
}

}  // namespace

namespace {

// The amounts the recycler recorded for the sale print as paid and change.
TEST_F(CopiaTicketHibridoTest, TheRecyclersAmountsPrintAsPaidAndChange) {
  AjustesDispositivosGlobales& cajon = p().Parte<AjustesDispositivosGlobales>();
  cajon.CajonAutomaticoActivo = true;
  cajon.CajonTipo = "2";
  b().Ejecuta(
      "INSERT INTO ControlTicketsCajonCobrosManuales (cobrado, devolucion, doc) "
      "VALUES (20, 1, 'TA42')");
  const std::string bytes = Columnas(Carga(VentaGrabada{}));
  EXPECT_NE(bytes.find(R(Campo("CONTADO", 16, 0)) + R("Pagado 20 Devoluci\xa2n 1") +
                       N(Campo("Total IVA incluido", 24, 2))),
            std::string::npos)
      << bytes;
  // Without the drawer the copy has no such row.
  cajon.CajonAutomaticoActivo = false;
  EXPECT_EQ(Columnas(Carga(VentaGrabada{})).find("Pagado"), std::string::npos);
}

}  // namespace
