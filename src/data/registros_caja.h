#ifndef ZOV_DATA_REGISTROS_CAJA_H_
#define ZOV_DATA_REGISTROS_CAJA_H_

#include "platform/variant.h"

class Programa;

// The writers of the till's cash records: movements, tips and the state of
// a cash session. Each runs one stored command on Connection1 with its
// values bound as text parameters, converted for the main database in use
// (registros_valores.h): on SQL Server the amount through NumeroSql and the
// flags through AdaptarSql ("-1" reaches it as 1); on Access every value as
// its text. They trap no error: a failing conversion, statement or
// connection reaches the caller, and then nothing has been written.

// True when the till's newest movement of the open day (MovCaja rows with
// Z 0 of that NCaja and Responsable, by Fecha and then Hora descending)
// has the movement type as its Concepto and the same Importe, both read as
// numbers where they are amounts. A null Concepto never matches. When it
// is repeated, writes "Movimiento repetido " and the eight values as text
// joined by blanks to the daily log, as two lines.
bool EsMovimientoRepetido(Programa& p, const platform::Variant& z, const platform::Variant& tmovimi,
                          const platform::Variant& ncaja, const platform::Variant& importe,
                          const platform::Variant& entrada, const platform::Variant& fecha,
                          const platform::Variant& hora, const platform::Variant& responsable);

// Inserts one row of MovCaja through the command AñadeMovCaja, unless
// EsMovimientoRepetido says the same movement is already there (then it
// writes nothing but those log lines). `entrada` is the money-in flag.
void GrabarMovimientoCaja(Programa& p, const platform::Variant& z, const platform::Variant& tmovimi,
                          const platform::Variant& ncaja, const platform::Variant& importe,
                          const platform::Variant& entrada, const platform::Variant& fecha,
                          const platform::Variant& hora, const platform::Variant& responsable);

// Inserts one row of Bote (a tip) through the command AñadeBote.
// Only tests call it: no road of this program records a tip.
void GrabarBote(Programa& p, const platform::Variant& fecha, const platform::Variant& forma_pago,
                const platform::Variant& hora, const platform::Variant& importe,
                const platform::Variant& ncaja, const platform::Variant& responsable,
                const platform::Variant& z);

// Inserts the till's row of EstadoSesion through the command CrearSesion;
// `estado` is the session-open flag. A till that has its row already is
// refused by the table's key.
void CrearEstadoSesion(Programa& p, const platform::Variant& estado,
                       const platform::Variant& fecha_cierre, const platform::Variant& fecha_inicio,
                       const platform::Variant& ncaja, const platform::Variant& ultima_apertura);

#endif  // ZOV_DATA_REGISTROS_CAJA_H_
