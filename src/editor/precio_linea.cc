/*
 * Runs the price change of the line being edited as a chain of checks that can end it before
 * anything is written. The table and line number come from DatosModificarLinea, while the
 * quantity, old unit price and description come from the stored line. The number typed is the
 * amount of the whole line, and the unit price is derived from it. Price and log row are written
 * in one transaction; the camera events and the closing of the editor come after it.
 */
#include "editor/precio_linea.h"

#include <exception>
#include <string>

#include "config/ajustes_locales.h"
#include "core/estado_nucleo.h"
#include "core/formato.h"
#include "core/programa.h"
#include "data/linea_pedido.h"
#include "data/lineas_mesa.h"
#include "data/lineas_mesa_lectura.h"
#include "data/lugar_pedidos.h"
#include "data/sesion_venta.h"
#include "data/usuarios.h"
#include "editor/cambio_linea.h"
#include "editor/estado_editor.h"
#include "editor/operacion_editor.h"
#include "keyboard/clic_linea.h"
#include "mainwindow/camaras_documentos.h"
#include "platform/database.h"
#include "platform/regional_format.h"
#include "platform/regional_numbers.h"
#include "platform/regional_text.h"
#include "startup/servicios_apagado.h"

namespace {

constexpr char kRegistroPrecio[] = "CambiarPrecioLinea ";
constexpr char kClavePrecio[] = "NUEVO_PVP";
constexpr char kPideClavePrecio[] = "Introduzca la clave para poder cambiar precios";
constexpr char kPrecioLineaImpresa[] = "Esta linea esta impresa, no se puede modificar";
constexpr char kPideNuevoPrecio[] = "Introduzca el nuevo precio";
constexpr char kPrecioNoNumero[] = "El precio introducido no es un número";
constexpr int kLargoDescripcionPrecio = 30;
constexpr int16_t kEventoAlertaPrecio = 22;
constexpr int16_t kEventoCambioPrecio = 7;

// The code step: false when the change is not allowed. `verificada` tells
// whether a code was asked and accepted.
bool ClavePrecioConcedida(Programa& p, bool& verificada) {
  verificada = false;
  // With the setting off the change goes on, but `verificada` stays false, so this path does not
  // unlock a printed line.
  if (!p.Parte<AjustesVenta>().ClaveNuevoPrecio) return true;
  std::string& guardada = p.Parte<EstadoEditorLinea>().ClaveOperacion;
  guardada = DameClaveAcceso(p, kClavePrecio);
  if (!ClaveOperacionConcedida(p, kClavePrecio, kPideClavePrecio)) return false;
  // The step can pass with no stored code, so passing is not enough: only a stored code that was
  // accepted may later stand in for PermiteBorrado.
  verificada = !guardada.empty();
  return true;
}

void EventosCamaraPrecio(Programa& p, double importe, double cantidad, double punitario,
                         const std::string& descripcion) {
  if (!p.Parte<InterruptoresServicios>().CamarasActivas) return;
  const std::string& operador = p.Parte<SesionVenta>().NombreOperadorActual();
  const std::string& mesa = p.Parte<DatosModificarLinea>().Mesa;
  const std::string& caja = p.Parte<AjustesPedidos>().CajaDefecto;
  // There is no return after the alert: an amount of 0 sends event 22 and then event 7, while an
  // amount of 5 sends event 7 alone.
  if (importe <= 0) {
    EnviaEventoCamaras(p, kEventoAlertaPrecio, "0", "0", "0", "0", "*** ALERTA", operador, mesa,
                       mesa, caja, "precio");
  }
  EnviaEventoCamaras(p, kEventoCambioPrecio, "0", platform::CStr(importe), platform::CStr(cantidad),
                     FormatoImporte(punitario), descripcion, operador, mesa, mesa, caja,
                     "Modifica PVP");
}

}  // namespace

void CambiarPrecioLinea(Programa& p) {
  const DatosModificarLinea& d = p.Parte<DatosModificarLinea>();
  EstadoEditorLinea& estado = p.Parte<EstadoEditorLinea>();
  EstadoNucleo& n = p.Nucleo();
  try {
    bool verificada = false;
    if (!ClavePrecioConcedida(p, verificada)) return;

    platform::Recordset linea = LeerLineaMesa(p, d.Mesa, d.CodigoInterno);
    const bool impresa = LineaGuardadaImpresa(linea);
    const LineaPedido guardada = LineaGuardadaEditor(linea);
    // Kept in the editor's shared state; the log row written below takes it from there.
    estado.LineaEnCocina = guardada.Cocina ? "-1" : "0";
    if (impresa && !p.Parte<AjustesVenta>().PermiteBorrado && !verificada) {
      AvisoEditor(p, kPrecioLineaImpresa);
      return;
    }
    const double cantidad = guardada.Cantidad;
    const double punitario_antes = guardada.Punitario;
    const std::string& descripcion = guardada.Descripcion;

    if (!PideNumeroEditor(p, kRegistroPrecio, kPideNuevoPrecio, d.PVP, "")) {
      CerrarEditorLinea(p);
      return;
    }
    const std::string tecleado = n.ValorIntroducido;
    if (!platform::IsNumeric(tecleado)) {
      AvisoEditor(p, kPrecioNoNumero);
      return;
    }
    // Rounded before the division, so the unit price follows from the amount that is stored: 10
    // typed for a quantity of 4 gives 2.5. The quotient itself is not rounded here, and a quantity
    // of 0 gives 0 instead of a division by zero.
    const double importe = RedondeaImporte(platform::CDbl(tecleado));
    const double punitario = cantidad == 0 ? 0.0 : importe / cantidad;
    if (RechazaCambioFueraDeLimites(p, descripcion, d.CodigoInterno, cantidad, punitario,
                                    importe)) {
      return;
    }

    EnTransaccionEditor(p, [&] {
      CambiosLineaMesa cambios;
      cambios.Punitario = platform::CStr(punitario);
      cambios.Precio = platform::CStr(importe);
      // The line is updated and checked first; if that throws, the log row is not written.
      ExigeLineaTocada(ModificarLineaMesa(p, d.Mesa, cambios, d.CodigoInterno), d.Mesa,
                       d.CodigoInterno);
      GrabaCambioLinea(p,
                       platform::Left(descripcion, kLargoDescripcionPrecio) + " " +
                           platform::CStr(punitario_antes) + "->" + platform::CStr(punitario),
                       impresa, estado.LineaEnCocina);
    });
    // Reached only when the transaction did not throw, so a failed change sends no camera event.
    EventosCamaraPrecio(p, importe, cantidad, punitario, descripcion);
    CerrarEditorLinea(p);
  } catch (const std::exception& e) {
    FalloOperacionEditor(p, kRegistroPrecio, e);
  }
}
