#ifndef ZOV_DATA_LINEAS_APARCADAS_H_
#define ZOV_DATA_LINEAS_APARCADAS_H_

#include <array>
#include <string>

#include "platform/database.h"

class Programa;

// The parked lines: one line of a parked ticket or order written into
// `Aparcados`, and the money parked in `Aparcados` and `AparcadosPedidos`.
// Everything runs on Connection1 with the values bound; no routine traps,
// logs or reconnects, so every error reaches the caller (AparcarLineaPedido
// retries once, see there).

// One parked line (a row of Aparcados), as texts the way the callers hold
// them: numbers in the regional format ("1,5"), flags "-1" or "0", Fecha
// "DD/MM/YY" and Hora "hh:mm:ss". Npedido is written only by
// AparcarLineaPedido.
struct LineaAparcada {
  // The parking number shared by the lines of one parked ticket.
  std::string Aparcado;
  std::string Caja;
  std::array<std::string, 5> Calificador{"0", "0", "0", "0", "0"};
  std::string Cantidad;
  std::string Cocina = "0";
  std::string Codigo;
  std::string CodigoFamilia;
  std::string Descripcion;
  std::string Fecha;
  std::string Grupo;
  std::string Hora;
  std::string Impreso = "0";
  std::string IvaArticulo;
  std::string LugarPreparacion;
  // The table the line came from and that table's document number.
  std::string NMESA;
  std::string Norden;
  std::string Operador;
  std::string Precio;
  std::string Punitario;
  std::string TipoArticulo;
  std::string Puntos = "0";
  std::string Npedido;
  std::string Clientes;
};

// Inserts the line into Aparcados without its order number. On SQL Server
// through the typed command aÑADEpARKING2: each value is first converted as
// the old runtime converts it (Aparcado to a 16-bit integer, modifiers and
// Puntos to 32-bit integers, the amounts and quantity to doubles by the
// regional settings, the flags to booleans, Fecha and Hora to dates), and a
// value that does not convert raises Error(kTypeMismatch) (or kOverflow)
// before anything is written. On Access through AñadeParking, the texts
// converted as Jet converts text parameters (ValorColumna).
void AparcarLinea(Programa& p, const LineaAparcada& linea);

// Inserts the line into Aparcados with its order number, through
// AñadeParkingPedido with text values. When the provider cannot convert a
// value (Error(kConversionFailed): on SQL Server a quantity "1,5") the
// command runs once more, on SQL Server with Cantidad, Precio and Punitario
// through NumeroSql; an error of that second run reaches the caller.
void AparcarLineaPedido(Programa& p, const LineaAparcada& linea);

// One row, `Importe`: the sum of Precio over every parked line of every
// till (Null when there is none). Kept in UltimaSql.
platform::Recordset ImporteAparcados(Programa& p);

// The same over AparcadosPedidos.
platform::Recordset ImporteAparcadosPedidos(Programa& p);

#endif  // ZOV_DATA_LINEAS_APARCADAS_H_
