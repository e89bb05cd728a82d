/*
 * Builds a printed document in memory and hands it to a destination once it ends. Printing calls
 * append items to the last page through CurrentPage, which opens a document on first use, and then
 * move the current position. Font and colour belong to the printer object, so they carry over from
 * one document to the next, while ending or killing an open document puts the position back to the
 * corner. If the destination observes, a call is also reported to it as a PrinterOperation after
 * it has taken effect, and Describe turns that into text.
 */
#include "platform/page_printer_document.h"

#include <algorithm>
#include <charconv>
#include <optional>
#include <utility>

#include "platform/page_printer_fonts.h"

namespace platform {
namespace {

// The largest size the printer object takes, in points.
constexpr double kLargestFontSize = 2160;

// Two decimals at most, with a point whatever the C locale says.
std::string Number(double value) {
  char buffer[64];
  const auto end =
      std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, 2);
  std::string text(buffer, end.ptr);
  // A value too long for the buffer in fixed notation, such as 1e300, ends up as "?".
  if (end.ec != std::errc()) return "?";
  while (text.back() == '0') text.pop_back();
  // Two decimals are always written for a finite number, so the trimming above stops at the point
  // at the latest: 13.50 becomes "13.5", and 100.00 becomes "100." and then "100" here.
  if (text.back() == '.') text.pop_back();
  // A small negative such as -0.001 is rounded to "-0.00" and trimmed to "-0"; it must read the
  // same as zero.
  if (text == "-0") text = "0";
  return text;
}

class DocumentPagePrinter final : public PagePrinter {
 public:
  // A null destination is the printer of a computer that has none.
  DocumentPagePrinter(std::string device_name, const Paper& paper,
                      std::unique_ptr<PrintDestination> destination)
      : device_name_(std::move(device_name)),
        paper_(paper),
        destination_(std::move(destination)),
        observed_(destination_ && destination_->Observes()) {}

  std::string DeviceName() const override { return device_name_; }

  std::string FontName() const override { return font_.name; }
  // Needs no printer and opens no document. Items copy font_ when they are printed, so a change
  // affects later texts only.
  void SetFontName(const std::string& name) override {
    font_.name = name;
    ObserveFont(PrinterOperation::Kind::kFontName);
  }
  double FontSize() const override { return font_.size; }
  void SetFontSize(double points) override {
    // Written as a negated range so that NaN, which fails both comparisons, is caught along with 0
    // and anything above the limit.
    if (!(points > 0 && points <= kLargestFontSize)) {
      Raise(kInvalidPropertyValue);
    }
    font_.size = points;
    ObserveFont(PrinterOperation::Kind::kFontSize);
  }
  bool FontBold() const override { return font_.bold; }
  void SetFontBold(bool bold) override {
    font_.bold = bold;
    ObserveFont(PrinterOperation::Kind::kFontBold);
  }
  Color ForeColor() const override { return fore_color_; }
  void SetForeColor(Color color) override {
    fore_color_ = color;
    if (!observed_) return;
    PrinterOperation operation = NewOperation(PrinterOperation::Kind::kForeColor);
    operation.item.color = color;
    Observe(std::move(operation));
  }

  double CurrentX() const override { return x_; }
  void SetCurrentX(double twips) override {
    x_ = twips;
    if (!observed_) return;
    PrinterOperation operation = NewOperation(PrinterOperation::Kind::kCurrentX);
    operation.item.x = twips;
    Observe(std::move(operation));
  }
  double CurrentY() const override { return y_; }
  void SetCurrentY(double twips) override {
    y_ = twips;
    if (!observed_) return;
    PrinterOperation operation = NewOperation(PrinterOperation::Kind::kCurrentY);
    operation.item.y = twips;
    Observe(std::move(operation));
  }

  void Print(std::string_view text) override { PrintText(text, true); }
  void PrintWithoutLineEnd(std::string_view text) override { PrintText(text, false); }

  void Line(double x1, double y1, double x2, double y2, Color color) override {
    Shape(PageItem::Kind::kLine, x1, y1, x2, y2, color, false);
  }
  void Box(double x1, double y1, double x2, double y2, Color color, bool filled) override {
    Shape(PageItem::Kind::kBox, x1, y1, x2, y2, color, filled);
  }

