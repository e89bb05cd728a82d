#include "kitchen/entregas_cocina.h"

#include <set>
#include <string>
#include <vector>

#include "core/programa.h"
#include "data/linea_pedido.h"
#include "data/lineas_mesa.h"
#include "data/sesion_venta.h"
#include "kitchen/comanda_puerto_venta.h"
#include "kitchen/estado_envio.h"
#include "kitchen/lugares_cocina.h"

namespace {

std::set<std::string>& NoEntregadas(Programa& p) {
  return p.Parte<EstadoEnvioCocina>().LineasNoEntregadas;
}

}  // namespace

void EmpiezaEntregas(Programa& p) { NoEntregadas(p).clear(); }

void LineaNoEntregada(Programa& p, const LineaPedido& linea) {
  NoEntregadas(p).insert(linea.Nlinea);
}

void LugarNoEntregado(Programa& p, const std::string& lugar) {
  const std::vector<LineaPedido>& lineas = p.Parte<SesionVenta>().LineasMesa;
  for (size_t i = 1; i < lineas.size(); ++i) {
    if (LugarEnLista(lineas[i].LugarPreparacion, lugar) && !EnviadaCocina(p, lineas[i])) {
      LineaNoEntregada(p, lineas[i]);
    }
  }
}

bool HayNoEntregadas(Programa& p) { return !NoEntregadas(p).empty(); }

void MarcaEntregadas(Programa& p) {
  SesionVenta& s = p.Parte<SesionVenta>();
  const std::set<std::string>& no_entregadas = NoEntregadas(p);
  if (no_entregadas.empty()) {
    MarcarLineaCocina(p, s.MesaActual(), true, "");
    for (size_t i = 1; i < s.LineasMesa.size(); ++i) {
      s.LineasMesa.Cambia(i, [](LineaPedido& linea) { linea.Cocina = true; });
    }
    return;
  }
  for (size_t i = 1; i < s.LineasMesa.size(); ++i) {
    const bool entregada = no_entregadas.count(s.LineasMesa[i].Nlinea) == 0;
    // An empty number would mark the whole table, the undelivered lines
    // too; a line the store does not hold is marked in memory only.
    if (entregada && !s.LineasMesa[i].Nlinea.empty()) {
      MarcarLineaCocina(p, s.MesaActual(), true, s.LineasMesa[i].Nlinea);
    }
    s.LineasMesa.Cambia(i, [entregada](LineaPedido& linea) { linea.Cocina = entregada; });
  }
}
