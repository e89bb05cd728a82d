#include "station/impresion_lotes.h"

#include <cstddef>
#include <string>

#include "core/programa.h"
#include "platform/regional.h"
#include "station/ciclo_panel.h"
#include "station/comanda.h"
#include "station/comanda_impresora.h"
#include "station/envio_cocina.h"
#include "station/impresoras_lotes.h"
#include "station/marcado.h"

platform::PagePrinter& ImpresoraActual(Programa& p) {
  std::unique_ptr<platform::PagePrinter>& actual = p.Parte<ImpresoraPagina>().Actual;
  if (!actual) actual = p.Impresoras().OpenDefault();
  return *actual;
}

bool HayLineasPendientes(const std::vector<LineaLote>& lineas) {
  for (const LineaLote& linea : lineas) {
    if (!linea.Impreso) return true;
  }
  return false;
}

void ImprimeLotesCocina(Programa& p) {
  std::vector<LoteImpresora>& lista = p.Parte<ImpresorasLotes>().Lista;
  std::unique_ptr<platform::PagePrinter>& actual = p.Parte<ImpresoraPagina>().Actual;
  for (size_t i = 0; i < lista.size(); ++i) {
    // The slip neither adds nor removes orders: the batch is walked as it
    // stood when the printer's turn began.
    const size_t pedidos = lista[i].Pedidos.size();
    for (size_t k = 0; k < pedidos; ++k) {
      // Looked up afresh each time: the counter and the slip reach other
      // parts of the program, never this list's storage.
      LoteImpresora& lote = lista[i];
      PedidoLote& pedido = lote.Pedidos[k];
      if (!HayLineasPendientes(pedido.Lineas)) continue;
      IncrementoEnvioCocina(p, pedido.NMesa);
      ImpresoraActual(p);
      SeleccionaImpresoraCocina(p, p.Impresoras(), lote.Impresora, actual);
      AnotaEnPanel(p, "Imprimiendo  pedido " + platform::CStr(pedido.NumeroPedido));
      const std::vector<FilaAviso> tomadas = FilasPendientes(pedido);
      const ResultadoComanda r = ImprimirCocinaPantallaPruebas(
          p, *actual, lote.EspacioCab, lote.EspacioPie, lote.Codigo, pedido);
      if (r.Aceptada) MarcarLineasImpresas(p, i, pedido, tomadas);
    }
  }
  // A row whose marking failed in an earlier cycle is tried again even
  // when this cycle had nothing new to print.
  MarcaFilasTerminadas(p);
  DescartaPedidosImpresos(p);
}
