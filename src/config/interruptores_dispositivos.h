#ifndef ZOV_CONFIG_INTERRUPTORES_DISPOSITIVOS_H_
#define ZOV_CONFIG_INTERRUPTORES_DISPOSITIVOS_H_

class Programa;

// The installation's switches of the payment devices: the cash recycler
// (CajonAutomaticoActivo) and the card terminal (PagoTarjetasActivo). The
// start form turns the recycler off once its loader has run, whatever the
// loading set, and no other setting turns either on; the installation-wide
// parameters CAJON_AUTOMATICO and PAGO_TARJETAS do, read after that.
inline constexpr char kParametroCajonAutomatico[] = "CAJON_AUTOMATICO";
inline constexpr char kParametroPagoTarjetas[] = "PAGO_TARJETAS";

// Each switch is on when its Parametros row's value is "S" (any case, blanks
// around it ignored) and off otherwise, also without a row; no row is added.
// A failed read leaves both off and logs "LeeInterruptoresDispositivos " and
// the error's description.
void LeeInterruptoresDispositivos(Programa& p);

#endif  // ZOV_CONFIG_INTERRUPTORES_DISPOSITIVOS_H_
