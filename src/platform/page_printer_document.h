#ifndef ZOV_PLATFORM_PAGE_PRINTER_DOCUMENT_H_
#define ZOV_PLATFORM_PAGE_PRINTER_DOCUMENT_H_

#include <memory>
#include <string>
#include <vector>

#include "platform/page_printer.h"

namespace platform {

// The font a text is printed in, as the printer object holds it.
struct PrinterFont {
  std::string name = "Arial";
  double size = 10;
  bool bold = false;

  bool operator==(const PrinterFont&) const = default;
};

// One thing printed on a page, in twips from the top left corner of the
// printable page. A text's (x, y) is the top left corner of its first line;
// a line runs from (x, y) to (x2, y2), a box has those two corners.
struct PageItem {
  enum class Kind { kText, kLine, kBox };
  Kind kind = Kind::kText;
  double x = 0;
  double y = 0;
  double x2 = 0;
  double y2 = 0;
  // Those of a text: the text as given and its font.
  std::string text;
  PrinterFont font;
  // A text's fore colour, a line's or a box's own.
  Color color = 0;
  // A box filled whole, not only outlined.
  bool filled = false;
};

struct PrintedPage {
  std::vector<PageItem> items;
};

// A document as EndDoc hands it to the printer's queue.
struct PrintedDocument {
  std::string printer;
  Paper paper;
  std::vector<PrintedPage> pages;

  // The texts of every page, in the order printed.
  std::vector<std::string> Texts() const;
};

// One call carried out on a printer object, for a witness to keep.
struct PrinterOperation {
  enum class Kind {
    kFontName,
    kFontSize,
    kFontBold,
    kForeColor,
    kCurrentX,
    kCurrentY,
    kText,
    kLine,
    kBox,
    kNewPage,
    kEndDoc,
    kKillDoc
  };
  Kind kind = Kind::kText;
  std::string printer;
  // A text, a line, a box or a position (in x or y) as printed or set; a
  // text's font is in font; a font change's new value is in font too, a
  // fore colour's in color.
  PageItem item;
  // A text printed by Print (true) or PrintWithoutLineEnd (false).
  bool line_end = true;
  // An EndDoc that the printer took (a document ended), or refused.
  bool accepted = true;

  // One line for a test to compare; numbers in twips and points, at most
  // two decimals, without trailing zeros:
  //   font name ARIAL | font size 13.5 | font bold 1 | fore color 255
  //   x 567 | y 1134
  //   text 567,1134 ARIAL 13.5 bold "COCINA"   (a final " ;" without line end,
  //                                             " color 255" before the text
  //                                             when not black)
  //   line 0,850.5-1701,850.5 0                (the last field is the colour)
  //   box 567,1701-11340,2835 255 filled       (or "outline")
  //   new page | end doc | end doc refused | kill doc
  // An EndDoc or KillDoc with no document open does nothing and is not
  // kept, so every "end doc" is one document ended.
  std::string Describe() const;
};

// Where a printer object's documents go: the back end behind it.
class PrintDestination {
 public:
  virtual ~PrintDestination() = default;
  // Takes a finished document (at least one page), the printer object's
  // no longer, so a destination that keeps it need not copy it. Raises
  // Error(kPrinterError) when the printer refuses it.
  virtual void Deliver(PrintedDocument&& document) = 0;
  // Told of every operation after it was carried out (an EndDoc after
  // Deliver, with its outcome), when Observes(). Nothing by default.
  virtual void Observe(PrinterOperation&& operation) { (void)operation; }
  // Whether it wants Observe at all: a printer object over a destination
  // that does not builds no operations for it. Asked once, when the
  // printer object is made.
  virtual bool Observes() const { return false; }
};

// The printer object over a destination: it keeps the font, the position
// and the pages of the document being printed, measures texts with the
// fonts' real metrics, and hands each ended document to the destination.
// A null destination makes the printer of a computer without printers.
std::unique_ptr<PagePrinter> NewPagePrinter(const std::string& device_name, const Paper& paper,
                                            std::unique_ptr<PrintDestination> destination);
// The printer object of a computer without printers (PrinterList::OpenDefault).
std::unique_ptr<PagePrinter> NewMissingPagePrinter();

}  // namespace platform

#endif  // ZOV_PLATFORM_PAGE_PRINTER_DOCUMENT_H_
