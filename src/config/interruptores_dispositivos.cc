/*
 * Reads the two payment-device switches from Parametros in a single query and stores them in their
 * separate settings parts. The result is all or nothing: the switches change only after every row
 * has been read, and an error is logged instead of reaching the caller.
 */
#include "config/interruptores_dispositivos.h"

#include <exception>
#include <string>

#include "config/ajustes_globales.h"
#include "config/pago_tarjetas.h"
#include "core/errores.h"
#include "core/programa.h"
#include "core/registro.h"
#include "data/entorno_datos.h"
#include "platform/database.h"
#include "platform/regional.h"

void LeeInterruptoresDispositivos(Programa& p) {
  bool& cajon = p.Parte<AjustesDispositivosGlobales>().CajonAutomaticoActivo;
  bool& tarjetas = p.Parte<EstadoPagoTarjetas>().PagoTarjetasActivo;
  // Both go off before the query, so a failed read cannot leave a value from earlier on.
  cajon = false;
  tarjetas = false;
  try {
    platform::Recordset rs = DE(p).Connection1().Execute(
        "SELECT Codigo, Valor FROM Parametros WHERE Codigo IN (?, ?)",
        {platform::Variant(kParametroCajonAutomatico), platform::Variant(kParametroPagoTarjetas)});
    // Collected in locals first: if the second row fails, the first one's "S" is dropped too.
    bool leido_cajon = false;
    bool leido_tarjetas = false;
    for (; !rs.Eof(); rs.MoveNext()) {
      const platform::Variant& valor = rs["Valor"];
      // A Null is ruled out before its text is asked for; " s " counts as on, "SI" does not.
      const bool si = !valor.IsNull() && platform::UCase(platform::Trim(valor.AsText())) == "S";
      const std::string codigo = platform::UCase(rs["Codigo"].AsText());
      if (codigo == kParametroCajonAutomatico) leido_cajon = si;
      if (codigo == kParametroPagoTarjetas) leido_tarjetas = si;
    }
    cajon = leido_cajon;
    tarjetas = leido_tarjetas;
  } catch (const std::exception& e) {
    EscribeLog(p, "LeeInterruptoresDispositivos " + DescripcionError(e));
  }
}
