#ifndef ZOV_DIALOGOS_ELECCION_TACTIL_H_
#define ZOV_DIALOGOS_ELECCION_TACTIL_H_

#include <cstdint>
#include <string>
#include <vector>

#include "core/programa.h"
#include "data/entorno_datos.h"
#include "platform/database.h"
#include "platform/forms.h"
#include "platform/variant.h"

// What the article entry's choice dialogs share: touch keys in twips big
// enough for a finger, in the bold Arial of the sales screen, a page of
// keys laid out in rows, and the reading of the installation's rows.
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

// A page of keys over a list the waiter picks lines from, each line a
// struct with a `bool Elegida`. Shows page `pagina` of `total` items on
// the `por_pagina` keys of `teclas`: a key past the list's end is hidden,
// each other shown and handed to `muestra(tecla, item)`; `anterior` shows
// past the first page, `siguiente` while another page follows.
template <class F>
void MuestraPaginaTeclas(platform::ControlArray<platform::CommandButton>& teclas,
                         int16_t por_pagina, int16_t pagina, size_t total,
                         platform::CommandButton& anterior, platform::CommandButton& siguiente,
                         F muestra) {
  for (int16_t k = 0; k < por_pagina; ++k) {
    const size_t e =
        static_cast<size_t>(pagina) * static_cast<size_t>(por_pagina) + static_cast<size_t>(k);
    platform::CommandButton& tecla = teclas[k];
    tecla.SetVisible(e < total);
    if (e < total) muestra(tecla, e);
  }
  anterior.SetVisible(pagina > 0);
  siguiente.SetVisible(static_cast<size_t>(pagina + 1) * static_cast<size_t>(por_pagina) < total);
}

// `anterior` and `siguiente` move `pagina` one page back or on and call
// `muestra`; `pagina` must outlive the keys.
template <class F>
void ConectaPaginas(platform::CommandButton& anterior, platform::CommandButton& siguiente,
                    int16_t& pagina, F muestra) {
  anterior.Click = [&pagina, muestra] {
    --pagina;
    muestra();
  };
  siguiente.Click = [&pagina, muestra] {
    ++pagina;
    muestra();
  };
}

// Key k of page `pagina` touched: its line is picked or dropped. False
// when the key stands past the list's end, and nothing changes.
template <class Linea>
bool AlternaElegida(std::vector<Linea>& lineas, int16_t por_pagina, int16_t pagina, int16_t k) {
  const size_t e = static_cast<size_t>(pagina * por_pagina + k);
  if (e >= lineas.size()) return false;
  lineas[e].Elegida = !lineas[e].Elegida;
  return true;
}

// Some line of the list is picked.
template <class Linea>
bool AlgunaElegida(const std::vector<Linea>& lineas) {
  for (const Linea& l : lineas) {
    if (l.Elegida) return true;
  }
  return false;
}

// Runs the stored command with its bound parameters on its connection,
// hands each row to `fila` and closes the record set. Errors reach the
// caller.
template <class F>
void LeeFilas(Programa& p, const ComandoAlmacenado& comando,
              const std::vector<platform::Variant>& valores, F fila) {
  DataEnvironment1& de = DE(p);
  platform::Recordset& anterior = de.Rs(comando.Nombre);
  if (anterior.State() == 1) anterior.Close();
  de.Ejecuta(comando, valores);
  platform::Recordset& rs = de.Rs(comando.Nombre);
  for (; !rs.Eof(); rs.MoveNext()) fila(rs);
  rs.Close();
}

// A text column; Null is "".
inline std::string Texto(const platform::Variant& v) {
  return v.IsNull() ? std::string() : v.AsText();
}

}  // namespace teclas_tactiles

#endif  // ZOV_DIALOGOS_ELECCION_TACTIL_H_
