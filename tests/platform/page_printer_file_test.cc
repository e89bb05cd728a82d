/*
 * Prints documents through the file printer and reads them back as PDFs with poppler's
 * command-line tools. A printer object fills pages in memory, and EndDoc saves them into the
 * printer's folder as the next numbered PDF; the folder can also hold the marker that refuses
 * jobs, the paper file and the temporary files of writers at work. The first tests cover
 * numbering, clean-up and refusals, the middle ones text, fonts and page lengths, and the last the
 * list that turns folders into printers.
 */
#include "platform/page_printer_file.h"

#include <fcntl.h>
#include <stdio.h>
#include <sys/file.h>
#include <unistd.h>

#include <gtest/gtest.h>
#include <algorithm>
#include <filesystem>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "platform/page_printer_pdf.h"
#include "platform/page_printer_system.h"
#include "platform/temp_folder.h"

namespace platform {
namespace {

// What a reader of the printed PDF sees, through poppler's tools.
std::string Output(const std::string& command) {
  // Holds standard output alone; the exit status is not looked at. When the command cannot run,
  // the text stays empty and a caller that looks for a word in it fails.
  std::string output;
  FILE* pipe = ::popen(command.c_str(), "r");
  if (pipe == nullptr) return output;
  char buffer[4096];
  size_t n;
  while ((n = fread(buffer, 1, sizeof buffer, pipe)) > 0) output.append(buffer, n);
  ::pclose(pipe);
  return output;
}
std::string PdfText(const std::string& path) {
  return Output("pdftotext -layout '" + path + "' -");
}

std::vector<std::string> FilesIn(const std::string& folder) {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    names.push_back(entry.path().filename().string());
  }
  // A directory comes in no fixed order, so the names are sorted by their bytes: "." comes before
  // digits and digits before letters. The expected lists below are written in that order.
  std::sort(names.begin(), names.end());
  return names;
}

class FilePrinterTest : public testing::Test {
 protected:
  // Each call makes a new object on the same folder, creating the folder if needed, so a test can
  // play several programs or a restart.
  std::unique_ptr<PagePrinter> Printer() {
    return NewFilePagePrinter(folder_.Folder("COCINA"), "COCINA", Paper{});
  }
  void PrintDocument(PagePrinter& printer, const std::string& text) {
    printer.Print(text);
    printer.EndDoc();
  }
  std::string Document(const std::string& name) const { return folder_.At("COCINA/" + name); }

