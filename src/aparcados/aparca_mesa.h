#ifndef ZOV_APARCADOS_APARCA_MESA_H_
#define ZOV_APARCADOS_APARCA_MESA_H_

#include <cstdint>
#include <string>

#include "aparcados/filas_aparcadas.h"
#include "platform/database.h"

class Programa;

// Moving a table's order into the parked rows and back, the database side
// of every parking road. Both run inside a caller's transaction
// (EnTransaccionAparcados) and raise every error to it.

// How a parking writes its rows.
struct ReglasAparcar {
  const TablaAparcados* Tabla = &kTickets;
  // Impreso of each row: the line's own printed flag (a parked ticket), or
  // whether the table's bill took a document number (an operator's order,
  // a customer order).
  bool ImpresoDeLinea = false;
  // Fecha and Hora of each row: the moment of parking (a customer order),
  // or the line's own.
  bool MomentoDeAparcar = false;
  // The operator the emptied table's header keeps.
  std::string OperadorCabecera;
  // A customer order's take-away flag and preparation time (AparcadosPedidos
  // only): casa "1" or "0", Prepago the text (a blank when none).
  bool ParaLlevar = false;
  std::string Prepago = " ";
};

// Parks the order of table `mesa`: the lowest free number, one row for each
// line of the line store (all of them, in line order: the very lines the
// same transaction then deletes), with the table's document number (Norden
// neither empty nor "0", else "0"), customer ("0" when none), and with
// PedidosActivos its order number (a customer order's rows also keep the
// header's discount, where AparcadosPedidos has the column); then the
// table's lines are deleted and
// its header reset (not printed, Norden "0", 1 diner, OperadorCabecera,
// closed, customer "0", discount "0", order number "0"). When the number
// holds rows of another parking once written, AparcadoAjeno. A too-long
// preparation-places value widens the column once (InsertaConEnsanche).
// Returns the number, or 0 when the table had no lines (nothing written).
int16_t AparcaLineasMesa(Programa& p, const std::string& mesa, const ReglasAparcar& reglas);

// The header values of a parked order, from its first row.
struct CabeceraAparcada {
  std::string Norden = "0";
  bool Impreso = false;
  // The printed flag of the last row.
  bool ImpresoUltima = false;
  std::string Operador;
  std::string Clientes = "0";
  std::string Npedido = "0";
  // Prepago's text, and whether the column held one.
  std::string Prepago;
  bool HayPrepago = false;
  // A parked customer order's own discount, and whether its row kept one.
  double Descuento = 0;
  bool HayDescuento = false;
};

// Writes the parked rows (as ReclamaAparcado hands them) back into table
// `mesa`: its header open with the first row's printed flag and Norden
// ("0" for Null), `comensales`, `operador`, the first row's customer with
// its own discount (`descuento` when the row kept none), and its order number ("0" for Null); then
// one line for each row, in their order, under this till (CajaDefecto) and `mesa`, its
// LugarPreparacion "0" when Null or empty, its flags "1" or "0" (Null
// off). Returns the header values read.
CabeceraAparcada DevuelveFilasAMesa(Programa& p, platform::Recordset& filas,
                                    const std::string& mesa, const std::string& comensales,
                                    const std::string& operador, double descuento);

// The header values of the first row without writing anything.
CabeceraAparcada LeeCabeceraAparcada(platform::Recordset& filas);

#endif  // ZOV_APARCADOS_APARCA_MESA_H_