  double TextWidth(std::string_view text) const override {
    double widest = 0;
    for (std::string_view line : TextLines(text)) {
      widest = std::max(widest, measurer_.Width(font_, line));
    }
    return widest;
  }
  double TextHeight(std::string_view text) const override {
    // TextLines gives at least one line, so "" is one line high, and "a\n" is two because of the
    // empty line after the break.
    return measurer_.Metrics(font_).height() * static_cast<double>(TextLines(text).size());
  }
  double ScaleWidth() const override {
    // Margins wider than the sheet give 0, not a negative width.
    return std::max(0.0, MillimetresToTwips(paper_.width_mm - paper_.left_mm - paper_.right_mm));
  }

  void NewPage() override {
    RequirePrinter();
    // Called for its effect: with no document open it makes the first page, so NewPage as the very
    // first call leaves a blank page followed by the current one.
    CurrentPage();
    document_->pages.emplace_back();
    x_ = 0;
    y_ = 0;
    Observe(NewOperation(PrinterOperation::Kind::kNewPage));
  }

  void EndDoc() override {
    // Comes before the check for an open document, so a missing printer raises even when nothing
    // was printed.
    RequirePrinter();
    if (!document_) return;
    // The document is taken out and the state reset before Deliver, so one that is refused is gone
    // and the next printing call starts a fresh document at the corner.
    PrintedDocument document = std::move(*document_);
    document_.reset();
    x_ = 0;
    y_ = 0;
    // A NewPage just before EndDoc would leave an empty sheet, so one empty last page is dropped.
    // A sole page stays even when empty, because a destination is promised at least one.
    if (document.pages.size() > 1 && document.pages.back().items.empty()) {
      document.pages.pop_back();
    }
    PrinterOperation operation = NewOperation(PrinterOperation::Kind::kEndDoc);
    try {
      destination_->Deliver(std::move(document));
    } catch (const Error&) {
      // The refusal is reported before it goes on to the caller, so an observer sees the outcome
      // either way.
      operation.accepted = false;
      Observe(std::move(operation));
      throw;
    }
    Observe(std::move(operation));
  }

  // Needs no RequirePrinter: without a destination no document can be open, as the methods that
  // open one check for the printer first. With none open, the position stays as it was.
  void KillDoc() override {
    if (!document_) return;
    document_.reset();
    x_ = 0;
    y_ = 0;
    Observe(NewOperation(PrinterOperation::Kind::kKillDoc));
  }

 private:
  void RequirePrinter() const {
    if (!destination_) RaisePrinterError("no printer is installed");
  }

  void Shape(PageItem::Kind kind, double x1, double y1, double x2, double y2, Color color,
             bool filled) {
    RequirePrinter();
    PageItem item;
    item.kind = kind;
    item.x = x1;
    item.y = y1;
    item.x2 = x2;
    item.y2 = y2;
    item.color = color;
    item.filled = filled;
    // Copied, not moved, because the same item is reported to the observer below.
    CurrentPage().items.push_back(item);
    // The position moves to the second point, so a text printed next starts there.
    x_ = x2;
    y_ = y2;
    if (!observed_) return;
    PrinterOperation operation =
        NewOperation(kind == PageItem::Kind::kBox ? PrinterOperation::Kind::kBox
                                                  : PrinterOperation::Kind::kLine);
    operation.item = item;
    Observe(std::move(operation));
  }

  // The page being printed, starting the document when none is open.
  PrintedPage& CurrentPage() {
    if (!document_) {
      document_.emplace();
      document_->printer = device_name_;
      document_->paper = paper_;
      document_->pages.emplace_back();
    }
    // The reference holds only until NewPage adds a page, which may move the vector's elements.
    return document_->pages.back();
  }

  // Stores one item per non-empty line. With position (567, 1134) and a line height of 200,
  // "A\n\nB" puts A at (567, 1134) and B at (0, 1534); Print then leaves the position at (0,
  // 1734), PrintWithoutLineEnd at the end of B on y 1534. Nothing wraps or starts a new page by
  // itself.
  void PrintText(std::string_view text, bool line_end) {
    RequirePrinter();
    PrintedPage& page = CurrentPage();
    const double line_height = measurer_.Metrics(font_).height();
    const std::vector<std::string_view> lines = TextLines(text);
    const double start_x = x_;
    const double start_y = y_;
    double line_x = x_;
    for (size_t i = 0; i < lines.size(); ++i) {
      // Must come before the empty-line check: a text ending in a break then leaves line_x at 0
      // for the position computed below.
      if (i > 0) line_x = 0;
      if (lines[i].empty()) continue;
      PageItem item;
      item.x = line_x;
      item.y = y_ + line_height * static_cast<double>(i);
      item.text = std::string(lines[i]);
      item.font = font_;
      item.color = fore_color_;
      page.items.push_back(std::move(item));
    }
    const double lines_below = static_cast<double>(lines.size() - 1);
    if (line_end) {
      x_ = 0;
      y_ += line_height * (lines_below + 1);
    } else {
      // Only the last line counts, from where it started, so a following text joins on directly
      // after it.
      x_ = line_x + measurer_.Width(font_, lines.back());
      y_ += line_height * lines_below;
    }
    if (!observed_) return;
    // One operation covers the whole call, with the unsplit text and the position before printing,
    // however many items it made.
    PrinterOperation operation = NewOperation(PrinterOperation::Kind::kText);
    operation.item.x = start_x;
    operation.item.y = start_y;
    operation.item.text = std::string(text);
    operation.item.font = font_;
    operation.item.color = fore_color_;
    operation.line_end = line_end;
    Observe(std::move(operation));
  }

