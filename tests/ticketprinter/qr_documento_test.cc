/*
 * Checks the QR exchange between the program and a separate generator process, from the request
 * text to the lines drawn on paper. A request goes to qr/doc.qr, the program waits for qr/qr.bmp
 * to appear, and ImprimirQr then draws that picture and removes it. Small bitmaps are built in
 * memory, and a symbol's modules are read back from pixels or printed lines, so both can be
 * compared with what the encoder itself makes. The fixture's tests do without a generator; the
 * last two start one as a child process and run in real time.
 */
#include "ticketprinter/qr_documento.h"
#include "startup/servicios_apagado.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <qrencode.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "comun/programa_prueba.h"
#include "config/ajustes_globales.h"
#include "core/ajustes_instalacion.h"
#include "core/registro.h"
#include "platform/clock.h"
#include "platform/page_printer_document.h"
#include "platform/page_printer_recording.h"
#include "platform/process.h"
#include "salesrules/mesas_camareros.h"
#include "ticketprinter/qr_documento_grafico.h"

namespace {

namespace fs = std::filesystem;

// Appends the low tamano bytes of valor, lowest byte first, as bitmap headers store their numbers:
// Anade(b, 54, 4) adds 36 00 00 00 in hexadecimal.
void Anade(std::string& bytes, uint32_t valor, int tamano) {
  for (int i = 0; i < tamano; ++i) bytes.push_back(static_cast<char>((valor >> (8 * i)) & 0xFF));
}

// An uncompressed bitmap of 1 bit (palette white, black; a pixel is black
// when its colour is not white) or 24 bits, rows given from the top.
std::string Bmp(int bits, const std::vector<std::vector<platform::Color>>& filas,
                bool de_arriba = false) {
  // The first row sets the width, so filas needs at least one row and the others must be no
  // shorter.
  const int alto = static_cast<int>(filas.size());
  const int ancho = static_cast<int>(filas[0].size());
  // Rows are padded to a multiple of four bytes. Three pixels at 24 bits make 72 bits, (72 + 31) /
  // 32 = 3 words, 12 bytes; at 1 bit they take one word, 4 bytes.
  const uint32_t por_fila = ((static_cast<uint32_t>(ancho) * bits + 31) / 32) * 4;
  const uint32_t paleta = bits == 1 ? 8 : 0;
  std::string b = "BM";
  Anade(b, 54 + paleta + por_fila * alto, 4);
  Anade(b, 0, 4);
  Anade(b, 54 + paleta, 4);
  Anade(b, 40, 4);
  Anade(b, ancho, 4);
  // A negative height marks rows stored from the top. The cast keeps the two's complement bits, so
  // -2 is written as FE FF FF FF.
  Anade(b, de_arriba ? static_cast<uint32_t>(-alto) : static_cast<uint32_t>(alto), 4);
  Anade(b, 1, 2);
  Anade(b, bits, 2);
  // The six remaining header fields begin with the compression, at byte 30, where 0 means none.
  for (int i = 0; i < 6; ++i) Anade(b, 0, 4);
  if (bits == 1) {
    // Entry 0 is white and entry 1 black, so a row of zero bits is white and only dark pixels need
    // their bit set below.
    Anade(b, 0xFFFFFF, 4);
    Anade(b, 0, 4);
  }
  for (int n = 0; n < alto; ++n) {
    // Without de_arriba the file begins with the bottom row: of two rows, n = 0 takes index 1.
    const auto& fila = filas[static_cast<size_t>(de_arriba ? n : alto - 1 - n)];
    std::string bytes(por_fila, '\0');
    for (int x = 0; x < ancho; ++x) {
      const platform::Color c = fila[static_cast<size_t>(x)];
      if (bits == 24) {
        // A Color has red in its lowest byte while the file wants blue, green, red, so the highest
        // byte goes first: kRojo, 0x0000FF, becomes 00 00 FF.
        bytes[3 * x] = static_cast<char>((c >> 16) & 0xFF);
        bytes[3 * x + 1] = static_cast<char>((c >> 8) & 0xFF);
        bytes[3 * x + 2] = static_cast<char>(c & 0xFF);
      } else if (c != 0xFFFFFF) {
        // The leftmost pixel is the highest bit of its byte: x = 2 sets 0x20.
        bytes[x / 8] = static_cast<char>(bytes[x / 8] | (0x80 >> (x % 8)));
      }
    }
    b += bytes;
  }
  return b;
}

constexpr platform::Color kBlanco = 0xFFFFFF;
constexpr platform::Color kRojo = 0x0000FF;
constexpr platform::Color kAzul = 0xFF0000;

// The symbol the encoder makes of the line, as the generator is to encode
// it: module by module, row by row, true for dark.
std::vector<bool> Simbolo(const std::string& linea, int& lado) {
  // Version 0 lets the encoder choose the smallest symbol that holds the line at error correction
  // level M.
  QRcode* qr =
      QRcode_encodeData(static_cast<int>(linea.size()),
                        reinterpret_cast<const unsigned char*>(linea.data()), 0, QR_ECLEVEL_M);
  EXPECT_NE(qr, nullptr);
  lado = qr->width;
  std::vector<bool> modulos;
  // Only the lowest bit of each byte is the module's colour; the higher bits tell its role in the
  // symbol and have to be masked off.
  for (int i = 0; i < lado * lado; ++i) modulos.push_back((qr->data[i] & 1) != 0);
  QRcode_free(qr);
  return modulos;
}

// The modules read back from anything dark at points: the dark box's
// corners are the symbol's (its finder patterns), and each module is read
// at its middle.
struct Caja {
  // Near corner, then far corner, in the caller's unit: pixels for a bitmap, twips for printed
  // lines.
  double x0, y0, x1, y1;
};
template <class Oscuro>
std::vector<bool> LeeModulos(const Caja& caja, int lado, Oscuro oscuro) {
  std::vector<bool> modulos;
  // The module size is worked out from the box, so the same code serves any scale. With a box from
  // 10 to 60 and 25 modules a side, mx is 2; column 0 is read at 11 and column 24 at 59, away from
  // the edges where rounding would matter.
  const double mx = (caja.x1 - caja.x0) / lado;
  const double my = (caja.y1 - caja.y0) / lado;
  for (int i = 0; i < lado; ++i) {
    for (int j = 0; j < lado; ++j)
      modulos.push_back(oscuro(caja.x0 + (j + 0.5) * mx, caja.y0 + (i + 0.5) * my));
  }
  return modulos;
}

std::vector<bool> ModulosDelMapa(const MapaBits& mapa, int lado) {
  // The box starts inside out, so the first dark pixel replaces all four sides. A pixel at x
  // covers x to x + 1, hence the + 1 on the far sides: a lone pixel at 3 gives a box from 3 to 4.
  Caja caja{1e9, 1e9, -1, -1};
  for (int y = 0; y < mapa.alto; ++y) {
    for (int x = 0; x < mapa.ancho; ++x) {
      if (mapa.Pixel(x, y) != 0) continue;
      caja = {std::min(caja.x0, x * 1.0), std::min(caja.y0, y * 1.0), std::max(caja.x1, x + 1.0),
              std::max(caja.y1, y + 1.0)};
    }
  }
  return LeeModulos(caja, lado, [&](double x, double y) {
    // Cutting off the fraction gives the pixel that covers the position, as pixel n reaches from n
    // up to n + 1.
    return mapa.Pixel(static_cast<int>(x), static_cast<int>(y)) == 0;
  });
}

std::vector<platform::PageItem> Lineas(const platform::PrinterRecording& grabacion) {
  std::vector<platform::PageItem> lineas;
  // The order of printing is kept; operations of other kinds, such as the end of a document, are
  // dropped.
  for (const platform::PrinterOperation& op : grabacion.operations()) {
    if (op.kind == platform::PrinterOperation::Kind::kLine) lineas.push_back(op.item);
  }
  return lineas;
}

// Half a point: the printed lines' width.
constexpr double kMedioGrosor = 5;

// A recorded line has a height y but no thickness, so it is taken to cover 5 twips on either side:
// a line at 15 covers 10 to 20 and meets its neighbours at 5 and 25 without a gap.
std::vector<bool> ModulosDeLineas(const std::vector<platform::PageItem>& lineas, int lado) {
  Caja caja{1e9, 1e9, -1, -1};
  for (const platform::PageItem& l : lineas) {
    caja = {std::min(caja.x0, l.x), std::min(caja.y0, l.y - kMedioGrosor), std::max(caja.x1, l.x2),
            std::max(caja.y1, l.y + kMedioGrosor)};
  }
  return LeeModulos(caja, lado, [&](double x, double y) {
    return std::any_of(lineas.begin(), lineas.end(), [&](const platform::PageItem& l) {
      // Only black counts as dark here, although the box above takes in lines of every colour.
      return l.color == 0 && std::abs(l.y - y) <= kMedioGrosor && l.x <= x && x <= l.x2;
    });
  });
}

// Sets the location code, the symbol's dimension and five tables before each test. The qr folder
// is not made here: a test that needs it calls CreaCarpetaQr first, and others depend on its
// absence.
class QrDocumentoTest : public ::testing::Test {
 protected:
  QrDocumentoTest() {
    AjustesDocumentos& ajustes = p().Parte<AjustesDocumentos>();
    ajustes.CodigoQrLocal = "LOC7";
    ajustes.CodigoQrDimension = 150;
    std::vector<RegistroMesa>& mesas = p().Parte<MesasMemoria>().MesasPorNumero;
    // Five entries, 0 to 4, are needed to reach index 4. The first four keep the deleted table's
    // record, and table 9, used below, lies past the end.
    mesas.assign(5, RegistroMesa{"", "Mesa Borrada", false, "", "XXX", ""});
    mesas[4] = RegistroMesa{"4", "Mesa 4", false, "Terraza", "T", "4"};
  }

