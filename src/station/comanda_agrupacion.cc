/*
 * Folds the unprinted lines of a slip so that equal new lines print once with their quantities
 * summed. Each line not yet absorbed opens a group and searches the later ones for matches; other
 * kinds of line stay alone. Groups keep the order of their first lines.
 */
#include "station/comanda_agrupacion.h"

#include <string>
#include <utility>

namespace {

bool EsLineaNueva(const LineaLote& linea) { return linea.Estado == 0 && linea.TIPOORDEN == "0"; }

bool ImprimenIgual(const LineaLote& a, const LineaLote& b) {
  return a.TipoArticulo == b.TipoArticulo && a.Descripcion == b.Descripcion &&
         a.ArticulosPonerExtras == b.ArticulosPonerExtras && a.Grupo == b.Grupo &&
         a.Calificador1 == b.Calificador1 && a.Calificador2 == b.Calificador2 &&
         a.Calificador3 == b.Calificador3 && a.Calificador4 == b.Calificador4 &&
         a.Calificador5 == b.Calificador5 && a.ImpresoPedido == b.ImpresoPedido;
}

void SinGrupoVacio(LineaLote& linea) {
  if (linea.Grupo.empty()) linea.Grupo = "0";
}

}  // namespace

void AgruparLineasCocina(std::vector<LineaLote>& lineas) {
  std::vector<LineaLote> pendientes;
  for (auto& linea : lineas) {
    // Lines already printed are dropped here, since the final assignment replaces the whole
    // vector.
    if (!linea.Impreso) pendientes.push_back(std::move(linea));
  }
  std::vector<bool> agrupada(pendientes.size(), false);
  std::vector<LineaLote> grupos;
  for (size_t l = 0; l < pendientes.size(); ++l) {
    if (agrupada[l]) continue;
    // Copied, not moved: the inner loop still compares later lines with this element.
    LineaLote grupo = pendientes[l];
    SinGrupoVacio(grupo);
    grupo.IdsAgrupados = std::to_string(pendientes[l].Id);
    if (EsLineaNueva(pendientes[l])) {
      for (size_t j = l + 1; j < pendientes.size(); ++j) {
        // Only a plain new line may join: a cancellation or a change merged
        // into a new line would hide what the kitchen has to undo.
        if (agrupada[j] || !EsLineaNueva(pendientes[j]) ||
            !ImprimenIgual(pendientes[l], pendientes[j])) {
          continue;
        }
        agrupada[j] = true;
        // Sum and ids are saved before the copy overwrites them. Ids 4, 7 and 9 with quantities 1,
        // 2 and 1 give Id 9, quantity 4 and "4#7#9".
        const double cantidad = grupo.Cantidad + pendientes[j].Cantidad;
        std::string ids = std::move(grupo.IdsAgrupados);
        grupo = pendientes[j];
        grupo.Cantidad = cantidad;
        grupo.IdsAgrupados = std::move(ids) + "#" + std::to_string(pendientes[j].Id);
        SinGrupoVacio(grupo);
      }
    }
    grupos.push_back(std::move(grupo));
  }
  lineas = std::move(grupos);
}
