// The main window made on first reference: its attachers, then its load.

#include "core/ventana_principal.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "comun/programa_prueba.h"
#include "core/programa.h"
#include "platform/error.h"

namespace {

// The window is asked for twice; the step named in falla raises.
TEST(VentanaPrincipalTest, AttachersRunInOrderBeforeTheLoadAndOnlyAFullyAttachedWindowIsKept) {
  struct Caso {
    const char* falla;  // "", "acoplador 2" or "carga"
    bool existe;        // a window is kept after the first request
    std::vector<std::string> pasos;
  };
  const Caso casos[] = {
      {"", true, {"acoplador 1", "acoplador 2", "carga"}},
      // The first request gets no window; the second makes a fresh one.
      {"acoplador 2", false, {"acoplador 1", "acoplador 2", "acoplador 1", "acoplador 2"}},
      // The window stays loaded, as the old runtime leaves a form whose
      // load failed, and is not made again.
      {"carga", true, {"acoplador 1", "acoplador 2", "carga"}},
  };
  for (const Caso& caso : casos) {
    SCOPED_TRACE(std::string("failing: ") + caso.falla);
    std::vector<std::string> pasos;
    const std::string falla = caso.falla;
    auto paso = [&](const std::string& nombre) {
      pasos.push_back(nombre);
      if (nombre == falla) throw platform::Error(platform::kEFail, nombre);
    };
    ProgramaPrueba prueba;
    VentanaPrincipal& ventana = prueba.p().Parte<VentanaPrincipal>();
    ventana.acopladores.push_back([&](Programa&, FrmVentasTactilSuper& frm) {
      paso("acoplador 1");
      frm.OnLoad = [&] { paso("carga"); };
    });
    ventana.acopladores.push_back([&](Programa&, FrmVentasTactilSuper&) { paso("acoplador 2"); });

    if (falla.empty()) {
      EXPECT_NO_THROW(ventana.Frm());
    } else {
      EXPECT_THROW(ventana.Frm(), platform::Error);
    }
    EXPECT_EQ(ventana.Existe(), caso.existe);
    if (caso.existe) {
      EXPECT_TRUE(ventana.Frm().HasWindow());
    } else {
      EXPECT_THROW(ventana.Frm(), platform::Error);
    }
    EXPECT_EQ(pasos, caso.pasos);
  }
}

}  // namespace