  Programa& p() { return prueba_.p(); }
  // The program's path text of a file in the program folder ("qr\doc.qr").
  std::string Ruta(const std::string& nombre) { return RutaAplicacion(p()) + "\\" + nombre; }
  // Gives a path that file calls on this computer can open, while Ruta gives the backslash text
  // expected in the log.
  std::string Fichero(const std::string& nombre) { return prueba_.Fichero(nombre); }
  void CreaCarpetaQr() { fs::create_directories(Fichero("qr")); }
  void Pide(const std::string& total = "12,50", const std::string& mesa = "4",
            const std::string& operador = "Ana") {
    // The fourth argument holds a text that no expected request contains, so any use of it would
    // show in the comparison.
    generaDAtosFicheroQr(p(), "T0001000000012", total, "no usado", mesa, operador);
  }
  void Ajusta(const std::string& clave, const std::string& valor) {
    p().Ajustes().Save(kAplicacionAjustes, kSeccionInstalacion, clave, valor);
  }

  ProgramaPrueba prueba_;
};

TEST_F(QrDocumentoTest, TheRequestHoldsTheSixFieldsInOneLine) {
  struct Caso {
    const char* total;
    const char* mesa;
    const char* operador;
    const char* linea;
  };
  // Totals go out in hundredths: 12,50 becomes 1250, and the dot in 1.234,56 is a thousands mark
  // that drops out. Table 9 has no entry, so it gets the deleted table's name with no area after
  // it. The ñ must arrive as the single byte F1; the literal is split there because the following
  // a would be read as one more hexadecimal digit.
  const Caso casos[] = {
      {"12,50", "4", "Ana", "LOC7#T0001000000012#1250#4-Mesa 4 en Terraza#Ana#150"},
      {"3", "4", "Ana", "LOC7#T0001000000012#300#4-Mesa 4 en Terraza#Ana#150"},
      {"1.234,56", "4", "Ana", "LOC7#T0001000000012#123456#4-Mesa 4 en Terraza#Ana#150"},
      // A fraction of a hundredth keeps the locale's decimal comma.
      {"0,125", "4", "Ana", "LOC7#T0001000000012#12,5#4-Mesa 4 en Terraza#Ana#150"},
      {"-2,40", "9", "Begoña",
       "LOC7#T0001000000012#-240#9-Mesa Borrada#Bego\xF1"
       "a#150"},
  };
  CreaCarpetaQr();
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.total);
    Pide(c.total, c.mesa, c.operador);
    // The folder is not emptied between cases, so each later pass also shows a request taking the
    // place of the one before.
    EXPECT_EQ(LeerTodo(Fichero("qr/doc.qr")), std::string(c.linea) + "\r\n");
  }
}

