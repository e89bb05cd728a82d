#include "data/claves_erroneas.h"

#include <exception>
#include <functional>
#include <vector>

#include "core/errores.h"
#include "core/programa.h"
#include "core/registro.h"
#include "data/entorno_datos.h"
#include "data/esquema_operaciones.h"
#include "data/transaccion.h"
#include "platform/variant.h"

namespace {

using platform::Variant;

// Runs the operation on Connection1, and once more after a failure: the
// table may be missing (a database made before the restaurant's counts
// were kept), and is then made, or another till may have added the kind's
// row at the same moment (an engine that does not hold the table for the
// change). Another till may make the table at the same moment too: its
// refusal to make it twice is no failure. A failure of the second run is
// logged and answered with nothing.
template <class R>
std::optional<R> EnCuenta(Programa& p, const std::string& tipo, const std::function<R()>& op) {
  try {
    platform::Connection& c = DE(p).Connection1();
    // Closed: not connected yet, or lost; the recovery's, not the keypad's.
    if (c.State() == 0) return std::nullopt;
    try {
      return op();
    } catch (const std::exception&) {
      if (!ExisteTabla(p, kTablaClavesErroneas)) {
        IgnoraError([&] {
          c.Execute(p.Nucleo().EsSqlServer
                        ? "CREATE TABLE ClavesErroneas (Tipo nvarchar(50) NOT NULL PRIMARY KEY, "
                          "Seguidas int NOT NULL, Hora float NOT NULL)"
                        : "CREATE TABLE ClavesErroneas (Tipo text(50) NOT NULL PRIMARY KEY, "
                          "Seguidas int NOT NULL, Hora double NOT NULL)");
        });
      }
    }
    return op();
  } catch (const std::exception& e) {
    EscribeLog(p, "Error en la cuenta de claves erroneas de " + tipo + ": " + DescripcionError(e));
    return std::nullopt;
  }
}

CuentaClavesErroneas LeeFila(platform::Connection& c, const std::string& tipo) {
  platform::Recordset rs =
      c.Execute("SELECT Seguidas, Hora FROM ClavesErroneas WHERE Tipo = ?", {Variant(tipo)});
  CuentaClavesErroneas cuenta;
  if (rs.Eof()) return cuenta;
  cuenta.seguidas = static_cast<int32_t>(rs["Seguidas"].AsInt());
  cuenta.ultima_ms = static_cast<int64_t>(rs["Hora"].AsDouble());
  return cuenta;
}

}  // namespace

std::optional<CuentaClavesErroneas> SumaClaveErronea(Programa& p, const std::string& tipo,
                                                     int64_t ahora_ms) {
  return EnCuenta<CuentaClavesErroneas>(p, tipo, [&] {
    platform::Connection& c = DE(p).Connection1();
    const std::vector<Variant> valores{Variant(static_cast<double>(ahora_ms)), Variant(tipo)};
    CuentaClavesErroneas cuenta;
    // The change comes first: it holds the row (or the table, to add it)
    // until the count is read back, so no other till's code falls between.
    EnTransaccion(p, [&] {
      const platform::Recordset cambio = c.Execute(
          "UPDATE ClavesErroneas SET Seguidas = Seguidas + 1, Hora = ? WHERE Tipo = ?", valores);
      if (cambio.RecordsAffected() == 0) {
        c.Execute("INSERT INTO ClavesErroneas (Hora, Tipo, Seguidas) VALUES (?, ?, 1)", valores);
      }
      cuenta = LeeFila(c, tipo);
    });
    return cuenta;
  });
}

std::optional<CuentaClavesErroneas> LeeClavesErroneas(Programa& p, const std::string& tipo) {
  return EnCuenta<CuentaClavesErroneas>(p, tipo,
                                        [&] { return LeeFila(DE(p).Connection1(), tipo); });
}

void OlvidaClavesErroneas(Programa& p, const std::string& tipo) {
  EnCuenta<bool>(p, tipo, [&] {
    DE(p).Connection1().Execute("DELETE FROM ClavesErroneas WHERE Tipo = ?", {Variant(tipo)});
    return true;
  });
}

void InstalaClavesErroneas(Programa& p) {
  ClavesErroneasCompartidas& cuentas = p.Parte<ClavesErroneasCompartidas>();
  cuentas.Suma.Llena("data", [&p](const std::string& tipo, int64_t ahora_ms) {
    return SumaClaveErronea(p, tipo, ahora_ms);
  });
  cuentas.Lee.Llena("data", [&p](const std::string& tipo) { return LeeClavesErroneas(p, tipo); });
  cuentas.Olvida.Llena("data", [&p](const std::string& tipo) { OlvidaClavesErroneas(p, tipo); });
}
