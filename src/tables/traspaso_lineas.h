#ifndef ZOV_TABLES_TRASPASO_LINEAS_H_
#define ZOV_TABLES_TRASPASO_LINEAS_H_

#include <cstdint>
#include <string>

#include "data/lineas_mesa.h"
#include "salesrules/tarifas.h"

namespace platform {
class Recordset;
}  // namespace platform

class Programa;

// The copy of a printed table's lines into another table, at the
// destination's tariff when the transfer says so.

// The transfer's program-wide state, p.Parte<EstadoTraspaso>().
struct EstadoTraspaso {
  explicit EstadoTraspaso(Programa&) {}

  // The copied lines take the destination's tariff price: false at the start
  // of every transfer, the answer to the price question when the two places'
  // tariffs differ. It keeps the last transfer's value.
  bool CambiarPvpTraspaso = false;
};

// The provider's number of a value too long for its column.
inline constexpr int32_t kDesbordamientoDatos = static_cast<int32_t>(0x80040E57u);

// The sales window's own price of the tariff in force, which differs from the
// program-wide one of salesrules/tarifas.h: only the day types "Normal" (the
// normal schedule) and "Festivo" (the holiday schedule) price; the schedule,
// read as a whole number (CInt), is also the tariff chosen by hand handed to
// DameTarifaHorario, so the tariff chosen on the keyboard plays no part; the
// weekend and night schedules are not used. The entry of `pvp` of the tariff
// found (1 to 10), "0" for any other day type. The result is left in
// TarifaVigente::PrecioTarifaActual. Traps nothing: a schedule that is no
// number raises kTypeMismatch, one outside 1 to 10 (or a timetable never
// loaded) kSubscriptOutOfRange, and PrecioTarifaActual is then not written.
std::string damepreciotarifa(Programa& p, const std::string& tipo_dia,
                             const HorariosLugar& horarios, const PreciosTarifa& pvp);

// Copies every line of the current table (MesaActual, whose place is read
// through `origen`) into the line store of `destino`, one new line per line
// in ascending line number, so the copies follow the destination's own
// lines. Each copy keeps the line's values (modifiers, quantity, code,
// family, description, date, time, group, VAT, place, operator, type,
// points) with Caja this till's (CajaDefecto), Cocina and Impreso "-1" or
// "0" (Null is "0") and AceleraBorrado "0"; its unit price and amount:
// - a line of amount 0 (or Null) keeps amount 0 and its unit price;
// - with CambiarPvpTraspaso on, a line whose unit price, as text, equals the
//   article's price at the source place's tariff (damepreciotarifa with
//   LblTarifa's caption, the place's Tarifa and TarifaFestivo) takes the
//   price at the destination place's tariff; any other line keeps its unit
//   price; a price that cannot be worked out (a place, a schedule or the
//   article missing, a Null price, no main window to read the day type
//   from) keeps the line's unit price and is logged;
// - the amount is the quantity times the unit price, never the stored one.
// Touches no header and neither deletes the source's lines nor changes
// LineasMesa. Every error is logged as "TraspasoLineasMesaImpresa" and its
// description; a line whose copy fails is left out and the next one is
// copied. A copy refused for a data overflow (kDesbordamientoDatos) is
// written once more, and only once: the line tables' columns are given
// their width when the tables are made, never from here. There is no
// reconnection. True when the lines were read and every one was copied;
// callers that need all or nothing run it inside a transaction.
// The current row of a table's line store as a line of `destino` kept by
// the till `caja`: every value as the store holds it (Null texts empty,
// Null numbers 0, flags "-1" or "0", the date "dd/mm/yy" and time
// "hh:mm:ss"). Raises what reading a column raises.
ValoresLineaMesa ValoresFilaLinea(const platform::Recordset& rs, const std::string& destino,
                                  const std::string& caja);

bool TraspasoLineasMesaImpresa(Programa& p, const std::string& destino, const std::string& origen);

// Inside the caller's transaction, which reads the source as the database
// holds it: line `nlinea` of `origen` leaves it and becomes a new line of
// `destino` kept by the till `caja`, with the values the store holds now,
// only when the store still holds it as `listada` showed it (the same
// quantity, description and amount). Its row is read, deleted (the delete
// must find it) and then copied. False, with nothing written, when the line
// is gone or was changed: another terminal voided, changed or moved it
// since it was listed. Errors reach the caller.
bool TraspasaLineaListada(Programa& p, const std::string& origen, const std::string& nlinea,
                          const ValoresLineaMesa& listada, const std::string& destino,
                          const std::string& caja);

#endif  // ZOV_TABLES_TRASPASO_LINEAS_H_
