#ifndef ZOV_TESTS_COMUN_DISENO_PRUEBA_H_
#define ZOV_TESTS_COMUN_DISENO_PRUEBA_H_

#include <string>
#include <vector>

#include "platform/forms.h"

// The page draws a caption bar of 22 pixels inside a window's height.
inline constexpr int32_t kAltoBarraTitulo = 22 * platform::kTwipsPerPixel;

// What a person would see wrong in a form as it stands: the window not
// whole on the screen; a visible control without a size, out of its
// container (the client area under the caption bar, for the form's own
// controls) or over another visible control of the same container. Timers
// have no place. One text per fault, naming the control; none for a form
// laid out well.
inline std::vector<std::string> FallosDiseno(const platform::Form& f) {
  std::vector<std::string> fallos;
  const platform::Screen& pantalla = f.screen();
  if (f.Width() <= 0 || f.Height() <= 0 || f.Left() < 0 || f.Top() < 0 ||
      f.Left() + f.Width() > pantalla.Width() || f.Top() + f.Height() > pantalla.Height()) {
    fallos.push_back(f.Name() + ": not whole on the screen");
  }
  auto nombre = [](const platform::Control& c) {
    return c.Name() + (c.Index() >= 0 ? "(" + std::to_string(c.Index()) + ")" : "");
  };
  auto visible = [](const platform::Control* c) {
    for (; c != nullptr; c = c->Container()) {
      if (!c->Visible()) return false;
    }
    return true;
  };
  std::vector<const platform::Control*> colocados;
  for (const platform::Control* c : f.Controls()) {
    if (c->KindName() == "Timer" || !visible(c)) continue;
    colocados.push_back(c);
    if (c->Width() <= 0 || c->Height() <= 0) {
      fallos.push_back(nombre(*c) + ": no size");
      continue;
    }
    const platform::Control* k = c->Container();
    const int32_t ancho = k ? k->Width() : f.Width();
    const int32_t alto = k ? k->Height() : f.Height() - kAltoBarraTitulo;
    if (c->Left() < 0 || c->Top() < 0 || c->Left() + c->Width() > ancho ||
        c->Top() + c->Height() > alto) {
      fallos.push_back(nombre(*c) + ": out of " + (k ? nombre(*k) : std::string("the window")));
    }
  }
  for (size_t i = 0; i < colocados.size(); ++i) {
    for (size_t j = i + 1; j < colocados.size(); ++j) {
      const platform::Control& a = *colocados[i];
      const platform::Control& b = *colocados[j];
      if (a.Container() != b.Container()) continue;
      if (a.Left() < b.Left() + b.Width() && b.Left() < a.Left() + a.Width() &&
          a.Top() < b.Top() + b.Height() && b.Top() < a.Top() + a.Height()) {
        fallos.push_back(nombre(a) + " over " + nombre(b));
      }
    }
  }
  return fallos;
}

#endif  // ZOV_TESTS_COMUN_DISENO_PRUEBA_H_
