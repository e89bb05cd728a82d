// The start-up's windows as a person sees them.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "comun/diseno_prueba.h"
#include "comun/programa_prueba.h"
#include "core/programa.h"
#include "startup/apagar.h"
#include "startup/inicio_soporte.h"
#include "startup/salir.h"

namespace {

TEST(DisenosArranqueTest, TheExitShutdownAndSupportWindowsAreLaidOut) {
  ProgramaPrueba prueba;
  Programa& p = prueba.p();
  // The exit dialog as its load centres its frame; the shutdown window and
  // the support launcher as designed.
  FrmSalir salir(p);
  salir.Show();
  FrmApagar apagar(p);
  Form1 soporte(p);
  for (platform::Form* f : std::vector<platform::Form*>{&salir, &apagar, &soporte}) {
    SCOPED_TRACE(f->Name());
    EXPECT_EQ(FallosDiseno(*f), std::vector<std::string>{});
    EXPECT_FALSE(f->Caption().empty());
  }
  for (platform::CommandButton* tecla : {&salir.Command1, &salir.Command2, &salir.Command3}) {
    EXPECT_FALSE(tecla->Caption().empty()) << tecla->Name();
  }
}

}  // namespace