TEST_F(QrDocumentoTest, WithoutGeneratorItGivesUpAfterEightSecondsWithoutPicture) {
  CreaCarpetaQr();
  const int64_t antes = prueba_.reloj().MonotonicMs();
  Pide();
  const int64_t esperado = prueba_.reloj().MonotonicMs() - antes;
  // The wait goes in steps, so it may pass its limit by up to one kPasoEsperaQrMs.
  EXPECT_GE(esperado, kEsperaQrMs);
  EXPECT_LE(esperado, kEsperaQrMs + kPasoEsperaQrMs);
  EXPECT_FALSE(fs::exists(Fichero("qr/qr.bmp")));
  EXPECT_FALSE(fs::exists(Fichero("doc.qr")));
  // Giving up does not withdraw the request: it stays in the watched folder.
  EXPECT_TRUE(fs::exists(Fichero("qr/doc.qr")));
  // The log ends at the rename, without the closing line that an arriving picture brings.
  EXPECT_EQ(prueba_.Log(), (std::vector<std::string>{
                               "Entramos generaDAtosFicheroQr",
                               "Escribimos " + Ruta("doc.qr"),
                               "Renombramos " + Ruta("doc.qr") + " a " + Ruta("qr\\doc.qr"),
                           }));
}

TEST_F(QrDocumentoTest, LeftoversAreDeletedAndTheRequestReplaced) {
  CreaCarpetaQr();
  // The old picture matters most among the leftovers: the wait ends once qr.bmp exists, so one
  // from the last document would pass for the answer to this request.
  EscribirTodo(Fichero("qr/qr.bmp"), "picture of the last document");
  EscribirTodo(Fichero("qr/doc.qr"), "request never taken\r\n");
  EscribirTodo(Fichero("doc.qr"), "half a request");
  Pide();
  EXPECT_FALSE(fs::exists(Fichero("qr/qr.bmp")));
  EXPECT_FALSE(fs::exists(Fichero("doc.qr")));
  EXPECT_EQ(LeerTodo(Fichero("qr/doc.qr")),
            "LOC7#T0001000000012#1250#4-Mesa 4 en Terraza#Ana#150\r\n");
  // Deletions are logged only for files that were found; the test above has none of these lines.
  // The old request goes only after the new one is written, and the rename then puts a complete
  // file in the watched folder.
  EXPECT_EQ(prueba_.Log(), (std::vector<std::string>{
                               "Entramos generaDAtosFicheroQr",
                               " borramos " + Ruta("qr\\qr.bmp"),
                               "borramos " + Ruta("doc.qr"),
                               "Escribimos " + Ruta("doc.qr"),
                               "Borramos " + Ruta("qr\\doc.qr"),
                               "Renombramos " + Ruta("doc.qr") + " a " + Ruta("qr\\doc.qr"),
                           }));
}

