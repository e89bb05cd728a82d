#ifndef ZOV_TESTS_DEVICES_TARJETA_PRUEBA_H_
#define ZOV_TESTS_DEVICES_TARJETA_PRUEBA_H_

#include <string>
#include <vector>

#include "config/pago_tarjetas.h"
#include "data/entorno_datos.h"
#include "devices/dispositivos_prueba.h"
#include "platform/database.h"
#include "platform/page_printer_recording.h"

// The card terminal's tests: card payments on, and readers of the rows the
// card operations leave.
class TarjetaTest : public DispositivosTest {
 protected:
  // The customer ticket printer is the page printer "EPSON".
  TarjetaTest() {
    p().Parte<EstadoPagoTarjetas>().PagoTarjetasActivo = true;
    prueba_.grabacion().AddPrinter("EPSON");
    p().Parte<AjustesImpresion>().PuertoTicket = "EPSON";
  }

  // One column of every row of a query, as text ("" for Null).
  std::vector<std::string> Columna(const std::string& sql, const std::string& columna) {
    std::vector<std::string> valores;
    platform::Recordset rs = DE(p()).Connection1().Execute(sql);
    for (; !rs.Eof(); rs.MoveNext()) {
      const platform::Variant v = rs[columna];
      valores.push_back(v.IsNull() || v.IsEmpty() ? "" : v.AsText());
    }
    return valores;
  }
  void Sql(const std::string& sql, const std::vector<platform::Variant>& valores = {}) {
    DE(p()).Connection1().Execute(sql, valores);
  }
};

#endif  // ZOV_TESTS_DEVICES_TARJETA_PRUEBA_H_
