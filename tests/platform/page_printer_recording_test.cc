/*
 * Checks the printer double that keeps what is printed instead of printing it. Printers opened
 * from the list write into one shared PrinterRecording, which holds both the flat list of
 * operations and the documents that EndDoc accepted, and which a test can tell to refuse jobs. The
 * last part checks PagePrinterWrapper, which passes calls on to another printer, so that a double
 * can change a single call.
 */
#include "platform/page_printer_recording.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/page_printer_wrapper.h"

namespace platform {
namespace {

using Lines = std::vector<std::string>;

// Gives 0 when the document was taken, else the number of the Error; other exceptions pass through
// and fail the test.
int32_t EndDocError(PagePrinter& printer) {
  try {
    printer.EndDoc();
  } catch (const Error& e) {
    return e.number();
  }
  return 0;
}

class RecordingPrinterTest : public testing::Test {
 protected:
  RecordingPrinterTest() {
    // The list was already made when this body runs, so it sees printers added to the recording
    // later. The first one added is the default until SetDefault names another.
    recording_->AddPrinter("COCINA");
    recording_->AddPrinter("BARRA", Paper{58, 0});
  }

  void PrintDocument(PagePrinter& printer, const std::string& text) {
    printer.Print(text);
    printer.EndDoc();
  }

