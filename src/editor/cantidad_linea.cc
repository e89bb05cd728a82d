/*
 * Gives the edited line a new quantity and, if the keypad returns one, a new unit price. The
 * stored line is read once before the prompt, and that copy serves as the old state for the stock
 * difference, the log text, the camera event and the kitchen's original. Refused input returns
 * with the editor open, whereas a cancelled prompt closes it. Line, stock and log are written in
 * one transaction, and cameras and kitchen are told after it.
 */
#include "editor/cantidad_linea.h"

#include <exception>
#include <string>

#include "config/ajustes_locales.h"
#include "core/estado_nucleo.h"
#include "core/formato.h"
#include "core/mensajes.h"
#include "core/programa.h"
#include "data/linea_pedido.h"
#include "data/lineas_mesa.h"
#include "data/lineas_mesa_lectura.h"
#include "data/lugar_pedidos.h"
#include "data/sesion_venta.h"
#include "editor/cambio_linea.h"
#include "editor/estado_editor.h"
#include "editor/invitaciones.h"
#include "editor/operacion_editor.h"
#include "keyboard/clic_linea.h"
#include "kitchen/avisos_cambio.h"
#include "mainwindow/camaras_documentos.h"
#include "platform/database.h"
#include "platform/regional_format.h"
#include "platform/regional_numbers.h"
#include "platform/regional_text.h"
#include "startup/servicios_apagado.h"

namespace {

constexpr char kRegistroCantidad[] = "CambiarCantidadLinea ";
constexpr char kCantidadLineaImpresa[] = "Esta linea esta impresa, no se puede modificar";
constexpr char kPideNuevaCantidad[] = "Introduzca la nueva cantidad";
constexpr char kModoCantidad[] = "cantidad";
constexpr char kCantidadNoNumero[] = "La cantidad introducida no es un número";
constexpr char kEnviaModificada[] = "Se envia el producto MODIFICADO al lugar de preparación ";
constexpr int kLargoDescripcionCantidad = 30;
constexpr int16_t kEventoAlertaCantidad = 22;
constexpr int16_t kEventoCambioCantidad = 7;

void EventosCamaraCantidad(Programa& p, double nueva, double antes, double punitario,
                           const std::string& descripcion) {
  if (!p.Parte<InterruptoresServicios>().CamarasActivas) return;
  const std::string& operador = p.Parte<SesionVenta>().NombreOperadorActual();
  const std::string& mesa = p.Parte<DatosModificarLinea>().Mesa;
  const std::string& caja = p.Parte<AjustesPedidos>().CajaDefecto;
  // The alert goes ahead of the ordinary change event and does not replace it: changing 3 to 0
  // sends event 22 and then event 7 with "0" and "3".
  if (nueva <= 0) {
    EnviaEventoCamaras(p, kEventoAlertaCantidad, "0", "0", "0", "0", "*** ALERTA", operador, mesa,
                       mesa, caja, "Cambio cantidades");
  }
  // The two values after the "0" are the new and the old quantity, where the event for a deleted
  // line carries its amount and its quantity.
  EnviaEventoCamaras(p, kEventoCambioCantidad, "0", platform::CStr(nueva), platform::CStr(antes),
                     platform::CStr(punitario), descripcion, operador, mesa, mesa, caja,
                     "cantidad");
}

// The modification of a line the kitchen has: the line as it was is the
// original the chits print and the kitchen screen's row is found by; the
// editor's Cantidad is the new quantity they announce.
void AvisaCantidadCocina(Programa& p, const LineaPedido& antes, double nueva, double importe) {
  DatosModificarLinea& d = p.Parte<DatosModificarLinea>();
  EstadoNucleo& n = p.Nucleo();
  AvisoCocinaEditor(p, kRegistroCantidad, LineaYLugar(d.Producto, d.AuxCocina), [&] {
    p.Pantalla().SetMousePointer(platform::kPointerDefault);
    n.TipoMensaje = 2;
    n.TextoMensaje = kEnviaModificada;
    AnotaMensaje(p);
    // ModificarLineaLugarPreparacion receives only the program object, so the original line, the
    // modifiers, the quantity and the amount must all be in the shared state before it is called.
    d.LineaOriginal = antes;
    d.LineaOriginal.DescripcionTactil = antes.Descripcion;
    // The line keeps its modifiers: the chits print them as they are.
    p.Parte<SesionVenta>().EligeCalificadores({antes.Calificador1, antes.Calificador2,
                                               antes.Calificador3, antes.Calificador4,
                                               antes.Calificador5});
    d.Cantidad = platform::CStr(nueva);
    d.PVP = platform::CStr(importe);
    ModificarLineaLugarPreparacion(p);
    p.Pantalla().SetMousePointer(platform::kPointerDefault);
  });
}

}  // namespace

