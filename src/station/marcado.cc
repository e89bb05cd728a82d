#include "station/marcado.h"

#include <algorithm>
#include <set>
#include <string>

#include "core/errores.h"
#include "core/programa.h"
#include "core/registro.h"
#include "data/entorno_datos.h"

namespace {

// Marks every row that no printer holds waiting any more. A row whose
// statement fails stays due, and the next rows are still tried.
void MarcaDebidas(Programa& p, FilasRetenidas& retenidas) {
  for (const FilaAviso& fila : retenidas.PorMarcar()) {
    try {
      MarcaFilaAviso(DE(p).Connection1(), fila);
      retenidas.Olvida(fila);
    } catch (const std::exception& e) {
      EscribeLog(p, "MarcarLineasImpresas " + DescripcionError(e));
    }
  }
}

}  // namespace

std::vector<FilaAviso> FilasPendientes(const PedidoLote& pedido) {
  std::vector<FilaAviso> filas;
  std::set<FilaAviso> vistas;
  for (const LineaLote& linea : pedido.Lineas) {
    if (linea.Impreso) continue;
    FilaAviso fila{linea.Id, linea.Estado};
    if (vistas.insert(fila).second) filas.push_back(fila);
  }
  return filas;
}

void MarcarLineasImpresas(Programa& p, FilasRetenidas& retenidas, size_t impresora,
                          PedidoLote& pedido, const std::vector<FilaAviso>& tomadas) {
  const std::set<FilaAviso> impresas(tomadas.begin(), tomadas.end());
  for (LineaLote& linea : pedido.Lineas) {
    if (linea.Impreso || !impresas.count(FilaAviso{linea.Id, linea.Estado})) continue;
    linea.Impreso = true;
    linea.ImpresoPedido = true;
  }
  for (const FilaAviso& fila : impresas) retenidas.Imprime(impresora, fila);
  MarcaDebidas(p, retenidas);
}

void MarcaFilasTerminadas(Programa& p, FilasRetenidas& retenidas) { MarcaDebidas(p, retenidas); }

void MarcaFilaAviso(platform::Connection& principal, const FilaAviso& fila) {
  // A row written without an estado is a normal row: it must not stay
  // pending for ever because Null never equals 0.
  const std::string estado = fila.Estado == 0 ? "(estado=? or estado is null)" : "estado=?";
  principal.Execute("update avisococina set impreso=1 where id=? and impreso=0 and " + estado,
                    {platform::Variant(static_cast<int64_t>(fila.Id)),
                     platform::Variant(static_cast<int64_t>(fila.Estado))});
}

void DescartaPedidosImpresos(ImpresorasLotes& impresoras) {
  for (LoteImpresora& lote : impresoras.Lista) {
    std::erase_if(lote.Pedidos, [](const PedidoLote& pedido) {
      return std::all_of(pedido.Lineas.begin(), pedido.Lineas.end(),
                         [](const LineaLote& linea) { return linea.Impreso; });
    });
  }
}
