/*
 * Turns key presses in the code box into an article entry or a quantity. Enter trims the code and,
 * in shop mode, looks it up; a code not found leads to a message or to the new-article form. After
 * that form the same Enter path can run a second time, with `reentrando_` keeping it from opening
 * the form again.
 */
#include "entry/caja_codigo.h"

#include "config/ajustes_globales.h"
#include "config/ajustes_locales.h"
#include "core/dialogos.h"
#include "core/errores.h"
#include "core/estado_nucleo.h"
#include "core/mensajes.h"
#include "core/programa.h"
#include "core/ventana_principal.h"
#include "data/sesion_venta.h"
#include "entry/etiqueta_balanza.h"
#include "entry/pasos_linea.h"
#include "entry/verifica_codigo.h"
#include "entry/verifica_tactil.h"
#include "keyboard/teclas_familias.h"
#include "mainwindow/lectores_serie.h"
#include "masterdata/boton_articulo.h"
#include "platform/regional_numbers.h"
#include "platform/regional_text.h"

namespace {

constexpr char kRegistro[] = "Keypress";
constexpr int16_t kIntro = 13;

}  // namespace

// The handler captures `this`, so this object must outlive the use of the box's KeyPress.
CajaCodigo::CajaCodigo(Programa& p, FrmVentasTactilSuper& frm) : p_(p), frm_(frm) {
  frm.TxtCodigo.KeyPress = [this](int16_t& KeyAscii) { TxtCodigo_KeyPress(KeyAscii); };
}

void CajaCodigo::TxtCodigo_KeyPress(int16_t& KeyAscii) {
  if (KeyAscii == kIntro) {
    Intro();
  } else if (KeyAscii == 'X' || KeyAscii == 'x') {
    KeyAscii = 0;
    ConRegistro(p_, kRegistro, [&] {
      const std::string texto = frm_.TxtCodigo.Text();
      // Typing 3 and then X sets the quantity to 3; X on an empty box sets it to 1.
      frm_.txtCantidad.SetText(platform::IsNumeric(texto) ? texto : "1");
    });
    ConRegistro(p_, kRegistro, [&] { frm_.TxtCodigo.SetText(""); });
  }
}

void CajaCodigo::Intro() {
  std::string codigo;
  ConRegistro(p_, kRegistro, [&] {
    codigo = platform::Trim(frm_.TxtCodigo.Text());
    frm_.TxtCodigo.SetText(codigo);
  });
  if (codigo.empty()) return;
  if (!p_.Parte<AjustesSistema>().EsTienda) {
    VerificaCodigo(p_);
    return;
  }
  BotonArticulo articulo;
  ConRegistro(p_, kRegistro, [&] {
    // The lookup works on a copy, so `codigo` keeps the trimmed text for the message and the
    // new-article form.
    std::string leido = codigo;
    LeeEtiquetaBalanza(p_, leido, articulo);
  });
  // An empty description is the sign that no article was found.
  if (!articulo.Descripcion.empty()) {
    ConRegistro(p_, kRegistro, [&] { VerificaCodigoTactil(p_, articulo); });
    return;
  }
  SesionVenta& sesion = p_.Parte<SesionVenta>();
  EstadoNucleo& n = p_.Nucleo();
  const std::string no_existe = "El articulo no existe " + codigo + "\r";
  if (sesion.FamiliaSeleccionada().empty()) {
    ConRegistro(p_, kRegistro, [&] {
      n.TipoMensaje = 1;
      n.TextoMensaje = no_existe + "si quiere crear el articulo, necesita seleccionar una familia";
      AgregaMensajeLista(p_);
    });
    return;
  }
  const bool quiere_nuevo =
      p_.Parte<AjustesTarifasArticulos>().ArticuloNuevoAuto || sesion.NuevoArticuloPulsado();
  if (quiere_nuevo && !reentrando_) {
    NuevoArticulo(codigo);
    return;
  }
  // The message list answers nothing, so the new-article key of this
  // message is never pressed from here.
  ConRegistro(p_, kRegistro, [&] {
    n.TipoMensaje = 3;
    n.TextoMensaje = no_existe + "Pulse boton nuevo articulo, para crearlo";
    AgregaMensajeLista(p_);
  });
}

void CajaCodigo::NuevoArticulo(const std::string& codigo) {
  SesionVenta& sesion = p_.Parte<SesionVenta>();
  EstadoNucleo& n = p_.Nucleo();
  // The family key shown is pressed again, so its keys show the article
  // just made.
  auto familia = [&] {
    ConRegistro(p_, kRegistro, [&] { BtFamilia_Click(p_, sesion.FamiliaPulsada()); });
  };
  sesion.EmpiezaArticuloNuevo(codigo);
  n.Cancelado = false;
  const bool mostrado = ConRegistro(
      p_, kRegistro, [&] { p_.Parte<AnfitrionDialogos>().MuestraModal(kDialogoNuevoArticulo); });
  // Tested before Cancelado: with this flag set after the form, the box is emptied and the code is
  // not entered again, whatever Cancelado says.
  if (sesion.NuevoArticuloPulsado()) {
    ConRegistro(p_, kRegistro, [&] { frm_.TxtCodigo.SetText(""); });
    familia();
  } else if (n.Cancelado || !mostrado) {
    // A form that could not be shown created nothing: entering the code
    // again would only open it again, for ever.
    ConRegistro(p_, kRegistro, [&] { frm_.TxtCodigo.SetText(""); });
  } else {
    // The box has not been emptied on this path, so a simulated Enter looks the code up again.
    // ConRegistro traps a failure, so the flag is cleared either way; left set, later unknown
    // codes would no longer open the form.
    reentrando_ = true;
    ConRegistro(p_, kRegistro, [&] {
      int16_t tecla = kIntro;
      TxtCodigo_KeyPress(tecla);
    });
    reentrando_ = false;
    familia();
  }
  // Reached from all three branches above, closing what EmpiezaArticuloNuevo began.
  sesion.AcabaArticuloNuevo();
}

void PasameElcodigoARticulo(Programa& p, const std::string& Cod) { EntraCodigoTactil(p, Cod); }
