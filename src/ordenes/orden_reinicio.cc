#include "ordenes/paso_ordenes.h"

#include <string>

#include "core/ajustes_instalacion.h"
#include "core/programa.h"
#include "platform/settings_store.h"
#include "station/servidor_suite.h"

// A restart of the suite's server program (kind 99), no table's order.
bool EjecutaReinicio(PasoOrdenes& paso, const FilaOrdenImpresion& f) {
  Programa& p = paso.p;
  const std::string carpeta =
      p.Ajustes().GetSetting(kAplicacionAjustes, kSeccionValoresDefecto, kRutaArranqueServidor, "");
  if (carpeta.empty()) return false;
  // One restart, whichever station serves it.
  if (!Reclama(paso.c, f.nlinea)) return true;
  ReiniciaServidorSuite(p,
                        "la caja " + (f.Caja.Hay() ? std::to_string(*f.Caja) : std::string("?")));
  return true;
}
