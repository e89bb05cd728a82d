#include "devices/instalacion.h"

#include "core/programa.h"
#include "devices/pago_tarjetas.h"

void InstalaDispositivos(Programa& p) { p.Registra<EstadoPagoTarjetas>(); }
