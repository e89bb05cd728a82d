#include "startup/apagar_windows.h"

#include "core/programa.h"
#include "startup/apagar.h"

// Windows asks a process to enable its shutdown privilege first; the system
// services hold the right to end the session or they do not, so there is
// nothing to enable here.

bool FrmApagar::ShutDownNT(bool Force) {
  if (IsWinNT()) HabilitaPrivilegioApagado();
  return p_.Sistema().EndSession(platform::SessionEnd::kPowerOff, Force);
}

bool ApagarWindows(Programa& p) {
  return p.Sistema().EndSession(platform::SessionEnd::kPowerOff, false);
}
