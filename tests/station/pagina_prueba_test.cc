#include "station/pagina_prueba.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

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
  estacion.prueba().reloj().SetNow(platform::DateTime::FromCivil(2026, 3, 7, 9, 5, 0));
  InicializaImpresoras(estacion.p());
  EXPECT_THAT(estacion.grabacion().Described("Cocina"),
              ElementsAre("font name ARIAL", "font size 12", "font bold 1", "x 567", "y 0",
                          "text 567,0 ARIAL 12 bold \"Inicializando impresora COCINA\"", "x 567",
                          "y 113.4", "text 567,113.4 ARIAL 12 bold \"sábado sáb-marzo-2026\"",
                          "x 567", "y 226.8", "text 567,226.8 ARIAL 12 bold \"09:05\"", "end doc"));
  // The last printer that got a page stays the current one.
  ASSERT_NE(estacion.p().Parte<ImpresoraPagina>().Actual, nullptr);
  EXPECT_EQ(estacion.p().Parte<ImpresoraPagina>().Actual->DeviceName(), "Cocina");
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
