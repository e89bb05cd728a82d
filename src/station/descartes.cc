#include "station/descartes.h"

#include "core/errores.h"
#include "core/registro.h"
#include "station/conversiones.h"

namespace {

std::string Legible(const platform::Variant& valor) {
  std::string texto;
  if (!valor.IsNull()) IgnoraError([&] { texto = TextoDe(valor); });
  return texto;
}

}  // namespace

void RegistraAvisoDescartado(Programa& p, const FilaAvisoCocina& fila, const std::string& motivo) {
  IgnoraError([&] {
    EscribeLog(p, "Aviso de cocina " + Legible(fila.Id) + " descartado (pedido " +
                      Legible(fila.NumeroPedido) + ", mesa " + Legible(fila.NMesa) + ", lugar " +
                      Legible(fila.LugarPreparacion) + "): " + motivo);
  });
}
