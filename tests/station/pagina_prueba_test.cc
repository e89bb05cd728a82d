#include "station/pagina_prueba.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "comun/programa_prueba.h"
#include "config/ajustes_locales.h"
#include "core/programa.h"
#include "platform/datetime.h"
#include "platform/page_printer_document.h"
#include "platform/page_printer_recording.h"
#include "station/impresion_lotes.h"
#include "station/impresoras_lotes.h"

namespace {

using ::testing::ElementsAre;
using ::testing::StartsWith;

// A test program whose kitchen printers are the (place, printer name)
// pairs given, on the installed printers given, with the places of
// InicImpRemot `lista`.
class PaginaPrueba {
 public:
  PaginaPrueba(const std::string& lista,
               const std::vector<std::pair<std::string, std::string>>& cocina,
               const std::vector<std::string>& instaladas) {
    p().Parte<AjustesImpresion>().InicImpRemot = lista;
    auto& lotes = p().Parte<ImpresorasLotes>().Lista;
    lotes.clear();
    for (const auto& [codigo, impresora] : cocina) {
      LoteImpresora lote;
      lote.Codigo = codigo;
      lote.Impresora = impresora;
      lotes.push_back(lote);
    }
    for (const std::string& nombre : instaladas) grabacion().AddPrinter(nombre);
  }

  // The printer and first text of every page printed, in order.
  std::vector<std::string> Paginas() {
    std::vector<std::string> paginas;
    for (const platform::PrintedDocument& d : grabacion().documents()) {
      paginas.push_back(d.printer + ": " + (d.Texts().empty() ? "" : d.Texts()[0]));
    }
    return paginas;
  }

  Programa& p() { return prueba_.p(); }
  ProgramaPrueba& prueba() { return prueba_; }
  platform::PrinterRecording& grabacion() { return prueba_.grabacion(); }

