#ifndef ZOV_KEYBOARD_CLIC_LINEA_H_
#define ZOV_KEYBOARD_CLIC_LINEA_H_

#include <cstdint>
#include <string>

#include "data/linea_pedido.h"
#include "platform/forms.h"

class Programa;
class FrmVentasTactilSuper;

// The line editor, shown by name through the dialog host. It belongs to a
// later subsystem; until it is registered, showing it raises the host's
// error and the click ends as a failing step does.
inline constexpr char kModificarLinea[] = "FrmModificarLinea";

// The line editor's public variables as the ticket-line click fills them,
// p.Parte<DatosModificarLinea>(): the editor reads them at its load. The
// texts of Producto, Cantidad and PVP are the grid row's, not the line's
// numbers.
struct DatosModificarLinea {
  explicit DatosModificarLinea(Programa&) {}

  std::string Codigo;
  // The line's Nlinea.
  std::string CodigoInterno;
  std::string Producto;
  std::string Cantidad;
  std::string PVP;
  // The line's Punitario as the regional CStr writes it ("2,5").
  std::string Punitario;
  // The line's LugarPreparacion.
  std::string AuxCocina;
  std::string ElTipoArticulo;
  // The current operator's name, the table's description and place.
  std::string CamareroActual;
  std::string AuxDefinicionMesaActual;
  std::string AuxLugarServicio;
  // The operator code the editor signs with.
  std::string AuxCamareroAperturaMesa;
  std::string Mesa;
  // The editor's copy of the line as it stood when it was shown (Grupo,
  // Codigo, Descripcion, Cantidad, Calificador1 to 5), which the notices of
  // a modified line print as the original; the editor takes it.
  LineaPedido LineaOriginal;
};

// The marker of the kind of line handed to the editor in TextoMensaje, by
// the line's TipoArticulo (case-sensitive): "W" PLATOFAST, "F" FASTFOOD,
// "P" PLATO, "M" MENU, "E" RECARGA, "J" TEMPORIZADOR, any other NoMENU.
std::string MarcadorTipoLinea(const std::string& tipo_articulo);

// The editor's hand-over shared by the line click and the line-modify key
// (keyboard/modifica_linea.h). Each raises Error(kSubscriptOutOfRange) for
// a row that is no element of LineasMesa, before it changes anything.
// The common part: Codigo to Mesa of DatosModificarLinea from LineasMesa
// element `fila` and the grid row `fila` (columns 1, 2, 3), and
// GrupoActual from the line's Grupo.
void EntregaComunEditor(Programa& p, platform::FlexGrid& g, int32_t fila);
// The rest of the full hand-over: CalificadoresElegidos 1 to 5 and
// TipoArticuloActual from the line, AuxCamareroAperturaMesa the acting
// operator or, when none, the table's.
void EntregaCompletaEditor(Programa& p, int32_t fila);
// The document the editor's notices print under: the acting operator's
// name (DameNombreFotoCamarero) and code, diners, today ("dd/mm/yy"), the
// time to the minute, the table's description, no number, and the type of
// the sale (TipoDocumentoVenta). An error of the name's look-up reaches
// the caller.
void PreparaDocumentoEditor(Programa& p);
// The print copy LineasImpresion, as long as LineasMesa, of the lines'
// description, quantity, points, code, family, amount, unit price, type
// and touch description (with con_operador_y_hora, their operator and
// date-time too), sorted by family while OrdenaFamilias is on, then
// ordered and merged (ordenarparaimprimir1).
void PreparaCopiaEditor(Programa& p, bool con_operador_y_hora);

// The click on a row of the ticket grid Prueba: it highlights the row,
// refuses on an empty table, passes the operator-key guard, hands the line
// to the line editor, shows it modally and then reloads the table and the
// grid. TmrTarifa is off from just before the hand-over until the click
// ends, and off again right before the editor shows; every way out starts
// it. A step that raises is logged as "Error pulsar grid articulos", the
// timer started, and the step run once more; when it fails again the click
// ends there (the timer running).
class ClicLinea final : public platform::FormHandler {
 public:
  // Columns 1 to 5 of the clicked row take it (red 255, green 192, blue
  // 128).
  static constexpr int32_t kColorSeleccion = 8438015;
  static constexpr char kTextoError[] = "Error pulsar grid articulos";
  static constexpr char kNadaQueModificar[] = "No hay nada que borrar o modificar";

  ClicLinea(Programa& p, FrmVentasTactilSuper& frm);

  void Prueba_Click();

 private:
  Programa& p_;
  FrmVentasTactilSuper& frm_;
};

#endif  // ZOV_KEYBOARD_CLIC_LINEA_H_
