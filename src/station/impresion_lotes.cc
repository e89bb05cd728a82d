#include "station/impresion_lotes.h"

#include <cstddef>
#include <set>
#include <string>

#include "core/programa.h"
#include "platform/controls_text.h"
#include "platform/regional.h"
#include "station/comanda.h"
#include "station/comanda_impresora.h"
#include "station/descartes.h"
#include "station/impresoras_lotes.h"
#include "station/marcado.h"

bool HayLineasPendientes(const std::vector<LineaLote>& lineas) {
  for (const LineaLote& linea : lineas) {
    if (!linea.Impreso) return true;
  }
  return false;
}

namespace {

// Selects the printer of `lote` for its slip (SeleccionaImpresoraCocina)
// and reports on the panel only the changes: the first time it is not
// found, and the first time it is found again. Not written to the daily log
// here: the cycle writes there every line it showed on the panel, and a
// second copy would report the change twice.
bool ImpresoraCocinaInstalada(Programa& p, const ImpresionLotes& impresion,
                              const LoteImpresora& lote) {
  const bool instalada =
      SeleccionaImpresoraCocina(p.Impresoras(), lote.Impresora, impresion.pagina.Actual);
  std::set<std::string>& ausentes = impresion.impresoras.NoEncontradas;
  const std::string clave = platform::UCase(lote.Impresora);
  const bool cambia = instalada ? ausentes.erase(clave) > 0 : ausentes.insert(clave).second;
  if (cambia) {
    const std::string texto =
        "Impresora " + lote.Impresora + (instalada ? " disponible" : " no encontrada");
    impresion.panel.AddItem(texto);
  }
  return instalada;
}

}  // namespace

void ImprimeLotesCocina(Programa& p, const ImpresionLotes& impresion) {
  std::vector<LoteImpresora>& lista = impresion.impresoras.Lista;
  std::unique_ptr<platform::PagePrinter>& actual = impresion.pagina.Actual;
  for (size_t i = 0; i < lista.size(); ++i) {
    // The slip neither adds nor removes orders: the batch is walked as it
    // stood when the printer's turn began.
    const size_t pedidos = lista[i].Pedidos.size();
    for (size_t k = 0; k < pedidos; ++k) {
      // Looked up afresh each time: the slip and its marking reach other
      // parts of the program, never this list's storage.
      LoteImpresora& lote = lista[i];
      PedidoLote& pedido = lote.Pedidos[k];
      if (!HayLineasPendientes(pedido.Lineas)) continue;
      // A printer that is not installed refuses all its slips: they wait,
      // unsent and unmarked, for the printer to be back, and never go to
      // another one.
      if (!ImpresoraCocinaInstalada(p, impresion, lote)) break;
      impresion.panel.AddItem("Imprimiendo  pedido " + TextoNumeroComanda(pedido.NumeroPedido));
      const std::vector<FilaAviso> tomadas = FilasPendientes(pedido);
      const ResultadoComanda r = ImprimirCocinaPantallaPruebas(
          p, impresion.comanda, *actual, lote.EspacioCab, lote.EspacioPie, lote.Codigo, pedido);
      if (!r.Aceptada) continue;
      MarcarLineasImpresas(p, impresion.impresoras.Retenidas, i, pedido, tomadas);
      for (int64_t id : r.SinImprimir) {
        RegistraAvisoDescartado(p, id, TextoNumeroComanda(pedido.NumeroPedido), pedido.NMesa,
                                lote.Codigo, "ninguna seccion de la comanda lo imprime");
      }
    }
  }
  // A row whose marking failed in an earlier cycle is tried again even
  // when this cycle had nothing new to print.
  MarcaFilasTerminadas(p, impresion.impresoras.Retenidas);
  DescartaPedidosImpresos(impresion.impresoras);
}
