/*
 * Draws a finished print document with cairo and hands back the PDF bytes as a string. RenderPdf
 * opens a surface that streams into that string, then gives each page its own length from
 * PageLengthMm and lets DrawPage paint the items before the page is shown. Item positions stay in
 * twips and are scaled by the cairo matrix, while paper sizes come in millimetres and the surface
 * wants points. Cairo remembers the first error on a context, so the status is read once, after
 * the drawing.
 */
#include "platform/page_printer_pdf.h"

#include <cairo-pdf.h>
#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <optional>

#include "platform/page_printer_fonts.h"

namespace platform {
namespace {

// Half a point: a thin rule, about a dot of a ticket printer.
constexpr double kLineWidth = 10;
constexpr double kShortestPageMm = 10;

// An inch is 1440 twips or 25.4 mm, so 720 twips give 12.7 mm.
double TwipsToMm(double twips) { return twips * 25.4 / 1440.0; }
double MmToPoints(double mm) { return mm * 72.0 / 25.4; }

// Cairo calls this for each piece of output. The closure is the string of RenderPdf, which has to
// live until the surface is finished.
cairo_status_t AppendToString(void* closure, const unsigned char* data, unsigned int length) {
  static_cast<std::string*>(closure)->append(reinterpret_cast<const char*>(data), length);
  return CAIRO_STATUS_SUCCESS;
}

// Red is in the lowest byte: 0x0000FF gives (1, 0, 0), pure red.
void SetColor(cairo_t* cr, Color color) {
  cairo_set_source_rgb(cr, (color & 0xFF) / 255.0, ((color >> 8) & 0xFF) / 255.0,
                       ((color >> 16) & 0xFF) / 255.0);
}

void DrawPage(cairo_t* cr, const Paper& paper, const PrintedPage& page, double length_mm) {
  cairo_save(cr);
  // The scale comes before the translation, so the margins and all that follows are given in
  // twips.
  cairo_scale(cr, 1 / kTwipsPerPoint, 1 / kTwipsPerPoint);
  cairo_translate(cr, MillimetresToTwips(paper.left_mm), MillimetresToTwips(paper.top_mm));
  cairo_rectangle(cr, 0, 0, MillimetresToTwips(paper.width_mm - paper.left_mm - paper.right_mm),
                  MillimetresToTwips(length_mm - paper.top_mm - paper.bottom_mm));
  cairo_clip(cr);
  PrinterTextPainter painter(cr);
  std::optional<Color> color;
  for (const PageItem& item : page.items) {
    if (color != item.color) {
      color = item.color;
      SetColor(cr, item.color);
    }
    if (item.kind == PageItem::Kind::kLine) {
      cairo_set_line_width(cr, kLineWidth);
      cairo_move_to(cr, item.x, item.y);
      cairo_line_to(cr, item.x2, item.y2);
      cairo_stroke(cr);
    } else if (item.kind == PageItem::Kind::kBox) {
      // The corners may come in either order: x 300 and x2 100 give a left edge of 100 and a width
      // of 200.
      cairo_rectangle(cr, std::min(item.x, item.x2), std::min(item.y, item.y2),
                      std::fabs(item.x2 - item.x), std::fabs(item.y2 - item.y));
      if (item.filled) {
        cairo_fill(cr);
      } else {
        cairo_set_line_width(cr, kLineWidth);
        cairo_stroke(cr);
      }
    } else {
      painter.Show(item.font, item.x, item.y, item.text);
    }
  }
  // Drops the scale, offset and clip, which would otherwise add up from page to page on the shared
  // context.
  cairo_restore(cr);
}

}  // namespace

double PageLengthMm(const Paper& paper, const PrintedPage& page) {
  if (paper.length_mm > 0) return paper.length_mm;
  const FontMeasurer measurer;
  return PageLengthMm(paper, page, measurer);
}

double PageLengthMm(const Paper& paper, const PrintedPage& page, const FontMeasurer& measurer) {
  if (paper.length_mm > 0) return paper.length_mm;
  double lowest = 0;
  for (const PageItem& item : page.items) {
    if (item.kind != PageItem::Kind::kText) {
      // A stroke is centred on its path, so a line at y 100 reaches down to 105.
      lowest = std::max(lowest, std::max(item.y, item.y2) + kLineWidth / 2);
    } else {
      lowest = std::max(lowest, item.y + measurer.Metrics(item.font).height());
    }
  }
  // With 3 mm margins and the lowest point at 1440 twips the page is 3 + 25.4 + 3 = 31.4 mm long.
  return std::max(kShortestPageMm, paper.top_mm + TwipsToMm(lowest) + paper.bottom_mm);
}

std::string RenderPdf(const PrintedDocument& document) {
  std::string pdf;
  const double width = MmToPoints(document.paper.width_mm);
  cairo_surface_t* surface =
      cairo_pdf_surface_create_for_stream(AppendToString, &pdf, width, MmToPoints(kShortestPageMm));
  cairo_pdf_surface_set_metadata(surface, CAIRO_PDF_METADATA_TITLE, document.printer.c_str());
  cairo_t* cr = cairo_create(surface);
  const FontMeasurer measurer;
  for (const PrintedPage& page : document.pages) {
    const double length_mm = PageLengthMm(document.paper, page, measurer);
    // Replaces the height given at creation; cairo needs the size before anything is drawn on the
    // page.
    cairo_pdf_surface_set_size(surface, width, MmToPoints(length_mm));
    DrawPage(cr, document.paper, page, length_mm);
    cairo_show_page(cr);
  }
  cairo_status_t status = cairo_status(cr);
  cairo_destroy(cr);
  // Finishing writes the rest of the file into pdf, so a failure there shows in the surface status
  // only afterwards.
  cairo_surface_finish(surface);
  if (status == CAIRO_STATUS_SUCCESS) status = cairo_surface_status(surface);
  cairo_surface_destroy(surface);
  if (status != CAIRO_STATUS_SUCCESS) {
    RaisePrinterError(document.printer +
                      ": the document cannot be drawn: " + cairo_status_to_string(status));
  }
  return pdf;
}

}  // namespace platform
