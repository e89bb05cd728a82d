#include "editor/descuento_linea.h"

#include <exception>
#include <optional>
#include <string>

#include "config/ajustes_locales.h"
#include "core/dialogos.h"
#include "core/errores.h"
#include "core/formato.h"
#include "core/mensajes.h"
#include "core/programa.h"
#include "data/lineas_mesa.h"
#include "data/lineas_mesa_lectura.h"
#include "data/lugar_pedidos.h"
#include "editor/estado_editor.h"
#include "editor/invitaciones.h"
#include "editor/operacion_editor.h"
#include "keyboard/clic_linea.h"
#include "mainwindow/camaras_documentos.h"
#include "platform/regional_format.h"
#include "platform/regional_numbers.h"
#include "platform/regional_text.h"
#include "platform/screen.h"
#include "startup/servicios_apagado.h"

namespace {

constexpr int kLargoDescuento = 50;

// The percentage typed on the keypad, as typed; nothing when the keypad
// was cancelled or its answer is no percentage above 0 and up to 100.
std::optional<std::string> DescuentoPedido(Programa& p, bool impresa) {
  EstadoNucleo& n = p.Nucleo();
  n.Cancelado = false;
  n.TextoMensaje = impresa ? kPideNuevoDescuento : kPideDescuento;
  n.ParametroDialogo = "NONEGATIVOS";
  n.ValorIntroducido = "0";
  if (p.Pantalla().Unattended()) return std::nullopt;
  p.Parte<AnfitrionDialogos>().MuestraModal(kTecladoDescuento);
  const std::string tecleado = n.ValorIntroducido;
  n.ValorIntroducido.clear();
  if (n.Cancelado || !platform::IsNumeric(tecleado)) return std::nullopt;
  const double porcentaje = platform::CDbl(tecleado);
  if (!(porcentaje > 0) || porcentaje > 100) return std::nullopt;
  return tecleado;
}

// A free-text event whose other fields are all "0".
void DescuentoCamara(Programa& p, const std::string& texto) {
  EnviaEventoCamaras(p, kEventoTextoLibre, "0", "0", "0", "0", texto, "0", "0", "0", "0", "0");
}

}  // namespace

void AplicarDescuentoLinea(Programa& p) {
  DatosModificarLinea& editor = p.Parte<DatosModificarLinea>();
  bool cerrar = true;
  LineaPedido linea;
  std::optional<std::string> porcentaje;
  ConRegistro(p, "AplicarDescuentoLinea ", [&] {
    if (p.Parte<AjustesVenta>().ClaveNuevoPrecio &&
        !ClaveOperacionConcedida(p, kClaveDescuentoLinea, kPideClaveDescuento)) {
      cerrar = false;
      return;
    }
    const platform::Recordset rs = BuscarLineaMesa(p, editor.Mesa, editor.CodigoInterno);
    linea = LineaGuardadaEditor(rs);
    if (platform::Left(linea.Descripcion, platform::Len(kMarcaDescuento)) == kMarcaDescuento) {
      Avisa(p, kDescuentoYaAplicado);
      return;
    }
    const bool impresa = LineaGuardadaImpresa(rs);
    if (impresa && !p.Parte<AjustesVenta>().PermiteBorrado) {
      Avisa(p, kLineaImpresaNoModificable);
      cerrar = false;
      return;
    }
    porcentaje = DescuentoPedido(p, impresa);
  });
  if (porcentaje) {
    const double tanto = platform::CDbl(*porcentaje);
    CambiosLineaMesa cambios;
    const double punitario = linea.Punitario - linea.Punitario * tanto / 100;
    cambios.Punitario = platform::CStr(punitario);
    cambios.Precio = platform::CStr(RedondeaImporte(linea.Cantidad * punitario));
    cambios.Descripcion =
        platform::Left(kMarcaDescuento + *porcentaje + "% " + linea.Descripcion, kLargoDescuento);
    bool grabado = true;
    try {
      EnTransaccionEditor(
          p, [&] { ModificarLineaMesa(p, editor.Mesa, cambios, editor.CodigoInterno); });
    } catch (const std::exception& e) {
      grabado = false;
      AvisaFalloEditor(p, "AplicarDescuentoLinea", kDescuentoFallido, e);
    }
    if (grabado && p.Parte<InterruptoresServicios>().CamarasActivas) {
      DescuentoCamara(p, "*** DESCUENTO " + *porcentaje + "%");
      DescuentoCamara(p, linea.Descripcion);
    }
  }
  if (cerrar) CerrarEditorLinea(p);
}
