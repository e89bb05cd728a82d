// A certified day on the real program through its web door, with the
// signing and QR stand-ins, the cash recycler and the card terminal on and
// their stand-ins accepting, once on a till of series A and once on the
// demo's till without a series: the till's collections in cash, by card,
// in cash and card and in equal parts, an invoice to a customer, another
// till's close orders in cash and by card, and a sale taken back onto its
// table and collected again (the cancelling document a rectifying invoice
// naming it). At the end every sale is declared once, accepted by the
// signer that judges as the tax authority does, its signed copy archived
// once and taken by the schema, and every ticket and invoice printed for
// it carries its fiscal identifier and a QR that a QR reader reads as the
// document's own verification address (the cancelling ticket's too).

#include <gtest/gtest.h>
#include <signal.h>

#include <chrono>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "cobro/formularios_cobro.h"
#include "e2e/avisos_real.h"
#include "e2e/certificacion_real.h"
#include "e2e/dispositivos_real.h"
#include "e2e/instalacion_real.h"
#include "e2e/puerta_web.h"
#include "e2e/qr_ticket_real.h"

namespace {

namespace fs = std::filesystem;
using std::chrono::seconds;

constexpr char kOpcionesDia[] = "frmopciones";

struct CobroDia {
  const char* nombre;
  int partes;
  const char* forma;
  const char* entregado;  // typed on the payment form's keypad
  const char* cliente;    // the invoice's customer; "" for a ticket
};

// A beer on the current table collected through the partial-collection
// key as `c` says; false when the payment form does not close.
bool CobraDia(PuertaWeb& web, const CobroDia& c) {
  MesaConCana(web);
  Json estado = AbreFormaCobroPorLaPuerta(web);
  if (!PuertaWeb::Visible(estado, kFormaCobro)) return false;
  const std::optional<Json> elegido =
      EligePagoPorLaPuerta(web, estado, c.partes, c.forma, c.entregado);
  if (!elegido) return false;
  estado = *elegido;
  int codigo = 0;
  if (*c.cliente != '\0') {
    std::tie(codigo, estado) = web.Pulsa(kFormaCobro, "CmdFactura");
    estado = web.EsperaEstado([](const Json& e) { return PuertaWeb::Visible(e, kClienteFactura); },
                              seconds(20));
    const std::optional<int> tecla =
        PuertaWeb::Tecla(PuertaWeb::Forma(estado, kClienteFactura), "BtCliente", c.cliente);
    if (!tecla) return false;
    std::tie(codigo, estado) = web.Pulsa(kClienteFactura, "BtCliente", *tecla);
    std::tie(codigo, estado) = web.Pulsa(kClienteFactura, "CmdAceptar");
    estado = web.EsperaEstado([](const Json& e) { return !PuertaWeb::Visible(e, kClienteFactura); },
                              seconds(20));
  }
  std::tie(codigo, estado) = web.Pulsa(kFormaCobro, "CmdAceptar");
  estado = web.EsperaEstado([](const Json& e) { return !PuertaWeb::Visible(e, kFormaCobro); },
                            seconds(30));
  return !PuertaWeb::Visible(estado, kFormaCobro);
}

// A close order of till 2 for a ticket of the whole table, paid `forma`.
void CierreDia(InstalacionReal& inst, int mesa, const std::string& forma) {
  inst.Sql(
      "INSERT INTO OrdenesImpresion (Nmesa, Impreso, Tipo, Caja, Formapago, FormaPago1, "
      "FormaPago2, Tipodocumento, Lineas, Clientes, operador) VALUES (" +
      std::to_string(mesa) + ", 0, 2, 2, '" + forma + "', '" + forma + "', '', 'T', '', '0', '')");
}

std::string UnaLinea(std::string t) {
  while (!t.empty() && t.back() == '\n') t.pop_back();
  return t;
}

// The sales recorded so far that the signer has declared under an
// identifier.
int Declaradas(InstalacionReal& inst) {
  return std::stoi(inst.Sql(
      "SELECT count(*) FROM VentasSinZeta v JOIN FCertificadaDocumento d ON d.Doc = v.Documento "
      "WHERE d.Huella LIKE 'TBAI-%'"));
}

// Waits until `n` sales are recorded and declared.
bool EsperaDeclaradas(InstalacionReal& inst, int n) {
  return EsperaHasta(
      [&] {
        return inst.Sql("SELECT count(*) FROM VentasSinZeta") == std::to_string(n) + "\n" &&
               Declaradas(inst) == n;
      },
      seconds(60));
}

// What was printed for a document: the ticket jobs and pages that hold its
// identifier's own piece, and the QRs read on the first.
struct ImpresoDia {
  bool con_huella = false;
  std::vector<std::string> qrs;
  int trabajos = 0;  // ticket jobs or pages that hold it
};

ImpresoDia ImpresoDe(InstalacionReal& inst, const DocumentoDeclarado& d) {
  ImpresoDia i;
  const std::string pieza = PiezaDeHuella(d.huella);
  for (const std::string& t : TrabajosTicket(inst)) {
    const size_t donde = t.find(pieza);
    if (donde == std::string::npos) continue;
    if (++i.trabajos > 1) continue;
    i.con_huella = t.find("TBAI-") != std::string::npos;
    const std::string qr = QrDeTrabajo(t, donde, inst.carpeta());
    if (!qr.empty()) i.qrs.push_back(qr);
  }
  for (const fs::path& pdf : Comandas(inst, "FACTURAS")) {
    if (TextoPdf(pdf).find(pieza) == std::string::npos) continue;
    if (++i.trabajos > 1) continue;
    i.con_huella = true;
    i.qrs = QrsDePdf(pdf, inst.carpeta());
  }
  return i;
}

// The signed copies the program archived, by file name.
std::vector<fs::path> Archivados(const InstalacionReal& inst) {
  std::vector<fs::path> copias;
  for (const auto& e : fs::recursive_directory_iterator(inst.carpeta())) {
    if (e.path().parent_path().filename() == "XmlCertificados" && e.path().extension() == ".xml") {
      copias.push_back(e.path());
    }
  }
  return copias;
}

void DiaCertificadoEnCaja(InstalacionReal& inst) {
  ParametroLocal(inst, "MESA_DEFECTO", "14");
  inst.Sql("DELETE FROM mesas WHERE NMESA = '14'");
  for (int mesa : {1, 2}) LineasDeOtroTerminal(inst, mesa);
  DispositivosPago dispositivos = DispositivosPagoReales(inst);
  ProcesoHijo firmador = CertificacionReal(inst);
  PuertaWeb web(inst);
  ASSERT_TRUE(web.Escucha());
  ASSERT_TRUE(PuertaWeb::Visible(
      web.EsperaEstado([](const Json& e) { return PuertaWeb::Visible(e, kVentana); }, seconds(60)),
      kVentana));

  const CobroDia cobros[] = {
      {"contado", 1, "CmdContado", "", ""},          {"tarjeta", 1, "CmdTarjeta", "", ""},
      {"contado y tarjeta", 1, "CmdMixto", "1", ""}, {"partes iguales", 2, "CmdContado", "", ""},
      {"factura", 1, "CmdContado", "", "0001"},
  };
  int ventas = 0;
  for (const CobroDia& c : cobros) {
    SCOPED_TRACE(c.nombre);
    ASSERT_TRUE(CobraDia(web, c)) << RegistroTexto(inst);
    ventas += c.partes;
    ASSERT_TRUE(EsperaDeclaradas(inst, ventas))
        << inst.Sql("SELECT Documento, Tipo, FormaPago FROM VentasSinZeta") << RegistroTexto(inst);
    CicloEstacion(web);
  }
  const std::string primera =
      UnaLinea(inst.Sql("SELECT min(Documento) FROM VentasSinZeta WHERE Tipo = 'T'"));

  // Another till's close orders, in cash and by card.
  CierreDia(inst, 1, "CON");
  CierreDia(inst, 2, "TAR");
  CicloEstacion(web);
  ventas += 2;
  ASSERT_TRUE(EsperaDeclaradas(inst, ventas))
      << inst.Sql("SELECT Documento, Tipo, Caja, FormaPago FROM VentasSinZeta")
      << RegistroTexto(inst);
  EXPECT_EQ(inst.Sql("SELECT count(*) FROM OrdenesImpresion WHERE Impreso = 0"), "0\n");
  EXPECT_EQ(inst.Sql("SELECT count(*) FROM VentasSinZeta WHERE Documento LIKE 'X%'"), "0\n");

  // The day's first ticket taken back onto its table.
  CicloEstacion(web);
  auto [codigo, tras] = web.Pulsa(kVentana, "CmdOpciones");
  ASSERT_EQ(codigo, 200) << tras.dump();
  std::tie(codigo, tras) = web.Pulsa(kOpcionesDia, "CmdTraerTicket");
  const std::optional<int> tecla =
      PuertaWeb::Tecla(PuertaWeb::Forma(tras, kOpcionesDia), "Documentos", primera);
  ASSERT_TRUE(tecla.has_value()) << tras.dump();
  std::tie(codigo, tras) = web.Pulsa(kOpcionesDia, "Documentos", *tecla);
  ASSERT_EQ(codigo, 200) << tras.dump();
  ++ventas;
  ASSERT_TRUE(EsperaDeclaradas(inst, ventas)) << RegistroTexto(inst);
  EXPECT_EQ(inst.Sql("SELECT count(*) FROM VentasSinZeta WHERE DocumentoAnula = '" + primera + "'"),
            "1\n");
  // Its lines collected again, declared after the document that cancelled
  // it: the cancelling one a rectifying invoice naming the first.
  CicloEstacion(web);
  ASSERT_TRUE(CobraDia(web, {"de nuevo", 1, "CmdContado", "", ""})) << RegistroTexto(inst);
  ++ventas;
  ASSERT_TRUE(EsperaDeclaradas(inst, ventas)) << RegistroTexto(inst);
  EXPECT_EQ(RectificativasMalDeclaradas(inst), "");

  // Declared once each, and nothing declared that is not a sale.
  EXPECT_EQ(inst.Sql("SELECT Doc, count(*) FROM FCertificadaDocumento GROUP BY Doc HAVING "
                     "count(*) <> 1 OR Doc NOT IN (SELECT Documento FROM VentasSinZeta)"),
            "");
  const std::vector<DocumentoDeclarado> declarados = DocumentosDeclarados(inst);
  ASSERT_EQ(declarados.size(), static_cast<size_t>(ventas));
  // One archived signed copy a sale, named by it, that the schema takes;
  // a copy is archived after its sale is declared.
  EsperaHasta([&] { return Archivados(inst).size() >= declarados.size(); }, seconds(30));
  std::map<std::string, fs::path> copias;
  for (const fs::path& c : Archivados(inst)) {
    EXPECT_TRUE(copias.emplace(c.stem().string(), c).second) << c;
  }
  EXPECT_EQ(copias.size(), declarados.size()) << ::testing::PrintToString(Archivados(inst));
  for (const DocumentoDeclarado& d : declarados) {
    SCOPED_TRACE(d.documento);
    EXPECT_EQ(d.huella.rfind("TBAI-", 0), 0u) << d.huella;
    EXPECT_FALSE(d.url.empty());
    const auto copia = copias.find(d.documento);
    EXPECT_NE(copia, copias.end());
    if (copia != copias.end()) {
      const SalidaPrograma valida = EjecutaPrograma(
          {std::string(ZOV_DIR_ESQUEMA_TICKETBAI) + "/valida", "--firmado", copia->second.string()},
          30);
      EXPECT_EQ(valida.codigo, 0) << valida.texto;
    }
    // Its ticket or invoice, with its identifier and the QR of its address.
    ImpresoDia impreso;
    EXPECT_TRUE(EsperaHasta(
        [&] {
          impreso = ImpresoDe(inst, d);
          return impreso.con_huella && !impreso.qrs.empty();
        },
        seconds(20)))
        << d.huella << RegistroTexto(inst);
    EXPECT_EQ(impreso.qrs, std::vector<std::string>{d.url});
    EXPECT_EQ(impreso.trabajos, 1) << "printed once";
  }
  for (const std::string& l : inst.Log()) {
    EXPECT_EQ(l.find("fallo imprimeQR"), std::string::npos) << l;
    EXPECT_EQ(l.find("sin identificador fiscal"), std::string::npos) << l;
    EXPECT_EQ(l.find("Error pago"), std::string::npos) << l;
  }

  ASSERT_EQ(kill(web.programa().pid(), SIGTERM), 0);
  const SalidaPrograma fin = web.programa().Espera(30);
  EXPECT_EQ(fin.codigo, 0) << fin.texto;
}

// An invoice layout the installation designed itself with no place for
// the fiscal QR, installed as layout 5 and made the till's invoice: its
// type and number in the header, a line's description and amount, and a
// footer of the total near the page's foot.
void FacturaPropiaSinQr(InstalacionReal& inst) {
  const std::string columnas =
      " (NFactura, TipoDato, Texto, Columna, Fila, Fuente, Tamaño, Negrita, EsNumero, Alto, "
      "Color, FormatoDecimal) VALUES ";
  inst.Sql(
      "INSERT INTO DimensionFactura (NFactura, AnchoPapel, CabeceraAlto, CuerpoAlto, PieAlto, "
      "CargaCentral, Descripcion) VALUES (5, 21, 6, 15, 6, 0, 'Factura propia');"
      "INSERT INTO FacturaCabecera" +
      columnas +
      "(5, 'TIPODOCUMENTO', '', 1, 1, 'Arial', 12, 1, 0, 0, '0', 0),"
      "(5, 'NDOCUMENTO', '', 8, 1, 'Arial', 12, 1, 0, 0, '0', 0);"
      "INSERT INTO FacturaCuerpo" +
      columnas +
      "(5, 'DESCRIPCION', '', 1, 0, 'Arial', 9, 0, 0, 30, '0', 0),"
      "(5, 'IMPORTE', '', 15, 0, 'Arial', 9, 0, 1, 10, '0', 1);"
      "INSERT INTO FacturaPie" +
      columnas +
      "(5, 'TEXTO', 'TOTAL', 1, 22, 'Arial', 10, 1, 0, 0, '0', 0),"
      "(5, 'TOTAL', '', 12, 22, 'Arial', 10, 1, 1, 10, '0', 1)");
  ParametroLocal(inst, "FACTURASNUMERO", "5");
}

// The till of series A prints its invoices with a layout of its own that
// has no QR element: they carry the identifier and the QR all the same.
TEST(DiaCertificadoCaja, OnATillOfSeriesAEverySaleIsDeclaredOnceAndPrintedWithItsQr) {
  InstalacionReal inst;
  ParametroLocal(inst, "SERIE", "A");
  FacturaPropiaSinQr(inst);
  DiaCertificadoEnCaja(inst);
}

TEST(DiaCertificadoCaja, OnTheDemoWithoutASeriesEverySaleIsDeclaredOnceAndPrintedWithItsQr) {
  InstalacionReal inst;
  inst.SinSerie();
  DiaCertificadoEnCaja(inst);
}

}  // namespace
