/*
 * Holds menu courses in group-by-slot arrays and stages there the course lines that follow a menu
 * line on the ticket. Slot access goes through one bounds check that raises before the vector is
 * touched. Staging empties the arrays, walks the lines until the run of courses ends, and asks
 * UltimoLibre for room among the pending courses. The arrays belong to the program's PlatosMenu
 * part, so what is staged outlives the call.
 */
#include "keyboard/platos_menu.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <exception>

#include "core/errores.h"
#include "core/programa.h"
#include "core/registro.h"
#include "data/sesion_venta.h"
#include "platform/error.h"
#include "platform/regional_numbers.h"

namespace {

// Flattens the 1-based pair group by group: (1, 1) is element 0 and (2, 3) is 1 * 120 + 2 = 122.
size_t Indice(int32_t grupo, int32_t hueco) {
  if (grupo < 1 || grupo > HuecosMenu::kGrupos || hueco < 1 || hueco > HuecosMenu::kHuecos) {
    platform::Raise(platform::kSubscriptOutOfRange);
  }
  return static_cast<size_t>(grupo - 1) * HuecosMenu::kHuecos + static_cast<size_t>(hueco - 1);
}

bool EsPlatoDeMenu(const std::string& tipo) { return tipo == "P" || tipo == "W"; }

}  // namespace

LineaPedido& HuecosMenu::operator()(int32_t grupo, int32_t hueco) {
  return huecos_[Indice(grupo, hueco)];
}

const LineaPedido& HuecosMenu::operator()(int32_t grupo, int32_t hueco) const {
  return huecos_[Indice(grupo, hueco)];
}

void HuecosMenu::Vacia() { std::fill(huecos_.begin(), huecos_.end(), LineaPedido{}); }

int16_t UltimoLibre(Programa& p, int16_t& grupo) {
  if (grupo == 0) grupo = 1;
  const HuecosMenu& pendientes = p.Parte<PlatosMenu>().PlatosPendientesMenu;
  try {
    for (int16_t hueco = 1; hueco <= HuecosMenu::kHuecos; ++hueco) {
      if (pendientes(grupo, hueco).Codigo.empty()) return hueco;
    }
  } catch (const std::exception& e) {
    // A bad group raises at the first slot read and then falls through to 121, a slot the access
    // operators refuse.
    EscribeLog(p, "UltimoLibre" + DescripcionError(e));
  }
  return HuecosMenu::kHuecos + 1;
}

void BorrarGridMenusFastFood(Programa& p) { p.Parte<PlatosMenu>().PlatosPendientesMenu.Vacia(); }

void PreparaComponentesMenu(Programa& p, int32_t fila, const std::string& tipo) {
  const bool menu = tipo == "M";
  if (!menu && tipo != "F") return;
  PlatosMenu& platos = p.Parte<PlatosMenu>();
  platos.LineasMenuFastFood.Vacia();
  platos.MenuComponentes.Vacia();
  if (menu) {
    platos.ComponentesFastFood.Vacia();
    platos.PlatosPendientesMenu.Vacia();
  }
  const std::vector<LineaPedido>& lineas = p.Parte<SesionVenta>().LineasMesa;
  const int32_t ultima = lineas.empty() ? 0 : static_cast<int32_t>(lineas.size()) - 1;
  // The arrays are already emptied here, so a bad row leaves no earlier menu staged.
  if (fila < 1 || fila > ultima) platform::Raise(platform::kSubscriptOutOfRange);

  // The next position of each group in LineasMenuFastFood, and the next
  // slot of each group of PlatosPendientesMenu this run has taken: a group
  // that comes back resumes after them.
  std::array<int32_t, HuecosMenu::kGrupos + 1> siguiente_posicion{};
  // UltimoLibre judges a slot by its Codigo, so a staged line with an empty Codigo still looks
  // free; this counter keeps the next line off it.
  std::array<int32_t, HuecosMenu::kGrupos + 1> siguiente_pendiente{};
  int16_t grupo = 0;
  std::string grupo_anterior;
  int32_t componente = 1;
  for (int32_t m = fila + 1; m <= ultima; ++m) {
    const LineaPedido& linea = lineas[static_cast<size_t>(m)];
    if (!EsPlatoDeMenu(linea.TipoArticulo)) break;
    // Compared as text, so an empty Grupo at the start matches the empty initial value and never
    // reaches CInt.
    if (linea.Grupo != grupo_anterior) {
      grupo = platform::CInt(linea.Grupo);
      grupo_anterior = linea.Grupo;
    }
    if (grupo == 0) grupo = 1;
    if (grupo < 1 || grupo > HuecosMenu::kGrupos) platform::Raise(platform::kSubscriptOutOfRange);
    const size_t g = static_cast<size_t>(grupo);
    const int32_t posicion = std::max(siguiente_posicion[g], 1);
    platos.LineasMenuFastFood(grupo, posicion) = linea;
    siguiente_posicion[g] = posicion + 1;
    if (!menu) continue;
    platos.ComponentesFastFood(1, componente) = linea;
    ++componente;
    int16_t grupo_libre = grupo;
    // If slot 1 was just filled by a line without Codigo, UltimoLibre answers 1 again but the
    // counter holds 2, so 2 is used. A full group gives 121, which raises at the write below.
    const int32_t pendiente =
        std::max<int32_t>(UltimoLibre(p, grupo_libre), siguiente_pendiente[g]);
    platos.PlatosPendientesMenu(grupo, pendiente) = linea;
    siguiente_pendiente[g] = pendiente + 1;
  }
}
