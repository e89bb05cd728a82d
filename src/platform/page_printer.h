#ifndef ZOV_PLATFORM_PAGE_PRINTER_H_
#define ZOV_PLATFORM_PAGE_PRINTER_H_

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/error.h"

namespace platform {

// A printer that fails or refuses the job raises kPrinterError; a size or
// other value the object does not take, kInvalidPropertyValue (error.h).
// Raises Error(kPrinterError, "Printer error (<detail>)"), the detail saying
// which printer and why, for the daily log.
[[noreturn]] void RaisePrinterError(const std::string& detail);

// Positions and sizes are in twips: 1440 to the inch, 20 to the point. The
// system counts 567 to the centimetre.
inline constexpr double kTwipsPerCentimetre = 567.0;
inline constexpr double kTwipsPerPoint = 20.0;
double MillimetresToTwips(double millimetres);

// The paper a printer takes, in millimetres. The margins are what the
// printer cannot print on; position (0, 0) is the top left corner of the
// printable part. A length of 0 is roll paper: each page is as long as what
// was printed on it (at least 10 mm), as a ticket printer cuts it.
struct Paper {
  double width_mm = 80;
  double length_mm = 0;
  double left_mm = 0;
  double right_mm = 0;
  double top_mm = 0;
  double bottom_mm = 0;

  bool operator==(const Paper&) const = default;
};

// A colour as the old runtime writes it: red in the low byte, then green,
// then blue. 0 is black.
using Color = uint32_t;

// One printer as the window system's page printer object drives it. The
// object holds the current font and position and the document being
// printed; a document starts with the first output (a text, a line or a new
// page) and is sent to the printer by EndDoc. Setting a property starts
// nothing. Everything runs on the caller's thread; EndDoc blocks until the
// printer's queue has taken or refused the document. Destroying the object
// drops a document that was not ended.
class PagePrinter {
 public:
  virtual ~PagePrinter() = default;

  // The installed printer's name, as the printer list gives it.
  virtual std::string DeviceName() const = 0;

  // The font of later texts and measurements. A new object prints "Arial"
  // 10, not bold. The name is kept as given; "Arial", "Courier New" and
  // "Times New Roman" (any case) print in fonts of the same metrics, any
  // other name in the one that stands for "Arial". A size outside 0 (not
  // included) to 2160 points raises Error(kInvalidPropertyValue) and keeps
  // the former size.
  virtual std::string FontName() const = 0;
  virtual void SetFontName(const std::string& name) = 0;
  virtual double FontSize() const = 0;
  virtual void SetFontSize(double points) = 0;
  virtual bool FontBold() const = 0;
  virtual void SetFontBold(bool bold) = 0;
  // The colour of later texts (the old ForeColor); a new object prints
  // black, 0. Lines and boxes take their own colour.
  virtual Color ForeColor() const = 0;
  virtual void SetForeColor(Color color) = 0;

  // The current position, in twips from the top left corner of the
  // printable page: where the next text's top left corner goes. Any value,
  // also outside the page, is kept; what lies off the page does not show.
  virtual double CurrentX() const = 0;
  virtual void SetCurrentX(double twips) = 0;
  virtual double CurrentY() const = 0;
  virtual void SetCurrentY(double twips) = 0;

  // Prints the text at the current position in the current font and ends
  // its line: CurrentX goes back to 0 and CurrentY moves down by
  // TextHeight(text). A text holding line breaks ("\r\n", "\n" or "\r")
  // prints one line below the other, each after the first from X 0. UTF-8;
  // a byte that is not prints as a replacement character.
  virtual void Print(std::string_view text) = 0;
  // The same with the line left open (the old Print with a trailing ';'):
  // CurrentX moves to the end of the text's last line and CurrentY to that
  // line's top.
  virtual void PrintWithoutLineEnd(std::string_view text) = 0;
  // A straight line from (x1, y1) to (x2, y2), half a point wide, in the
  // colour; the current position becomes (x2, y2).
  virtual void Line(double x1, double y1, double x2, double y2, Color color = 0) = 0;
  // A box with corners (x1, y1) and (x2, y2) in the colour (the old Line
  // with B or BF): filled whole, or only its outline of half-point lines.
  // The current position becomes (x2, y2).
  virtual void Box(double x1, double y1, double x2, double y2, Color color, bool filled) = 0;

  // The size the text would take in the current font, in twips, from the
  // font's real metrics: the advance of its widest line, and the height of
  // one line (the font's ascent plus descent) times its lines. TextWidth of
  // "" is 0; TextHeight of "" is one line's height.
  virtual double TextWidth(std::string_view text) const = 0;
  virtual double TextHeight(std::string_view text) const = 0;
  // The width of the printable page, in twips.
  virtual double ScaleWidth() const = 0;

  // Ends the page and starts the next; the position goes back to (0, 0).
  virtual void NewPage() = 0;
  // Ends the document and sends it to the printer; a last page left empty
  // by NewPage is not sent. Nothing happens when no document was started.
  // The position goes back to (0, 0) and the document is gone, also when
  // the printer refuses it: then Error(kPrinterError) is raised and nothing
  // of the document was printed.
  virtual void EndDoc() = 0;
  // Drops the document being printed without sending anything; the
  // position goes back to (0, 0). Never raises.
  virtual void KillDoc() = 0;
};

// The printers installed on the computer, each known by its device name, in
// place of the window system's printer list. The program makes one of them
// its current page printer by opening it.
class PrinterList {
 public:
  virtual ~PrinterList() = default;

  // The device names of the installed printers, in the order the system
  // lists them, read afresh on every call. Never raises: a print system
  // that cannot be reached lists no printer.
  virtual std::vector<std::string> DeviceNames() = 0;
  // A new printer object for the installed printer whose device name is
  // exactly the given one (the caller chooses among DeviceNames() the way
  // it wants, ignoring case or not). Raises Error(kPrinterError) when no
  // printer has that name.
  virtual std::unique_ptr<PagePrinter> Open(const std::string& device_name) = 0;
  // The printer object the program has before it opens one: the system's
  // default printer, else the first listed. When no printer is installed,
  // an object with an empty device name whose properties work and whose
  // output (Print, Line, NewPage, EndDoc) raises Error(kPrinterError).
  virtual std::unique_ptr<PagePrinter> OpenDefault() = 0;
};

}  // namespace platform

#endif  // ZOV_PLATFORM_PAGE_PRINTER_H_