 private:
  ProgramaPrueba prueba_;
};

TEST(PaginaPruebaTest, ThePageNamesThePrinterWithTheDateAndTimeInBoldArial) {
  PaginaPrueba estacion("COCINA", {{"COCINA", "cocina"}}, {"Cocina"});
  estacion.grabacion().AddPrinter("Cocina", platform::Paper{.width_mm = 210, .length_mm = 297});
  estacion.prueba().reloj().SetNow(platform::DateTime::FromCivil(2026, 3, 7, 9, 5, 0));
  InicializaImpresoras(estacion.p());
  EXPECT_THAT(estacion.grabacion().Described("Cocina"),
              ElementsAre("font name ARIAL", "font bold 1", "font size 12", "y 0", "x 567",
                          "text 567,0 ARIAL 12 bold \"Inicializando impresora COCINA\"", "x 567",
                          StartsWith("text 567,"), "x 567", StartsWith("text 567,"), "end doc"));
  const std::vector<platform::PrintedDocument> docs = estacion.grabacion().DocumentsOf("Cocina");
  ASSERT_EQ(docs.size(), 1u);
  EXPECT_THAT(docs[0].Texts(),
              ElementsAre("Inicializando impresora COCINA", "sábado sáb-marzo-2026", "09:05"));
  // The last printer that got a page stays the current one.
  ASSERT_NE(estacion.p().Parte<ImpresoraPagina>().Actual, nullptr);
  EXPECT_EQ(estacion.p().Parte<ImpresoraPagina>().Actual->DeviceName(), "Cocina");
}

// Measured as printed: every line starts below the bottom of the one
// above it, and ends within the paper's width, on a ticket roll and on A4,
// for a short and a long name and the longest date.
TEST(PaginaPruebaTest, TheLinesStandApartAndFitThePaper) {
  struct Caso {
    double ancho_mm;
    std::string impresora;
  } casos[] = {{80, "COCINA"},
               {80, "IMPRESORA COCINA PLANTA BAJA"},
               {58, "BARRA"},
               {210, "COCINA"},
               {210, "IMPRESORA COCINA PLANTA BAJA"}};
  for (const Caso& caso : casos) {
    SCOPED_TRACE(caso.impresora + " " + std::to_string(caso.ancho_mm));
    const platform::Paper papel{.width_mm = caso.ancho_mm, .left_mm = 3, .right_mm = 3};
    PaginaPrueba estacion("COCINA", {{"COCINA", caso.impresora}}, {});
    estacion.grabacion().AddPrinter(caso.impresora, papel);
    estacion.prueba().reloj().SetNow(platform::DateTime::FromCivil(2026, 9, 30, 23, 59, 0));
    InicializaImpresoras(estacion.p());
    const std::vector<platform::PrintedDocument> docs =
        estacion.grabacion().DocumentsOf(caso.impresora);
    ASSERT_EQ(docs.size(), 1u);
    ASSERT_EQ(docs[0].pages.size(), 1u);
    const std::vector<platform::PageItem>& textos = docs[0].pages[0].items;
    ASSERT_EQ(textos.size(), 3u);
    EXPECT_EQ(textos[1].text, "miércoles mié-septiembre-2026");
    // A printer of the same paper measures each text in its own font.
    const std::unique_ptr<platform::PagePrinter> medida =
        platform::NewPagePrinter("medida", papel, nullptr);
    const double ancho = medida->ScaleWidth();
    double fondo = 0;
    for (const platform::PageItem& t : textos) {
      medida->SetFontName(t.font.name);
      medida->SetFontSize(t.font.size);
      medida->SetFontBold(t.font.bold);
      EXPECT_TRUE(t.font.bold) << t.text;
      EXPECT_GE(t.font.size, 6) << t.text;
      EXPECT_GE(t.y, fondo) << t.text;
      EXPECT_GE(t.x, 0) << t.text;
      EXPECT_LE(t.x + medida->TextWidth(t.text), ancho) << t.text;
      fondo = t.y + medida->TextHeight(t.text);
    }
    // Where a centimetre of margin and 12 points fit, the page keeps them.
    if (caso.ancho_mm == 210) {
      for (const platform::PageItem& t : textos) {
        EXPECT_EQ(t.x, 567) << t.text;
        EXPECT_EQ(t.font.size, 12) << t.text;
      }
    }
  }
}

TEST(PaginaPruebaTest, OnlyListedPlacesOnInstalledPrintersGetAPageInListOrder) {
  struct Caso {
    std::string lista;
    std::vector<std::pair<std::string, std::string>> cocina;
    std::vector<std::string> paginas;
  } casos[] = {
      {"", {{"COCINA", "COCINA"}}, {}},
      {"COCINA", {{"COCINA", "LPT1"}, {"COCINA", "SALA"}}, {}},
      // Two places on one printer: a page each, in the kitchen printers'
      // order, not the installed printers'.
      {"COCINA,POSTRES,BARRA",
       {{"COCINA", "Barra"}, {"POSTRES", "cocina"}, {"BARRA", "BARRA"}},
       {"BARRA: Inicializando impresora BARRA", "COCINA: Inicializando impresora COCINA",
        "BARRA: Inicializando impresora BARRA"}},
      // Found as text anywhere inside the setting, with its case.
      {"10", {{"1", "COCINA"}}, {"COCINA: Inicializando impresora COCINA"}},
      {"COCINA", {{"Cocina", "COCINA"}}, {}},
      {"BARRA", {{"", "COCINA"}}, {"COCINA: Inicializando impresora COCINA"}},
  };
  for (const Caso& caso : casos) {
    SCOPED_TRACE(caso.lista + " / " + caso.cocina[0].first);
    PaginaPrueba estacion(caso.lista, caso.cocina, {"BARRA", "COCINA"});
    InicializaImpresoras(estacion.p());
    EXPECT_EQ(estacion.Paginas(), caso.paginas);
  }
}

TEST(PaginaPruebaTest, APrinterThatFailsIsLoggedAndTheNextOneGetsItsPage) {
  PaginaPrueba estacion("COCINA BARRA", {{"COCINA", "COCINA"}, {"BARRA", "BARRA"}},
                        {"COCINA", "BARRA"});
  estacion.grabacion().SetRefusing("COCINA");
  InicializaImpresoras(estacion.p());
  EXPECT_EQ(estacion.Paginas(), std::vector<std::string>{"BARRA: Inicializando impresora BARRA"});
  EXPECT_THAT(estacion.prueba().Log(), ElementsAre(StartsWith("InicializaImpresoras COCINA ")));
  EXPECT_EQ(estacion.p().Parte<ImpresoraPagina>().Actual->DeviceName(), "BARRA");
}

}  // namespace
