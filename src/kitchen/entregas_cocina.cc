/*
 * Keeps the account of a kitchen send in the shared EstadoEnvioCocina, as sets of line numbers:
 * undelivered, claimed, and left to others. A send empties the undelivered set, claims its unsent
 * lines and prints from a copy of the table, while the routes add what they could not print.
 * MarcaEntregadas turns the sets into sent flags on the full table, fills LineasEnviadas and
 * empties the claim sets. ResumeEnvio reads LineasEnviadas and the undelivered set, so it has to
 * run after the marking and before the next EmpiezaEntregas.
 */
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

// The table's lines as the store holds them now: by number, whether sent
// and the quantity.
std::map<std::string, std::pair<bool, double>> LineasGuardadas(Programa& p,
                                                               const std::string& mesa) {
  std::map<std::string, std::pair<bool, double>> guardadas;
  platform::Recordset rs = LeerLineasMesa(p, mesa);
  for (; !rs.Eof(); rs.MoveNext()) {
    const platform::Variant& cantidad = rs["Cantidad"];
    // A null quantity counts as 0, so it compares equal to a line held in memory at 0.
    guardadas[rs["Nlinea"].AsText()] = {rs["Cocina"].AsBool(),
                                        cantidad.IsNull() ? 0 : cantidad.AsDouble()};
  }
  return guardadas;
}

}  // namespace

void EmpiezaEntregas(Programa& p) { NoEntregadas(p).clear(); }

void LineaNoEntregada(Programa& p, const LineaPedido& linea) {
  NoEntregadas(p).insert(linea.Nlinea);
}

void LugarNoEntregado(Programa& p, const std::string& lugar) {
  LugarNoEntregado(p, p.Parte<SesionVenta>(), lugar);
}

void LugarNoEntregado(Programa& p, const MesaEnCurso& m, const std::string& lugar) {
  const std::vector<LineaPedido>& lineas = m.LineasMesa;
  // Lines start at index 1, as in the other loops over LineasMesa here: a size of 1 means a table
  // without lines.
  for (size_t i = 1; i < lineas.size(); ++i) {
    if (LugarEnLista(lineas[i].LugarPreparacion, lugar) && !EnviadaCocina(p, m, lineas[i])) {
      LineaNoEntregada(p, lineas[i]);
    }
  }
}

bool HayNoEntregadas(Programa& p) { return !NoEntregadas(p).empty(); }

bool RecargaSiCambiada(Programa& p) { return RecargaSiCambiada(p, p.Parte<SesionVenta>()); }

bool RecargaSiCambiada(Programa& p, MesaEnCurso& s) {
  const std::string mesa = s.MesaActual();
  const std::map<std::string, std::pair<bool, double>> guardadas = LineasGuardadas(p, mesa);
  std::map<std::string, std::pair<bool, double>> vistas;
  for (size_t i = 1; i < s.LineasMesa.size(); ++i) {
    const LineaPedido& linea = s.LineasMesa[i];
    if (!linea.Nlinea.empty()) vistas[linea.Nlinea] = {linea.Cocina, linea.Cantidad};
  }
  if (guardadas == vistas) return false;
  CargarMesa(p, s, mesa, {}, platform::Recordset());
  const bool pantalla = EsMesaDePantalla(p, s);
  if (pantalla) Cargagrid(p);
  s.CursorTrasUltima();
  if (pantalla) Colocacursor(p);
  AnotaEnPanel(p, "Mesa " + mesa + " cambiada en otro terminal: cargada de nuevo");
  return true;
}

MesaEnCurso LineasDelEnvio(Programa& p, const MesaEnCurso& m) {
  MesaEnCurso del_envio = m;
  EstadoEnvioCocina& envio = p.Parte<EstadoEnvioCocina>();
  // Emptied before the early return below, so a send with nothing to claim does not inherit the
  // sets of one before it.
  envio.LineasTomadas.clear();
  envio.LineasAjenas.clear();
  std::set<std::string> sin_enviar;
  for (size_t i = 1; i < m.LineasMesa.size(); ++i) {
    const LineaPedido& linea = m.LineasMesa[i];
    if (!linea.Cocina && !linea.Nlinea.empty()) sin_enviar.insert(linea.Nlinea);
  }
  if (sin_enviar.empty()) return del_envio;
  envio.LineasTomadas = ReclamaLineas(p, m.MesaActual(), sin_enviar);
  // What was asked for and not obtained belongs to others: with 3, 4 and 5 unsent and 3 and 5
  // claimed, 4 goes into LineasAjenas and leaves the copy. Lines already sent are not claimed and
  // stay in it.
  for (const std::string& nlinea : sin_enviar) {
    if (envio.LineasTomadas.count(nlinea) == 0) envio.LineasAjenas.insert(nlinea);
  }
  if (!envio.LineasAjenas.empty()) {
    del_envio.LineasMesa.QuitaSi(
        [&](const LineaPedido& l) { return envio.LineasAjenas.count(l.Nlinea) != 0; });
  }
  return del_envio;
}

void RevisaTomadas(Programa& p) { RevisaTomadas(p, p.Parte<SesionVenta>()); }

