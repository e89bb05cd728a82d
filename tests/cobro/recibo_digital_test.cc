/*
 * Collects table 12 in cash, or calls the receipt writer directly, and reads back the JSON lines
 * left in the ConectorFandol/INPUT folder, on both SQL dialects. The fixture sets up the till, two
 * customers, the ticket header and the open table; a test then chooses a customer or fills in
 * DocumentoImpresion, and compares the files with the recorded sales or the log. Customer and
 * document codes must be in place before the write, because they decide whether a receipt comes
 * out and of which kind.
 */
#include "mainwindow/recibo_digital.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "cobro/caja_cobro_prueba.h"
#include "cobro/cobro_mesa.h"
#include "comun/mesa_en_pantalla.h"
#include "config/ajustes_locales.h"
#include "core/programa.h"
#include "core/registro.h"
#include "data/sesion_venta.h"
#include "mainwindow/puerto_documentos.h"
#include "masterdata/definicion_ticket.h"
#include "platform/cp1252.h"
#include "platform/regional.h"
#include "salesrules/documento_impresion.h"

namespace {

namespace fs = std::filesystem;
using Json = nlohmann::ordered_json;

constexpr char kEnviados[] = "Datos enviados, en breve estaran actualizados en la web";

// Table 12 of customer 7, whose receipt identity is "QR-ANA": two salads
// and a wine whose name has a quote and an accent, with VAT included; the
// ticket's header shows two of its three first lines.
class ReciboDigitalTest : public ::testing::TestWithParam<Dialecto> {
 protected:
  ReciboDigitalTest() : m_(GetParam()) {
    PreparaCajaCobro(m_);
    m_.p().Parte<AjustesVenta>().MesaDefecto = "15";
    m_.Sql("UPDATE LugaresServicios SET F12 = 'T'");
    m_.Sql("INSERT INTO Clientes (CodInterno, Nombre, fandolqr) VALUES ('7', 'Ana', 'QR-ANA')");
    m_.Sql("INSERT INTO Clientes (CodInterno, Nombre, fandolqr) VALUES ('8', 'Luis', '')");
    auto& cabecera = m_.p().Parte<TextosTicket>().LineasCabeceraTicket;
    // The blanks around the name are there to be trimmed: the receipt is expected to hold "Bar
    // Zazpi".
    cabecera[0] = {"", "  Bar Zazpi  ", false, false, true};
    cabecera[1] = {"", "oculta", false, false, false};
    cabecera[2] = {"", "CIF B95123456", false, false, true};
    cabecera[6] = {"", "pie", false, false, true};
    // 2 x 8.5 + 4 = 21, the total the receipt must carry.
    m_.Abre("12", {LineaCobro("101", 2, 8.5, "Ensalada"), LineaCobro("501", 1, 4, "Viña d'Or")});
    m_.s().CargaOperadorMesa("2");
    m_.s().CargaOperadorActual("2");
    m_.ComoLaDejaLaEstacion();
  }

  fs::path Entrada() {
    return fs::path(m_.p().Rutas().ToHost(RutaAplicacion(m_.p()))) / "ConectorFandol" / "INPUT";
  }
  // Every line of every receipt file, as UTF-8, with the file names.
  std::vector<std::string> Lineas(std::vector<std::string>* nombres = nullptr) {
    std::vector<std::string> lineas;
    // A folder that was never made counts as no receipts, not as an error.
    if (!fs::is_directory(Entrada())) return lineas;
    for (const fs::directory_entry& e : fs::directory_iterator(Entrada())) {
      if (nombres) nombres->push_back(e.path().filename().string());
      // Binary keeps the CR LF pairs as they are on disk; a text read on Windows would drop the CR
      // and no line end would be found.
      std::ifstream f(e.path(), std::ios::binary);
      std::stringstream bytes;
      bytes << f.rdbuf();
      std::string texto = bytes.str();
      // Each turn cuts one line off the front, so what is left after the loop is text without a
      // line end.
      for (size_t fin; (fin = texto.find("\r\n")) != std::string::npos; texto.erase(0, fin + 2)) {
        lineas.push_back(platform::FromCp1252(texto.substr(0, fin)));
      }
      EXPECT_EQ(texto, "") << "a receipt line without its CR LF";
    }
    return lineas;
  }
  // A number as the dialect's SQL writes it.
  std::string N(std::string texto) {
    // Only the Access dialect changes the text: "8.5" becomes "8,5", while "21" stays the same on
    // both.
    if (!m_.inst().EsServidor()) {
      for (char& c : texto) {
        if (c == '.') c = ',';
      }
    }
    return texto;
  }