  // Declared before list_, whose initialiser reads it; members are set up in order of declaration.
  std::shared_ptr<PrinterRecording> recording_ = std::make_shared<PrinterRecording>();
  std::unique_ptr<PrinterList> list_ = NewRecordingPrinterList(recording_);
};

TEST_F(RecordingPrinterTest, KeepsEveryOperationInOrder) {
  auto printer = list_->Open("COCINA");
  printer->SetFontName("ARIAL");
  printer->SetFontSize(13.5);
  printer->SetFontBold(true);
  printer->SetCurrentX(567);
  printer->SetCurrentY(1134);
  printer->Print("COCINA");
  printer->Line(0, 850.5, 1701, 850.5);
  // Starts where the line above ended, at 1701,850.5, and the " ;" in the record marks that its
  // line stays open.
  printer->PrintWithoutLineEnd("Mesa");
  printer->NewPage();
  printer->Line(0, 0, 10, 0, 255);
  printer->EndDoc();
  printer->Print("x");
  printer->KillDoc();
  // Measuring is no operation: the record expected below has no entry for it.
  const double line = printer->TextHeight("x");
  (void)line;
  EXPECT_EQ(recording_->Described("COCINA"),
            (Lines{"font name ARIAL", "font size 13.5", "font bold 1", "x 567", "y 1134",
                   "text 567,1134 ARIAL 13.5 bold \"COCINA\"", "line 0,850.5-1701,850.5 0",
                   "text 1701,850.5 ARIAL 13.5 bold \"Mesa\" ;", "new page", "line 0,0-10,0 255",
                   "end doc", "text 0,0 ARIAL 13.5 bold \"x\"", "kill doc"}));
}

TEST_F(RecordingPrinterTest, KeepsEachDocumentWithWhatWasPrintedWhere) {
  auto printer = list_->Open("COCINA");
  printer->SetFontSize(9);
  printer->SetCurrentY(567);
  printer->Print("uno");
  printer->SetFontBold(true);
  printer->Print("dos\r\ntres");
  printer->NewPage();
  // Three pages exist by now: the printed one, an empty one and the last. EndDoc drops only the
  // last, so an empty page in the middle survives.
  printer->NewPage();
  printer->EndDoc();

  ASSERT_EQ(recording_->documents().size(), 1u);
  const PrintedDocument& document = recording_->documents()[0];
  EXPECT_EQ(document.printer, "COCINA");
  EXPECT_EQ(document.paper, Paper{});
  EXPECT_EQ(document.Texts(), (Lines{"uno", "dos", "tres"}));
  // The last page, left empty by NewPage, is not part of the document.
  ASSERT_EQ(document.pages.size(), 2u);
  EXPECT_TRUE(document.pages[1].items.empty());
  const auto& items = document.pages[0].items;
  ASSERT_EQ(items.size(), 3u);
  // Taken in bold, the font still set, and used for "uno" in the normal style too: the sums below
  // hold because both styles have the same line height.
  const double line = printer->TextHeight("x");
  EXPECT_EQ(items[0].y, 567);
  EXPECT_EQ(items[0].font, (PrinterFont{"Arial", 9, false}));
  EXPECT_EQ(items[1].y, 567 + line);
  EXPECT_EQ(items[1].font, (PrinterFont{"Arial", 9, true}));
  EXPECT_EQ(items[2].y, 567 + 2 * line);
  EXPECT_EQ(items[2].x, 0);
}

TEST_F(RecordingPrinterTest, RefusesTheNthDocumentOnly) {
  // Documents are counted over all printers of the recording, so the second is BARRA's first; the
  // count goes on after it and the third is taken.
  recording_->RefuseDocument(2);
  auto cocina = list_->Open("COCINA");
  auto barra = list_->Open("BARRA");
  PrintDocument(*cocina, "uno");
  barra->Print("dos");
  EXPECT_EQ(EndDocError(*barra), kPrinterError);
  PrintDocument(*barra, "tres");
  ASSERT_EQ(recording_->documents().size(), 2u);
  EXPECT_EQ(recording_->documents()[0].Texts(), Lines{"uno"});
  EXPECT_EQ(recording_->documents()[1].Texts(), Lines{"tres"});
  // The refused text stays among the operations though it is in no document.
  EXPECT_EQ(recording_->Described("BARRA"), (Lines{"text 0,0 Arial 10 \"dos\"", "end doc refused",
                                                   "text 0,0 Arial 10 \"tres\"", "end doc"}));
}

TEST_F(RecordingPrinterTest, APrinterRefusesUntilToldToTakeJobsAgain) {
  recording_->SetRefusing("COCINA");
  auto cocina = list_->Open("COCINA");
  auto barra = list_->Open("BARRA");
  for (int i = 0; i < 2; ++i) {
    cocina->Print("no");
    EXPECT_EQ(EndDocError(*cocina), kPrinterError);
  }
  PrintDocument(*barra, "barra");
  recording_->SetRefusing("COCINA", false);
  PrintDocument(*cocina, "si");
  EXPECT_EQ(recording_->DocumentsOf("COCINA").size(), 1u);
  EXPECT_EQ(recording_->DocumentsOf("COCINA")[0].Texts(), Lines{"si"});
  EXPECT_EQ(recording_->DocumentsOf("BARRA").size(), 1u);
}

TEST_F(RecordingPrinterTest, TheListOpensItsPrintersByExactName) {
  EXPECT_EQ(list_->DeviceNames(), (Lines{"COCINA", "BARRA"}));
  EXPECT_NEAR(list_->Open("BARRA")->ScaleWidth(), MillimetresToTwips(58), 1e-9);
  EXPECT_EQ(list_->OpenDefault()->DeviceName(), "COCINA");
  recording_->SetDefault("BARRA");
  EXPECT_EQ(list_->OpenDefault()->DeviceName(), "BARRA");
  try {
    list_->Open("cocina");
    ADD_FAILURE() << "opened";
  } catch (const Error& e) {
    EXPECT_EQ(e.number(), kPrinterError);
  }
}

TEST(RecordingPrinterListTest, WithoutPrintersTheDefaultHasNoName) {
  auto recording = std::make_shared<PrinterRecording>();
  auto printer = NewRecordingPrinterList(recording)->OpenDefault();
  EXPECT_EQ(printer->DeviceName(), "");
  try {
    printer->Print("x");
    ADD_FAILURE() << "printed";
  } catch (const Error& e) {
    EXPECT_EQ(e.number(), kPrinterError);
  }
  EXPECT_TRUE(recording->operations().empty());
}

// A printer that drops off at its third text, built on the wrapper.
class FailingThirdText : public PagePrinterWrapper {
 public:
  using PagePrinterWrapper::PagePrinterWrapper;
  void Print(std::string_view text) override {
    // Raises before passing the text on, so the printer inside does not see it; the count goes on,
    // so the fourth text goes through.
    if (++texts_ == 3) RaisePrinterError("offline");
    PagePrinterWrapper::Print(text);
  }

 private:
  int texts_ = 0;
};

TEST(PagePrinterWrapperTest, ADoubleBreaksOnlyTheCallItOverrides) {
  auto recording = std::make_shared<PrinterRecording>();
  FailingThirdText printer(NewRecordingPagePrinter(recording, "COCINA"));
  printer.Print("uno");
  printer.Print("dos");
  EXPECT_THROW(printer.Print("tres"), Error);
  printer.Print("cuatro");
  printer.EndDoc();
  ASSERT_EQ(recording->documents().size(), 1u);
  EXPECT_EQ(recording->documents()[0].Texts(), (Lines{"uno", "dos", "cuatro"}));
}

}  // namespace
}  // namespace platform
