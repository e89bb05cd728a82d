#ifndef ZOV_CONFIG_PAGO_TARJETAS_H_
#define ZOV_CONFIG_PAGO_TARJETAS_H_

class Programa;

// The card terminal's switch (p.Parte<EstadoPagoTarjetas>()), set by the
// card terminal's road when it is installed; off until then, as in an
// installation without a card terminal.
struct EstadoPagoTarjetas {
  explicit EstadoPagoTarjetas(Programa&) {}

  // Payments through the card terminal are available.
  bool PagoTarjetasActivo = false;
};

#endif  // ZOV_CONFIG_PAGO_TARJETAS_H_
