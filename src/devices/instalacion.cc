#include "devices/instalacion.h"

#include "core/programa.h"
#include "devices/pago_tarjetas.h"
#include "devices/puerto_dispositivos.h"

void InstalaDispositivos(Programa& p) {
  p.Registra<EstadoPagoTarjetas>();
  // The devices' port, which their later code fills.
  p.Registra<PuertoDispositivos>();
}
