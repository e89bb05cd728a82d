#ifndef ZOV_CORE_DISPOSICION_TACTIL_H_
#define ZOV_CORE_DISPOSICION_TACTIL_H_

#include <cstdint>

#include "platform/controls.h"
#include "platform/form.h"

// The touch forms' one layout, for every folder that draws one: sizes in
// twips big enough for a finger, the forms' dark grey with white lettering
// on it, the keys' colours and the bold Arial of the sales screen.
namespace teclas_tactiles {

inline constexpr int32_t kMargen = 120;
inline constexpr int32_t kHueco = 120;
inline constexpr int32_t kAncho = 1800;
inline constexpr int32_t kAlto = 1020;
inline constexpr int32_t kAltoInferior = 840;
inline constexpr int32_t kAltoTitulo = 480;
// The window's caption bar takes 360 twips of its height.
inline constexpr int32_t kBarraTitulo = 360;

inline constexpr int32_t kFondo = 0x404040;
inline constexpr int32_t kBlanco = 0xFFFFFF;
inline constexpr int32_t kTecla = 0x0080FF;
inline constexpr int32_t kElegida = 0x0000C0;

// Arial at the size given, bold unless told: the lettering of every key
// and label.
inline void Letra(platform::Control& c, double tamano, bool negrita = true) {
  c.SetFontName("Arial");
  c.SetFontSize(tamano);
  c.SetFontBold(negrita);
}

// A label on the form's grey: white, in Letra at the size given. On the
// labels' default grey white could not be read.
inline void Rotulo(platform::Control& c, double tamano) {
  c.SetBackColor(kFondo);
  c.SetForeColor(kBlanco);
  Letra(c, tamano);
}

// A touch form of that size and caption on the grey.
inline void Formulario(platform::Form& f, int32_t ancho, int32_t alto, const char* titulo) {
  f.Move(0, 0, ancho, alto);
  f.SetCaption(titulo);
  f.SetBackColor(kFondo);
}

// The width of `por_fila` keys of `ancho` side by side between the margins.
constexpr int32_t AnchoFilas(int32_t por_fila, int32_t ancho = kAncho) {
  return 2 * kMargen + por_fila * ancho + (por_fila - 1) * kHueco;
}

}  // namespace teclas_tactiles

#endif  // ZOV_CORE_DISPOSICION_TACTIL_H_
