/*
 * Answers questions about the current table's lines and about which printers take next-course
 * requests. The line walks start at index 1, so a table without lines gives true, false or 0 by
 * falling through the loop. Whether a line is sent comes from the line store in one query and from
 * the in-memory Cocina flag in the other, so the two can differ. The printer query tries the name
 * first, then that printer's place code.
 */
#include "kitchen/estado_comanda.h"

#include <exception>
#include <vector>

#include "config/ajustes_locales.h"
#include "core/errores.h"
#include "core/programa.h"
#include "core/registro.h"
#include "data/lineas_mesa_lectura.h"
#include "data/sesion_venta.h"
#include "platform/regional.h"
#include "station/impresoras_lotes.h"

bool EstaTodoImpreso(Programa& p) {
  const std::vector<LineaPedido>& lineas = p.Parte<SesionVenta>().LineasMesa;
  int32_t sin_enviar = 0;
  for (size_t i = 1; i < lineas.size(); ++i) {
    try {
      if (!EstaEnCocina(p, lineas[i].Nlinea)) ++sin_enviar;
    } catch (const std::exception& e) {
      // A line whose state is unknown must not pass for sent: the office
      // would never get it.
      EscribeLog(p, "EstaTodoImpreso" + DescripcionError(e));
      ++sin_enviar;
    }
  }
  return sin_enviar == 0;
}

bool HayAlgoNuevoEnLaComanda(Programa& p) {
  return HayAlgoNuevoEnLaComanda(p.Parte<SesionVenta>().LineasMesa);
}

bool HayAlgoNuevoEnLaComanda(const std::vector<LineaPedido>& lineas) {
  for (size_t i = 1; i < lineas.size(); ++i) {
    // Lines of place "0" never count: an unsent "0" beside a sent "3" gives false.
    if (lineas[i].LugarPreparacion != "0" && !lineas[i].Cocina) return true;
  }
  return false;
}

namespace {

// A whole entry of SiguientesPlatos (trimmed, in any case) is the name or
// code: "COCINA" is not taken by the entry "COCINA2", nor "1" by "COCINA1".
bool EnSiguientesPlatos(Programa& p, const std::string& nombre) {
  const std::string buscado = platform::UCase(nombre);
  // Without this, an empty name would equal an entry of blanks, which trims to nothing.
  if (buscado.empty()) return false;
  for (const std::string& entrada : p.Parte<AjustesImpresion>().SiguientesPlatos) {
    if (platform::UCase(platform::Trim(entrada)) == buscado) return true;
  }
  return false;
}

}  // namespace

bool NombreImpresoraEstaEnSiguientesPlatos(Programa& p, const std::string& nombre) {
  bool esta = false;
  ConRegistro(p, "NombreImpresoraEstaEnSiguientesPlatos", [&] {
    if (EnSiguientesPlatos(p, nombre)) {
      esta = true;
      return;
    }
    const std::string buscado = platform::UCase(nombre);
    for (const LoteImpresora& lote : p.Parte<ImpresorasLotes>().Lista) {
      if (platform::UCase(lote.Impresora) == buscado) {
        // The first printer of this name decides, even when the answer is false; a later one with
        // the same name is not asked.
        esta = LugarEstaEnSiguientesPlatos(p, lote);
        return;
      }
    }
  });
  return esta;
}

bool LugarEstaEnSiguientesPlatos(Programa& p, const LoteImpresora& lote) {
  return EnSiguientesPlatos(p, lote.Codigo);
}

int16_t CuentaLineasConPrecio(Programa& p) {
  const std::vector<LineaPedido>& lineas = p.Parte<SesionVenta>().LineasMesa;
  int16_t cuenta = 0;
  for (size_t i = 1; i < lineas.size(); ++i) {
    if (lineas[i].Precio != 0) ++cuenta;
  }
  return cuenta;
}
