#ifndef ZOV_DIALOGOS_ELECCION_TACTIL_H_
#define ZOV_DIALOGOS_ELECCION_TACTIL_H_

#include <cstdint>
#include <string>
#include <vector>

#include "core/disposicion_tactil.h"
#include "core/programa.h"
#include "data/entorno_datos.h"
#include "platform/database.h"
#include "platform/forms.h"
#include "platform/variant.h"

// What the article entry's choice dialogs share beside the touch layout
// (core/disposicion_tactil.h): a page of keys laid out in rows, and the
// reading of the installation's rows.
namespace teclas_tactiles {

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

// The bottom row of a paged list the waiter may leave: the lettering of
// `anterior`, `siguiente` and `salir` and of the warning `aviso`;
// `anterior` and `siguiente` call `muestra` with the page before or after
// `pagina`, and `salir` unloads `forma` as cancelled. `pagina` and `forma`
// must outlive the keys.
template <class F>
void MandosListaPaginada(Programa& p, platform::Form& forma, platform::CommandButton& anterior,
                         platform::CommandButton& siguiente, platform::CommandButton& salir,
                         platform::Label& aviso, const int16_t& pagina, F muestra) {
  for (platform::CommandButton* tecla : {&anterior, &siguiente, &salir}) Letra(*tecla, 14);
  Rotulo(aviso, 11);
  anterior.Click = [&pagina, muestra] { muestra(static_cast<int16_t>(pagina - 1)); };
  siguiente.Click = [&pagina, muestra] { muestra(static_cast<int16_t>(pagina + 1)); };
  salir.Click = [&p, &forma] {
    p.Nucleo().Cancelado = true;
    forma.Unload();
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