void CambiarCantidadLinea(Programa& p) {
  DatosModificarLinea& d = p.Parte<DatosModificarLinea>();
  EstadoEditorLinea& estado = p.Parte<EstadoEditorLinea>();
  EstadoNucleo& n = p.Nucleo();
  try {
    // A line that is no longer stored raises here, before the operator is asked for anything, and
    // ends in the catch below.
    platform::Recordset guardada = LeerLineaMesa(p, d.Mesa, d.CodigoInterno);
    const bool impresa = LineaGuardadaImpresa(guardada);
    const LineaPedido antes = LineaGuardadaEditor(guardada);
    // Kept as the "-1" or "0" text that the Anulaciones row takes further down.
    estado.LineaEnCocina = antes.Cocina ? "-1" : "0";
    if (impresa && !p.Parte<AjustesVenta>().PermiteBorrado) {
      AvisoEditor(p, kCantidadLineaImpresa);
      return;
    }

    if (!PideNumeroEditor(p, kRegistroCantidad, kPideNuevaCantidad, d.Cantidad, kModoCantidad)) {
      CerrarEditorLinea(p);
      return;
    }
    // Both answers are copied before ParametroDialogo is emptied, so the unit price cannot be
    // taken for the answer to a later prompt.
    const std::string tecleada = n.ValorIntroducido;
    const std::string segundo = n.ParametroDialogo;
    n.ParametroDialogo.clear();
    if (!platform::IsNumeric(tecleada)) {
      AvisoEditor(p, kCantidadNoNumero);
      return;
    }
    const double nueva = platform::CDbl(tecleada);
    // The field held the mode "cantidad" when the keypad opened. That is not a number, so a keypad
    // that leaves it untouched keeps the stored unit price.
    const double punitario =
        platform::IsNumeric(segundo) ? platform::CDbl(segundo) : antes.Punitario;
    d.Punitario = platform::CStr(punitario);
    // An invited line stays free whatever its quantity; any other line is
    // charged for it, also one an earlier quantity of 0 left at nothing.
    const double importe = LineaInvitada(p, antes.Descripcion, antes.Precio)
                               ? 0.0
                               : RedondeaImporte(nueva * punitario);
    // Tested on the full product and not on `importe`, so an invited line must also stay within
    // the limits although it is stored at 0. Returning here leaves the store unwritten.
    if (RechazaCambioFueraDeLimites(p, antes.Descripcion, d.CodigoInterno, nueva, punitario,
                                    nueva * punitario)) {
      return;
    }

    EnTransaccionEditor(p, [&] {
      CambiosLineaMesa cambios;
      cambios.Punitario = platform::CStr(punitario);
      cambios.Cantidad = platform::CStr(nueva);
      cambios.Precio = platform::CStr(importe);
      // If another till removed the line while the keypad was open, no row is touched and this
      // raises before stock or log are written.
      ExigeLineaTocada(ModificarLineaMesa(p, d.Mesa, cambios, d.CodigoInterno), d.Mesa,
                       d.CodigoInterno);
      // Only the difference moves: going from 2 to 5 counts 3 more units sold, and from 5 to 2
      // passes -3, which gives 3 back.
      MueveStockDia(p, nueva - antes.Cantidad, antes.Codigo);
      auto numero = [&](double v) { return TextoImporte(p, platform::CStr(v)); };
      // Going from 2 at 1.50 to 3 at 1.60 logs the description and "2x1.50->3x1.60", in the number
      // format TextoImporte gives. Without a new price both sides show the same one.
      GrabaCambioLinea(p,
                       platform::Left(antes.Descripcion, kLargoDescripcionCantidad) + " " +
                           numero(antes.Cantidad) + "x" + numero(antes.Punitario) + "->" +
                           numero(nueva) + "x" + numero(punitario),
                       impresa, estado.LineaEnCocina);
    });
    EventosCamaraCantidad(p, nueva, antes.Cantidad, punitario, antes.Descripcion);
    // Decided by the stored flag read at the start; a line the kitchen never had needs no
    // modification chit.
    if (antes.Cocina) AvisaCantidadCocina(p, antes, nueva, importe);
    CerrarEditorLinea(p);
  } catch (const std::exception& e) {
    FalloOperacionEditor(p, kRegistroCantidad, e);
  }
}
