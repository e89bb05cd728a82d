#ifndef ZOV_DATA_CONSULTAS_H_
#define ZOV_DATA_CONSULTAS_H_

#include <string>

#include "platform/database.h"

class Programa;

// Closes the record set when it is open (State 1); a closed one is left.
inline void CierraSiAbierto(platform::Recordset& rs) {
  if (rs.State() == 1) rs.Close();
}

// Small reads and updates of articles, tables, reservations and operators
// for the sales screen and its companions, in the dialect in use
// (EsSqlServer), on Connection1, with the callers' values bound. None traps
// an error: a failed statement's error reaches the caller. The record sets
// are materialised copies on their first row, so their RecordCount is
// known.

// The family's saleable articles that are not mixers (type "C"), every
// column, ordered by orden, DescripcionTactil and Descripcion (the Tactil
// form, for OrdenacionDtactil) or by orden and Descripcion. Kept in
// UltimaSql.
platform::Recordset ArticulosFamiliaTactil(Programa& p, const std::string& familia);
platform::Recordset ArticulosFamilia(Programa& p, const std::string& familia);

// The saleable articles of that type: Codigo, CodigoFamilia, Descripcion,
// Foto, DescripcionTactil, Puntos, by orden and Descripcion. Kept in
// UltimaSql.
// Only tests call it: no road of this program lists the articles by type.
platform::Recordset ArticulosPorTipo(Programa& p, const std::string& tipo);

// The article whose Codigo is the code, saleable or not, and the saleable
// articles whose CodigoBarras is the barcode (25 columns).
platform::Recordset BuscarArticuloCodigo(Programa& p, const std::string& codigo,
                                         const std::string& codigo_barras);

// The open tables whose service place exists: the place's Nombre and the
// table's Descripcion and nMesa.
platform::Recordset ListarMesasAbiertas(Programa& p);

// Marks the table open and printed and sets its operator, document number,
// diners and customer. The table code and the diners are whole numbers
// (EnteroSql).
void ReabrirMesa(Programa& p, const std::string& mesa, const std::string& cliente,
                 const std::string& comensales, const std::string& norden,
                 const std::string& operador);

// Sets DefMesas.Modificado of the table through the stored command
// MesaModificada; `valor` is "-1" (lines changed after the pre-bill) or
// "0".
void MarcarMesaModificada(Programa& p, const std::string& valor, const std::string& mesa);

// Today's reservations (the clock's date) not yet notified; a reservation
// whose avisado is Null is left out.
platform::Recordset ReservasDeHoy(Programa& p);
// The same, limited to those whose hora is before `hora` ("HH:MM").
platform::Recordset ReservasDeHoyAntesDe(Programa& p, const std::string& hora);

// Every operator (Codigo, Nombre, Foto, Activo, CodigoBarras, Reparto,
// Comision) by the numeric value of the code, or by name. Kept in
// UltimaSql.
platform::Recordset LeerOperadores(Programa& p, bool por_codigo);

#endif  // ZOV_DATA_CONSULTAS_H_
