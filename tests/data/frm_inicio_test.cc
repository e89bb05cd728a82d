// The start form as a person sees it: the title, the loader's progress and
// the start screen's keys above the code entry, each key with its caption.

#include "data/frm_inicio.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "comun/diseno_prueba.h"
#include "comun/programa_prueba.h"
#include "core/programa.h"

namespace {

TEST(FrmInicioTest, EverythingShownHasItsPlaceAndEveryKeyItsCaption) {
  ProgramaPrueba prueba;
  frmInicio frm(prueba.p());
  frm.Show();
  EXPECT_EQ(FallosDiseno(frm), std::vector<std::string>{});
  std::vector<std::string> sin_caption;
  for (const platform::Control* c : frm.Controls()) {
    if (c->KindName() == "CommandButton" && c->Visible() && c->Caption().empty()) {
      sin_caption.push_back(c->Name());
    }
    // The whole content is in the centred frame.
    if (c != &frm.FrameCentrado && c->Visible() && c->KindName() != "Timer") {
      EXPECT_NE(c->Container(), nullptr) << c->Name();
    }
  }
  EXPECT_EQ(sin_caption, std::vector<std::string>{});
  // The code entry stays under the top row.
  int32_t bajo_cabecera = 0;
  for (const platform::Control* c : frm.Controls()) {
    if (c->Container() == &frm.FrameCentrado && c != &frm.Frame1 && c->Visible()) {
      bajo_cabecera = std::max(bajo_cabecera, c->Top() + c->Height());
    }
  }
  EXPECT_LE(bajo_cabecera, frm.Frame1.Top());
}

}  // namespace
