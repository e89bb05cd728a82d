#include "kitchen/entregas_cocina.h"

#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "core/errores.h"
#include "core/programa.h"
#include "data/entorno_datos.h"
#include "data/linea_pedido.h"
#include "data/lineas_mesa.h"
#include "data/lineas_mesa_lectura.h"
#include "data/sesion_venta.h"
#include "keyboard/rejilla_lineas.h"
#include "kitchen/comanda_puerto_venta.h"
#include "kitchen/estado_envio.h"
#include "kitchen/lugares_cocina.h"
#include "platform/database.h"
#include "station/ciclo_panel.h"
#include "tables/carga_mesa.h"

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

namespace {

void AnunciaRecarga(Programa& p) {
  SesionVenta& s = p.Parte<SesionVenta>();
  const std::string mesa = s.MesaActual();
  CargarMesa(p, mesa);
  Cargagrid(p);
  s.CursorTrasUltima();
  Colocacursor(p);
  AnotaEnPanel(p, "Mesa " + mesa + " cambiada en otro terminal: cargada de nuevo");
}

std::map<std::string, bool>& Vistas(Programa& p) { return p.Parte<LineasTomadasCocina>().Enviadas; }

void Olvida(Programa& p) {
  Vistas(p).clear();
  p.Parte<LineasTomadasCocina>().Ajenas = false;
}

// Releases the taken lines for which `suelta` holds, in one transaction.
template <class Suelta>
void SueltaEnTienda(Programa& p, Suelta suelta) {
  const std::string mesa = p.Parte<SesionVenta>().MesaActual();
  platform::Connection& c = DE(p).Connection1();
  c.BeginTrans();
  try {
    for (const auto& [nlinea, enviada] : Vistas(p)) {
      if (!enviada && suelta(nlinea)) MarcarLineaCocina(p, mesa, false, nlinea);
    }
    c.CommitTrans();
  } catch (...) {
    IgnoraError([&] { c.RollbackTrans(); });
    throw;
  }
}

}  // namespace

bool RecargaSiCambiada(Programa& p) {
  SesionVenta& s = p.Parte<SesionVenta>();
  const std::string mesa = s.MesaActual();
  std::map<std::string, std::pair<bool, double>> guardadas;
  platform::Recordset rs = LeerLineasMesa(p, mesa);
  for (; !rs.Eof(); rs.MoveNext()) {
    const platform::Variant& cantidad = rs["Cantidad"];
    guardadas[rs["Nlinea"].AsText()] = {rs["Cocina"].AsBool(),
                                        cantidad.IsNull() ? 0 : cantidad.AsDouble()};
  }
  std::map<std::string, std::pair<bool, double>> vistas;
  for (size_t i = 1; i < s.LineasMesa.size(); ++i) {
    const LineaPedido& linea = s.LineasMesa[i];
    if (!linea.Nlinea.empty()) vistas[linea.Nlinea] = {linea.Cocina, linea.Cantidad};
  }
  if (guardadas == vistas) return false;
  AnunciaRecarga(p);
  return true;
}

bool TomaLineasEnvio(Programa& p) {
  SesionVenta& s = p.Parte<SesionVenta>();
  std::map<std::string, bool> vistas;
  bool ajenas = false;
  bool propias = false;
  platform::Connection& c = DE(p).Connection1();
  c.BeginTrans();
  try {
    for (size_t i = 1; i < s.LineasMesa.size(); ++i) {
      const LineaPedido& linea = s.LineasMesa[i];
      if (linea.Nlinea.empty()) continue;
      // One row touched is this send's line; none, another's or gone.
      const bool tomada = !linea.Cocina && TomaLineaCocina(p, s.MesaActual(), linea.Nlinea) == 1;
      if (!linea.Cocina && !tomada) ajenas = true;
      propias = propias || tomada;
      vistas[linea.Nlinea] = !tomada;
    }
    c.CommitTrans();
  } catch (...) {
    IgnoraError([&] { c.RollbackTrans(); });
    throw;
  }
  for (size_t i = 1; i < s.LineasMesa.size(); ++i) {
    const auto vista = vistas.find(s.LineasMesa[i].Nlinea);
    if (vista == vistas.end() || !vista->second || s.LineasMesa[i].Cocina) continue;
    s.LineasMesa.Cambia(i, [](LineaPedido& linea) { linea.Cocina = true; });
  }
  p.Parte<LineasTomadasCocina>().Enviadas = std::move(vistas);
  p.Parte<LineasTomadasCocina>().Ajenas = ajenas;
  return propias || !ajenas;
}

void MarcaEntregadas(Programa& p) {
  SesionVenta& s = p.Parte<SesionVenta>();
  const std::set<std::string>& no_entregadas = NoEntregadas(p);
  const std::map<std::string, bool> vistas = Vistas(p);
  const bool ajenas = p.Parte<LineasTomadasCocina>().Ajenas;
  try {
    SueltaEnTienda(p, [&](const std::string& nlinea) { return no_entregadas.count(nlinea) != 0; });
  } catch (...) {
    Olvida(p);
    throw;
  }
  Olvida(p);
  for (size_t i = 1; i < s.LineasMesa.size(); ++i) {
    const LineaPedido& linea = s.LineasMesa[i];
    const auto vista = vistas.find(linea.Nlinea);
    // A line another send took stays as the claim left it: sent.
    if (vista != vistas.end() && vista->second) continue;
    const bool entregada = no_entregadas.count(linea.Nlinea) == 0;
    s.LineasMesa.Cambia(i, [entregada](LineaPedido& l) { l.Cocina = entregada; });
  }
  if (ajenas) AnunciaRecarga(p);
}

void SueltaTomadas(Programa& p) {
  IgnoraError([&] { SueltaEnTienda(p, [](const std::string&) { return true; }); });
  IgnoraError([&] { Olvida(p); });
}
