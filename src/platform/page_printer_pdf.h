#ifndef ZOV_PLATFORM_PAGE_PRINTER_PDF_H_
#define ZOV_PLATFORM_PAGE_PRINTER_PDF_H_

#include <string>

#include "platform/page_printer_document.h"

namespace platform {

class FontMeasurer;

// The length in millimetres of a printed page on the paper: the paper's own
// length, or on roll paper the margins plus the lowest point printed (at
// least 10 mm in all).
double PageLengthMm(const Paper& paper, const PrintedPage& page);
// The same, measured with the caller's measurer (one per document, not one
// per page).
double PageLengthMm(const Paper& paper, const PrintedPage& page, const FontMeasurer& measurer);

// The document as a PDF file: one page of the paper's width and
// PageLengthMm per printed page, the texts in the fonts FontFamilyFor picks
// (embedded, so any reader shows them and extracts their text), the
// printable part offset by the margins and clipped to them. Raises
// Error(kPrinterError) when the renderer fails.
std::string RenderPdf(const PrintedDocument& document);

}  // namespace platform

#endif  // ZOV_PLATFORM_PAGE_PRINTER_PDF_H_
