// Every common dialog is something a person sees: each control it draws has
// a place and a size inside its container, and no two keys overlap.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "comun/programa_prueba.h"
#include "core/dialogos.h"
#include "core/programa.h"
#include "platform/forms.h"

namespace {

// A position and size measured from the corner of the container, so only boxes with the same
// container can be compared.
struct Caja {
  int32_t izquierda, arriba, ancho, alto;
};

Caja CajaDe(const platform::Control& c) { return {c.Left(), c.Top(), c.Width(), c.Height()}; }
// The form is the outermost container, so its own box starts at 0, 0 wherever it stands on the
// screen.
Caja CajaDe(const platform::Form& f) { return {0, 0, f.Width(), f.Height()}; }

// Touching the edge is allowed: in a container 100 wide, a control at 90 may be 10 wide but not
// 11. The position of `de` plays no part.
bool Dentro(const Caja& c, const Caja& de) {
  return c.izquierda >= 0 && c.arriba >= 0 && c.izquierda + c.ancho <= de.ancho &&
         c.arriba + c.alto <= de.alto;
}

// Strict comparisons let neighbours share an edge: 0 to 10 and 10 to 20 do not overlap.
bool Solapan(const Caja& a, const Caja& b) {
  return a.izquierda < b.izquierda + b.ancho && b.izquierda < a.izquierda + a.ancho &&
         a.arriba < b.arriba + b.alto && b.arriba < a.arriba + a.alto;
}

// A negative index marks a control outside any control array, named without a number.
std::string Nombre(const platform::Control& c) {
  return c.Name() + (c.Index() >= 0 ? "(" + std::to_string(c.Index()) + ")" : "");
}

// What is wrong with the design of a form, as it shows after loading.
std::vector<std::string> Faltas(const platform::Form& f) {
  std::vector<std::string> faltas;
  if (f.Width() <= 0 || f.Height() <= 0) faltas.push_back("the form has no size");
  std::vector<const platform::Control*> dibujados;
  for (const platform::Control* c : f.Controls()) {
    // A timer is never drawn, so it needs no place or size.
    if (c->KindName() == "Timer") continue;
    dibujados.push_back(c);
    const Caja de = c->Container() ? CajaDe(*c->Container()) : CajaDe(f);
    // Size and place are required of hidden controls too; only the overlap check below skips them.
    if (c->Width() <= 0 || c->Height() <= 0) faltas.push_back(Nombre(*c) + " has no size");
    if (!Dentro(CajaDe(*c), de)) faltas.push_back(Nombre(*c) + " is outside its container");
  }
  for (size_t i = 0; i < dibujados.size(); ++i) {
    for (size_t j = i + 1; j < dibujados.size(); ++j) {
      const platform::Control& a = *dibujados[i];
      const platform::Control& b = *dibujados[j];
      // Siblings only: a frame holds what is inside it.
      if (a.Container() != b.Container() || !a.Visible() || !b.Visible()) continue;
      if (Solapan(CajaDe(a), CajaDe(b))) faltas.push_back(Nombre(a) + " overlaps " + Nombre(b));
    }
  }
  return faltas;
}

TEST(DisenosTest, EveryControlOfTheCommonDialogsHasAPlaceOfItsOwn) {
  ProgramaPrueba prueba;
  Programa& p = prueba.p();
  for (const char* nombre : {"FrmClave", "FRmCambioFechaHora", "FrmSeleccTipoRepetir",
                             "FrmPlaningNumero", "FrmPlaningLista"}) {
    SCOPED_TRACE(nombre);
    // Stays in place if the dialog never opens, so the test then fails instead of passing unseen.
    std::vector<std::string> faltas = {"not shown"};
    bool rojo = false;
    p.Pantalla().user().When(nombre, [&](platform::Form& f) {
      faltas = Faltas(f);
      rojo = f.BackColor() == 255;
      // Ends the modal call, so the form is examined before this.
      f.Unload();
    });
    p.Parte<AnfitrionDialogos>().MuestraModal(nombre);
    EXPECT_EQ(faltas, std::vector<std::string>{});
    // Converted to std::string because comparing the bare pointers would not compare the text.
    if (std::string(nombre) == "FrmClave" || std::string(nombre) == "FrmSeleccTipoRepetir") {
      EXPECT_TRUE(rojo) << "a flashing dialog";
    }
  }
}

}  // namespace