  // A number of the receipt, written either way.
  static double Numero(const Json& valor) {
    // std::stod stops at a character it cannot read, so with a point as decimal mark "19,09" would
    // give 19 without this change.
    std::string texto = valor.get<std::string>();
    for (char& c : texto) {
      if (c == ',') c = '.';
    }
    return std::stod(texto);
  }

  MesaEnPantalla m_;
};

TEST_P(ReciboDigitalTest, ACashSaleOfACustomerWithAnIdentityLeavesItsReceiptAfterTheCommit) {
  m_.s().ClienteElegido("7");
  ASSERT_TRUE(CobraMesaContado(m_.p(), ""));
  std::vector<std::string> nombres;
  const std::vector<std::string> lineas = Lineas(&nombres);
  ASSERT_EQ(lineas.size(), 1u);
  // File name and date are compared to the second, so this reading must fall in the same second as
  // the receipt's.
  const platform::DateTime ahora = m_.p().Reloj().Now();
  EXPECT_EQ(nombres[0], "ticket-" + platform::FormatDate(ahora, "ddmmyyyyhhnnss") + ".json");
  const Json r = Json::parse(lineas[0]);
  // Written compactly, as the JSON library writes it, members in order.
  EXPECT_EQ(lineas[0], r.dump());
  std::vector<std::string> claves;
  // ordered_json keeps the members as they were written; the default json type would sort them and
  // hide a wrong order.
  for (const auto& [clave, valor] : r.items()) claves.push_back(clave);
  EXPECT_EQ(claves,
            (std::vector<std::string>{"tipo", "qr", "doc", "fecha", "total", "recibido", "cambio",
                                      "subtotal", "iva", "lineas", "datos_fiscales", "mensaje"}));
  EXPECT_EQ(r["tipo"], "ticket");
  EXPECT_EQ(r["qr"], "QR-ANA");
  EXPECT_EQ(r["doc"], "TA0000000000001");
  EXPECT_EQ(r["fecha"], platform::FormatDate(ahora, "dd/mm/yyyy hh:nn:ss"));
  EXPECT_EQ(r["total"], N("21"));
  EXPECT_EQ(r["recibido"], r["total"]);
  EXPECT_EQ(r["cambio"], "0");
  // Only the rate the lines use; its base and VAT make up the total.
  ASSERT_EQ(r["iva"].size(), 1u);
  const double base = Numero(r["subtotal"]);
  const double cuota = Numero(r["iva"][N("10")]);
  EXPECT_NEAR(base + cuota, 21, 1e-9);
  // 21 / 1.1 is 19.0909..., so half a cent of tolerance admits a base rounded to 19.09, with 1.91
  // of VAT.
  EXPECT_NEAR(base, 21 / 1.1, 0.005);
  EXPECT_EQ(
      r["lineas"], Json::parse(R"([
    {"cantidad": ")" + N("2") + R"(", "precioUnitario": ")" +
                               N("8.5") + R"(", "descripcion": "Ensalada", "precio": ")" + N("17") +
                               R"("},
    {"cantidad": ")" + N("1") + R"(", "precioUnitario": ")" +
                               N("4") + R"(", "descripcion": "Viña d'Or", "precio": ")" + N("4") +
                               R"("}])"));
  EXPECT_EQ(r["datos_fiscales"], Json::parse(R"(["Bar Zazpi", "CIF B95123456"])"));
  EXPECT_EQ(r["mensaje"], "Gracias por su visita");
  EXPECT_EQ(m_.Valor("SELECT COUNT(*) FROM VentasSinZeta WHERE Cliente = '7'"), "1");
  EXPECT_EQ(m_.Log().back(), kEnviados);
}

TEST_P(ReciboDigitalTest, NoIdentityNoCustomerOrADeliveryNoteWriteNoReceipt) {
  for (const char* cliente : {"0", "8"}) {
    SCOPED_TRACE(cliente);
    // The collection closes the table, so each round needs it opened again with a line.
    m_.Abre("12", {LineaCobro("101", 1, 8.5, "Ensalada")});
    m_.s().ClienteElegido(cliente);
    ASSERT_TRUE(CobraMesaContado(m_.p(), ""));
  }
  EXPECT_EQ(m_.Valor("SELECT COUNT(*) FROM VentasSinZeta"), "2");
  DocumentoImpresion& doc = m_.p().Parte<DocumentoImpresion>();
  // The identity is given here, so only the code's first letter, A, can keep the receipt from
  // being written.
  doc.CodigoDocumento = "AA0000000000004";
  EXPECT_EQ(LineaReciboDigital(m_.p(), "QR-ANA"), "");
  GrabarFicheroFandol(m_.p(), "QR-ANA");
  EXPECT_EQ(Lineas(), std::vector<std::string>{});
  EXPECT_EQ(m_.Log(), std::vector<std::string>{});
}

TEST_P(ReciboDigitalTest, AnyOtherLetterIsAnInvoiceAndTwoReceiptsInOneSecondShareTheFile) {
  DocumentoImpresion& doc = m_.p().Parte<DocumentoImpresion>();
  // The two-digit year must come out as 2027; the time that follows the date is not checked.
  doc.FechaDocumento = "05/01/27";
  doc.CodigoDocumento = "FA0000000000003";
  GrabarFicheroFandol(m_.p(), "QR-1");
  // A document printed again is named by its own code.
  doc.CodigoDocumento = "TA0000000000005";
  // The original code replaces the current one for the kind as well: X gives "factura", where the
  // T of the current code would give "ticket".
  doc.CodigoDocumentoOriginal = "XT0000000000009";
  GrabarFicheroFandol(m_.p(), "QR-2");
  EXPECT_EQ(doc.CodigoDocumento, "TA0000000000005");
  std::vector<std::string> nombres;
  const std::vector<std::string> lineas = Lineas(&nombres);
  ASSERT_EQ(lineas.size(), 2u);
  // The second write must append to the file of the first; this holds only while both fall in the
  // same second, as the name has no finer part.
  EXPECT_EQ(nombres.size(), 1u);
  for (size_t i = 0; i < 2; ++i) {
    const Json r = Json::parse(lineas[i]);
    EXPECT_EQ(r["tipo"], "factura");
    EXPECT_EQ(r["doc"], i == 0 ? "FA0000000000003" : "XT0000000000009");
    EXPECT_EQ(r["fecha"].get<std::string>().substr(0, 10), "05/01/2027");
  }
  // The log does not repeat a line equal to the last one.
  EXPECT_EQ(m_.Log(), std::vector<std::string>{kEnviados});
}

TEST_P(ReciboDigitalTest, AFolderThatCannotBeMadeIsLoggedAndTheSaleIsRecorded) {
  // A plain file takes the folder's name, so the folder cannot be made. The temporary stream
  // closes at the end of the statement, before the sale runs.
  std::ofstream(m_.p().Rutas().ToHost(RutaAplicacion(m_.p())) + "/ConectorFandol") << "x";
  m_.s().ClienteElegido("7");
  ASSERT_TRUE(CobraMesaContado(m_.p(), ""));
  EXPECT_EQ(m_.Valor("SELECT COUNT(*) FROM VentasSinZeta"), "1");
  EXPECT_EQ(m_.Log().back(), "No puedo crear fandol");
}

INSTANTIATE_TEST_SUITE_P(Dialectos, ReciboDigitalTest,
                         ::testing::Values(Dialecto::kSqlServer, Dialecto::kAccess),
                         NombreDialecto);

}  // namespace
