// The invoice through the customer documents' dispatcher on the queues of a
// CUPS scheduler of the test's own: the designed invoice on the page
// printer and, for a customer with an e-mail address, its copy with the
// e-mailed layout on the PDF printer; both read back from what reached the
// queues' devices, and pictured in capturas/.
#include <cups/cups.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "comun/carpeta_temporal.h"
#include "comun/mesa_en_pantalla.h"
#include "comun/programa_prueba.h"
#include "config/ajustes_locales.h"
#include "config/conexion_inicio.h"
#include "core/programa.h"
#include "data/sesion_venta.h"
#include "documentos/documento_cliente.h"
#include "documentos/documento_disenado_prueba.h"
#include "documentos/impresion_documento.h"
#include "masterdata/formas_pago.h"
#include "masterdata/tipos_iva.h"
#include "platform/page_printer_system.h"
#include "platform/process.h"
#include "salesrules/desglose_iva.h"
#include "salesrules/documento_impresion.h"
#include "salesrules/mesas_camareros.h"
#include "ticketprinter/planificador_cups.h"

namespace {

using ::testing::Contains;
using ::testing::HasSubstr;
using ::testing::Not;

constexpr char kColaPapel[] = "Facturas";
constexpr char kColaCorreo[] = "FacturasPdf";

class FacturaCorreoCupsTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    planificador_ = Planificador::ConCola(kColaPapel).release();
    if (planificador_ != nullptr && !planificador_->CreaCola(kColaCorreo)) {
      delete planificador_;
      planificador_ = nullptr;
    }
  }
  static void TearDownTestSuite() {
    delete planificador_;
    planificador_ = nullptr;
  }

  void SetUp() override {
    if (planificador_ == nullptr) GTEST_SKIP() << "no CUPS scheduler can start on this machine";
    // The program's page printers are this scheduler's queues.
    cupsSetServer(planificador_->Socket().c_str());
    platform::SystemPrinterOptions opciones;
    opciones.cups_paper = platform::Paper{210, 297};
    m_.inst().prueba().CambiaImpresoras(platform::NewSystemPrinterList(opciones));
    CargaFormatosDemo(p());
    CargaFormasPago(p());
    CargaMesas(p());
    AjustesImpresion& impresion = p().Parte<AjustesImpresion>();
    impresion.ImpresoraFactura = "facturas";
    impresion.ImpresoraFacturaPdf = " facturaspdf ";
    m_.Sql(
        "INSERT INTO Clientes (CodInterno, Nombre, Dni, Direccion, poblacion, provincia, "
        "Observaciones) VALUES ('0007', 'Ana Ruiz', '12345678Z', 'Calle Sol 3', 'Tafalla', "
        "'Navarra', 'SIN OBSERVACIONES')");
    Factura();
    papel_ = Trabajos(kColaPapel);
    correo_ = Trabajos(kColaCorreo);
  }
  void TearDown() override {
    if (planificador_ != nullptr) cupsSetServer(nullptr);
  }

  Programa& p() { return m_.p(); }
  // A copy of the live document of its own, as a printing road takes one.
  DocumentoCliente& Vivo() { return vivo_.emplace(DocumentoClienteDe(p())); }
  std::optional<DocumentoCliente> vivo_;
  DocumentoImpresion& doc() { return p().Parte<DocumentoImpresion>(); }

  // Invoice A/42 of table 1 for customer 0007: three lines, at 10 % and
  // 21 %, as the collection road leaves it for the printers.
  void Factura() {
    DocumentoImpresion& d = doc();
    d.TipoDocumento = "F";
    d.CodigoDocumento = "FA0000000000042";
    d.NumeroDocumento = "0000000000042";
    d.FechaDocumento = "15/12/26";
    d.MesaDocumento = "1";
    d.ComensalesDocumento = "2";
    d.NombreOperadorDocumento = "Luis";
    d.FormaPagoDocumento = "CON";
    d.LineasImpresion.assign(1, LineaPedido{});
    double total = 0;
    const struct {
      const char* codigo;
      const char* descripcion;
      double precio;
      double iva;
    } lineas[] = {{"101", "Ensalada mixta", 8.5, 10},
                  {"102", "Entrecot", 18, 10},
                  {"103", "Rioja crianza", 14, 21}};
    for (const auto& x : lineas) {
      LineaPedido l;
      l.Codigo = x.codigo;
      l.Descripcion = x.descripcion;
      l.Cantidad = 1;
      l.Punitario = x.precio;
      l.Precio = x.precio;
      l.TipoArticulo = "N";
      l.IvaArticulo = x.iva;
      d.LineasImpresion.push_back(l);
      total += x.precio;
    }
    std::vector<TotalesIva>& tipos = p().Parte<TiposIvaMemoria>().TiposIvaEnMemoria;
    tipos.assign(3, TotalesIva{});
    tipos[1].CodigoIva = 10;
    tipos[2].CodigoIva = 21;
    CalculaDesgloseIva(tipos, p().Parte<TotalesMesaMemoria>().TotalesMesa, d.LineasImpresion, 0,
                       false, true);
    m_.s().TotalCalculado(total);
    m_.s().ClienteElegido("0007");
  }

  // How many jobs the queue has ever taken.
  static int Trabajos(const char* cola) {
    cups_job_t* trabajos = nullptr;
    const int n = cupsGetJobs2(CUPS_HTTP_DEFAULT, &trabajos, cola, 0, CUPS_WHICHJOBS_ALL);
    cupsFreeJobs(n, trabajos);
    return n;
  }
  // The document the queue's device got (waited for until it is whole), as
  // a PDF file of the test's folder; the device is emptied for the next.
  std::string PdfRecibido(const char* cola, const std::string& nombre) {
    std::string bytes;
    for (int i = 0; i < 200; ++i) {
      bytes = LeerTodo(planificador_->Dispositivo(cola));
      if (bytes.find("%%EOF") != std::string::npos) break;
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    EXPECT_EQ(bytes.rfind("%PDF-", 0), 0u) << cola;
    EscribirTodo(planificador_->Dispositivo(cola), "");
    const std::string ruta = carpeta_.ruta() + "/" + nombre + ".pdf";
    EscribirTodo(ruta, bytes);
    return ruta;
  }

  static inline Planificador* planificador_ = nullptr;
  MesaEnPantalla m_;
  CarpetaTemporal carpeta_{"zov_factura_correo_"};
  int papel_ = 0;
  int correo_ = 0;
};

