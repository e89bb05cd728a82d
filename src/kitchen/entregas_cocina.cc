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
#include "kitchen/comanda_cocina_programa.h"
#include "kitchen/estado_envio.h"
#include "kitchen/lugares_cocina.h"
#include "platform/database.h"
#include "station/ciclo_panel.h"
#include "station/reclamo_lineas.h"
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
  CargarMesa(p, mesa);
  Cargagrid(p);
  s.CursorTrasUltima();
  Colocacursor(p);
  AnotaEnPanel(p, "Mesa " + mesa + " cambiada en otro terminal: cargada de nuevo");
  return true;
}

LineasDelEnvio::LineasDelEnvio(Programa& p) : p_(p) {
  SesionVenta& s = p.Parte<SesionVenta>();
  EstadoEnvioCocina& envio = p.Parte<EstadoEnvioCocina>();
  envio.LineasTomadas.clear();
  envio.LineasAjenas.clear();
  std::set<std::string> sin_enviar;
  for (size_t i = 1; i < s.LineasMesa.size(); ++i) {
    const LineaPedido& linea = s.LineasMesa[i];
    if (!linea.Cocina && !linea.Nlinea.empty()) sin_enviar.insert(linea.Nlinea);
  }
  if (sin_enviar.empty()) return;
  envio.LineasTomadas = ReclamaLineas(p, s.MesaActual(), sin_enviar);
  for (const std::string& nlinea : sin_enviar) {
    if (envio.LineasTomadas.count(nlinea) == 0) envio.LineasAjenas.insert(nlinea);
  }
  todas_ = s.LineasMesa.Todas();
  if (!envio.LineasAjenas.empty()) {
    s.LineasMesa.QuitaSi(
        [&](const LineaPedido& l) { return envio.LineasAjenas.count(l.Nlinea) != 0; });
  }
}

LineasDelEnvio::~LineasDelEnvio() {
  if (!todas_.empty()) p_.Parte<SesionVenta>().LineasMesa.Carga(std::move(todas_));
}

void RevisaTomadas(Programa& p) {
  EstadoEnvioCocina& envio = p.Parte<EstadoEnvioCocina>();
  if (envio.LineasTomadas.empty()) return;
  SesionVenta& s = p.Parte<SesionVenta>();
  const std::set<std::string> mias = RevisaLineas(p, s.MesaActual(), envio.LineasTomadas);
  if (mias.size() == envio.LineasTomadas.size()) return;
  for (const std::string& nlinea : envio.LineasTomadas) {
    if (mias.count(nlinea) == 0) envio.LineasAjenas.insert(nlinea);
  }
  envio.LineasTomadas = mias;
  s.LineasMesa.QuitaSi(
      [&](const LineaPedido& l) { return envio.LineasAjenas.count(l.Nlinea) != 0; });
}

void MarcaEntregadas(Programa& p) {
  SesionVenta& s = p.Parte<SesionVenta>();
  const std::set<std::string>& no_entregadas = NoEntregadas(p);
  EstadoEnvioCocina& envio = p.Parte<EstadoEnvioCocina>();
  std::vector<bool> entregadas(s.LineasMesa.size(), false);
  platform::Connection& c = DE(p).Connection1();
  c.BeginTrans();
  try {
    for (size_t i = 1; i < s.LineasMesa.size(); ++i) {
      const LineaPedido& linea = s.LineasMesa[i];
      // A line of another till's send is that send's to mark.
      entregadas[i] =
          no_entregadas.count(linea.Nlinea) == 0 && envio.LineasAjenas.count(linea.Nlinea) == 0;
      // Marked by its own number: an empty one would mark the whole table,
      // lines this send never printed too; a line the store does not hold
      // is marked in memory only.
      if (entregadas[i] && !linea.Nlinea.empty()) {
        MarcarLineaCocina(p, s.MesaActual(), true, linea.Nlinea);
      }
    }
    SueltaLineas(p, c, s.MesaActual(), envio.LineasTomadas);
    c.CommitTrans();
  } catch (...) {
    IgnoraError([&] { c.RollbackTrans(); });
    throw;
  }
  for (size_t i = 1; i < s.LineasMesa.size(); ++i) {
    const bool entregada = entregadas[i];
    s.LineasMesa.Cambia(i, [entregada](LineaPedido& linea) { linea.Cocina = entregada; });
  }
  envio.LineasTomadas.clear();
  envio.LineasAjenas.clear();
}
