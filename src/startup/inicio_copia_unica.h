#ifndef ZOV_STARTUP_INICIO_COPIA_UNICA_H_
#define ZOV_STARTUP_INICIO_COPIA_UNICA_H_

#include <memory>

#include "platform/instance_lock.h"

class Programa;

// One copy of the program per program folder: the first copy started on a
// folder holds its lock for as long as its Programa lives; a later copy on
// the same folder finds it taken.

// The lock file in the program folder (hidden, so the folder's listings
// and ExisteFichero do not see it).
inline constexpr char kFicheroCopiaUnica[] = ".zovedadoz.lock";

// The lock of this program, once taken.
struct CopiaUnica {
  explicit CopiaUnica(Programa&) {}
  std::unique_ptr<platform::InstanceLock> cerrojo;
};

// True when another copy of the program holds the program folder's lock.
// Otherwise this program takes the lock (when it does not hold it yet) and
// keeps it in CopiaUnica. A folder where the lock file cannot be made
// cannot tell: the answer is false and nothing is held, so a start is never
// refused for lack of a lock file. Never raises.
bool HayOtraCopia(Programa& p);

#endif  // ZOV_STARTUP_INICIO_COPIA_UNICA_H_
