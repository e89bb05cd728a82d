/*
 * Runs one set of tests over two kinds of printer, so that position, font and document rules are
 * the same in both. The constructor builds the printer that the parameter names; Refuse and
 * DocumentsTaken hide how each kind is told to refuse and where its finished documents end up. The
 * tests then work through the PagePrinter interface: calls move the position or fill the page, and
 * EndDoc or KillDoc closes the document.
 */
#include "platform/page_printer.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "platform/page_printer_file.h"
#include "platform/page_printer_recording.h"
#include "platform/temp_folder.h"

namespace platform {
namespace {

// The behaviour every printer object shares, run on the recording printer
// and on the file printer (the PDF road), so the double cannot drift from
// the real one.
class PagePrinterTest : public testing::TestWithParam<const char*> {
 protected:
  PagePrinterTest() {
    if (IsFile()) {
      printer_ = NewFilePagePrinter(folder_.Folder("COCINA"), "COCINA", Paper{});
    } else {
      printer_ = NewRecordingPagePrinter(recording_, "COCINA");
    }
  }

  // The parameter is a char pointer; as a std::string its text is compared, not its address.
  bool IsFile() const { return std::string(GetParam()) == "file"; }

  size_t DocumentsTaken() const {
    if (!IsFile()) return recording_->documents().size();
    size_t count = 0;
    for (const auto& entry : std::filesystem::directory_iterator(folder_.At("COCINA"))) {
      // Counts PDFs alone, since the folder may also hold the marker that Refuse puts there.
      if (entry.path().extension() == ".pdf") ++count;
    }
    return count;
  }

  void Refuse() {
    if (IsFile()) {
      folder_.File(std::string("COCINA/") + kRefuseJobsMarker);
    } else {
      recording_->SetRefusing("COCINA");
    }
  }

