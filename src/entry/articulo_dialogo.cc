/*
 * Completes an article through a modal dialog that exchanges data with this code through the
 * shared fields of EstadoNucleo: they are filled before it opens and read back after it closes.
 * The outcome is one of three: the line is recorded, the entry is dropped, or the article's first
 * price may change.
 */
#include "entry/articulo_dialogo.h"

#include <string>

#include "core/dialogos.h"
#include "core/errores.h"
#include "core/estado_nucleo.h"
#include "core/programa.h"
#include "core/ventana_principal.h"
#include "data/sesion_venta.h"
#include "entry/verifica_tactil.h"
#include "keyboard/graba_linea.h"
#include "keyboard/linea_entrada.h"
#include "masterdata/boton_articulo.h"
#include "platform/regional_numbers.h"

void ArticuloEnDialogo(Programa& p, BotonArticulo& a, FinEntradaTactil& /*fin*/) {
  // Yields whether the step succeeded, which is how a dialog that failed to open is told from one
  // that was cancelled.
  auto paso = [&p](auto&& sentencia) { return ConRegistro(p, "VerificaCodigoTactil", sentencia); };
  FrmVentasTactilSuper& frm = p.Parte<VentanaPrincipal>().Frm();
  SesionVenta& s = p.Parte<SesionVenta>();
  EstadoNucleo& n = p.Nucleo();

  std::string precio = "0";
  paso([&] { precio = PrecioTarifaEntrada(p, PreciosDe(a)); });
  paso([&] { n.TextoMensaje = frm.TxtDescripcion.Caption(); });
  paso([&] { n.ParametroDialogo = frm.TxtCodigo.Text(); });
  n.ValorIntroducido = precio;
  // Only this dialog's own answer decides: without it, the preset price
  // would be read back as the quantity.
  n.Cancelado = false;
  const bool mostrado = paso([&] { p.Parte<AnfitrionDialogos>().MuestraModal(kDialogoArticuloH); });

  if (mostrado && !n.Cancelado) {
    paso([&] {
      if (!n.ParametroDialogo.empty()) {
        frm.TxtDescripcion.SetCaption(a.Descripcion + "  " + n.ParametroDialogo);
      }
    });
    paso([&] { frm.txtCantidad.SetText(n.ValorIntroducido); });
    paso([&] { frm.txtPrecio.SetText(precio); });
    // GrabaLineaMesa receives only `p`, so the boxes and the session's line data have to be filled
    // before it is called.
    s.PuntosDeLinea(a.Puntos);
    s.DescripcionDeLinea(a.DescripcionTactil);
    s.PreparacionYFamilia(a.LugarPreparacion, a.CodigoFamilia);
    GrabaLineaMesa(p);
  } else if (!mostrado) {
    borrarlinea(p);
  } else if (!n.ValorIntroducido.empty()) {
    paso([&] {
      // A value that is no number leaves the price as it was.
      if (platform::IsNumeric(n.ValorIntroducido)) a.Pvp1 = platform::CDbl(n.ValorIntroducido);
    });
  }
  n.TextoMensaje.clear();
  n.ParametroDialogo.clear();
}
