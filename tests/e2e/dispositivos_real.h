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

// The card terminal alone, before the program starts: turned on
// (PAGO_TARJETAS), its exchange folders under the installation's drive C,
// whose folder it returns.
std::string TerminalTarjetasReal(InstalacionReal& inst);
// The card terminal on a till of series A whose default table 14 is free,
// its answers swept every second and the waiter asked after two seconds
// without one (instead of two minutes); the terminal's folder of drive C.
std::string TerminalTarjetasDeMesa14(InstalacionReal& inst);
// The pinpad's stand-in on the card terminal's folders of drive C
// `unidad`, for `segundos` at most, with the options besides.
ProcesoHijo PinpadReal(const std::string& unidad, int segundos,
                       const std::vector<std::string>& opciones = {});

#endif  // ZOV_TESTS_E2E_DISPOSITIVOS_REAL_H_
