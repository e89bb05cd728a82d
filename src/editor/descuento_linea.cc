/*
 * Applies a typed percentage discount to the line open in the editor. The line is read afresh from
 * the store, and the checks for an earlier discount and for printing use that reading. Price,
 * amount and description are then worked out from it and written in one transaction. The cameras
 * are told after that, and the editor closes.
 */
#include "editor/descuento_linea.h"

#include <cmath>
#include <exception>
#include <string>

#include "config/ajustes_locales.h"
#include "core/dinero.h"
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

// The line's amount less `porcentaje` percent: of whole cents, by the money
// rule (half away from zero on the exact product, 21,675 to 21,68); else
// its quantity times the lowered unit price, rounded to cents.
double ImporteConDescuento(const LineaPedido& linea, double porcentaje) {
  const double bruto = linea.Cantidad * linea.Punitario;
  const Centimos centimos = ACentimos(bruto);
  // Tells whole cents from fractions, with a margin for the noise of doubles. A line of 0,5 x 2,25
  // is 112,5 cents and fails the test, so at 10 % it goes below: 0,5 x 2,025 = 1,0125, rounded to
  // 1,01.
  if (std::fabs(bruto * 100 - static_cast<double>(centimos)) < 1e-6) {
    return AEuros(ConDescuento(centimos, porcentaje));
  }
  return RedondeaImporte(linea.Cantidad * (linea.Punitario - linea.Punitario * porcentaje / 100));
}

constexpr int kLargoDescuento = 50;

// A percentage the discount takes: a number above 0 and up to 100.
bool DescuentoValido(const std::string& tecleado) {
  // Tested first, so CDbl only gets text that reads as a number.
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
    // The mark in the stored description is the only record of an earlier discount consulted here,
    // so changing kMarcaDescuento would let lines marked before be discounted again.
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
    // Copied out of the shared ValorIntroducido; the typed text itself, not a reformatted number,
    // goes into the description and the camera text.
    const std::string porcentaje = n.ValorIntroducido;
    if (respondido && DescuentoValido(porcentaje)) {
      const double punitario = linea.Punitario - linea.Punitario * platform::CDbl(porcentaje) / 100;
      CambiosLineaMesa cambios;
      cambios.Punitario = platform::CStr(punitario);
      cambios.Precio = platform::CStr(ImporteConDescuento(linea, platform::CDbl(porcentaje)));
      // The mark goes in front, so the cut takes the end of the old description: ".DTO.15% " uses
      // 9 characters and leaves 41.
      cambios.Descripcion =
          platform::Left(kMarcaDescuento + porcentaje + "% " + linea.Descripcion, kLargoDescuento);
      EnTransaccionEditor(p, [&] {
        // Checked inside the transaction, so a line that is gone fails the operation before
        // anything is committed or sent to the cameras.
        ExigeLineaTocada(ModificarLineaMesa(p, editor.Mesa, cambios, editor.CodigoInterno),
                         editor.Mesa, editor.CodigoInterno);
      });
      if (p.Parte<InterruptoresServicios>().CamarasActivas) {
        DescuentoCamara(p, "*** DESCUENTO " + porcentaje + "%");
        DescuentoCamara(p, linea.Descripcion);
      }
    }
    // Also reached after a cancel or an invalid percentage, with nothing written.
    CerrarEditorLinea(p);
  } catch (const std::exception& e) {
    FalloOperacionEditor(p, "AplicarDescuentoLinea ", e);
  }
}
