/*
 * Contains the writers of ImportesMesaActual that test a condition or set several amounts
 * together.
 */
#include "data/importes_mesa_actual.h"

#include "core/formato.h"

void ImportesMesaActual::SubeADescuentoGlobal(double global) {
  // A global of 10 raises 5 or a surcharge of -5 to 10, but leaves 15 alone.
  if (global > 0 && porcentaje_descuento_ < global) porcentaje_descuento_ = global;
}

void ImportesMesaActual::TotalesEnTexto(const std::string& total, const std::string& cuota) {
  total_texto_ = total;
  cuota_texto_ = cuota;
}

void ImportesMesaActual::VentaConDescuentoRedondeado() {
  // A surcharge counts too, being nonzero.
  if (porcentaje_descuento_ != 0) importe_descuento_ = RedondeaImporte(importe_descuento_);
}

void ImportesMesaActual::ImportesDeDocumento(double porcentaje, double descuento, double total) {
  porcentaje_descuento_ = porcentaje;
  importe_descuento_ = descuento;
  total_ = total;
}