TEST_F(QrDocumentoTest, AFailedStepIsLoggedAndSkipsTheWait) {
  struct Caso {
    const char* nombre;
    bool carpeta_qr;
    const char* total;
    std::vector<std::string> log;
  };
  // A total that is no number fails before anything is written. A missing folder fails at the
  // rename, whose line is logged before the attempt and so still appears.
  const Caso casos[] = {
      {"total no number",
       true,
       "doce",
       {"Entramos generaDAtosFicheroQr",
        "Generar datos Fichero" + platform::StandardDescription(platform::kTypeMismatch)}},
      // No qr folder: the request cannot be moved there.
      {"no qr folder",
       false,
       "12,50",
       {"Entramos generaDAtosFicheroQr", "Escribimos " + Ruta("doc.qr"),
        "Renombramos " + Ruta("doc.qr") + " a " + Ruta("qr\\doc.qr"),
        "Generar datos Fichero" + platform::StandardDescription(platform::kPathFileAccessError)}},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nombre);
    fs::remove_all(Fichero("qr"));
    // The cases share one folder, so the log goes too; otherwise the second case would find the
    // first one's lines ahead of its own.
    fs::remove(Fichero("log_impresoras_151226.dat"));
    if (c.carpeta_qr) CreaCarpetaQr();
    const int64_t antes = prueba_.reloj().MonotonicMs();
    Pide(c.total);
    // No time at all passes on the fixture's clock, which shows that the failure came before any
    // wait.
    EXPECT_EQ(prueba_.reloj().MonotonicMs(), antes);
    EXPECT_EQ(prueba_.Log(), c.log);
    EXPECT_FALSE(fs::exists(Fichero("qr/doc.qr")));
  }
}

