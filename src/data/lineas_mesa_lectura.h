#ifndef ZOV_DATA_LINEAS_MESA_LECTURA_H_
#define ZOV_DATA_LINEAS_MESA_LECTURA_H_

#include <string>
#include <vector>

#include "platform/database.h"

class Programa;

// The order-line store of the open tables: the reads, in the layout of the
// dialect in use (see lineas_mesa.h). Each read but MaximoNumeroLinea keeps
// its statement in UltimaSql. The record sets are materialised copies on
// their first row, so their RecordCount is known. Table codes and line
// numbers are bound; on Access the table's own line table is named by its
// code, which must be all digits (TablaLineasPorMesa); a line number must
// be a whole number (EnteroSql). Except EstaEnCocina, nothing is trapped or
// logged: a failed statement's error reaches the caller.

// One row, `Importe`: the sum of the table's Precio (Null without lines).
platform::Recordset ImporteMesa(Programa& p, const std::string& mesa);

// The line `nlinea` of the table (no row when there is none).
platform::Recordset LeerLineaMesa(Programa& p, const std::string& mesa, const std::string& nlinea);
// The line editor's twin of LeerLineaMesa: the same row.
platform::Recordset BuscarLineaMesa(Programa& p, const std::string& mesa,
                                    const std::string& nlinea);

// Every line of the table in ascending Nlinea.
platform::Recordset LeerLineasMesa(Programa& p, const std::string& mesa);

// The lines whose Impreso equals the flag, in ascending Nlinea.
platform::Recordset LeerLineasMesaImpresas(Programa& p, const std::string& mesa, bool impreso);

// One row, `suma`: the number of lines whose Impreso equals the flag.
platform::Recordset ContarLineasImpresas(Programa& p, const std::string& mesa, bool impreso);

// The lines whose Cocina equals the flag, in no set order.
// Only tests call it: deleting a whole table reads, with the lines it deletes,
// those of them the kitchen has (LeerLineasCocinaImpreso).
platform::Recordset LeerLineasCocina(Programa& p, const std::string& mesa, bool cocina);

// The lines with both flags, in ascending Nlinea.
platform::Recordset LeerLineasCocinaImpreso(Programa& p, const std::string& mesa, bool cocina,
                                            bool impreso);

// One row, `codigointerno`: the table's highest line number (Null without
// lines). Does not touch UltimaSql.
platform::Recordset MaximoNumeroLinea(Programa& p, const std::string& mesa);

// SQL Server only: the rows of `mesas` named by `entradas` (the lines a
// close order names), in
// ascending Nlinea, whatever their table (a line number is unique over
// `mesas`). Each entry is "quantity#nlinea"; an entry whose second part is
// not a whole number is left out and logged as "LeerLineasPorNumeros linea
// rechazada: " and the entry. With no entry left the record set is empty.
// On Access it runs nothing and returns a closed record set.
platform::Recordset LeerLineasPorNumeros(Programa& p, const std::vector<std::string>& entradas);

// True when every line of the "#"-separated list of line numbers of the
// current table (MesaActual) has been sent to the kitchen: false at the
// first whose cocina is false or Null, and false for an empty list. A line
// that cannot be read (no row, a failed statement, a number that is not
// whole) is not taken as sent: the error is logged as "EstaEnCocina" and
// its description, and raised to the caller.
bool EstaEnCocina(Programa& p, const std::string& lineas);

// Why the current row of a table's lines holds an amount or quantity no
// till takes (core/dinero.h: beyond the bound, or not a number), naming the
// line and the field: "linea 7: Precio fuera de limites (1e+17)"; "" when
// its Cantidad, Punitario and Precio are admitted (Null is nothing).
std::string ImportesLineaNoAdmitidos(const platform::Recordset& rs);
// The same over every line of the table as the database holds it now: the
// first refused line's reason, "" when all are admitted. Errors of the read
// reach the caller.
std::string ImportesMesaNoAdmitidos(Programa& p, const std::string& mesa);

#endif  // ZOV_DATA_LINEAS_MESA_LECTURA_H_
