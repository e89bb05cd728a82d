#ifndef ZOV_STARTUP_INICIO_BOTONES_H_
#define ZOV_STARTUP_INICIO_BOTONES_H_

#include "data/frm_inicio.h"
#include "platform/forms.h"

class Programa;

// The start form's buttons: fpBtn1 restarts the cash drawer's driver
// programs; fpEmer offers remote support, or the emergency database on
// request.
class BotonesInicio final : public platform::FormHandler {
 public:
  BotonesInicio(Programa& p, frmInicio& frm);

 private:
  void PulsaFpBtn1();
  void PulsaFpEmer();
  void EntraEnEmergencias();
  void ConectaBaseEmergencias();

  Programa& p_;
  frmInicio& frm_;
};

#endif  // ZOV_STARTUP_INICIO_BOTONES_H_
