/*
 * Turns printed documents into files a test can read back, and builds the layouts, elements and
 * bitmaps that tests print. A document goes through EscribePdf to a file, whose path then feeds
 * TextoPdf or CapturaPagina; these run the poppler tools, which must be installed.
 */
#include "documentos/documento_disenado_prueba.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "config/ajustes_locales.h"
#include "documentos/diseno_formatos.h"
#include "platform/page_printer_pdf.h"
#include "platform/process.h"

std::string EscribePdf(const platform::PrintedDocument& documento, const std::string& ruta) {
  // The temporary stream closes at the end of the statement, so the file is complete before its
  // path is returned.
  std::ofstream(ruta, std::ios::binary) << platform::RenderPdf(documento);
  return ruta;
}

std::string TextoPdf(const std::string& pdf) {
  const std::string txt = pdf + ".txt";
  // A failed run fails the test without stopping it; with no text file to read, the result is an
  // empty string.
  EXPECT_EQ(platform::NewPosixProcessControl()->Run({"pdftotext", "-layout", pdf, txt}), 0);
  std::ifstream f(txt);
  std::stringstream s;
  s << f.rdbuf();
  return s.str();
}

void CapturaPagina(const std::string& pdf, int pagina, const std::string& nombre) {
  const std::string capturas = std::string(ZOV_DIR_BUILD) + "/capturas";
  std::filesystem::create_directories(capturas);
  const std::string n = std::to_string(pagina);
  // First and last page are the same, and -singlefile keeps the page number out of the file name,
  // which the check below relies on.
  EXPECT_EQ(
      platform::NewPosixProcessControl()->Run({"pdftoppm", "-png", "-r", "60", "-singlefile", "-f",
                                               n, "-l", n, pdf, capturas + "/" + nombre}),
      0);
  EXPECT_TRUE(std::filesystem::exists(capturas + "/" + nombre + ".png"));
}

void CargaFormatosDemo(Programa& p) {
  VariablesInicio& inicio = p.Parte<VariablesInicio>();
  // The numbers must be set before the load reads them. The menu is not loaded here.
  inicio.NumeroFormatoFactura = 1;
  inicio.NumeroFormatoEmail = 2;
  inicio.NumeroFormatoTicket = 3;
  inicio.NumeroFormatoZeta = 1;
  CargaFormatoFactura(p);
}

CampoFormato Campo(const std::string& tipo, const std::string& texto, double columna, double fila,
                   double tamano, double alto) {
  CampoFormato c;
  c.TipoDato = tipo;
  c.Texto = texto;
  c.Columna = columna;
  c.Fila = fila;
  c.Fuente = "Arial";
  c.Tamano = tamano;
  c.Alto = alto;
  return c;
}

std::string BmpNegro(int ancho, int alto) {
  // Bitmap rows are padded to a multiple of 4 bytes: 5 pixels take 15 bytes, rounded up to 16.
  const int por_fila = (ancho * 3 + 3) / 4 * 4;
  std::string b(54 + static_cast<size_t>(por_fila * alto), '\0');
  // Writes the value's lowest byte first, as the bitmap headers need.
  auto pon = [&](size_t donde, uint32_t valor, int bytes) {
    for (int i = 0; i < bytes; ++i)
      b[donde + static_cast<size_t>(i)] = static_cast<char>(valor >> (8 * i));
  };
  b[0] = 'B';
  b[1] = 'M';
  pon(2, static_cast<uint32_t>(b.size()), 4);
  pon(10, 54, 4);
  pon(14, 40, 4);
  pon(18, static_cast<uint32_t>(ancho), 4);
  pon(22, static_cast<uint32_t>(alto), 4);
  pon(26, 1, 2);
  pon(28, 24, 2);
  return b;
}

// The pointer leads into d, so the document must outlive it.
const platform::PageItem* Texto(const platform::PrintedDocument& d, const std::string& texto) {
  for (const platform::PrintedPage& pagina : d.pages) {
    for (const platform::PageItem& i : pagina.items) {
      if (i.kind == platform::PageItem::Kind::kText && i.text == texto) return &i;
    }
  }
  return nullptr;
}
