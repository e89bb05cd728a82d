#include "kitchen/numero_pedido.h"

#include <cmath>
#include <cstdint>
#include <exception>
#include <limits>
#include <string>

#include "core/errores.h"
#include "core/mensajes.h"
#include "core/programa.h"
#include "core/registro.h"
#include "data/entorno_datos.h"
#include "fiscal/numeracion_documentos.h"
#include "masterdata/contadores_documento.h"
#include "platform/error.h"
#include "platform/regional.h"

namespace {

// "PD" plus one. The row must exist: an order number out of nowhere would
// restart the kitchen's numbering.
std::string SiguientePedido(Programa& p) {
  platform::Recordset& rs = DE(p).Rs(kSiguienteCodigo.Nombre);
  if (rs.State() == 1) rs.Close();
  DE(p).Ejecuta(kSiguienteCodigo, {"PD"});
  if (rs.State() != 1 || rs.RecordCount() == 0) {
    if (rs.State() == 1) rs.Close();
    platform::Raise(platform::kNoCurrentRecord);
  }
  const platform::Variant valor = rs["Numero"];
  rs.Close();
  const std::string leido = valor.IsNull() ? "0" : valor.AsText();
  const double numero = platform::Val(leido);
  if (numero != std::floor(numero) || numero < 0 || numero >= std::numeric_limits<int32_t>::max()) {
    platform::Raise(platform::kOverflow);
  }
  AnotaContadorLeido(p, "PD", leido);
  return std::to_string(static_cast<int32_t>(numero) + 1);
}

}  // namespace

std::string AsignarNumeroPedido(Programa& p) {
  std::string previo;
  int16_t veces = 0;
  bool tomado = false;
  try {
    for (;;) {
      const std::string titular = TitularBloqueo(p);
      if (platform::Val(titular) == 0) {
        tomado = TomaBloqueo(p, titular);
        if (tomado) return SiguientePedido(p);
        // Another till took it between the reading and the take.
        continue;
      }
      int64_t pausa = kPausaBloqueoMs;
      if (titular != previo) {
        previo = titular;
        veces = 0;
      } else {
        if (veces == kLecturasBloqueoCaducado - 2) {
          // Only the stale holder is overruled: a till that took the lock
          // meanwhile keeps it.
          FilasCambiadas(p, kLiberaBloqueoCaducado, {titular});
          veces = 0;
        } else {
          pausa = kPausaBloqueoIgualMs;
        }
        p.Nucleo().TextoMensaje = "Espere por favor ...";
        AnotaMensaje(p);
        ++veces;
      }
      p.Reloj().Sleep(pausa);
    }
  } catch (const std::exception& e) {
    // The caller stores nothing after a failure, so nobody else would free
    // a lock this call took.
    if (tomado) IgnoraError([&] { SueltaBloqueo(p); });
    p.Pantalla().SetMousePointer(platform::kPointerDefault);
    p.Nucleo().TipoMensaje = 1;
    const std::string fallo = "Error al asignar nº de pedido \r";
    EscribeLog(p, fallo + DescripcionError(e) + DescripcionError(e));
    p.Nucleo().TextoMensaje = fallo + MotivoLlano(e);
    AgregaMensajeLista(p);
    return "";
  }
}
