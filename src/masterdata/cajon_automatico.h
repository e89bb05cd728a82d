#ifndef ZOV_MASTERDATA_CAJON_AUTOMATICO_H_
#define ZOV_MASTERDATA_CAJON_AUTOMATICO_H_

#include <functional>

class Programa;

// The starters of the cash recyclers' driver programs, which belong to the
// main window's subsystem, a later layer: it installs them here. Each looks
// its driver up among the running processes, starts it when it is not
// running and turns CajonAutomaticoActivo off when it cannot.
struct ArranqueDriversCajon {
  explicit ArranqueDriversCajon(Programa&) {}
  std::function<void()> ArrancarControlCashlogic;
  std::function<void()> ArrancarControlCashguard;
  std::function<void()> ArrancarControlGlory;
};

// Starts the driver program of the recycler model CajonTipo: "2" Cashlogic,
// "3" CashGuard, "4" Glory; any other text starts nothing. The reading of
// the installation-wide parameters calls it (when CajonTipo is 2 or more
// and CajonAutomaticoActivo and CajonServidor are on) through the service
// that InstalaIniciarCajonAutomatico installs. Any error, a starter that is
// not installed included, turns CajonAutomaticoActivo off and writes the
// error's description to the daily log. Never raises.
void IniciarCajonAutomatico(Programa& p);

// Installs IniciarCajonAutomatico as the service of the same name of the
// installation-wide parameter reading (ServiciosParametrosGlobales).
void InstalaIniciarCajonAutomatico(Programa& p);

#endif  // ZOV_MASTERDATA_CAJON_AUTOMATICO_H_
