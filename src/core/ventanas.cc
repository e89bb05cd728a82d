#include "core/ventanas.h"

#include <cmath>
#include <exception>

#include "platform/controls.h"
#include "platform/form.h"
#include "platform/form_names.h"
#include "platform/region.h"
#include "platform/screen.h"

using platform::Region;

namespace {

// A measure as a whole number, as the old runtime stores a Single into a
// Long: half to even.
int32_t EnEnteros(double valor) { return static_cast<int32_t>(std::nearbyint(valor)); }

// Puts the form's ScaleMode back when the rounding is left, also when it
// fails, so a failed call does not leave the form measuring in pixels.
class RestauraEscala {
 public:
  explicit RestauraEscala(platform::Form& f) : formulario_(f), escala_(f.ScaleMode()) {}
  ~RestauraEscala() { formulario_.SetScaleMode(escala_); }
  RestauraEscala(const RestauraEscala&) = delete;
  RestauraEscala& operator=(const RestauraEscala&) = delete;

 private:
  platform::Form& formulario_;
  const int16_t escala_;
};

}  // namespace

void RedondeaFormulario(platform::Form& Formulario, int32_t Radio) {
  RestauraEscala restaura(Formulario);
  Formulario.SetScaleMode(platform::kScalePixels);
  const int32_t ancho = EnEnteros(Formulario.ScaleWidth());
  const int32_t alto = EnEnteros(Formulario.ScaleHeight());
  Formulario.SetWindowRegion(Region::RoundRect(0, 0, ancho, alto, Radio, Radio), true);
}

void RedondeaControl(platform::Control& Objeto, bool Convertir) {
  try {
    const int32_t r = 25;
    const int32_t h = EnEnteros(r / 2.0);
    int32_t ancho = Objeto.Width();
    int32_t alto = Objeto.Height();
    if (Convertir) {
      ancho = EnEnteros(
          platform::Form::ScaleX(Objeto.Width(), platform::kScaleTwips, platform::kScalePixels));
      alto = EnEnteros(
          platform::Form::ScaleY(Objeto.Height(), platform::kScaleTwips, platform::kScalePixels));
    }
    const Region completo = Region::Rect(0, 0, ancho, alto);
    // The corner pieces: the rectangle less the two bands and the four
    // corner ellipses.
    const Region esquinas = Region::Rect(0, 0, ancho, alto)
                                .Difference(Region::Rect(h, 0, ancho - h, alto))
                                .Difference(Region::Rect(0, h, ancho, alto - h))
                                .Difference(Region::Ellipse(0, 0, r, r))
                                .Difference(Region::Ellipse(0, alto - r, r, alto))
                                .Difference(Region::Ellipse(ancho - r, 0, ancho, r))
                                .Difference(Region::Ellipse(ancho - r, alto - r, ancho, alto));
    Objeto.SetWindowRegion(completo.Difference(esquinas), true);
  } catch (const std::exception&) {
    // The control keeps its shape.
  }
}

void ParpadeaFondo(platform::Form& Dialogo, int16_t& ContadorParpadeo) {
  const platform::Form* activa = Dialogo.screen().ActiveForm();
  if (activa == nullptr) return;
  if (platform::NameKey(activa->Name()) != platform::NameKey(Dialogo.Name())) return;
  const uint16_t paso = static_cast<uint16_t>(ContadorParpadeo);
  if (paso > 20) {
    ContadorParpadeo = 0;
  } else if (paso == 0) {
    Dialogo.SetBackColor(255);
  } else if (paso <= 10) {
    Dialogo.SetBackColor(Dialogo.BackColor() - 15);
  } else {
    Dialogo.SetBackColor(Dialogo.BackColor() + 15);
  }
  ContadorParpadeo = static_cast<int16_t>(ContadorParpadeo + 1);
}
