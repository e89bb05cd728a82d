/*
 * Finds free parking numbers, takes parked orders back and repeats work lost to another till. No
 * number or order is locked by a marker of its own: a number is free while no row carries it, and
 * an order goes to the till whose delete removes exactly the rows it read. Losing either race
 * raises AparcadoAjeno, which EnTransaccionAparcados can answer by running the whole change again.
 */
#include "aparcados/filas_aparcadas.h"

#include <string>

#include "core/errores.h"
#include "core/estado_nucleo.h"
#include "core/programa.h"
#include "data/transaccion.h"
#include "platform/database_errors.h"
#include "platform/error.h"
#include "platform/variant.h"
#include "tables/trampa_mesa.h"

namespace {

constexpr int kIntentosAparcado = 3;

// AparcadoAjeno is recognised by its type because its number is the general application one, which
// other errors may carry.
bool EsConflictoAparcado(const platform::Error& e) {
  return dynamic_cast<const AparcadoAjeno*>(&e) != nullptr || e.number() == platform::kEFail ||
         e.number() == platform::kTransactionAborted;
}

}  // namespace

int16_t DameProximoAparcadoEn(Programa& p, const TablaAparcados& tabla) {
  DataEnvironment1& de = DE(p);
  // The counter is wider than the result so that 32768 can be reached and refused instead of
  // wrapping. Gaps are reused: with 1, 2 and 4 taken, the answer is 3.
  for (int32_t n = 1;; ++n) {
    if (n > 32767) platform::Raise(platform::kOverflow);
    platform::Recordset& rs = de.Rs(tabla.Proximo.Nombre);
    if (rs.State() == 1) rs.Close();
    de.Ejecuta(tabla.Proximo, {platform::Variant(std::to_string(n))});
    const bool ocupado = !de.Rs(tabla.Proximo.Nombre).Eof();
    de.Rs(tabla.Proximo.Nombre).Close();
    if (!ocupado) return static_cast<int16_t>(n);
  }
}

int16_t DameProximoAparcado(Programa& p) { return DameProximoAparcadoEn(p, kTickets); }
int16_t DameProximoAparcadoPedido(Programa& p) { return DameProximoAparcadoEn(p, kPedidos); }

int64_t FilasAparcadas(Programa& p, const TablaAparcados& tabla, int16_t numero) {
  platform::Recordset rs = DE(p).Connection1().Execute(
      std::string("SELECT COUNT(*) AS Filas FROM ") + tabla.Tabla + " WHERE Aparcado = ?",
      {platform::Variant(static_cast<int64_t>(numero))});
  return rs.Eof() || rs["Filas"].IsNull() ? 0 : static_cast<int64_t>(rs["Filas"].AsDouble());
}

platform::Recordset ReclamaAparcado(Programa& p, const TablaAparcados& tabla,
                                    const std::string& numero) {
  DataEnvironment1& de = DE(p);
  platform::Recordset& leido = de.Rs(tabla.Devuelve.Nombre);
  if (leido.State() == 1) leido.Close();
  de.Ejecuta(tabla.Devuelve, {platform::Variant(numero)});
  platform::Recordset copia = TomaFilas(p, tabla.Devuelve.Nombre);
  const int64_t filas = copia.RecordCount();
  de.Ejecuta(tabla.Borra, {platform::Variant(numero)});
  const int64_t borradas = de.Rs(tabla.Borra.Nombre).RecordsAffected();
  // If 3 rows were read and 2 deleted, the copy no longer matches what this till removed, so it is
  // not handed out.
  if (filas == 0 || borradas != filas) {
    throw AparcadoAjeno("El aparcado " + numero + " ya no esta aparcado");
  }
  if (!copia.Eof()) copia.MoveFirst();
  return copia;
}

void EnTransaccionAparcados(Programa& p, const std::function<void()>& cambios, bool reintentar) {
  for (int intento = 1;; ++intento) {
    try {
      // Each attempt runs cambios from its beginning, so it must not rely on values left in memory
      // by a failed one.
      EnTransaccion(p, cambios);
      return;
    } catch (const platform::Error& e) {
      if (!reintentar || intento >= kIntentosAparcado || !EsConflictoAparcado(e)) throw;
      EscribeLog(p, "Conflicto al aparcar, se repite: " + DescripcionError(e));
    }
  }
}

void EnsanchaLugarPreparacion(Programa& p, const TablaAparcados& tabla) {
  DE(p).Connection1().Execute(std::string("ALTER TABLE ") + tabla.Tabla +
                              " alter column LugarPreparacion " +
                              (p.Nucleo().EsSqlServer ? "nvarchar(200)" : "TEXT(200)"));
}

void InsertaConEnsanche(Programa& p, const TablaAparcados& tabla,
                        const std::function<void()>& inserta) {
  try {
    inserta();
    return;
  } catch (const platform::Error& e) {
    // The error does not say which column overflowed; if it was not LugarPreparacion, the second
    // insert fails too and that error goes out.
    if (e.number() != kDesbordamientoColumna) throw;
  }
  EnsanchaLugarPreparacion(p, tabla);
  inserta();
}
