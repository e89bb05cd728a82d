#ifndef ZOV_TABLES_MENU_OPCIONES_H_
#define ZOV_TABLES_MENU_OPCIONES_H_

#include <string>

#include "platform/forms.h"

class Programa;
class FrmVentasTactilSuper;

// The options key CmdOpciones of the sales window: the pop-up of the less
// frequent operations, and what is done with the option chosen there.

// The options pop-up, a form of a later subsystem: shown by name through
// the dialog host. Given TextoMensaje = the table code, ParametroDialogo =
// kHayArticulos or kNoHayArticulos, the document variables and the print
// copy, it leaves the chosen option's code in TextoMensaje.
inline constexpr char kMenuOpciones[] = "frmopciones";
inline constexpr char kHayArticulos[] = "HAYARTICULOS";
inline constexpr char kNoHayArticulos[] = "NOHAYARTICULOS";

// The option codes acted on.
inline constexpr char kOpcionTraerPresupuesto[] = "TRAERPRESUPUESTO";
inline constexpr char kOpcionCambioIva[] = "CAMBIOIVA";
inline constexpr char kOpcionTodasFamilias[] = "TODASFAMILIAS";
inline constexpr char kOpcionReenvio[] = "REENVIO";
inline constexpr char kOpcionTraerDatos[] = "TRAERDATOS";
inline constexpr char kOpcionCambioContado[] = "CAMBIOCONTADO";
inline constexpr char kOpcionCambioTicket[] = "CAMBIOTICKET";
inline constexpr char kOpcionCambioTarifa[] = "CAMBIOTARIFA";

// The pop-up's own switch, p.Parte<EstadoMenuOpciones>(): its key "Mostrar
// Todas Las Familias" turns it over before it answers kOpcionTodasFamilias.
struct EstadoMenuOpciones {
  explicit EstadoMenuOpciones(Programa&) {}
  bool MostrarTodasFamilias = false;
};

// The key's handler on the main window.
class MenuOpciones final : public platform::FormHandler {
 public:
  static constexpr char kTextoError[] = "Error al pulsar opciones ";
  // The camera event of the key.
  static constexpr int16_t kEventoOpciones = 15;
  static constexpr char kTextoCamaras[] = "ACCESSO OPCIONES";

  MenuOpciones(Programa& p, FrmVentasTactilSuper& frm);

  // The click, in this order: the automatic kitchen send (Autococina); the
  // operator-key guard, which ends it; the camera event with CamarasActivas;
  // the total key hidden and the document prepared (PreparaDocumento); the
  // pop-up shown; the action of its code (AccionOpcion);
  // with wristbands in use and the picture chooser of operators off, the
  // operator asked again (CmdOperador_click). ValorIntroducido is
  // emptied before the pop-up, so a stale answer of another dialog never
  // drives the quotation road; an absent pop-up acts on no code. Any
  // error ends the click, logged as kTextoError and its description.
  void CmdOpciones_Click();

  // The document the pop-up's operations print from: one part, the
  // operator's name (DameNombreFotoCamarero of OperadorActual), diners,
  // today "dd/mm/yy", the time to the minute, the table's description, no
  // number, TipoDocumentoVenta as type; ParametroDialogo kHayArticulos when
  // the table has lines, else kNoHayArticulos; the print copy of the lines
  // (description, quantity, points, code, family, amount, unit price, type,
  // touch description; nothing marked), sorted by family with
  // OrdenaFamilias and ordered and merged (ordenarparaimprimir1) when the
  // line at the cursor is a stored one; TextoMensaje the table code; and
  // the VAT of the amount LblTotal shows: when the table's place does not
  // include VAT, CuotaIvaTexto that amount × PorcentajeIvaVenta / 100 and
  // TotalTexto their sum, else "0" and the amount. Errors reach the caller.
  void PreparaDocumento();

  // The action of one option code, compared exactly; any other code does
  // nothing. Errors reach the caller.
  void AccionOpcion(const std::string& codigo);

 private:
  Programa& p_;
  FrmVentasTactilSuper& frm_;
};

#endif  // ZOV_TABLES_MENU_OPCIONES_H_
