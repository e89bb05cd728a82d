#ifndef ZOV_DIALOGOS_LETRA_H_
#define ZOV_DIALOGOS_LETRA_H_

#include "platform/controls.h"

// The lettering of the touch forms' keys and labels: Arial, bold, at the
// size given.
inline void LetraNegrita(platform::Control& c, double tamano) {
  c.SetFontName("Arial");
  c.SetFontSize(tamano);
  c.SetFontBold(true);
}

#endif  // ZOV_DIALOGOS_LETRA_H_
