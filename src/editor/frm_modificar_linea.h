#ifndef ZOV_EDITOR_FRM_MODIFICAR_LINEA_H_
#define ZOV_EDITOR_FRM_MODIFICAR_LINEA_H_

#include <cstdint>
#include <string>

#include "platform/forms.h"

class Programa;

// The line editor, "Modificaciones en la linea": the modal touch dialog the
// sales screen opens by name (kEditorLinea) on one line of the current
// table, after it has filled DatosModificarLinea and put the kind of line
// ("MENU", "FASTFOOD", "PLATOFAST", "PLATO", "TEMPORIZADOR", "RECARGA" or
// any other word) in TextoMensaje. Its thirteen keys botonmodifica run the
// operations (botonmodifica_Click, despacho_linea.h); Command2 "Salir"
// closes it (CerrarEditorLinea).
//
// The load places it by the main window's line-modify key, sets the keys'
// captions, clears ModificadoAlgo (the editor's and the course form's),
// takes the kind of line from TextoMensaje and the line as it stands into
// LineaOriginal (DatosModificarLinea), whose course, quantity and modifiers
// the kitchen's change notices print as the original. All of it happens
// once, at the load: the prompts and sub-dialogs an operation opens reuse
// TextoMensaje and the chosen modifiers, report in ModificadoAlgo, and the
// editor is activated again when they close.
//
// Each activation starts the pulse timer (Timer1, 250 ms, ParpadeaFondo:
// the background runs from red and back while the editor is the active
// form) and runs PreparaBotonesLinea.
class FrmModificarLinea final : public platform::Form {
 public:
  static constexpr int16_t kBotones = 13;

  explicit FrmModificarLinea(Programa& p);

  platform::Frame FrameCentrado{this, "FrameCentrado"};
  platform::Label Label22{this, "Label22"};
  // The line: description, a carriage return, quantity and amount.
  platform::Label Label2{this, "Label2"};
  platform::ControlArray<platform::CommandButton> botonmodifica{this, "botonmodifica", kBotones};
  platform::CommandButton Command2{this, "Command2"};
  platform::TimerControl Timer1{this, "Timer1"};

  // The kind of line the sales screen handed over at the load.
  const std::string& ModoLinea() const { return modo_linea_; }

 protected:
  void Form_Load() override;

 private:
  void Form_Activate();

  Programa& p_;
  std::string modo_linea_;
};

// The captions of the keys, as the load sets them; "\r" is the carriage
// return of a two-line caption.
inline constexpr const char* kRotulosBotonesLinea[FrmModificarLinea::kBotones] = {
    "Borrar linea",
    "Modifica precio",
    "Modificar cantidad \r precio unitario",
    "Borrar TODO",
    "Descriptores de platos",
    "Cambio orden de platos",
    "Invitacion Linea",
    "Invitacion TODO",
    "Ver Documento",
    "Verifica BONO",
    "Descuento",
    "Seleccionar platos\rpara siguiente platos",
    "Reclamar platos",
};
// The captions an activation or a kind of line gives.
inline constexpr char kRotuloCantidadPrecio[] = "Modificar Cantidad\rprecio unitario";
inline constexpr char kRotuloInvitaTodo[] = "Invitación a TODO";
inline constexpr char kRotuloModificaMenu[] = "Modifica Menu";
inline constexpr char kRotuloPararTiempo[] = "PARAR TIEMPO ";

// The keys' availability for the line, on every activation, later rules
// winning over earlier ones: NumeroColor cleared; keys 0
// to 9, 11 and 12 enabled (10 as it was); Label2 the line; the captions of
// 7 and 2 as an activation gives them; then by the kind of line: "RECARGA"
// disables 0 to 7; "FASTFOOD" (EsLineaFastFood) enables 0 and 2;
// "PLATOFAST" disables 0 and 2; "MENU" (EsLineaMenu) renames 7 "Modifica
// Menu" and disables 4 and 5; "PLATO" disables 0, 1, 2, 6 and 7;
// "TEMPORIZADOR" renames 3 "PARAR TIEMPO " and enables 4 and 5, as any
// other kind does. With BotonCocina off 4, 5, 11 and 12 are hidden and the
// invitation, document and voucher keys move up a row. NoBorraLinea
// disables 0 and 3, NoModificaPvp 1, NoModifCant 2, NoInvita 6 and 7.
// Without UsoBonos 9 is hidden; with it a voucher line (Producto beginning
// ".BONO. ") disables 9, 0, 1 and 2. 10 is shown only with DescuentoLinea.
// An article of type "K" disables 0, 1, 2, 6, 7 and 10.
void PreparaBotonesLinea(Programa& p, FrmModificarLinea& frm);

#endif  // ZOV_EDITOR_FRM_MODIFICAR_LINEA_H_