TEST_F(FacturaCorreoCupsTest, ACustomerWithAnEmailGetsTheInvoiceOnPaperAndItsPdfCopy) {
  doc().EmailFacturaCliente = "ana.ruiz@example.com";
  DocumentoCliente d = DocumentoClienteDe(p());
  EXPECT_TRUE(ImprimeDocumentoCliente(d, "F", true, false));
  EXPECT_EQ(Trabajos(kColaPapel), papel_ + 1);
  EXPECT_EQ(Trabajos(kColaCorreo), correo_ + 1);

  // The paper has the invoice set; the copy the e-mailed set, its own
  // header with the short number and its own closing line.
  const std::string papel = PdfRecibido(kColaPapel, "papel");
  const std::string correo = PdfRecibido(kColaCorreo, "correo");
  const std::string texto_papel = TextoPdf(papel);
  const std::string texto_correo = TextoPdf(correo);
  EXPECT_THAT(texto_papel, HasSubstr("Número Factura: A/42"));
  EXPECT_THAT(texto_papel, Not(HasSubstr("correo electrónico")));
  EXPECT_THAT(texto_correo, HasSubstr("Número A42"));
  EXPECT_THAT(texto_correo, HasSubstr("Factura enviada por correo electrónico"));
  for (const std::string& texto : {texto_papel, texto_correo}) {
    EXPECT_THAT(texto, HasSubstr("Ana Ruiz"));
    EXPECT_THAT(texto, HasSubstr("Entrecot"));
    EXPECT_THAT(texto, HasSubstr("Rioja crianza"));
  }
  CapturaPagina(papel, 1, "factura-cups-papel");
  CapturaPagina(correo, 1, "factura-cups-correo");
  EXPECT_THAT(m_.Log(), Not(Contains(HasSubstr("imprimir factura"))));
}

TEST_F(FacturaCorreoCupsTest, ThePdfCopyOnlyForAnAddressAndAnInstalledPdfPrinter) {
  const struct {
    const char* nombre;
    const char* email;
    const char* impresora_pdf;
    bool impreso;
    const char* registro;
  } casos[] = {
      {"no address", "", " facturaspdf ", true, nullptr},
      {"no PDF printer", "ana.ruiz@example.com", "  ", false,
       "imprimir factura pdfsin impresora pdf"},
      {"a PDF printer not installed", "ana.ruiz@example.com", "PDF Ausente", false,
       "imprimir factura pdfno se encuentra la impresora PDF Ausente"},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.nombre);
    doc().EmailFacturaCliente = c.email;
    p().Parte<AjustesImpresion>().ImpresoraFacturaPdf = c.impresora_pdf;
    const int papel = Trabajos(kColaPapel);
    const int correo = Trabajos(kColaCorreo);
    EXPECT_EQ(ImprimeDocumentoCliente(Vivo(), "F", true, false), c.impreso);
    // The paper always; no copy anywhere.
    EXPECT_EQ(Trabajos(kColaPapel), papel + 1);
    EXPECT_EQ(Trabajos(kColaCorreo), correo);
    if (c.registro != nullptr) {
      EXPECT_THAT(m_.Log(), Contains(c.registro));
    }
  }
}

TEST_F(FacturaCorreoCupsTest, APaperPrinterThatRefusesTheInvoiceStillLeavesThePdfCopy) {
  const auto orden_cups = [](const std::string& orden) {
    return platform::NewPosixProcessControl()->Run(
        {"/usr/sbin/" + orden, "-h", planificador_->Socket(), kColaPapel});
  };
  ASSERT_EQ(orden_cups("cupsreject"), 0);
  doc().EmailFacturaCliente = "ana.ruiz@example.com";
  const bool impreso = ImprimeDocumentoCliente(Vivo(), "F", true, false);
  ASSERT_EQ(orden_cups("cupsaccept"), 0);
  EXPECT_FALSE(impreso);
  EXPECT_EQ(Trabajos(kColaCorreo), correo_ + 1);
  EXPECT_THAT(TextoPdf(PdfRecibido(kColaCorreo, "solo-correo")),
              HasSubstr("Factura enviada por correo electrónico"));
  EXPECT_THAT(m_.Log(), Contains(HasSubstr("imprimir facturaPrinter error (Facturas")));
}

}  // namespace
