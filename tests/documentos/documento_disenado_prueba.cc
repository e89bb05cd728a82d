#include "documentos/documento_disenado_prueba.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "config/ajustes_locales.h"
#include "documentos/diseno_formatos.h"
#include "platform/page_printer_pdf.h"
#include "platform/process.h"

std::string EscribePdf(const platform::PrintedDocument& documento, const std::string& ruta) {
  std::ofstream(ruta, std::ios::binary) << platform::RenderPdf(documento);
  return ruta;
}

std::string TextoPdf(const std::string& pdf) {
  const std::string txt = pdf + ".txt";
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
  EXPECT_EQ(
      platform::NewPosixProcessControl()->Run({"pdftoppm", "-png", "-r", "60", "-singlefile", "-f",
                                               n, "-l", n, pdf, capturas + "/" + nombre}),
      0);
  EXPECT_TRUE(std::filesystem::exists(capturas + "/" + nombre + ".png"));
}

void CargaFormatosDemo(Programa& p) {
  VariablesInicio& inicio = p.Parte<VariablesInicio>();
  inicio.NumeroFormatoFactura = 1;
  inicio.NumeroFormatoEmail = 2;
  inicio.NumeroFormatoTicket = 3;
  inicio.NumeroFormatoZeta = 1;
  CargaFormatoFactura(p);
}
