#include "platform/page_printer_fonts.h"

#include <cairo.h>

#include <cstring>
#include <optional>
#include <unordered_map>
#include <utility>
#include <vector>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

#include "platform/utf8.h"

namespace platform {
namespace {

std::string AsciiLowerTrimmed(std::string_view text) {
  while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
  while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
  std::string lower(text);
  for (char& c : lower) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return lower;
}

// fontconfig and cairo keep every font they load in caches for the whole
// run, reached through encoded pointers that the leak checker cannot
// follow; it would report them as leaks at exit. Calls that may load a font
// run inside this scope.
class FontCacheScope {
 public:
#if defined(__SANITIZE_ADDRESS__)
  FontCacheScope() { __lsan_disable(); }
  ~FontCacheScope() { __lsan_enable(); }
#else
  FontCacheScope() {}
#endif
  FontCacheScope(const FontCacheScope&) = delete;
  FontCacheScope& operator=(const FontCacheScope&) = delete;
};

// Makes the font the one of cr's later texts, sized for a user space in
// twips, with unhinted metrics so widths scale with the size exactly.
void UsePrinterFont(cairo_t* cr, const PrinterFont& font) {
  const std::string family = FontFamilyFor(font.name);
  cairo_select_font_face(cr, family.c_str(), CAIRO_FONT_SLANT_NORMAL,
                         font.bold ? CAIRO_FONT_WEIGHT_BOLD : CAIRO_FONT_WEIGHT_NORMAL);
  cairo_set_font_size(cr, font.size * kTwipsPerPoint);
  cairo_font_options_t* options = cairo_font_options_create();
  cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
  cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_NONE);
  cairo_set_font_options(cr, options);
  cairo_font_options_destroy(options);
}

double Ascent(cairo_t* cr) {
  cairo_font_extents_t extents;
  cairo_font_extents(cr, &extents);
  return extents.ascent;
}

}  // namespace

std::string FontFamilyFor(std::string_view font_name) {
  const std::string name = AsciiLowerTrimmed(font_name);
  if (name == "courier new" || name == "courier" || name == "liberation mono") {
    return "Liberation Mono";
  }
  if (name == "times new roman" || name == "times" || name == "liberation serif") {
    return "Liberation Serif";
  }
  return "Liberation Sans";
}

std::vector<std::string_view> TextLines(std::string_view text) {
  std::vector<std::string_view> lines;
  size_t start = 0;
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '\r' && text[i] != '\n') continue;
    lines.push_back(text.substr(start, i - start));
    if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
    start = i + 1;
  }
  lines.push_back(text.substr(start));
  return lines;
}

std::string PrintableUtf8(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (size_t pos = 0; pos < text.size();) {
    const Utf8Char c = DecodeUtf8(text, pos);
    if (c.valid && c.code != 0) {
      out.append(text.substr(pos, c.length));
    } else {
      AppendUtf8(out, 0xFFFD);
    }
    pos += c.length;
  }
  return out;
}

void ShowPrinterText(_cairo* cr, const PrinterFont& font, double x, double top,
                     std::string_view line) {
  PrinterTextPainter(cr).Show(font, x, top, line);
}

PrinterTextPainter::PrinterTextPainter(_cairo* cr) : cr_(cr) {}

void PrinterTextPainter::Show(const PrinterFont& font, double x, double top,
                              std::string_view line) {
  const FontCacheScope scope;
  if (!selected_ || !(*selected_ == font)) {
    UsePrinterFont(cr_, font);
    selected_ = font;
    ascent_ = Ascent(cr_);
  }
  cairo_move_to(cr_, x, top + ascent_);
  cairo_show_text(cr_, PrintableUtf8(line).c_str());
}

struct FontMeasurer::Context {
  cairo_surface_t* surface = nullptr;
  cairo_t* cr = nullptr;
  // The font cr is set to, and its measures once asked for: choosing a
  // font costs far more than measuring in it, and texts come in runs of
  // one font.
  std::optional<PrinterFont> selected;
  std::optional<LineMetrics> metrics;
  // The widths measured so far, by font and text: slips and tickets print
  // the same few texts again and again, and a cut to the paper's width
  // measures every start of a text. Emptied when it grows past its bound.
  std::unordered_map<std::string, double> widths;
  static constexpr size_t kKeptWidths = 4096;
  // The measures of every font asked for: a slip alternates a few fonts,
  // and each change would otherwise make the font and measure it again.
  std::vector<std::pair<PrinterFont, LineMetrics>> kept_metrics;
  static constexpr size_t kKeptMetrics = 64;
  ~Context() {
    if (cr != nullptr) cairo_destroy(cr);
    if (surface != nullptr) cairo_surface_destroy(surface);
  }
  void Select(const PrinterFont& font) {
    if (selected && *selected == font) return;
    UsePrinterFont(cr, font);
    selected = font;
    metrics.reset();
  }
};

FontMeasurer::FontMeasurer() : context_(std::make_unique<Context>()) {
  // A recording surface has no resolution of its own: what it measures is
  // what a PDF page prints.
  context_->surface = cairo_recording_surface_create(CAIRO_CONTENT_COLOR_ALPHA, nullptr);
  context_->cr = cairo_create(context_->surface);
}

FontMeasurer::~FontMeasurer() = default;

double FontMeasurer::Width(const PrinterFont& font, std::string_view line) const {
  if (line.empty()) return 0;
  std::string key;
  key.reserve(font.name.size() + line.size() + sizeof font.size + 3);
  key.append(font.name).push_back('\0');
  char size[sizeof font.size];
  std::memcpy(size, &font.size, sizeof size);
  key.append(size, sizeof size).push_back(font.bold ? 'b' : 'n');
  key.append(line);
  auto& widths = context_->widths;
  if (auto found = widths.find(key); found != widths.end()) return found->second;
  const FontCacheScope scope;
  context_->Select(font);
  cairo_text_extents_t extents;
  cairo_text_extents(context_->cr, PrintableUtf8(line).c_str(), &extents);
  if (widths.size() >= Context::kKeptWidths) widths.clear();
  widths.emplace(std::move(key), extents.x_advance);
  return extents.x_advance;
}

LineMetrics FontMeasurer::Metrics(const PrinterFont& font) const {
  auto& kept = context_->kept_metrics;
  for (const auto& [f, m] : kept) {
    if (f == font) return m;
  }
  const FontCacheScope scope;
  context_->Select(font);
  if (!context_->metrics) {
    cairo_font_extents_t extents;
    cairo_font_extents(context_->cr, &extents);
    context_->metrics = LineMetrics{extents.ascent, extents.descent};
  }
  if (kept.size() >= Context::kKeptMetrics) kept.clear();
  kept.emplace_back(font, *context_->metrics);
  return *context_->metrics;
}

}  // namespace platform
