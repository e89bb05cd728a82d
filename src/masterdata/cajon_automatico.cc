/*
 * Chooses the cash recycler's driver starter by CajonTipo and runs it under one trap. The starters
 * come from ArranqueDriversCajon, so they must be installed before the parameter reading calls the
 * service; otherwise the drawer is switched off.
 */
#include "masterdata/cajon_automatico.h"

#include "config/ajustes_globales.h"
#include "config/parametros_globales.h"
#include "core/errores.h"
#include "core/programa.h"
#include "core/registro.h"
#include "platform/error.h"

namespace {

void Arranca(const std::function<void()>& arrancar, const char* driver) {
  // Checked here so that the log names the driver instead of showing the generic error of calling
  // an empty std::function.
  if (!arrancar) {
    throw platform::Error(platform::kEFail,
                          std::string("No driver starter is installed for ") + driver);
  }
  arrancar();
}

}  // namespace

void IniciarCajonAutomatico(Programa& p) {
  AjustesDispositivosGlobales& ajustes = p.Parte<AjustesDispositivosGlobales>();
  const ArranqueDriversCajon& drivers = p.Parte<ArranqueDriversCajon>();
  try {
    if (ajustes.CajonTipo == "2") {
      Arranca(drivers.ArrancarControlCashlogic, "Cashlogic");
    } else if (ajustes.CajonTipo == "3") {
      Arranca(drivers.ArrancarControlCashguard, "CashGuard");
    } else if (ajustes.CajonTipo == "4") {
      Arranca(drivers.ArrancarControlGlory, "Glory");
    }
  } catch (const std::exception& e) {
    ajustes.CajonAutomaticoActivo = false;
    EscribeLog(p, DescripcionError(e));
  }
}

void InstalaIniciarCajonAutomatico(Programa& p) {
  // The lambda holds p by reference, so the service must not be called after p is gone.
  p.Parte<ServiciosParametrosGlobales>().IniciarCajonAutomatico = [&p] {
    IniciarCajonAutomatico(p);
  };
}
