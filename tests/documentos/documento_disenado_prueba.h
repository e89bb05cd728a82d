#ifndef ZOV_TESTS_DOCUMENTOS_DOCUMENTO_DISENADO_PRUEBA_H_
#define ZOV_TESTS_DOCUMENTOS_DOCUMENTO_DISENADO_PRUEBA_H_

#include <string>

#include "core/programa.h"
#include "documentos/diseno_formatos.h"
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

// The layout numbers as the demo station's local parameters give them
// (invoice 1, e-mail 2, ticket 3, Z 1) and the invoice layouts loaded.
void CargaFormatosDemo(Programa& p);

// A layout element of the type and text at its column and row (cm), in
// Arial of size tamano, alto wide.
CampoFormato Campo(const std::string& tipo, const std::string& texto, double columna, double fila,
                   double tamano = 9, double alto = 0);
// A Windows bitmap of ancho by alto pixels, 24 bits a pixel, all black:
// drawn as lines.
std::string BmpNegro(int ancho, int alto);
// The first text item of the document that reads texto; null when none.
const platform::PageItem* Texto(const platform::PrintedDocument& d, const std::string& texto);

#endif  // ZOV_TESTS_DOCUMENTOS_DOCUMENTO_DISENADO_PRUEBA_H_