// A virtual clock on which the generator answers once the wait has gone on
// for a while: the picture is there from the first look at responde_ms on.
class RelojQueResponde final : public platform::Clock {
 public:
  RelojQueResponde(std::string imagen, int64_t responde_ms)
      : imagen_(std::move(imagen)), responde_ms_(responde_ms) {}
  platform::DateTime Now() override { return reloj_.Now(); }
  int64_t MonotonicMs() override { return reloj_.MonotonicMs(); }
  // Only Sleep can bring the picture, so the wait under test has to go through it; the other waits
  // are passed on unchanged. Time moves first, so a sleep ending exactly on responde_ms_ already
  // leaves the file. Its two bytes are no complete bitmap, which is enough for a wait that looks
  // only for the file.
  void Sleep(int64_t ms) override {
    reloj_.Sleep(ms);
    if (reloj_.MonotonicMs() >= responde_ms_) EscribirTodo(imagen_, "BM");
  }
  void WaitUntil(int64_t deadline_ms) override { reloj_.WaitUntil(deadline_ms); }
  void WaitUntilWoken(int64_t deadline_ms, platform::WakeSignal& wake) override {
    reloj_.WaitUntilWoken(deadline_ms, wake);
  }

 private:
  platform::VirtualClock reloj_{platform::DateTime::FromCivil(2026, 12, 15, 10, 30, 0)};
  std::string imagen_;
  int64_t responde_ms_;
};

TEST_F(QrDocumentoTest, TheWaitEndsWhenThePictureAppears) {
  CreaCarpetaQr();
  auto reloj = std::make_unique<RelojQueResponde>(Fichero("qr/qr.bmp"), 3000);
  // Ownership moves into the platform on the next line, so the pointer is taken first and read
  // only while otro is alive.
  RelojQueResponde* visto = reloj.get();
  // otro works in the fixture's folder, which is why prueba_.Log() can read its lines below.
  Programa otro(PlataformaPrueba(prueba_.carpeta(), prueba_.carpeta(), std::move(reloj)));
  InstalaPrueba(otro, kCapaPrueba);
  generaDAtosFicheroQr(otro, "T1", "1", "", "4", "Ana");
  // Exactly 3000 means that one sleep ended on that instant and that no other followed it.
  EXPECT_EQ(visto->MonotonicMs(), 3000);
  EXPECT_EQ(prueba_.Log().back(), "Salimos y generamos el QR");
}

TEST_F(QrDocumentoTest, StopRequestsAreNeverOverwritten) {
  CreaCarpetaQr();
  EscribirTodo(Fichero("qr/muere.qr"), "earlier request\r\n");
  // The first call finds muere.qr taken and leaves its own text in muere.te. That file still holds
  // a single line after the second call, so nothing was appended.
  PararGeneradorQr(p());
  PararGeneradorQr(p());
  EXPECT_EQ(LeerTodo(Fichero("qr/muere.qr")), "earlier request\r\n");
  EXPECT_EQ(LeerTodo(Fichero("qr/muere.te")), " \r\n");
}

TEST_F(QrDocumentoTest, StopRequestsWithoutTheFolderFailSilently) {
  // The missing folder must neither let an exception out of the call nor be created by it.
  PararGeneradorQr(p());
  EXPECT_FALSE(fs::exists(Fichero("qr")));
}

TEST(TextosPieAntesQrTest, PreTicketTextsBeforeTheQr) {
  struct Caso {
    bool numerar_al_cobrar, es_preticket, marca_llamante, hay_lineas, es_tienda, resultado;
  };
  // The first row turns from true to false when just one of its first three inputs changes, as
  // rows five, six and three show. No row expects true without lines.
  const Caso casos[] = {
      // A pre-bill numbered at collection: the lines alone decide...
      {true, true, false, true, false, true},
      {true, true, false, false, true, false},
      // ...unless the caller's flag is on: then shop mode too.
      {true, true, true, true, false, false},
      {true, true, true, true, true, true},
      // Every other document: lines and shop mode.
      {false, true, false, true, false, false},
      {true, false, false, true, false, false},
      {false, false, false, true, true, true},
      {false, false, false, false, true, false},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(::testing::Message() << c.numerar_al_cobrar << c.es_preticket << c.marca_llamante
                                      << c.hay_lineas << c.es_tienda);
    EXPECT_EQ(TextosPieAntesQr(c.numerar_al_cobrar, c.es_preticket, c.marca_llamante, c.hay_lineas,
                               c.es_tienda),
              c.resultado);
  }
}

