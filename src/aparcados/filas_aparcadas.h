#ifndef ZOV_APARCADOS_FILAS_APARCADAS_H_
#define ZOV_APARCADOS_FILAS_APARCADAS_H_

#include <cstdint>
#include <functional>
#include <string>

#include "data/entorno_datos.h"
#include "platform/database.h"

class Programa;

// The parked rows of the main database, shared by every till: the parked
// tickets (Aparcados) and the parked customer orders (AparcadosPedidos),
// each a group of rows under one parking number from 1. A parked order is
// one thing held by one till at a time: a parking takes its number and
// writes its rows in one transaction, and a till takes an order back by
// deleting its rows in the transaction that writes them elsewhere, so two
// tills never take the same order nor write two orders under one number.

// One of the two tables and its stored commands, each with the parking
// number as its one value.
struct TablaAparcados {
  const char* Tabla;
  ComandoAlmacenado Proximo;
  ComandoAlmacenado Devuelve;
  ComandoAlmacenado Borra;
};

inline const TablaAparcados kTickets{
    "Aparcados",
    {"ProximoAparcado", "SELECT aparcado FROM Aparcados WHERE aparcado=?", 1},
    {"DevuelveAparcado", "SELECT * FROM Aparcados WHERE (Aparcado = ?)", 1},
    {"BorrarAparcados", "DELETE FROM Aparcados WHERE aparcado=?", 1}};

inline const TablaAparcados kPedidos{
    "AparcadosPedidos",
    {"ProximoAparcadoPedidos", "SELECT aparcado FROM AparcadosPedidos WHERE aparcado=?", 1},
    {"DevuelveAparcadoPedidos", "SELECT * FROM AparcadosPedidos WHERE Aparcado = ?", 1},
    {"BorraPedidos", "DELETE FROM AparcadosPedidos WHERE aparcado=?", 1}};

// The lowest parking number without rows in the table, whatever the till,
// probed one number at a time from 1; past 32767 Error(kOverflow).
// Database errors reach the caller. Inside a parking's transaction the
// number stays free for this till until it commits.
int16_t DameProximoAparcadoEn(Programa& p, const TablaAparcados& tabla);
int16_t DameProximoAparcado(Programa& p);
int16_t DameProximoAparcadoPedido(Programa& p);

// The number of parking numbers' rows of the table holding `numero`.
int64_t FilasAparcadas(Programa& p, const TablaAparcados& tabla, int16_t numero);

// What another till did first: the order is gone (taken back or collected
// meanwhile) or its number was taken by another parking.
class AparcadoAjeno final : public platform::Error {
 public:
  explicit AparcadoAjeno(const std::string& texto)
      : platform::Error(platform::kApplicationDefined, texto) {}
};

// The rows of parking number `numero`, read and deleted at once, inside the
// caller's transaction: the copy of the rows, all of them. When the number
// has no rows, or the delete did not remove exactly the rows read (another
// till took them in between), raises AparcadoAjeno, and the caller's
// transaction then undoes whatever it wrote.
platform::Recordset ReclamaAparcado(Programa& p, const TablaAparcados& tabla,
                                    const std::string& numero);

// Runs `cambios` as one transaction of Connection1: committed when it
// returns, rolled back when it raises (the error then reaches the caller).
// A parking passes `reintentar`: its transaction, rolled back by a conflict
// with another till (AparcadoAjeno, or the main database busy with another
// till's transaction beyond its wait), runs again, three times at most; the
// last conflict reaches the caller.
void EnTransaccionAparcados(Programa& p, const std::function<void()>& cambios,
                            bool reintentar = false);

// The error the store raises for a value too long for its column, and the
// widening of a parked table's LugarPreparacion to 200 characters.
inline constexpr int32_t kDesbordamientoColumna = static_cast<int32_t>(0x80040E57u);
void EnsanchaLugarPreparacion(Programa& p, const TablaAparcados& tabla);

// Runs one insert of a parked row; when it fails for a value too long for
// its column the table's LugarPreparacion is widened and the insert runs
// once more, whose error then reaches the caller.
void InsertaConEnsanche(Programa& p, const TablaAparcados& tabla,
                        const std::function<void()>& inserta);

#endif  // ZOV_APARCADOS_FILAS_APARCADAS_H_
