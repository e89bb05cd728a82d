#ifndef ZOV_DIALOGOS_TECLAS_TACTILES_H_
#define ZOV_DIALOGOS_TECLAS_TACTILES_H_

#include <cstdint>

#include "platform/forms.h"

// The touch keys the article entry's choice dialogs share: sizes in twips
// big enough for a finger, the bold Arial of the sales screen, and a page
// of keys laid out in rows.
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

inline void Letra(platform::Control& c, double tamano) {
  c.SetFontName("Arial");
  c.SetFontSize(tamano);
  c.SetFontBold(true);
}

// The width of `por_fila` keys side by side between the margins.
constexpr int32_t AnchoFilas(int32_t por_fila) {
  return 2 * kMargen + por_fila * kAncho + (por_fila - 1) * kHueco;
}

// Keys 0 to n - 1 of `teclas` in rows of `por_fila` from (left, top), each
// calling `pulsa` with its index.
template <class F>
void Rejilla(platform::ControlArray<platform::CommandButton>& teclas, int16_t n, int16_t por_fila,
             int32_t left, int32_t top, F pulsa) {
  for (int16_t k = 0; k < n; ++k) {
    platform::CommandButton& t = teclas[k];
    t.Move(left + (k % por_fila) * (kAncho + kHueco), top + (k / por_fila) * (kAlto + kHueco),
           kAncho, kAlto);
    Letra(t, 12);
    t.SetBackColor(kTecla);
    t.SetForeColor(kBlanco);
    t.Click = [pulsa, k] { pulsa(k); };
  }
}

}  // namespace teclas_tactiles

#endif  // ZOV_DIALOGOS_TECLAS_TACTILES_H_
