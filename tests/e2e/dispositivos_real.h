#ifndef ZOV_TESTS_E2E_DISPOSITIVOS_REAL_H_
#define ZOV_TESTS_E2E_DISPOSITIVOS_REAL_H_

#include <string>
#include <vector>

#include "e2e/instalacion_real.h"

// The cash recycler and the card terminal of an installation, before the
// program starts: both turned on (CAJON_AUTOMATICO and PAGO_TARJETAS),
// their exchange folders under the installation's drive C (`unidad`), and
// their stand-ins running, two minutes at most; the pinpad's with the
// options `pinpad` (such as "--ko") besides.
struct DispositivosPago {
  std::string unidad;
  ProcesoHijo cajon;
  ProcesoHijo pinpad;
};
DispositivosPago DispositivosPagoReales(InstalacionReal& inst,
                                        const std::vector<std::string>& pinpad = {});

#endif  // ZOV_TESTS_E2E_DISPOSITIVOS_REAL_H_