void RevisaTomadas(Programa& p, MesaEnCurso& s) {
  EstadoEnvioCocina& envio = p.Parte<EstadoEnvioCocina>();
  const std::map<std::string, std::pair<bool, double>> guardadas =
      LineasGuardadas(p, s.MesaActual());
  // A line the store does not number was never written: it stays. A line
  // gone is no longer the send's to mark: its claim is dropped with the
  // others.
  s.LineasMesa.QuitaSi([&](const LineaPedido& l) {
    if (l.Nlinea.empty() || guardadas.count(l.Nlinea) != 0) return false;
    envio.LineasAjenas.insert(l.Nlinea);
    return true;
  });
  if (envio.LineasTomadas.empty()) return;
  const std::set<std::string> mias = RevisaLineas(p, s.MesaActual(), envio.LineasTomadas);
  // The same count means no claim was lost, so there is nothing to take out.
  if (mias.size() == envio.LineasTomadas.size()) return;
  // The lost lines are worked out before LineasTomadas is narrowed to `mias`; afterwards the
  // difference would be empty.
  for (const std::string& nlinea : envio.LineasTomadas) {
    if (mias.count(nlinea) == 0) envio.LineasAjenas.insert(nlinea);
  }
  envio.LineasTomadas = mias;
  s.LineasMesa.QuitaSi(
      [&](const LineaPedido& l) { return envio.LineasAjenas.count(l.Nlinea) != 0; });
}

void MarcaEntregadas(Programa& p) { MarcaEntregadas(p, p.Parte<SesionVenta>()); }

void MarcaEntregadas(Programa& p, MesaEnCurso& s) {
  const std::set<std::string>& no_entregadas = NoEntregadas(p);
  EstadoEnvioCocina& envio = p.Parte<EstadoEnvioCocina>();
  // Decided once per line and kept by index, so the store and, after the commit, the memory get
  // the same answer.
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
    // Inside the transaction, so that the marks and the release of the claims take effect together
    // or not at all.
    SueltaLineas(p, c, s.MesaActual(), envio.LineasTomadas);
    c.CommitTrans();
  } catch (...) {
    // A rollback that fails too is swallowed, so the caller gets the error that stopped the
    // marking.
    IgnoraError([&] { c.RollbackTrans(); });
    throw;
  }
  // Memory is touched only after the commit: a failed marking leaves the Cocina flags as they
  // were.
  envio.LineasEnviadas.clear();
  for (size_t i = 1; i < s.LineasMesa.size(); ++i) {
    const bool entregada = entregadas[i];
    const LineaPedido& marcada = s.LineasMesa[i];
    // Narrower than the marking: a line sent earlier, or one of place "0", is marked but not
    // reported as this send's.
    if (entregada && marcada.LugarPreparacion != "0" &&
        envio.LineasTomadas.count(marcada.Nlinea) != 0) {
      envio.LineasEnviadas.push_back(marcada);
    }
    // Assigns the flag both ways: an undelivered line, or one left to others, ends with Cocina
    // false.
    s.LineasMesa.Cambia(i, [entregada](LineaPedido& linea) { linea.Cocina = entregada; });
  }
  // LineasNoEntregadas is kept: HayNoEntregadas and ResumeEnvio still read it after the marking.
  envio.LineasTomadas.clear();
  envio.LineasAjenas.clear();
}

std::vector<LineaPedido> SinEnviarVistas(const MesaEnCurso& m) {
  std::vector<LineaPedido> vistas;
  for (size_t i = 1; i < m.LineasMesa.size(); ++i) {
    const LineaPedido& l = m.LineasMesa[i];
    if (!l.Cocina && !l.Nlinea.empty() && l.LugarPreparacion != "0") vistas.push_back(l);
  }
  return vistas;
}

ResumenEnvio ResumeEnvio(Programa& p, const std::string& mesa,
                         const std::vector<LineaPedido>& vistas) {
  const EstadoEnvioCocina& envio = p.Parte<EstadoEnvioCocina>();
  ResumenEnvio r;
  r.mesa = mesa;
  r.enviadas = envio.LineasEnviadas;
  std::set<std::string> propias;
  for (const LineaPedido& l : r.enviadas) propias.insert(l.Nlinea);
  const std::map<std::string, std::pair<bool, double>> guardadas = LineasGuardadas(p, mesa);
  for (const LineaPedido& l : vistas) {
    // The store already shows the send's own lines as sent, so without this skip they would be
    // listed as kYaEnviada.
    if (propias.count(l.Nlinea) != 0) continue;
    const auto guardada = guardadas.find(l.Nlinea);
    MotivoNoEnviada motivo = MotivoNoEnviada::kOtroTerminal;
    // The order decides when several reasons fit: a line undelivered here but marked sent in the
    // store meanwhile is kYaEnviada, not kSinImprimir.
    if (guardada == guardadas.end()) {
      motivo = MotivoNoEnviada::kQuitada;
    } else if (guardada->second.first) {
      motivo = MotivoNoEnviada::kYaEnviada;
    } else if (envio.LineasNoEntregadas.count(l.Nlinea) != 0) {
      motivo = MotivoNoEnviada::kSinImprimir;
    }
    r.no_enviadas.emplace_back(l, motivo);
  }
  return r;
}

std::string TextoMotivo(MotivoNoEnviada motivo) {
  switch (motivo) {
    case MotivoNoEnviada::kQuitada:
      return "otro terminal la quitó de la mesa";
    case MotivoNoEnviada::kYaEnviada:
      return "ya la envió otro terminal";
    case MotivoNoEnviada::kOtroTerminal:
      return "la está enviando otro terminal";
    case MotivoNoEnviada::kSinImprimir:
      return "no llegó a su impresora; irá en el próximo envío";
  }
  // Reached only by a value outside the enum, since the switch covers its four.
  return "";
}

bool DebeSaberlo(const ResumenEnvio& r) {
  // Enough by itself: a send that fails before its summary is made has `fallo` set and may list no
  // line.
  if (!r.fallo.empty()) return true;
  for (const auto& [linea, motivo] : r.no_enviadas) {
    if (motivo == MotivoNoEnviada::kQuitada || motivo == MotivoNoEnviada::kSinImprimir) return true;
  }
  return false;
}
