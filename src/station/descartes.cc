/*
 * Writes the log line of a dropped kitchen notice; the overload for a whole row turns its optional
 * fields into text and passes them to the other.
 */
#include "station/descartes.h"

#include "core/errores.h"
#include "core/registro.h"
#include "station/comanda.h"

void RegistraAvisoDescartado(Programa& p, const FilaAvisoCocina& fila, const std::string& motivo) {
  RegistraAvisoDescartado(
      p, fila.Id, fila.NumeroPedido ? TextoNumeroComanda(*fila.NumeroPedido) : "",
      fila.NMesa ? std::to_string(*fila.NMesa) : "", fila.LugarPreparacion, motivo);
}

void RegistraAvisoDescartado(Programa& p, int64_t id, const std::string& pedido,
                             const std::string& mesa, const std::string& lugar,
                             const std::string& motivo) {
  // The text is joined inside the call too, so a failure there is swallowed like one of the log.
  IgnoraError([&] {
    EscribeLog(p, "Aviso de cocina " + std::to_string(id) + " descartado (pedido " + pedido +
                      ", mesa " + mesa + ", lugar " + lugar + "): " + motivo);
  });
}
