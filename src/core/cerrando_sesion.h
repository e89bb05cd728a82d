#ifndef ZOV_CORE_CERRANDO_SESION_H_
#define ZOV_CORE_CERRANDO_SESION_H_

#include <cstdint>

#include "platform/forms.h"

class Programa;

// The window shown while the program ends the user's session: one
// second after it loads it closes the main, local-parameter and hotel
// connections that are still open and forces a log-off. It also carries
// the general session operations; on this system they go to the system
// services, which power off only when the installation allows it.
class FrmCerrandoSesion final : public platform::Form {
 public:
  explicit FrmCerrandoSesion(Programa& p);

  // Always true here: the session operations are available.
  int16_t IsWinNT();
  void ShutDownNT(int16_t Force);
  void RebootNT(int16_t Force);
  void LogOffNT(int16_t Force);

  platform::TimerControl Timer1{this, "Timer1"};
  // What the window tells the person meanwhile.
  platform::Label EtiquetaCerrando{this, "EtiquetaCerrando"};

 protected:
  void Form_Load() override;

 private:
  // Nothing to enable: the system services hold the right to end the
  // session or they do not.
  void ActivaPrivilegioApagado() {}

  Programa& p_;
};

#endif  // ZOV_CORE_CERRANDO_SESION_H_