  TempFolder folder_;
};

TEST_F(FilePrinterTest, DocumentsAreNumberedInPrintingOrderAcrossPrinterObjects) {
  {
    auto printer = Printer();
    PrintDocument(*printer, "primero");
    PrintDocument(*printer, "segundo");
  }
  // A new object, as after a restart, goes on after the highest number.
  auto other = Printer();
  PrintDocument(*other, "tercero");
  EXPECT_EQ(FilesIn(folder_.At("COCINA")),
            (std::vector<std::string>{"000001.pdf", "000002.pdf", "000003.pdf"}));
  EXPECT_NE(PdfText(Document("000001.pdf")).find("primero"), std::string::npos);
  EXPECT_NE(PdfText(Document("000003.pdf")).find("tercero"), std::string::npos);
}

TEST_F(FilePrinterTest, NumberingGoesOnAfterTheHighestDocumentAndIgnoresOtherFiles) {
  // Only the first two count as documents. 9999999.txt has another extension, and 12a and notas
  // are not all digits. The highest number is 41, so the next document is 42; the gap after 7 is
  // not filled.
  folder_.File("COCINA/000041.pdf", "viejo");
  folder_.File("COCINA/000007.pdf", "viejo");
  folder_.File("COCINA/9999999.txt");
  folder_.File("COCINA/12a.pdf");
  folder_.File("COCINA/notas.pdf");
  EXPECT_EQ(SaveNumberedPdf(folder_.At("COCINA"), "%PDF"), Document("000042.pdf"));
  EXPECT_EQ(TempFolder::Read(Document("000041.pdf")), "viejo");
  EXPECT_EQ(SaveNumberedPdf(folder_.At("COCINA"), "%PDF"), Document("000043.pdf"));
  // No temporary file is left behind.
  for (const std::string& name : FilesIn(folder_.At("COCINA"))) EXPECT_NE(name[0], '.') << name;
}

// With two objects on one folder, A writes 1 and would go on with 2; B has taken 2 by then, so A
// moves to 3, and B in turn finds 3 taken and moves to 4.
TEST_F(FilePrinterTest, PrinterObjectsKeepTheirNumberYetNeverShareOneOrOverwrite) {
  // Steps: "A" or "B" prints the step's label on that printer; "+<name>" is
  // another writer adding a file; "-<name>" removes one.
  const struct {
    const char* name;
    std::vector<std::string> existing;
    std::vector<std::string> steps;
    // In the order FilesIn gives, since the names are compared as a whole list. A label is the
    // step plus its index, so "B3" was printed by B as the fourth step, and "ajeno" marks another
    // writer's file.
    std::vector<std::pair<std::string, std::string>> expected;  // file, label or content
  } cases[] = {
      {"goes on after the documents there",
       {"000041.pdf"},
       {"A", "A"},
       {{"000041.pdf", "ajeno"}, {"000042.pdf", "A0"}, {"000043.pdf", "A1"}}},
      {"two printer objects on one folder",
       {},
       {"A", "B", "A", "B"},
       {{"000001.pdf", "A0"}, {"000002.pdf", "B1"}, {"000003.pdf", "A2"}, {"000004.pdf", "B3"}}},
      {"a file added by someone else after the last document",
       {},
       {"A", "+000002.pdf", "A"},
       {{"000001.pdf", "A0"}, {"000002.pdf", "ajeno"}, {"000003.pdf", "A2"}}},
      // A takes its kept number, free still; B finds its own taken.
      {"a file added past the kept numbers",
       {},
       {"A", "+000005.pdf", "A", "B"},
       {{"000001.pdf", "A0"}, {"000002.pdf", "A2"}, {"000005.pdf", "ajeno"}, {"000006.pdf", "B3"}}},
      // The folder is not read again while the kept name is free.
      {"a removed document does not bring its number back",
       {},
       {"A", "-000001.pdf", "A"},
       {{"000002.pdf", "A2"}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::filesystem::remove_all(folder_.At("COCINA"));
    for (const std::string& name : c.existing) folder_.File("COCINA/" + name, "ajeno");
    auto a = Printer();
    auto b = Printer();
    for (size_t i = 0; i < c.steps.size(); ++i) {
      const std::string& step = c.steps[i];
      if (step[0] == '+') {
        folder_.File("COCINA/" + step.substr(1), "ajeno");
      } else if (step[0] == '-') {
        std::filesystem::remove(Document(step.substr(1)));
      } else {
        PrintDocument(step == "A" ? *a : *b, step + std::to_string(i));
      }
    }
    std::vector<std::string> names;
    for (const auto& [name, label] : c.expected) {
      names.push_back(name);
      const std::string text =
          label == "ajeno" ? TempFolder::Read(Document(name)) : PdfText(Document(name));
      EXPECT_NE(text.find(label), std::string::npos) << name << ": " << text;
    }
    EXPECT_EQ(FilesIn(folder_.At("COCINA")), names);
  }
}

TEST_F(FilePrinterTest, OpeningThePrinterRemovesTheTemporaryFilesNoWriterHolds) {
  const std::string stale = folder_.File("COCINA/.documento-a1B2c3.tmp", "%PDF-1.4 a medias");
  const std::string live = folder_.File("COCINA/.documento-x9Y8z7.tmp", "%PDF");
  // Neither this name nor the next has both the leading dot and the "documento-" stem, so they are
  // not taken for this printer's temporary files, and both stay.
  folder_.File("COCINA/.otro.tmp");
  folder_.File("COCINA/documento-a1B2c3.tmp");
  // A writer still at work holds its temporary file locked.
  const int fd = ::open(live.c_str(), O_RDONLY | O_CLOEXEC);
  ASSERT_GE(fd, 0);
  // A flock belongs to the open file, not to the process, so the lock taken here also holds
  // against the printer's own opening of the file, though both run in one program. Closing fd
  // releases it.
  ASSERT_EQ(::flock(fd, LOCK_EX), 0);
  auto printer = Printer();
  EXPECT_EQ(
      FilesIn(folder_.At("COCINA")),
      (std::vector<std::string>{".documento-x9Y8z7.tmp", ".otro.tmp", "documento-a1B2c3.tmp"}));
  ::close(fd);
  PrintDocument(*printer, "nuevo");
  // The lock is gone by now and the file is still here: printing does not clean up, opening a
  // printer does.
  EXPECT_EQ(FilesIn(folder_.At("COCINA")),
            (std::vector<std::string>{".documento-x9Y8z7.tmp", ".otro.tmp", "000001.pdf",
                                      "documento-a1B2c3.tmp"}));
  // Once its writer is gone, the next opening removes it.
  Printer();
  EXPECT_FALSE(std::filesystem::exists(live));
  EXPECT_FALSE(std::filesystem::exists(stale));
}

TEST_F(FilePrinterTest, APrinterThatRefusesJobsWritesNothingUntilItTakesThemAgain) {
  auto printer = Printer();
  // Made after the printer was opened, and still obeyed: the marker is looked for when a job is
  // sent, so adding or removing it acts on printers already open.
  const std::string marker = folder_.File(std::string("COCINA/") + kRefuseJobsMarker);
  printer->Print("rechazado");
  try {
    printer->EndDoc();
    ADD_FAILURE() << "no error";
  } catch (const Error& e) {
    EXPECT_EQ(e.number(), kPrinterError);
    EXPECT_EQ(e.description(), "Printer error (COCINA: the printer refuses jobs)");
  }
  EXPECT_EQ(FilesIn(folder_.At("COCINA")), std::vector<std::string>{kRefuseJobsMarker});

  std::filesystem::remove(marker);
  PrintDocument(*printer, "aceptado");
  // The refusal used up no number, so the first accepted document is 000001.
  EXPECT_EQ(FilesIn(folder_.At("COCINA")), std::vector<std::string>{"000001.pdf"});
  const std::string text = PdfText(Document("000001.pdf"));
  EXPECT_NE(text.find("aceptado"), std::string::npos);
  EXPECT_EQ(text.find("rechazado"), std::string::npos);
}

TEST_F(FilePrinterTest, APrinterWhoseFolderIsGoneRefusesTheJob) {
  auto printer = Printer();
  std::filesystem::remove_all(folder_.At("COCINA"));
  printer->Print("nada");
  try {
    printer->EndDoc();
    ADD_FAILURE() << "no error";
  } catch (const Error& e) {
    EXPECT_EQ(e.number(), kPrinterError);
  }
  EXPECT_FALSE(std::filesystem::exists(folder_.At("COCINA")));
}

TEST_F(FilePrinterTest, ThePdfHoldsThePrintedTextsInTheirFonts) {
  auto printer = Printer();
  printer->SetFontName("ARIAL");
  printer->SetFontSize(13.5);
  printer->SetFontBold(true);
  printer->SetCurrentX(567);
  printer->Print("COCINA");
  printer->Line(0, 283.5, 1701, 283.5);
  printer->SetFontSize(9);
  printer->SetFontBold(false);
  // The line above left the position at its right end, 1701, so X must go back to 0 before the
  // next text.
  printer->SetCurrentX(0);
  printer->SetCurrentY(1134);
  printer->Print("2  Ensalada");
  printer->SetFontName("Courier New");
  printer->Print("Año, ñoras, 3,50 €");
  printer->Print("-");
  printer->EndDoc();

  const std::string path = Document("000001.pdf");
  const std::string text = PdfText(path);
  // pdftotext sets blanks by the distance between words, so the two blanks printed after the 2
  // come back as one. The accents and the euro sign prove that the text can be read back as
  // characters, not just seen as shapes.
  for (const char* expected : {"COCINA", "2 Ensalada", "Año, ñoras, 3,50 €", "-"}) {
    EXPECT_NE(text.find(expected), std::string::npos) << expected << " in:\n" << text;
  }
  const std::string fonts = Output("pdffonts '" + path + "'");
  // The blank after LiberationSans asks for the regular font: without it the name would also match
  // LiberationSans-Bold.
  for (const char* font : {"LiberationSans-Bold", "LiberationSans ", "LiberationMono"}) {
    EXPECT_NE(fonts.find(font), std::string::npos) << font << " in:\n" << fonts;
  }
}

TEST_F(FilePrinterTest, TextsLandWhereTheyWerePrinted) {
  auto printer = Printer();
  printer->SetCurrentX(567);
  printer->SetCurrentY(2835);
  printer->Print("Mesa");
  printer->EndDoc();
  // One word's box, in points from the top left corner: 1 cm across, 5 cm
  // down; the box starts at the top of the font's cell.
  const std::string boxes = Output("pdftotext -bbox '" + Document("000001.pdf") + "' -");
  const size_t word = boxes.find(">Mesa<");
  ASSERT_NE(word, std::string::npos) << boxes;
  const size_t tag = boxes.rfind("<word", word);
  double x_min = 0;
  double y_min = 0;
  ASSERT_EQ(std::sscanf(boxes.c_str() + tag, "<word xMin=\"%lf\" yMin=\"%lf\"", &x_min, &y_min), 2)
      << boxes.substr(tag, 80);
  // A point is 20 twips: 567 gives 28.35 points across and 2835 gives 141.75 down.
  EXPECT_NEAR(x_min, 567 / 20.0, 0.5);
  EXPECT_NEAR(y_min, 2835 / 20.0, 1.5);
}

TEST_F(FilePrinterTest, ARollPageIsAsLongAsItsContentAndASheetKeepsItsLength) {
  auto roll = Printer();
  roll->SetCurrentY(MillimetresToTwips(100));
  roll->Print("fin");
  roll->NewPage();
  roll->Print("corta");
  roll->EndDoc();
  // Each page is 80 mm (226.77 points) wide and ends below its last line:
  // one 10-point Arial line is 2288/2048 em high.
  const double line_mm = 10 * 2288.0 / 2048 * 25.4 / 72;
  const std::string info = Output("pdfinfo -f 1 -l 2 '" + Document("000001.pdf") + "'");
  double sizes[2][2] = {};
  for (int page = 0; page < 2; ++page) {
    const std::string label = "Page    " + std::to_string(page + 1) + " size:";
    const size_t at = info.find(label);
    ASSERT_NE(at, std::string::npos) << info;
    ASSERT_EQ(std::sscanf(info.c_str() + at + label.size(), "%lf x %lf", &sizes[page][0],
                          &sizes[page][1]),
              2);
    EXPECT_NEAR(sizes[page][0], 80 * 72 / 25.4, 0.01);
  }
  // The line is about 3.94 mm high, so the first page is 103.94 mm or 294.64 points long.
  EXPECT_NEAR(sizes[0][1], (100 + line_mm) * 72 / 25.4, 0.01);
  // The second page's text ends at 3.94 mm, below the shortest length of 10 mm, so the page is
  // made 10 mm, 28.35 points.
  EXPECT_NEAR(sizes[1][1], 10 * 72 / 25.4, 0.01);
  EXPECT_EQ(info.find("Page    3"), std::string::npos);

  PrintedPage page;
  PageItem text;
  text.y = MillimetresToTwips(100);
  page.items.push_back(text);
  EXPECT_NEAR(PageLengthMm(Paper{}, page), 100 + line_mm, 0.01);
  // The last two numbers of the paper add to the length: 100 + 5 + 3 gives 108 before the line
  // itself.
  EXPECT_NEAR(PageLengthMm(Paper{80, 0, 0, 0, 5, 3}, page), 108 + line_mm, 0.01);
  EXPECT_EQ(PageLengthMm(Paper{}, PrintedPage{}), 10);
  // A second number other than 0 is a fixed length, so this page is 297 whatever it holds; 0 means
  // a roll, which ends after its content.
  EXPECT_EQ(PageLengthMm(Paper{210, 297}, page), 297);
}

TEST(FilePrinterListTest, EveryFolderOfThePrinterFolderIsAPrinter) {
  TempFolder folder;
  folder.Folder("impresoras/COCINA");
  folder.Folder("impresoras/BARRA");
  folder.Folder("impresoras/.oculta");
  folder.File("impresoras/leeme.txt");
  EXPECT_EQ(FilePrinterNames(folder.At("impresoras")),
            (std::vector<std::string>{"BARRA", "COCINA"}));
  EXPECT_TRUE(FilePrinterNames(folder.At("no_existe")).empty());
}

TEST(FilePrinterListTest, TheSystemListOpensTheFilePrintersByTheirExactNames) {
  TempFolder folder;
  folder.Folder("impresoras/COCINA");
  folder.Folder("impresoras/BARRA");
  SystemPrinterOptions options;
  options.file_printer_folder = folder.At("impresoras");
  options.file_paper = Paper{58, 0};
  options.cups = false;
  auto list = NewSystemPrinterList(options);
  EXPECT_EQ(list->DeviceNames(), (std::vector<std::string>{"BARRA", "COCINA"}));

  auto cocina = list->Open("COCINA");
  EXPECT_EQ(cocina->DeviceName(), "COCINA");
  EXPECT_NEAR(cocina->ScaleWidth(), MillimetresToTwips(58), 1e-9);
  cocina->Print("pedido");
  cocina->EndDoc();
  EXPECT_TRUE(std::filesystem::exists(folder.At("impresoras/COCINA/000001.pdf")));

  // The default is the first of the sorted names, so it is BARRA though its folder was made
  // second.
  EXPECT_EQ(list->OpenDefault()->DeviceName(), "BARRA");
  // Names must match byte for byte: another case, a blank at the end and a printer that is not
  // there are refused alike.
  for (const char* name : {"cocina", "COCINA ", "SALON"}) {
    SCOPED_TRACE(name);
    try {
      list->Open(name);
      ADD_FAILURE() << "opened";
    } catch (const Error& e) {
      EXPECT_EQ(e.number(), kPrinterError);
    }
  }
}

TEST(FilePrinterListTest, AFolderThatNamesItsPaperPrintsOnItAndAnyOtherOnTheInstallations) {
  TempFolder folder;
  struct Caso {
    const char* texto;  // the folder's paper file; nullptr for none
    Paper papel;
  };
  const Paper roll{80, 0};
  // A paper file counts only when it holds exactly two numbers, with a point for decimals, the
  // first above 0 and the second 0 or more; blanks around them do not matter. Otherwise the whole
  // file is set aside for the fallback: "210,5 297" does not become 210 by 297.
  const std::vector<Caso> casos = {{nullptr, roll},
                                   {"210 297\n", Paper{210, 297}},
                                   {" 80   0 ", Paper{80, 0}},
                                   {"210,5 297", roll},
                                   {"210", roll},
                                   {"210 297 3", roll},
                                   {"0 297", roll},
                                   {"210 -1", roll},
                                   {"A4", roll},
                                   {"148.5 210", Paper{148.5, 210}}};
  for (size_t i = 0; i < casos.size(); ++i) {
    const Caso& c = casos[i];
    SCOPED_TRACE(c.texto ? c.texto : "(none)");
    // P0 has no paper file and P1 holds the A4 sheet. The list below opens those two by name, so
    // the first two cases must keep their places.
    const std::string carpeta = folder.Folder("impresoras/P" + std::to_string(i));
    if (c.texto) folder.File("impresoras/P" + std::to_string(i) + "/" + kPaperFile, c.texto);
    EXPECT_EQ(FilePrinterPaper(carpeta, roll), c.papel);
  }

  // The list opens each printer on its own paper: an A4 sheet keeps its
  // length, the roll beside it ends below its text.
  SystemPrinterOptions options;
  options.file_printer_folder = folder.At("impresoras");
  options.cups = false;
  auto list = NewSystemPrinterList(options);
  auto a4 = list->Open("P1");
  EXPECT_NEAR(a4->ScaleWidth(), MillimetresToTwips(210), 1e-9);
  a4->Print("factura");
  a4->EndDoc();
  const std::string info = Output("pdfinfo '" + folder.At("impresoras/P1/000001.pdf") + "'");
  // 210 mm x 72 / 25.4 is 595.276 points and 297 mm is 841.89. One short line of text did not
  // shorten the sheet.
  EXPECT_NE(info.find("595.276 x 841.89"), std::string::npos) << info;
  EXPECT_NEAR(list->Open("P0")->ScaleWidth(), MillimetresToTwips(80), 1e-9);
  // The paper file is no document: numbering starts at 1 beside it.
  EXPECT_EQ(FilesIn(folder.At("impresoras/P1")),
            (std::vector<std::string>{"000001.pdf", kPaperFile}));
}

TEST(FilePrinterListTest, WithoutPrintersTheDefaultPrinterFailsOnOutput) {
  TempFolder folder;
  SystemPrinterOptions options;
  options.file_printer_folder = folder.Folder("impresoras");
  options.cups = false;
  auto printer = NewSystemPrinterList(options)->OpenDefault();
  EXPECT_EQ(printer->DeviceName(), "");
  printer->SetFontSize(12);
  EXPECT_GT(printer->TextWidth("x"), 0);
  // Each call is tried by itself, since the first error would otherwise hide whether the others
  // raise one too. EndDoc fails here even with nothing printed, unlike on a printer with a name.
  const std::vector<std::function<void()>> outputs = {
      [&] { printer->Print("x"); }, [&] { printer->PrintWithoutLineEnd("x"); },
      [&] { printer->Line(0, 0, 1, 1); }, [&] { printer->NewPage(); }, [&] { printer->EndDoc(); }};
  for (const auto& output : outputs) {
    try {
      output();
      ADD_FAILURE() << "no error";
    } catch (const Error& e) {
      EXPECT_EQ(e.number(), kPrinterError);
    }
  }
}

}  // namespace
}  // namespace platform
