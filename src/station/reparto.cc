#include "station/reparto.h"

#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "core/errores.h"
#include "core/programa.h"
#include "data/entorno_datos.h"
#include "platform/regional_text.h"
#include "station/descartes.h"
#include "station/guarda_lote.h"
#include "station/impresoras_lotes.h"
#include "station/marcado.h"
#include "station/perfiles.h"
#include "station/progreso_impresoras.h"

void RepartirLineaImpresoras(Programa& p, const EleccionPerfil& eleccion,
                             ImpresorasLotes& impresoras, const FilaAvisoCocina& fila,
                             bool busca_progreso) {
  // A row read printed has nothing left to print anywhere.
  if (fila.Impreso) return;
  const FilaAviso clave = fila.Clave();

  int16_t perfil = 0;
  const bool con_perfil = fila.NMesa && IgnoraError([&] {
                            perfil = DamePerfilImpresoras(p, eleccion, std::to_string(*fila.NMesa));
                          });

  const std::string& lugares = fila.LugarPreparacion;
  const bool info_anulada = platform::UCase(fila.TipoArticulo) == "I" && fila.Estado == 2;

  // A row no printer holds may have printed on some of its printers
  // before a restart: those do not print it again.
  std::set<ImpresoraDeAviso> ya_impresa;
  if (busca_progreso && !impresoras.Retenidas.AlgunaLaRetiene(clave)) {
    // Unknown progress prints it everywhere rather than nowhere.
    IgnoraError([&] { ya_impresa = ImpresorasQueLaImprimieron(DE(p).Connection1(), clave); });
  }

  bool tomada = false;
  // Each "#"-separated place, looked at where it stands in the text.
  for (size_t inicio = 0, fin = 0; fin != std::string::npos; inicio = fin + 1) {
    fin = lugares.find('#', inicio);
    const std::string_view lugar = std::string_view(lugares).substr(
        inicio, fin == std::string::npos ? std::string_view::npos : fin - inicio);
    for (size_t i = 0; i < impresoras.Lista.size(); ++i) {
      const LoteImpresora& lote = impresoras.Lista[i];
      if (lote.Grupo != perfil || lote.Codigo != lugar || info_anulada) continue;
      tomada = true;
      if (ya_impresa.count(ImpresoraDeAvisoDe(lote))) {
        impresoras.Retenidas.YaImpresa(i, clave);
        continue;
      }
      // A printer that holds the row already (waiting, or printed while
      // another printer still waits for it) does not get it again.
      if (impresoras.Retenidas.Retiene(i, clave)) GuardaLineaEnLote(p, impresoras.Lista[i], fila);
    }
  }
  // Printed everywhere it goes, but not marked: marked by the printing
  // step.
  if (!ya_impresa.empty()) impresoras.Retenidas.Cierra(clave);
  if (!tomada && !impresoras.Retenidas.AlgunaLaRetiene(clave)) {
    // Logged once: a row whose mark failed is read and given up again.
    if (IgnoraError([&] { MarcaFilaAviso(DE(p).Connection1(), clave); })) {
      RegistraAvisoDescartado(p, fila,
                              info_anulada  ? "informacion anulada"
                              : !con_perfil ? "sin perfil de impresoras para la mesa"
                                            : "ninguna impresora para sus lugares");
    }
  }
}
