// The copy of a recorded document through the raw spooler (the column
// layout over 42, 46 and 48 columns, and the narrow twin), and the routes
// of a reprint on the spooler, OPOS, page and PDF printers.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <iterator>
#include <string>
#include <vector>

#include "config/ajustes_globales.h"
#include "config/ajustes_locales.h"
#include "core/ajustes_instalacion.h"
#include "core/estado_nucleo.h"
#include "core/formato.h"
#include "core/programa.h"
#include "data/lugar_pedidos.h"
#include "data/sesion_venta.h"
#include "documentos/copia_documento.h"
#include "documentos/diseno_formatos.h"
#include "documentos/documento_cliente.h"
#include "documentos/documento_disenado_prueba.h"
#include "documentos/repite_documento.h"
#include "documentos/ticket_prueba.h"
#include "documentos/venta_grabada_prueba.h"
#include "fiscal/facturacion_certificada.h"
#include "fiscal/tablas_certificacion.h"
#include "masterdata/formas_pago.h"
#include "platform/page_printer_recording.h"
#include "platform/raw_spooler.h"
#include "salesrules/claves_documento.h"
#include "startup/inicio_estado.h"
#include "ticketprinter/bytes_control.h"
#include "ticketprinter/salidas_impresora.h"

namespace {

namespace fs = std::filesystem;

// A field of a composed row: the text in `ancho` columns, left (0),
// centred (1: half the width less half the text before, halves to the
// even neighbour, at most 30 blanks after) or right (2).
std::string Columna(const std::string& texto, int ancho, int alineacion) {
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
    EXPECT_TRUE(CargaDocumentoSinZeta(p(), v.documento.substr(0, 1), "A", v.numero, c));
    CalculaIvaRepeticion(p(), c, c.doc.IvaDocumento == 0);
    return c;
  }
  // The column layout of the loaded sale, as one job.
  std::string Columnas(const CopiaDocumento& c) {
    EXPECT_TRUE(ImprimeDocumentoCargado(p(), c, [&](DocumentoCliente& d) {
      TrabajoSpooler trabajo(p(), "TICKET1");
      ImprimirCopiaTicketHibrido(d, trabajo, "TICKET1");
      EXPECT_FALSE(p().Parte<EstadoSpooler>().HayTrabajo());
      return true;
    }));
    return Trabajo(++trabajos_);
  }
  std::string Estrecha(const CopiaDocumento& c) {
    EXPECT_TRUE(ImprimeDocumentoCargado(p(), c, [&](DocumentoCliente& d) {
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

// The fixture's sale over 48 columns, whole: the half a wine's "0,50" sets
// the quantities' width, so every description starts in one column.
TEST_F(CopiaTicketHibridoTest, TheColumnLayoutOver48ColumnsGoldenBytes) {
  const std::string regla(48, '-');
  const std::string esperado =
      R(E(0)) + R(E(20) + Columna("Casa Pepe", 48, 1) + E(0)) + R(N(Columna("CIF B999", 48, 1))) +
      R(Columna("Calle Sol 3", 48, 1)) + R(regla) +
      R(Columna("Ticket: A/42", 24, 0) + Columna("15/12/26", 24, 2)) +
      R(Columna("Mesa 5 en Salon", 24, 0) + Columna("Comensales:4", 24, 2)) +
      R(Columna(Cv("Atendido por Lucía Gómez"), 48, 0)) + R(regla) +
      R(N(Columna("Cant   Articulo", 24, 0)) + N(Columna("Punit", 12, 2)) +
        N(Columna("PVP", 12, 2))) +
      R(regla) +
      R(Columna(Cv("2    Caña"), 24, 0) + Columna("1,50", 12, 2) + Columna("3,00", 12, 2)) +
      R(Columna(Cv("1    Menú día"), 24, 0) + Columna("12,00", 12, 2) + Columna("12,00", 12, 2)) +
      R(Columna("0,50 Vino", 24, 0) + Columna("8,00", 12, 2) + Columna("4,00", 12, 2)) + R(regla) +
      R(Columna("CONTADO", 16, 0)) +
      R(N(Columna("Total IVA incluido", 24, 2)) + Euro("19,00", 24)) + R("") +
      R("Base     " + Columna("13,64", 11, 2)) + R("IVA 10%  " + Columna("1,36", 11, 2)) +
      R("Base     " + Columna("3,31", 11, 2)) + R("IVA 21%  " + Columna("0,69", 11, 2)) + R("") +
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
    const std::string cabecera =
        R(N(Columna("Cant   Articulo", 2 * k.columna, 0)) + N(Columna("Punit", k.columna, 2)) +
          N(Columna("PVP", k.ultima, 2)));
    const std::string cana = R(Columna(Cv("2    Caña"), 2 * k.columna, 0) +
                               Columna("1,50", k.columna, 2) + Columna("3,00", k.ultima, 2));
    const std::string regla = R(std::string(ancho, '-'));
    EXPECT_NE(bytes.find(regla + cabecera + regla + cana), std::string::npos) << k.ancho;
    EXPECT_NE(bytes.find(R(Columna("Ticket: A/42", ancho / 2, 0) +
                           Columna("15/12/26", ancho - ancho / 2, 2))),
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
  const std::string cliente = regla + R(Columna("Ana", 48, 0)) + R("") +
                              R(Columna("Plaza 2", 48, 0)) + R(Columna("24002", 48, 0)) + regla;
  const std::string con_descuento = regla + R(Columna("CONTADO", 16, 0)) +
                                    R(N(Columna("Base", 24, 2)) + N(Columna("13,50", 24, 2))) +
                                    R(N(Columna("IVA 10 %", 24, 2)) + N(Columna("1,35", 24, 2))) +
                                    R(N(Columna("__________", 48, 2))) +
                                    R(N(Columna("Dto 10% -1,50", 48, 2))) +
                                    R(N(Columna("Total IVA incluido", 24, 1)) + Euro("14,85", 24)) +
                                    R("") + R("") + R(" ** Saldo tarjeta prepago 30,00 **");
  const std::string dividida = regla + R(Columna("CONTADO", 16, 0) + Columna("10,00", 11, 2)) +
                               R(Columna("TARJETA", 16, 0) + Columna("9,00", 11, 2)) +
                               R(N(Columna("Total IVA incluido", 24, 2)) + Euro("19,00", 24));
  const std::string credito = regla + R(Columna("CREDITO", 16, 0)) +
                              R(N(Columna("Total IVA incluido", 24, 2)) + Euro("-15,00", 24)) +
                              R("") + R("Base     " + Columna("-13,64", 11, 2)) +
                              R("IVA 10%  " + Columna("-1,36", 11, 2)) + R("") + R("") +
                              R("Forma de cobro CREDITO") + R("") + R("");

  const std::string con_descuento_bytes = Columnas(Carga(descontada));
  EXPECT_NE(con_descuento_bytes.find(cliente), std::string::npos) << con_descuento_bytes;
  EXPECT_NE(con_descuento_bytes.find(con_descuento), std::string::npos) << con_descuento_bytes;
  const std::string dividida_bytes = Columnas(Carga(mixta));
  EXPECT_NE(dividida_bytes.find(dividida), std::string::npos) << dividida_bytes;
  const std::string credito_bytes = Columnas(Carga(abono));
  EXPECT_NE(credito_bytes.find(credito), std::string::npos) << credito_bytes;
  EXPECT_NE(credito_bytes.find(R(Columna("-2 " + Cv("Caña"), 24, 0) + Columna("1,50", 12, 2) +
                                 Columna("-3,00", 12, 2))),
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
// of the name with the header of repeated documents (the default printer
// when it is not installed), the OPOS job; a PDF printer set makes no copy
// of a document that is for no address, whatever the route.
TEST_F(CopiaTicketHibridoTest, TheReprintTakesTheRouteOfItsPrinterName) {
  Graba(b(), VentaGrabada{});
  CargaFormatosDemo(p());
  // The invoice set's header names the document.
  CamposFormato& cabecera = p().Parte<FormatosDocumento>().FormatoFactura.CamposCabecera;
  cabecera.Dimensiona(1);
  cabecera.Elemento(1) = Campo("NDOCUMENTO", "Copia", 1, 1);
  platform::PrinterRecording& g = t_.base().prueba().grabacion();
  g.AddPrinter("DEFECTO");
  g.AddPrinter("Oficina");
  g.AddPrinter("Pdf24");
  g.SetDefault("DEFECTO");
  AjustesImpresion& impresion = p().Parte<AjustesImpresion>();

  ASSERT_TRUE(REpiteUltimoDoc(p(), "TA42"));
  const std::string ticket = Trabajo(1);
  EXPECT_EQ(ticket.substr(0, 5), R(E(0)));
  EXPECT_NE(ticket.find(R(Columna("Ticket: A/42", 24, 0) + Columna("15/12/26", 24, 2))),
            std::string::npos);
  EXPECT_TRUE(g.documents().empty());

  impresion.PuertoTicket = "OFICINA";
  ASSERT_TRUE(REpiteUltimoDoc(p(), "TA42"));
  // The header of repeated documents names it.
  ASSERT_FALSE(g.DocumentsOf("Oficina").empty());
  EXPECT_EQ(g.DocumentsOf("Oficina")[0].Texts(), std::vector<std::string>{"Copia Ticket A 42"});
  impresion.PuertoTicket = "ALMACEN";
  ASSERT_TRUE(REpiteUltimoDoc(p(), "TA42"));
  ASSERT_FALSE(g.DocumentsOf("DEFECTO").empty());
  EXPECT_EQ(g.DocumentsOf("DEFECTO")[0].Texts(), std::vector<std::string>{"Copia Ticket A 42"});

  impresion.ImpresoraFacturaPdf = "PDF24";
  impresion.PuertoTicket = "TICKET1";
  ASSERT_TRUE(REpiteUltimoDoc(p(), "TA42"));
  EXPECT_FALSE(Trabajo(2).empty());
  EXPECT_TRUE(g.DocumentsOf("Pdf24").empty());
  impresion.PuertoTicket = "CAJA_OPOS";
  ASSERT_TRUE(REpiteUltimoDoc(p(), "TA42"));
  EXPECT_TRUE(g.DocumentsOf("Pdf24").empty());
  EXPECT_TRUE(Trabajo(3).empty());
  EXPECT_TRUE(b().Mensajes().empty());
}

// The copy on a port of a sale at two rates, either width: the base and
// VAT of each rate, from the lines.
TEST_F(CopiaTicketHibridoTest, TheCopyOnAPortPrintsTheVatOfEachRate) {
  Graba(b(), VentaGrabada{});
  p().Parte<AjustesImpresion>().PuertoTicket = "COM3";
  for (const bool estrecho : {false, true}) {
    SCOPED_TRACE(estrecho);
    p().Parte<AjustesImpresion>().TicketCorto = estrecho;
    ASSERT_TRUE(REpiteUltimoDoc(p(), "TA42"));
    const std::string bytes = t_.Bytes();
    const int16_t w = estrecho ? 29 : 31;
    const auto fila = [&](const std::string& etiqueta, const std::string& importe) {
      return R(RellenaIzquierda(etiqueta, w) + RellenaIzquierda(importe, 11));
    };
    EXPECT_NE(bytes.find(fila("Base     ", "13,64") + fila("IVA 10 %  ", "1,36") +
                         fila("Base     ", "3,31") + fila("IVA 21 %  ", "0,69")),
              std::string::npos)
        << bytes;
  }
  EXPECT_TRUE(b().Mensajes().empty());
}

// A reprint to a printer that is not there says which one: a raw queue
// that does not open, a port no device or file answers (either width), or
// a port the map does not know. A port that is there but fails says why.
TEST_F(CopiaTicketHibridoTest, AReprintToAMissingPrinterSaysWhichOne) {
  Graba(b(), VentaGrabada{});
  p().Ajustes().Save(kAplicacionAjustes, "Puertos", "COM7", t_.base().prueba().Fichero("no/com7"));
  struct Caso {
    std::string impresora;
    bool estrecho;
    std::string mensaje;
  };
  const std::vector<Caso> casos = {
      {"TICKET NINGUNA", false,
       "Fallo al Imprimir ,\rLa impresora TICKET NINGUNA no esta "
       "reconocida O DISPONIBLE"},
      {"COM7", false, "No se encuentra la impresora COM7"},
      {"COM7", true, "No se encuentra la impresora COM7"},
      {"COM9", false, "No se encuentra la impresora COM9"},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.impresora);
    AjustesImpresion& impresion = p().Parte<AjustesImpresion>();
    impresion.PuertoTicket = c.impresora;
    impresion.TicketCorto = c.estrecho;
    EXPECT_FALSE(REpiteUltimoDoc(p(), "TA42"));
    const std::vector<std::string> mensajes = b().Mensajes();
    ASSERT_FALSE(mensajes.empty());
    EXPECT_EQ(mensajes.back(), c.mensaje);
  }
  // A port that is there but fails says it in plain words.
  p().Ajustes().Save(kAplicacionAjustes, "Puertos", "COM7", t_.base().prueba().carpeta());
  p().Parte<AjustesImpresion>().PuertoTicket = "COM7";
  p().Parte<AjustesImpresion>().TicketCorto = false;
  EXPECT_FALSE(REpiteUltimoDoc(p(), "TA42"));
  EXPECT_EQ(b().Mensajes().back(),
            "Fallo al Imprimir ,\rla impresora o el dispositivo no respondió");
}

// A reprinted invoice of three pages on a page printer: every page carries
// the header of repeated documents, so all of them number it alike.
TEST_F(CopiaTicketHibridoTest, AReprintedInvoiceNumbersEveryPageAlike) {
  VentaGrabada venta;
  venta.documento = "FA0000000000042";
  venta.lineas.clear();
  venta.importe = venta.base = 0;
  for (int i = 1; i <= 70; ++i) {
    venta.lineas.push_back({"P" + std::to_string(i), "Plato " + std::to_string(i), 1, 1, 10});
    venta.importe += 1;
  }
  venta.base = venta.importe;
  Graba(b(), venta);
  CargaFormatosDemo(p());
  ConjuntoFormato& factura = p().Parte<FormatosDocumento>().FormatoFactura;
  // Lines from 9 cm, 15 cm of them: 31 on the first page, 30 on the next.
  factura.Dimensiones = {.AnchoPapel = 21, .CabeceraAlto = 9, .CuerpoAlto = 15, .PieAlto = 4};
  factura.CamposCabecera.Dimensiona(1);
  factura.CamposCabecera.Elemento(1) = Campo("NDOCUMENTO", "Copia", 1, 1);
  platform::PrinterRecording& g = t_.base().prueba().grabacion();
  g.AddPrinter("Oficina");
  p().Parte<AjustesImpresion>().ImpresoraFactura = "OFICINA";

  ASSERT_TRUE(REpiteUltimoDoc(p(), "FA42"));
  const std::vector<platform::PrintedDocument> documentos = g.DocumentsOf("Oficina");
  ASSERT_EQ(documentos.size(), 3u);
  for (const platform::PrintedDocument& documento : documentos) {
    const std::vector<std::string> textos = documento.Texts();
    EXPECT_EQ(std::count(textos.begin(), textos.end(), "Copia Factura A 42"), 1);
  }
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
  EXPECT_NE(bytes.find(R(Columna("CONTADO", 16, 0)) + R("Pagado 20 Devoluci\xa2n 1") +
                       N(Columna("Total IVA incluido", 24, 2))),
            std::string::npos)
      << bytes;
  // Without the drawer the copy has no such row.
  cajon.CajonAutomaticoActivo = false;
  EXPECT_EQ(Columnas(Carga(VentaGrabada{})).find("Pagado"), std::string::npos);
}

}  // namespace

namespace {

// A delivery note with a voucher line: its expiry, underlined and
// centred, an invited line showing the invitation instead of an amount,
// and the voucher's barcode after the footer.
TEST_F(CopiaTicketHibridoTest, ADeliveryNoteWithAVoucherAndAnInvitedLine) {
  p().Parte<AjustesVenta>().Serie = "A";
  VentaGrabada albaran;
  albaran.documento = "AA0000000000042";
  albaran.importe = albaran.base = 3;
  albaran.lineas = {{"Cañ", "Caña", 2, 3, 10},
                    {"Caf", "Invita.Café", 1, 0, 10},
                    {"Val", "Vale regalo", 1, 0, 10, "D"}};
  const std::string bytes = Columnas(Carga(albaran));
  const std::string regla = R(std::string(48, '-'));
  EXPECT_NE(
      bytes.find(regla +
                 R(E(128) + Columna(Cv("Este Vale caduca el mié 30/dic/2026"), 48, 1) + E(0)) +
                 regla),
      std::string::npos)
      << bytes;
  EXPECT_NE(bytes.find(R(Columna(Cv("1 Café"), 24, 0) + Columna("0,00", 12, 2) +
                         Columna("Invita.", 12, 2))),
            std::string::npos)
      << bytes;
  std::string numero = "42";
  const std::string barras = GeneraCodigoBarrasDocumento(p(), "A", "A", numero);
  EXPECT_NE(bytes.find(R(std::string{'\x1d', 'k', '\x02'} + barras + std::string(1, '\0')) + R("") +
                       R("") + Corte()),
            std::string::npos)
      << bytes;
  EXPECT_EQ(bytes.find("Anulaci"), std::string::npos);
}

}  // namespace

namespace {

// Under certified invoicing the repeat prints the identifier the signing
// program recorded for the document, whenever it did (no QR generator
// here, so the ticket is cut as any other); a document without that record
// prints without one. The
// program's print data keeps no identifier afterwards.
TEST_F(CopiaTicketHibridoTest, TheRepeatPrintsTheIdentifierTheSignerRecorded) {
  ActualizaEsquemaCertificacion(p());
  p().Parte<EstadoFacturacionCertificada>().FacturacionCertificada = true;
  constexpr char kHuella[] = "TBAI-B95123456-151226-0123456789abc-042";
  b().Ejecuta(
      "INSERT INTO FCertificadaDocumento (Doc, Url, Huella) VALUES ('TA0000000000042', "
      "'https://v/?id=TBAI-B95123456-151226-0123456789abc-042', '" +
      std::string(kHuella) + "')");
  Graba(b(), VentaGrabada{});
  VentaGrabada sin_firma;
  sin_firma.documento = "TA0000000000043";
  sin_firma.numero = "43";
  Graba(b(), sin_firma);
  struct Caso {
    const char* codigo;
    bool con_huella;
  };
  const Caso casos[] = {{"TA42", true}, {"TA43", false}};
  for (size_t i = 0; i < std::size(casos); ++i) {
    const Caso& c = casos[i];
    SCOPED_TRACE(c.codigo);
    ASSERT_TRUE(REpiteUltimoDoc(p(), c.codigo));
    const std::string ticket = Trabajo(static_cast<int>(i) + 1);
    EXPECT_NE(ticket.find("Vino"), std::string::npos) << ticket;
    EXPECT_EQ(ticket.find(R(kHuella)) != std::string::npos, c.con_huella) << ticket;
    EXPECT_EQ(p().Parte<DocumentoImpresion>().HuellaTicketBai, "");
  }
}

}  // namespace
