#include "editor/descuento_linea.h"

#include <exception>
#include <string>

#include "config/ajustes_locales.h"
#include "core/estado_nucleo.h"
#include "core/formato.h"
#include "core/mensajes.h"
#include "core/programa.h"
#include "data/lineas_mesa.h"
#include "data/lineas_mesa_lectura.h"
#include "editor/cambio_linea.h"
#include "editor/clave_operacion.h"
#include "editor/estado_editor.h"
#include "editor/invitaciones.h"
#include "editor/operacion_editor.h"
#include "keyboard/clic_linea.h"
#include "mainwindow/camaras_documentos.h"
#include "platform/regional_format.h"
#include "platform/regional_numbers.h"
#include "platform/regional_text.h"
#include "startup/servicios_apagado.h"

namespace {

constexpr int kLargoDescuento = 50;

// A percentage the discount takes: a number above 0 and up to 100.
bool DescuentoValido(const std::string& tecleado) {
  if (!platform::IsNumeric(tecleado)) return false;
  const double porcentaje = platform::CDbl(tecleado);
  return porcentaje > 0 && porcentaje <= 100;
}

// A free-text event whose other fields are all "0".
void DescuentoCamara(Programa& p, const std::string& texto) {
  EnviaEventoCamaras(p, kEventoTextoLibre, "0", "0", "0", "0", texto, "0", "0", "0", "0", "0");
}

}  // namespace

void AplicarDescuentoLinea(Programa& p) {
  const DatosModificarLinea& editor = p.Parte<DatosModificarLinea>();
  EstadoNucleo& n = p.Nucleo();
  try {
    if (p.Parte<AjustesVenta>().ClaveNuevoPrecio &&
        !ClaveOperacionConcedida(p, kClaveDescuentoLinea, kPideClaveDescuento)) {
      return;
    }
    const platform::Recordset rs = BuscarLineaMesa(p, editor.Mesa, editor.CodigoInterno);
    const LineaPedido linea = LineaGuardadaEditor(rs);
    if (platform::Left(linea.Descripcion, platform::Len(kMarcaDescuento)) == kMarcaDescuento) {
      Avisa(p, kDescuentoYaAplicado);
      CerrarEditorLinea(p);
      return;
    }
    const bool impresa = LineaGuardadaImpresa(rs);
    if (impresa && !p.Parte<AjustesVenta>().PermiteBorrado) {
      Avisa(p, kLineaImpresaNoModificable);
      return;
    }
    const bool respondido =
        PideNumeroEditor(p, "AplicarDescuentoLinea ",
                         impresa ? kPideNuevoDescuento : kPideDescuento, "0", "NONEGATIVOS");
    const std::string porcentaje = n.ValorIntroducido;
    if (respondido && DescuentoValido(porcentaje)) {
      const double punitario = linea.Punitario - linea.Punitario * platform::CDbl(porcentaje) / 100;
      CambiosLineaMesa cambios;
      cambios.Punitario = platform::CStr(punitario);
      cambios.Precio = platform::CStr(RedondeaImporte(linea.Cantidad * punitario));
      cambios.Descripcion =
          platform::Left(kMarcaDescuento + porcentaje + "% " + linea.Descripcion, kLargoDescuento);
      EnTransaccionEditor(
          p, [&] { ModificarLineaMesa(p, editor.Mesa, cambios, editor.CodigoInterno); });
      if (p.Parte<InterruptoresServicios>().CamarasActivas) {
        DescuentoCamara(p, "*** DESCUENTO " + porcentaje + "%");
        DescuentoCamara(p, linea.Descripcion);
      }
    }
    CerrarEditorLinea(p);
  } catch (const std::exception& e) {
    FalloOperacionEditor(p, "AplicarDescuentoLinea ", e);
  }
}