  PrinterOperation NewOperation(PrinterOperation::Kind kind) const {
    PrinterOperation operation;
    operation.kind = kind;
    operation.printer = device_name_;
    return operation;
  }
  void ObserveFont(PrinterOperation::Kind kind) {
    if (!observed_) return;
    PrinterOperation operation = NewOperation(kind);
    operation.item.font = font_;
    Observe(std::move(operation));
  }
  void Observe(PrinterOperation&& operation) {
    // observed_ is false for a null destination, so this test also guards the pointer.
    if (observed_) destination_->Observe(std::move(operation));
  }

  const std::string device_name_;
  const Paper paper_;
  // Must stay declared before observed_, whose initialiser reads this member after the
  // constructor's parameter has been moved from.
  const std::unique_ptr<PrintDestination> destination_;
  // The destination wants to be told of each operation.
  const bool observed_;
  FontMeasurer measurer_;
  PrinterFont font_;
  Color fore_color_ = 0;
  double x_ = 0;
  double y_ = 0;
  // Empty between documents; CurrentPage fills it, and EndDoc and KillDoc empty it.
  std::optional<PrintedDocument> document_;
};

}  // namespace

// Gives one entry per printed line, not per Print call, since PrintText splits texts; empty lines
// made no item and are absent.
std::vector<std::string> PrintedDocument::Texts() const {
  std::vector<std::string> texts;
  for (const PrintedPage& page : pages) {
    for (const PageItem& item : page.items) {
      if (item.kind == PageItem::Kind::kText) texts.push_back(item.text);
    }
  }
  return texts;
}

std::string PrinterOperation::Describe() const {
  using K = Kind;
  switch (kind) {
    case K::kFontName:
      return "font name " + item.font.name;
    case K::kFontSize:
      return "font size " + Number(item.font.size);
    case K::kFontBold:
      return std::string("font bold ") + (item.font.bold ? "1" : "0");
    case K::kForeColor:
      return "fore color " + std::to_string(item.color);
    case K::kCurrentX:
      return "x " + Number(item.x);
    case K::kCurrentY:
      return "y " + Number(item.y);
    case K::kText:
      return "text " + Number(item.x) + "," + Number(item.y) + " " + item.font.name + " " +
             Number(item.font.size) + (item.font.bold ? " bold" : "") +
             (item.color != 0 ? " color " + std::to_string(item.color) : "") + " \"" + item.text +
             "\"" + (line_end ? "" : " ;");
    case K::kLine:
      return "line " + Number(item.x) + "," + Number(item.y) + "-" + Number(item.x2) + "," +
             Number(item.y2) + " " + std::to_string(item.color);
    case K::kBox:
      return "box " + Number(item.x) + "," + Number(item.y) + "-" + Number(item.x2) + "," +
             Number(item.y2) + " " + std::to_string(item.color) +
             (item.filled ? " filled" : " outline");
    case K::kNewPage:
      return "new page";
    case K::kEndDoc:
      return accepted ? "end doc" : "end doc refused";
    case K::kKillDoc:
      return "kill doc";
  }
  // Reached only if kind holds none of the enumerators.
  return "";
}

std::unique_ptr<PagePrinter> NewPagePrinter(const std::string& device_name, const Paper& paper,
                                            std::unique_ptr<PrintDestination> destination) {
  return std::make_unique<DocumentPagePrinter>(device_name, paper, std::move(destination));
}

// Font, colour, position and measuring work on this object; printing, NewPage and EndDoc raise,
// and KillDoc does nothing.
std::unique_ptr<PagePrinter> NewMissingPagePrinter() {
  return std::make_unique<DocumentPagePrinter>("", Paper{}, nullptr);
}

}  // namespace platform