TEST(MapaBitsTest, ReadsBothRowOrdersAndBothDepths) {
  // Three pixels a row need padding at both depths, the two rows differ so that a reversed order
  // shows, and 0x123456 has three different bytes so that swapped channels show.
  const std::vector<std::vector<platform::Color>> filas = {{kRojo, kBlanco, kAzul},
                                                           {0, 0x123456, kBlanco}};
  for (bool de_arriba : {false, true}) {
    SCOPED_TRACE(de_arriba);
    const MapaBits color = LeeMapaBits(Bmp(24, filas, de_arriba));
    EXPECT_EQ(color.ancho, 3);
    EXPECT_EQ(color.alto, 2);
    EXPECT_EQ(color.pixeles,
              (std::vector<platform::Color>{kRojo, kBlanco, kAzul, 0, 0x123456, kBlanco}));
    // At 1 bit, whatever is not white comes back as black: the two rows are stored as the bytes A0
    // and C0, each followed by padding.
    EXPECT_EQ(LeeMapaBits(Bmp(1, filas, de_arriba)).pixeles,
              (std::vector<platform::Color>{0, kBlanco, 0, 0, 0, kBlanco}));
  }
}

TEST(MapaBitsTest, AnythingElseIsAnInvalidPicture) {
  // Two pixels take 6 bytes, padded to 8, so the file has 62 bytes. The one cut off below is only
  // padding, and the picture must still be refused.
  const std::string bueno = Bmp(24, {{kRojo, kAzul}});
  std::string comprimido = bueno;
  // Byte 30 is the low byte of the compression field; 1 announces run-length encoding instead of
  // plain rows.
  comprimido[30] = 1;
  for (const std::string& malo :
       {std::string("GIF89a"), bueno.substr(0, bueno.size() - 1), comprimido}) {
    EXPECT_THROW(LeeMapaBits(malo), platform::Error);
  }
}

TEST_F(QrDocumentoTest, PrintsLogoAndPictureOnTheNamedPrinterAndDeletesThePicture) {
  // Another printer comes first in the list, so simply taking the first would fail. The name is
  // asked for below in other letter case and still has to match.
  prueba_.grabacion().AddPrinter("Otra");
  prueba_.grabacion().AddPrinter("Caja QR");
  CreaCarpetaQr();
  // Both at their natural size, 15 twips a pixel; a row of lines every
  // half point.
  Ajusta("PosicionLogoQr", "1;2;0;0");
  Ajusta("PosicionQr", "0;0;0;0");
  EscribirTodo(Fichero("LogoZazare.bmp"), Bmp(1, {{0, kBlanco}}));
  EscribirTodo(Fichero("qr/qr.bmp"), Bmp(24, {{kRojo, kRojo}, {kBlanco, kAzul}}));
  std::unique_ptr<platform::PagePrinter> actual;
  ImprimirQr(p(), actual, "caja qr");
  ASSERT_NE(actual, nullptr);
  EXPECT_EQ(actual->DeviceName(), "Caja QR");
  // The logo's place of 1 and 2 cm is 567,1134 in twips. Its single row, 15 high, takes two lines
  // at the middle of their strips: 1134 + 3.75 and 1134 + 11.25. The picture, 30 high, takes
  // three, at 5, 15 and 25. The first falls in the red row; the others fall in the second row,
  // where white is left out and only the blue pixel, from 15 to 30, is drawn.
  EXPECT_EQ(
      prueba_.grabacion().Described("Caja QR"),
      (std::vector<std::string>{"line 567,1137.75-582,1137.75 0", "line 567,1145.25-582,1145.25 0",
                                "x 0", "y 0", "line 0,5-30,5 255", "line 15,15-30,15 16711680",
                                "line 15,25-30,25 16711680", "x 0", "y 0", "end doc"}));
  EXPECT_FALSE(fs::exists(Fichero("qr/qr.bmp")));
  // Each picture's place, logged before it is drawn.
  EXPECT_EQ(prueba_.Log(),
            (std::vector<std::string>{"Col 1 Fila 2 Largo 0 Alto 0 Ruta " + Ruta("LogoZazare.bmp"),
                                      "Col 0 Fila 0 Largo 0 Alto 0 Ruta " + Ruta("qr\\qr.bmp")}));
}

