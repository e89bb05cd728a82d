/*
 * Answers the operator through the installed slot, or with empty text.
 */
#include "mainwindow/servicios_ventana.h"

#include <string>

#include "core/programa.h"

std::string OperadorMesa(Programa& p) {
  const auto& servicio = p.Parte<ServiciosVentanaVentas>().OperadorMesa;
  return servicio ? servicio() : std::string();
}
