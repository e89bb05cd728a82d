#ifndef ZOV_TABLES_OPERADOR_H_
#define ZOV_TABLES_OPERADOR_H_

#include <string>

#include "data/entorno_datos.h"
#include "platform/form.h"

class Programa;
class FrmVentasTactilSuper;

// Who is working at the till: the operator key CmdOperador asks for the
// operator, shows the name on Label2 and writes the operator onto the
// current table (and, with customer orders, onto its lines).

// The operator choosers belong to another program of the suite and are
// shown by name through the dialog host: the picture screen of operators
// (OperadorGrafico on) and the operator code keypad. Either leaves the
// chosen code in ValorIntroducido, or sets Cancelado.
inline constexpr char kElegirCamareroGrafico[] = "FrmCamareroGrafico";
inline constexpr char kTecladoCamarero[] = "FrmCamareroCodigo";

// The table's operator, bound: Operador, then nMesa.
inline const ComandoAlmacenado kModificaOperadorMesas{
    "ModificaOperadorMesas", "UPDATE DefMesas SET Operador = ? WHERE nMesa = ?", 1};

// The operator key, also the re-identification step of the guarded keys.
// In order: the previous OperadorMesa kept; Autococina when TavaciaMesa
// says the table is not empty; the grid cursor on row 1, column 1 and the
// pending events run; the chooser, with Cancelado cleared and
// ValorIntroducido preset (to OperadorMesa in picture mode, empty
// otherwise) before it, so a stale answer of an earlier dialog (an access
// code typed in FrmClave) never becomes the operator. Only when the chooser
// was shown, was not cancelled and left a whole number does the rest run:
// OperadorMesa, NombreOperadorActual and Label2 take the chosen
// operator (a different one clears BorradoConcedido); on the default bar
// table with ParkingAuto and a different operator the order is parked
// (AparcaPedidoOperador, when it has lines), the new operator's parked
// order brought back (RecuperaPedidoOperador) and the table read again; a
// table without lines, or with lines while PedidosActivos is on, takes the
// operator in OperadorActual and its header (ModificaOperadorMesas), the
// latter on every line too (CambiarOperadorLineas); with EsTienda and
// TiendaOperMesa the operator's own table "100" + code becomes current.
// Each step's error is logged as
// "CmdOperador_click" and its description, and the next step runs.
void CmdOperador_click(Programa& p);

// The smaller variant, which nothing calls: the total key hidden, the
// chooser as in CmdOperador_click, and the operator written onto the
// default table MesaDefecto (not the current one) when LineasMesa is empty,
// or has lines while PedidosActivos is on (then onto its lines too). Errors
// are logged as "Operador_Apertura" and the next step runs; an absent or
// cancelled chooser changes nothing.
void Operador_Apertura(Programa& p);

// The operator key on the main window: CmdOperador's click.
class TeclaOperador final : public platform::FormHandler {
 public:
  TeclaOperador(Programa& p, FrmVentasTactilSuper& frm);
};

#endif  // ZOV_TABLES_OPERADOR_H_