TEST_F(QrDocumentoTest, APrintingFailureKeepsThePicture) {
  struct Caso {
    const char* nombre;
    const char* posicion;
    bool rechaza;
    std::string log;
  };
  const Caso casos[] = {
      {"not four numbers", "0;0;1", false,
       " *** fallo imprimeQR" + platform::StandardDescription(platform::kInvalidPropertyValue)},
      // Between the two: the log does not repeat a line.
      {"refused", "0;0;0;0", true, " *** fallo imprimeQRPrinter error ("},
      {"no number", "0;0;1;x", false,
       " *** fallo imprimeQR" + platform::StandardDescription(platform::kInvalidPropertyValue)},
  };
  prueba_.grabacion().AddPrinter("Caja");
  CreaCarpetaQr();
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nombre);
    fs::remove(Fichero("log_impresoras_151226.dat"));
    prueba_.grabacion().SetRefusing("Caja", c.rechaza);
    Ajusta("PosicionQr", c.posicion);
    EscribirTodo(Fichero("qr/qr.bmp"), Bmp(1, {{0}}));
    std::unique_ptr<platform::PagePrinter> actual;
    ImprimirQr(p(), actual, "Caja");
    EXPECT_TRUE(fs::exists(Fichero("qr/qr.bmp")));
    // After the place of a picture drawn, if any, the failure.
    const std::vector<std::string> log = prueba_.Log();
    ASSERT_FALSE(log.empty());
    // Only the beginning is compared, since the refused printer's message goes on inside the
    // parenthesis.
    EXPECT_THAT(log.back(), ::testing::StartsWith(c.log));
    for (size_t i = 0; i + 1 < log.size(); ++i) {
      EXPECT_THAT(log[i], ::testing::StartsWith("Col ")) << i;
    }
  }
}

TEST_F(QrDocumentoTest, APictureThatCannotBeReadIsLoggedAndSkipped) {
  prueba_.grabacion().AddPrinter("Caja");
  CreaCarpetaQr();
  EscribirTodo(Fichero("qr/qr.bmp"), "not a picture");
  std::unique_ptr<platform::PagePrinter> actual;
  ImprimirQr(p(), actual, "Caja");
  // No place was saved in this test, so the log shows the default one, with decimal commas.
  EXPECT_EQ(prueba_.Log(),
            (std::vector<std::string>{"Col 1,6 Fila 1,8 Largo 4 Alto 4 Ruta " + Ruta("qr\\qr.bmp"),
                                      "error al imprimir grafico . Ruta logo " +
                                          Ruta("qr\\qr.bmp") + " .Invalid picture"}));
  // Unlike after a printing failure, the picture is gone: one that cannot be read is skipped and
  // the job still runs to its end.
  EXPECT_FALSE(fs::exists(Fichero("qr/qr.bmp")));
}

// The stand-in generator, a child process, on the computer's clock.
// A generator whose program folder is taken away ends by itself, so none
// outlives the installation it served.
TEST(GeneradorQrTest, TheGeneratorEndsWhenItsProgramFolderIsGone) {
  // The process number in the name keeps test runs that go on at the same time out of each other's
  // folder.
  const fs::path carpeta = fs::temp_directory_path() / ("zov_qr_fin_" + std::to_string(::getpid()));
  fs::create_directories(carpeta);
  std::unique_ptr<platform::ProcessControl> procesos = platform::NewPosixProcessControl();
  const int pid = procesos->Start({ZOV_GENERADOR_QR, carpeta.string()});
  ASSERT_GT(pid, 0);
  int estado = 0;
  int fin = 0;
  // Once it watches: its request folder is made.
  for (int i = 0; i < 400 && fin == 0 && !fs::exists(carpeta / "qr"); ++i) {
    // With WNOHANG the call returns 0 while the child runs, so a child that ends early stops the
    // loop at once. The loop lasts about 4 seconds at most, 400 times 10 ms.
    fin = ::waitpid(pid, &estado, WNOHANG);
    ::usleep(10000);
  }
  ASSERT_EQ(fin, 0);
  fs::remove_all(carpeta);
  // Bounded so a generator that stays is a failure, not a hung test.
  for (int i = 0; i < 400 && fin == 0; ++i) {
    fin = ::waitpid(pid, &estado, WNOHANG);
    // Sleeping only while the child still runs bounds this loop at about 20 seconds, 400 times 50
    // ms.
    if (fin == 0) ::usleep(50000);
  }
  if (fin == 0) ::kill(pid, SIGKILL);
  ASSERT_EQ(fin, pid);
  // The generator has to leave by itself with status 0; an end by a signal, such as the SIGKILL
  // above, would not count.
  EXPECT_TRUE(WIFEXITED(estado));
  EXPECT_EQ(WEXITSTATUS(estado), 0);
}

