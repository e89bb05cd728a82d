#ifndef ZOV_PLATFORM_PAGE_PRINTER_FONTS_H_
#define ZOV_PLATFORM_PAGE_PRINTER_FONTS_H_

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/page_printer_document.h"

// cairo's drawing context, kept out of this header's users.
struct _cairo;

namespace platform {

// The installed family that prints a font name, so texts keep the widths
// they had on Windows: "Liberation Sans" for "Arial" and "Helvetica",
// "Liberation Mono" for "Courier New" and "Courier", "Liberation Serif" for
// "Times New Roman" and "Times", a Liberation family for its own name (any
// case, blanks around the name ignored), and "Liberation Sans" for any other
// name, so the output never depends on what else the computer has.
std::string FontFamilyFor(std::string_view font_name);

// The lines of a text, split at "\r\n", "\n" or "\r"; "" is one empty line.
std::vector<std::string_view> TextLines(std::string_view text);

// The text as the renderer takes it: each byte that starts no valid UTF-8
// character, and each NUL, replaced by U+FFFD.
std::string PrintableUtf8(std::string_view text);

// Draws one line of text (no line breaks) on cr, whose user space is in
// twips, with the top of its cell at top: as FontMeasurer measures it.
void ShowPrinterText(_cairo* cr, const PrinterFont& font, double x, double top,
                     std::string_view line);

// ShowPrinterText for a run of texts on one drawing context: the font is
// chosen on cr only when it differs from the last text's. Nothing else may
// change cr's font while the painter draws (a cairo_restore that undoes
// its choice included): a new painter starts over.
class PrinterTextPainter {
 public:
  explicit PrinterTextPainter(_cairo* cr);
  void Show(const PrinterFont& font, double x, double top, std::string_view line);

 private:
  _cairo* cr_;
  std::optional<PrinterFont> selected_;
  double ascent_ = 0;
};

// A font's vertical measures at its size, in twips.
struct LineMetrics {
  double ascent = 0;
  double descent = 0;
  double height() const { return ascent + descent; }
};

// Measures texts as the renderer prints them: the same families, sizes and
// advances. Owns a small drawing context of its own; not to be shared
// between threads.
class FontMeasurer {
 public:
  FontMeasurer();
  ~FontMeasurer();
  FontMeasurer(const FontMeasurer&) = delete;
  FontMeasurer& operator=(const FontMeasurer&) = delete;

  // The advance of one line of text (no line breaks) in twips; 0 for "".
  double Width(const PrinterFont& font, std::string_view line) const;
  LineMetrics Metrics(const PrinterFont& font) const;

 private:
  struct Context;
  std::unique_ptr<Context> context_;
};

}  // namespace platform

#endif  // ZOV_PLATFORM_PAGE_PRINTER_FONTS_H_
