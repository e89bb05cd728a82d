// The main window's load prints the kitchen printers' test page.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "comun/programa_prueba.h"
#include "config/ajustes_locales.h"
#include "core/programa.h"
#include "core/ventana_principal.h"
#include "platform/page_printer_document.h"
#include "platform/page_printer_recording.h"
#include "station/estacion_prueba.h"

namespace {

using ::testing::Contains;
using ::testing::StartsWith;

TEST(VentanaPaginaPruebaTest, TheLoadPrintsTheTestPageOfTheListedPlacesAndGoesOnAfterAFailure) {
  struct Caso {
    std::string lista;
    bool rechaza;
    std::vector<std::string> paginas;  // printer and first text of each
  } casos[] = {
      {"COCINA", false, {"Cocina: Inicializando impresora COCINA"}},
      {"", false, {}},
      {"COCINA", true, {}},
  };
  for (const Caso& caso : casos) {
    SCOPED_TRACE(caso.lista + (caso.rechaza ? " rechaza" : ""));
    EstacionPrueba base;
    base.CreaAlmacenLocal(
        {"Create table ImpresorasCocina (Id autoincrement,Codigo text(100),Impresora "
         "text(100),impresiondirecta bit,Puertovirtual text(5),OrdenadorRemoto "
         "text(100),Espaciocab int,EspacioPie int,Emergencias bit,Grupo int)",
         "INSERT INTO ImpresorasCocina (Codigo, Impresora, impresiondirecta, Puertovirtual, "
         "OrdenadorRemoto, Espaciocab, EspacioPie, Emergencias, Grupo) VALUES ('COCINA', "
         "'COCINA', 0, '-', '-', 0, 0, 0, 1)"});
    // Set before Frm() is asked for: the first request builds the window and runs its load, which
    // is when the list is read.
    base.p().Parte<AjustesImpresion>().InicImpRemot = caso.lista;
    platform::PrinterRecording& grabacion = base.prueba().grabacion();
    grabacion.AddPrinter("Cocina");
    // A refusing printer leaves no document in the recording, so the third case expects an empty
    // page list although its place is listed.
    grabacion.SetRefusing("Cocina", caso.rechaza);

    FrmVentasTactilSuper& frm = base.p().Parte<VentanaPrincipal>().Frm();
    std::vector<std::string> paginas;
    // The page is recorded under the printer's own spelling, Cocina, while its text keeps the
    // spelling of the list, COCINA. A document without text would make at(0) throw and fail the
    // test.
    for (const platform::PrintedDocument& d : grabacion.documents()) {
      paginas.push_back(d.printer + ": " + d.Texts().at(0));
    }
    EXPECT_EQ(paginas, caso.paginas);
    // The load reaches the start of this timer in the refused case too, so a page that fails must
    // not let its error out of the load.
    EXPECT_TRUE(frm.Timer7.Running());
    if (caso.rechaza) {
      EXPECT_THAT(base.Log(), Contains(StartsWith("InicializaImpresoras COCINA ")));
    }
  }
}

}  // namespace