  TempFolder folder_;
  std::shared_ptr<PrinterRecording> recording_ = std::make_shared<PrinterRecording>();
  // Declared last, so it is destroyed first, while the folder and the recording it writes to still
  // exist.
  std::unique_ptr<PagePrinter> printer_;
};

INSTANTIATE_TEST_SUITE_P(BothBackEnds, PagePrinterTest, testing::Values("recording", "file"),
                         [](const auto& param_info) { return std::string(param_info.param); });

TEST_P(PagePrinterTest, StartsInItsDefaultFontAtTheTopLeftCorner) {
  EXPECT_EQ(printer_->DeviceName(), "COCINA");
  EXPECT_EQ(printer_->FontName(), "Arial");
  EXPECT_EQ(printer_->FontSize(), 10);
  EXPECT_FALSE(printer_->FontBold());
  EXPECT_EQ(printer_->CurrentX(), 0);
  EXPECT_EQ(printer_->CurrentY(), 0);
}

TEST_P(PagePrinterTest, KeepsTheFontAsGivenAndRefusesSizesItCannotPrint) {
  printer_->SetFontName("ARIAL");
  printer_->SetFontSize(13.5);
  printer_->SetFontBold(true);
  EXPECT_EQ(printer_->FontName(), "ARIAL");
  EXPECT_EQ(printer_->FontSize(), 13.5);
  EXPECT_TRUE(printer_->FontBold());
  for (double size : {0.0, -9.0, 2160.5}) {
    SCOPED_TRACE(size);
    try {
      printer_->SetFontSize(size);
      ADD_FAILURE() << "no error";
    } catch (const Error& e) {
      EXPECT_EQ(e.number(), kInvalidPropertyValue);
      EXPECT_EQ(e.description(), "Invalid property value");
    }
    // A refused size changes nothing: the 13.5 set before stays.
    EXPECT_EQ(printer_->FontSize(), 13.5);
  }
}

TEST_P(PagePrinterTest, PrintEndsTheLineAndTheOpenFormStaysAfterTheText) {
  printer_->SetFontSize(12);
  const double line = printer_->TextHeight("x");
  const double width = printer_->TextWidth("Mesa 12");

  printer_->SetCurrentX(567);
  printer_->SetCurrentY(1134);
  printer_->Print("Mesa 12");
  EXPECT_EQ(printer_->CurrentX(), 0);
  EXPECT_DOUBLE_EQ(printer_->CurrentY(), 1134 + line);

  printer_->SetCurrentX(567);
  printer_->PrintWithoutLineEnd("Mesa 12");
  EXPECT_DOUBLE_EQ(printer_->CurrentX(), 567 + width);
  EXPECT_DOUBLE_EQ(printer_->CurrentY(), 1134 + line);

  // An empty text still ends its line, one line lower.
  printer_->Print("");
  // The empty text ended the line that PrintWithoutLineEnd had left open, so X is back at 0 and Y
  // goes from 1134 plus one line to 1134 plus two.
  EXPECT_EQ(printer_->CurrentX(), 0);
  EXPECT_DOUBLE_EQ(printer_->CurrentY(), 1134 + 2 * line);
}

TEST_P(PagePrinterTest, ATextOfSeveralLinesPrintsEachBelowTheOther) {
  const double line = printer_->TextHeight("x");
  printer_->SetCurrentX(300);
  printer_->PrintWithoutLineEnd("uno\r\ndos\nla tercera");
  // Only the first line starts at 300; the next ones start at 0, so X ends as the width of the
  // last line alone. Three lines with the last left open move Y down by two.
  EXPECT_DOUBLE_EQ(printer_->CurrentX(), printer_->TextWidth("la tercera"));
  EXPECT_DOUBLE_EQ(printer_->CurrentY(), 2 * line);
  printer_->Print("a\rb");
  // The "a" goes on in the open third line and "b" is the fourth, which Print ends, hence four
  // lines in all.
  EXPECT_DOUBLE_EQ(printer_->CurrentY(), 4 * line);
}

TEST_P(PagePrinterTest, ALineLeavesThePositionAtItsEnd) {
  printer_->Line(0, 850.5, 1701, 850.5);
  EXPECT_EQ(printer_->CurrentX(), 1701);
  EXPECT_EQ(printer_->CurrentY(), 850.5);
}

TEST_P(PagePrinterTest, TheWidthOfAnEightyMillimetrePaperIsItsTwips) {
  // 80 mm / 25.4 x 1440 twips to the inch gives 4535.43.
  EXPECT_NEAR(printer_->ScaleWidth(), 4535.43, 0.01);
}

TEST_P(PagePrinterTest, EachEndedDocumentIsOneDocumentAndEndingNothingSendsNothing) {
  printer_->EndDoc();
  EXPECT_EQ(DocumentsTaken(), 0u);

  printer_->Print("uno");
  printer_->NewPage();
  printer_->SetCurrentY(500);
  printer_->Print("dos");
  // NewPage closes a page, not the document: nothing is sent until EndDoc.
  EXPECT_EQ(DocumentsTaken(), 0u);
  printer_->EndDoc();
  EXPECT_EQ(DocumentsTaken(), 1u);
  EXPECT_EQ(printer_->CurrentX(), 0);
  EXPECT_EQ(printer_->CurrentY(), 0);

  printer_->Line(0, 0, 100, 100);
  printer_->EndDoc();
  EXPECT_EQ(DocumentsTaken(), 2u);
}

TEST_P(PagePrinterTest, NewPageGoesBackToTheTopLeftCorner) {
  printer_->SetCurrentX(100);
  printer_->Print("uno");
  // Print has set X back to 0, so it is moved again to let the check below show that NewPage
  // resets it.
  printer_->SetCurrentX(100);
  printer_->NewPage();
  EXPECT_EQ(printer_->CurrentX(), 0);
  EXPECT_EQ(printer_->CurrentY(), 0);
}

TEST_P(PagePrinterTest, AKilledDocumentIsNeverSent) {
  printer_->Print("anulado");
  printer_->KillDoc();
  EXPECT_EQ(printer_->CurrentY(), 0);
  printer_->EndDoc();
  EXPECT_EQ(DocumentsTaken(), 0u);
}

TEST_P(PagePrinterTest, ARefusedDocumentRaisesThePrinterErrorAndIsGone) {
  Refuse();
  printer_->SetCurrentY(2000);
  printer_->Print("COCINA");
  try {
    printer_->EndDoc();
    ADD_FAILURE() << "no error";
  } catch (const Error& e) {
    EXPECT_EQ(e.number(), kPrinterError);
    EXPECT_NE(e.description().find("COCINA"), std::string::npos) << e.description();
  }
  EXPECT_EQ(DocumentsTaken(), 0u);
  EXPECT_EQ(printer_->CurrentY(), 0);
  // Nothing was left open to come out with the next document.
  printer_->EndDoc();
  // The printer still refuses, so the EndDoc above would have raised again if it had anything to
  // send.
  EXPECT_EQ(DocumentsTaken(), 0u);
}

}  // namespace
}  // namespace platform