TEST(GeneradorQrTest, TheGeneratorAnswersAndThePictureIsPrinted) {
  CarpetaTemporal carpeta("zov_qr_");
  fs::create_directories(carpeta.ruta() + "/unidades");
  // The folder is made before the child starts, so the request below does not depend on how
  // quickly the generator gets going.
  fs::create_directories(carpeta.ruta() + "/qr");
  auto grabacion = std::make_shared<platform::PrinterRecording>();
  grabacion->AddPrinter("Caja");
  // The child lives in real time. On a virtual clock the whole wait could be over before it had a
  // chance to answer.
  Plataforma plataforma =
      PlataformaPrueba(carpeta.ruta(), carpeta.ruta(), platform::NewSystemClock());
  // The recording list has to be in place before the platform is moved into the program.
  plataforma.impresoras = platform::NewRecordingPrinterList(grabacion);
  Programa p(std::move(plataforma));
  InstalaPrueba(p, kCapaPrueba);
  p.Parte<AjustesDocumentos>().CodigoQrLocal = "LOC7";
  p.Parte<AjustesDocumentos>().CodigoQrDimension = 150;

  std::unique_ptr<platform::ProcessControl> procesos = platform::NewPosixProcessControl();
  const int pid = procesos->Start({ZOV_GENERADOR_QR, carpeta.ruta()});
  // Whatever fails below, the child does not outlive the test.
  struct Termina {
    int pid;
    // Locals are destroyed in reverse order, so the child is killed before the program and the
    // folder declared above go away. A pid of 0 turns this off.
    ~Termina() {
      if (pid > 0) ::kill(pid, SIGKILL);
    }
  } termina{pid};

  generaDAtosFicheroQr(p, "T0001000000012", "12,50", "", "4", "Ana");
  const std::string imagen = carpeta.ruta() + "/qr/qr.bmp";
  ASSERT_TRUE(fs::exists(imagen));
  // The generator has taken the request away, not just answered it.
  EXPECT_FALSE(fs::exists(carpeta.ruta() + "/qr/doc.qr"));
  int lado = 0;
  // This program has no tables loaded, so table 4 gets the deleted table's name here, unlike in
  // the fixture's tests.
  const std::vector<bool> simbolo =
      Simbolo("LOC7#T0001000000012#1250#4-Mesa Borrada#Ana#150", lado);
  const MapaBits mapa = LeeMapaBits(LeerTodo(imagen));
  EXPECT_EQ(mapa.ancho, 150);
  EXPECT_EQ(mapa.alto, 150);
  EXPECT_EQ(ModulosDelMapa(mapa, lado), simbolo);

  std::unique_ptr<platform::PagePrinter> actual;
  ImprimirQr(p, actual, "Caja");
  EXPECT_FALSE(fs::exists(imagen));
  ASSERT_EQ(grabacion->DocumentsOf("Caja").size(), 1u);
  const std::vector<platform::PageItem> lineas = Lineas(*grabacion);
  // No logo file exists in this folder, so the lines are the symbol's alone; a logo would widen
  // the box and shift every reading.
  EXPECT_EQ(ModulosDeLineas(lineas, lado), simbolo);
  // At its default place it fits an 80 mm ticket.
  for (const platform::PageItem& l : lineas) ASSERT_LE(l.x2, actual->ScaleWidth());

  PararGeneradorQr(p);
  const int64_t limite = p.Reloj().MonotonicMs() + 5000;
  // The process list is asked again on each call, as the child ends at a moment of its own
  // choosing within the 5 seconds allowed.
  auto vivo = [&] {
    for (const platform::ProcessInfo& proceso : procesos->Running()) {
      if (proceso.pid == pid) return true;
    }
    return false;
  };
  while (vivo() && p.Reloj().MonotonicMs() < limite) p.Reloj().Sleep(20);
  ASSERT_FALSE(vivo());
  // The child has ended, so its number must not be signalled any more: the system may give it to
  // another process.
  termina.pid = 0;
  EXPECT_FALSE(fs::exists(carpeta.ruta() + "/qr/muere.qr"));
}

}  // namespace
