/*
 * Checks how a signed document's QR address and identifier are read, prepared for the QR generator
 * and split over two printed lines. The fixture tests store rows in FCertificadaDocumento or
 * settings in FCertificada, call the fiscal functions on the same program, and then look at the
 * returned text, the files in the QR folder, the last log line or the program's EstadoQrTicketBai.
 * The two DivideHuellaTest tests need no database: one splits by character count, the other by the
 * width a recording printer measures.
 */
#include "fiscal/qr_ticketbai.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "fiscal/documento_ticketbai.h"
#include "fiscal/fiscal_prueba.h"
#include "platform/page_printer.h"
#include "platform/page_printer_recording.h"

namespace {

namespace fs = std::filesystem;

// GoogleTest builds a new fixture for each test, so the tests can reuse the same document ids
// without meeting one another's rows.
class QrTicketBaiTest : public ::testing::Test {
 protected:
  Programa& p() { return f_.p(); }
  // The argument is appended as it is, so it must bring its own slash: "/qr/qr.bmp" becomes
  // qr/tbai/qr/qr.bmp under the test's folder.
  std::string Qr(const std::string& resto) { return f_.prueba().carpeta() + "/qr/tbai" + resto; }
  // The address and identifier are Variants so that a test can store Null as well as an empty
  // string.
  void Firmado(const std::string& id, const platform::Variant& url,
               const platform::Variant& huella) {
    f_.Ejecuta("INSERT INTO FCertificadaDocumento (Doc, Url, Huella) VALUES (?, ?, ?)",
               {id, url, huella});
  }
  FiscalPrueba f_;
};

// The two values are joined with "#". A Null address still leaves "#TBAI-9", while an empty
// identifier drops the "#" and gives the bare address. A document with no row gives an empty
// string and a log line.
TEST_F(QrTicketBaiTest, TheAddressAndIdentifierOfASignedDocument) {
  Firmado("TA0000000000001", "https://v/qr?id=1", "TBAI-1-2-3");
  Firmado("TA0000000000002", platform::Variant::Null(), "TBAI-9");
  Firmado("TA0000000000003", "https://v/3", "");
  EXPECT_EQ(DameHuellaUrlDocumento(p(), "TA0000000000001"), "https://v/qr?id=1#TBAI-1-2-3");
  EXPECT_EQ(DameHuellaUrlDocumento(p(), "TA0000000000002"), "#TBAI-9");
  EXPECT_EQ(DameHuellaUrlDocumento(p(), "TA0000000000003"), "https://v/3");
  EXPECT_EQ(DameHuellaUrlDocumento(p(), "TA0000000000004"), "");
  EXPECT_EQ(f_.Log().back(), "El doc TA0000000000004 no esta en concatenado");
}

// A signer's row whose signature cannot make the identifier (fewer than its
// 13 characters of base64) is no signed one: its identifier is never
// printed, and the document is the signer's to sign again.
TEST_F(QrTicketBaiTest, ASignatureTooShortForTheIdentifierIsNone) {
  // The three signatures have 4, 12 and 13 characters, so the last two stand on either side of the
  // limit.
  const struct {
    const char* id;
    const char* firma;
    bool firmado;
  } casos[] = {{"TA0000000000001", "QQ==", false},
               {"TA0000000000002", "QUJDREVGR0hJ", false},
               {"TA0000000000003", "QUJDREVGR0hJS", true}};
  for (const auto& c : casos) {
    SCOPED_TRACE(c.firma);
    f_.Ejecuta(
        "INSERT INTO FCertificadaDocumento (Doc, Url, Huella, Firma) VALUES (?, 'https://v/1', "
        "'TBAI-1', ?)",
        {c.id, c.firma});
    // Address and identifier are the same in the three rows; the signature's length alone decides
    // between the joined text and an empty one.
    EXPECT_EQ(DameHuellaUrlDocumento(p(), c.id), c.firmado ? "https://v/1#TBAI-1" : "");
    EXPECT_EQ(DocumentoDeclarado(p(), c.id), c.firmado);
    // A row that is present but too short counts as unreadable, the exact opposite of declared for
    // these cases.
    EXPECT_EQ(FirmaIlegibleDeclarada(p(), c.id), !c.firmado);
  }
}

TEST_F(QrTicketBaiTest, APreparationNeverLeavesThePreviousDocumentsPicture) {
  Firmado("TA0000000000001", "https://v/1", "TBAI-A-B-C");
  fs::create_directories(Qr("/qr"));
  // The old picture must exist before the call, or its absence afterwards would prove nothing.
  EscribirTodo(Qr("/qr/qr.bmp"), "el del documento anterior");
  generaDAtosFicheroQrTbai(p(), "TA0000000000001");
  // Held by reference: the checks after the later preparations read the state as those calls left
  // it, not a copy from this moment.
  const auto& e = p().Parte<EstadoQrTicketBai>();
  EXPECT_EQ(e.HuellaTicketBai, "TBAI-A-B-C");
  EXPECT_EQ(e.UrlTicketBai, "https://v/1");
  // No generator here: the request waits in its folder, no picture.
  EXPECT_FALSE(fs::exists(Qr("/qr/qr.bmp")));
  // The request holds the address without the identifier and ends in CR LF.
  EXPECT_EQ(LeerTodo(Qr("/qr/doc.qr")), "12345#https://v/1\r\n");
  EXPECT_FALSE(fs::exists(Qr("/doc.qr")));
  // A document without its row empties both.
  generaDAtosFicheroQrTbai(p(), "TA0000000000009");
  EXPECT_EQ(e.HuellaTicketBai, "");
  EXPECT_EQ(e.UrlTicketBai, "");
  EXPECT_EQ(f_.Log().back(), "No encuentro la huella para  sacara el qr");
  // An answer without "#" is an error of the preparation.
  Firmado("TA0000000000003", "https://v/3", "");
  generaDAtosFicheroQrTbai(p(), "TA0000000000003");
  // rfind with position 0 matches at the start of the line alone, so the rest of the message is
  // left open.
  EXPECT_EQ(f_.Log().back().rfind("Generar datos Fichero", 0), 0u);
}

TEST_F(QrTicketBaiTest, TheQrSettingFallsBackToItsDefaults) {
  struct Caso {
    platform::Variant valor;
    const char* alineacion;
    const char* tamano;
  };
  // Alignment and size are the first two pieces between "#". A third piece is ignored, a decimal
  // comma is kept as written, and text that is not a number, a missing "#" or Null gives "0" and
  // "3".
  const Caso casos[] = {{platform::Variant("1#3.5"), "1", "3.5"},
                        {platform::Variant("2#3,5#x"), "2", "3,5"},
                        {platform::Variant("x#y"), "0", "3"},
                        {platform::Variant("13"), "0", "3"},
                        {platform::Variant::Null(), "0", "3"}};
  // The column is added by the first reading.
  LeeDimensionesQr(p());
  // The updates below need the column, so the test stops here if the first reading did not add it.
  ASSERT_EQ(f_.Cuenta("SELECT DimensionQr FROM FCertificada"), 1);
  for (const Caso& c : casos) {
    f_.Ejecuta("UPDATE FCertificada SET DimensionQr = ?", {c.valor});
    // The setting is read again after each update, because the checks look at the program's state
    // and not at the table.
    LeeDimensionesQr(p());
    const auto& d = p().Parte<EstadoQrTicketBai>().DimensionQrCertificado;
    EXPECT_EQ(d[0], c.alineacion);
    EXPECT_EQ(d[1], c.tamano);
  }
}

TEST(DivideHuellaTest, ByLengthThePiecesThatFitGoFirst) {
  struct Caso {
    std::string texto;
    int maximo;
    int resultado;
    const char* primera;
    const char* segunda;
  };
  // With a limit of 20, "aaaa-bbbbbbbbb" takes 14 characters and "-cccccc" would make 21, so the
  // cut falls before that dash. In the third case not even the first piece is placed on the first
  // line: it stays empty and the second gets the text with a dash in front. The result is the
  // number of lines used, 0 for an empty text.
  const Caso casos[] = {
      {"aaaa-bbbbbbbbb-cccccc-ddddddddddddd-eee", 20, 2, "aaaa-bbbbbbbbb",
       "-cccccc-ddddddddddddd-eee"},
      {"TBAI-1-2", 40, 1, "TBAI-1-2", ""},
      {"abcdefghij-k", 11, 2, "", "-abcdefghij-k"},
      {"", 10, 0, "", ""},
  };
  for (const Caso& c : casos) {
    // Both outputs start with text in them, so a case that expects an empty line also proves that
    // the old content is cleared.
    std::string primera = "x";
    std::string segunda = "y";
    EXPECT_EQ(DivideHuellaPorLongitud(primera, segunda, c.texto, c.maximo), c.resultado);
    EXPECT_EQ(primera, c.primera);
    EXPECT_EQ(segunda, c.segunda);
  }
}

TEST(DivideHuellaTest, ByWidthAnIdentifierThatDoesNotFitIsCutAfterItsSecondDash) {
  auto grabacion = std::make_shared<platform::PrinterRecording>();
  grabacion->AddPrinter("TICKETS");
  auto lista = platform::NewRecordingPrinterList(grabacion);
  std::unique_ptr<platform::PagePrinter> impresora = lista->OpenDefault();
  ASSERT_NE(impresora, nullptr);
  // The blanks at both ends are there to be trimmed: the function changes this variable itself,
  // and the second call starts from the trimmed text.
  std::string texto = "  TBAI-B95123456-151226-0123456789abc-042 ";
  std::string primera;
  std::string segunda;
  EXPECT_EQ(DivideHuellaPorAncho(*impresora, primera, segunda, texto, 100000, "Arial", 9, false),
            1);
  EXPECT_EQ(texto, "TBAI-B95123456-151226-0123456789abc-042");
  EXPECT_EQ(primera, texto);
  EXPECT_EQ(segunda, "");
  // The split sets the font on the printer to measure with it and leaves it selected.
  EXPECT_EQ(impresora->FontName(), "Arial");
  // At width 600 the text needs two lines. The second dash stays at the end of the first one,
  // unlike the split by length, where the dash opens the second.
  EXPECT_EQ(DivideHuellaPorAncho(*impresora, primera, segunda, texto, 600, "Arial", 9, true), 2);
  EXPECT_EQ(primera, "TBAI-B95123456-");
  EXPECT_EQ(segunda, "151226-0123456789abc-042");
  EXPECT_TRUE(impresora->FontBold());
}

}  // namespace
