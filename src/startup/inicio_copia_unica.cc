/*
 * Tries to take the program folder's instance lock and reads a null result, not an error, as
 * another copy running.
 */
#include "startup/inicio_copia_unica.h"

#include "core/programa.h"
#include "platform/error.h"

bool HayOtraCopia(Programa& p) {
  CopiaUnica& copia = p.Parte<CopiaUnica>();
  if (copia.cerrojo) return false;
  try {
    copia.cerrojo =
        platform::TryAcquireInstanceLock(p.CarpetaPrograma() + "/" + kFicheroCopiaUnica);
    return copia.cerrojo == nullptr;
  } catch (const platform::Error&) {
    return false;
  }
}
