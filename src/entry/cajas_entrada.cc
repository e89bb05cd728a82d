#include "entry/cajas_entrada.h"

#include <exception>
#include <string>

#include "config/ajustes_locales.h"
#include "core/errores.h"
#include "core/formato.h"
#include "core/limite_importe.h"
#include "core/mensajes.h"
#include "core/programa.h"
#include "core/ventana_principal.h"
#include "keyboard/graba_linea.h"
#include "mainwindow/balanza.h"
#include "mainwindow/lectores_serie.h"
#include "masterdata/boton_articulo.h"
#include "platform/regional_numbers.h"
#include "platform/regional_text.h"

namespace {

// The whole text selected, so that the next key replaces it.
void SeleccionaTodo(Programa& p, const char* nombre, platform::TextBox& caja) {
  ConRegistro(p, nombre, [&] { caja.SetSelStart(0); });
  ConRegistro(p, nombre, [&] { caja.SetSelLength(platform::Len(caja.Text())); });
}

constexpr int16_t kEnter = 13;

// A number no till holds typed in the box: refused where it is typed, on
// the message list, naming the article pending (if any) and the field, the
// whole text selected for the next key. True when it was refused.
bool RechazaFueraDeLimites(Programa& p, FrmVentasTactilSuper& frm, const char* nombre,
                           const char* campo, platform::TextBox& caja) {
  const std::string motivo = MotivoImporteTexto(campo, caja.Text());
  if (motivo.empty()) return false;
  const std::string& articulo = frm.TxtDescripcion.Caption();
  ConRegistro(p, nombre, [&] {
    Avisa(p, articulo.empty() ? motivo : "No se graba " + articulo + ": " + motivo);
  });
  SeleccionaTodo(p, nombre, caja);
  return true;
}

}  // namespace

CajasEntrada::CajasEntrada(Programa& p, FrmVentasTactilSuper& frm)
    : p_(p), frm_(frm), balanza_(*frm.Handler<Balanza>()) {
  frm.txtCantidad.KeyPress = [this](int16_t& KeyAscii) { txtCantidad_KeyPress(KeyAscii); };
  frm.txtPrecio.KeyPress = [this](int16_t& KeyAscii) { txtPrecio_KeyPress(KeyAscii); };
  frm.txtCantidad.GotFocus = [this] { txtCantidad_GotFocus(); };
  frm.txtPrecio.GotFocus = [this] { txtPrecio_GotFocus(); };
  frm.txtCantidad.LostFocus = [this] { txtCantidad_LostFocus(); };
  frm.txtPrecio.LostFocus = [this] { txtPrecio_LostFocus(); };
  frm.TxtCodigo.GotFocus = [this] { TxtCodigo_GotFocus(); };
  frm.TxtCodigo.Click = [this] { TxtCodigo_Click(); };
  frm.fpBtn2.Click = [this] { fpBtn2_Click(); };
  balanza_.TxtCantidadPeso.Change = [this] { TxtCantidadPeso_Change(); };
}

void CajasEntrada::txtCantidad_KeyPress(int16_t& KeyAscii) {
  if (KeyAscii != kEnter) return;
  constexpr const char* kNombre = "txtcantidad_keypress";
  if (!platform::IsNumeric(frm_.txtCantidad.Text())) {
    SeleccionaTodo(p_, kNombre, frm_.txtCantidad);
    return;
  }
  if (RechazaFueraDeLimites(p_, frm_, kNombre, "Cantidad", frm_.txtCantidad)) return;
  // A price of "0" is still to be asked: the waiter types it next.
  if (frm_.txtPrecio.Text() == "0") {
    ConRegistro(p_, kNombre, [&] { frm_.txtPrecio.SetFocus(); });
    return;
  }
  ConRegistro(p_, kNombre, [&] { GrabaLineaMesa(p_); });
}

void CajasEntrada::txtPrecio_KeyPress(int16_t& KeyAscii) {
  if (KeyAscii != kEnter) return;
  constexpr const char* kNombre = "txtprecio_keypress";
  if (!platform::IsNumeric(frm_.txtPrecio.Text())) {
    SeleccionaTodo(p_, kNombre, frm_.txtPrecio);
    return;
  }
  if (RechazaFueraDeLimites(p_, frm_, kNombre, "Punitario", frm_.txtPrecio)) return;
  // Without a description no article is pending: there is nothing to write.
  if (frm_.TxtDescripcion.Caption().empty()) return;
  ConRegistro(p_, kNombre, [&] { GrabaLineaMesa(p_); });
}

void CajasEntrada::txtCantidad_GotFocus() {
  constexpr const char* kNombre = "txtcantidad_gotfocus";
  ConRegistro(p_, kNombre, [&] { frm_.txtCantidad.SetBackColor(kColorConFoco); });
  SeleccionaTodo(p_, kNombre, frm_.txtCantidad);
}

void CajasEntrada::txtPrecio_GotFocus() {
  constexpr const char* kNombre = "txtprecio_gotfocus";
  ConRegistro(p_, kNombre, [&] { frm_.txtPrecio.SetBackColor(kColorConFoco); });
  SeleccionaTodo(p_, kNombre, frm_.txtPrecio);
}

void CajasEntrada::txtCantidad_LostFocus() {
  ConRegistro(p_, "txtcantidad_lostfocus", [&] { frm_.txtCantidad.SetBackColor(kColorSinFoco); });
}

void CajasEntrada::txtPrecio_LostFocus() {
  ConRegistro(p_, "txtprecio_lostfocus", [&] { frm_.txtPrecio.SetBackColor(kColorSinFoco); });
}

void CajasEntrada::TxtCodigo_GotFocus() {
  SeleccionaTodo(p_, "txtcodigo_gotfocus", frm_.TxtCodigo);
}

void CajasEntrada::TxtCodigo_Click() {
  if (!p_.Parte<AjustesSistema>().EsTienda) return;
  // The prompt opens no keypad, so nothing answers it: it starts from
  // fresh answers, and the code in the box is what it hands on.
  EstadoNucleo& n = p_.Nucleo();
  n.TextoMensaje = " PLU ";
  n.ValorIntroducido = frm_.TxtCodigo.Text();
  n.ParametroDialogo = "NONEGATIVOS";
  n.Cancelado = false;
  // "0", or an empty box, names no article; the keypad that would have
  // asked for one is not there.
  if (n.ValorIntroducido == "0" || platform::Trim(n.ValorIntroducido).empty()) return;
  frm_.TxtCodigo.SetText(n.ValorIntroducido);
  EntraCodigoTactil(p_, frm_.TxtCodigo.Text());
}

void CajasEntrada::fpBtn2_Click() { TxtCodigo_Click(); }

void CajasEntrada::TxtCantidadPeso_Change() {
  ConRegistro(p_, "TxtCantidadPeso_Change", [&] {
    // A weight no till holds is shown as refused, never as a number.
    const std::string& peso = balanza_.TxtCantidadPeso.Text();
    const bool fuera = platform::IsNumeric(peso) && !MotivoImporteTexto("Peso", peso).empty();
    balanza_.Label7.SetCaption(fuera ? kPesoFueraDeLimites : TextoCantidad2(p_, peso));
  });
}
