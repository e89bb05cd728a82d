#ifndef ZOV_TESTS_DOCUMENTOS_DOCUMENTO_DISENADO_PRUEBA_H_
#define ZOV_TESTS_DOCUMENTOS_DOCUMENTO_DISENADO_PRUEBA_H_

#include <string>

#include "platform/page_printer_document.h"

// What a reader sees of a designed document: its PDF, the text poppler's
// pdftotext reads from it (pages parted by form feeds), and PNG pictures
// of its pages in the build's capturas/.

// Writes the document as a PDF file at ruta; returns ruta.
std::string EscribePdf(const platform::PrintedDocument& documento, const std::string& ruta);
// pdftotext -layout of the file.
std::string TextoPdf(const std::string& pdf);
// Page pagina (from 1) of the file as capturas/<nombre>.png.
void CapturaPagina(const std::string& pdf, int pagina, const std::string& nombre);

#endif  // ZOV_TESTS_DOCUMENTOS_DOCUMENTO_DISENADO_PRUEBA_H_
