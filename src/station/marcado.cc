#include "station/marcado.h"

#include <algorithm>
#include <set>
#include <string>

#include "core/errores.h"
#include "core/programa.h"
#include "core/registro.h"
#include "data/entorno_datos.h"
#include "station/envio_cocina.h"

namespace {

// Marks the rows in one transaction on the main connection, with the
// send of the slip's table when `mesa` is given: all of it, or none when a
// statement fails, so that a kill or an error never leaves a slip half
// marked (the reprint after a restart would hold only the rest) nor its
// send counted without its rows. Marked rows are forgotten; after a
// failure all of them stay due, and the send is logged as not counted:
// their retry comes without it, so it is never counted twice.
void MarcaJuntas(Programa& p, FilasRetenidas& retenidas, const std::vector<FilaAviso>& filas,
                 const std::string* mesa = nullptr) {
  if (filas.empty() && !mesa) return;
  platform::Connection* principal = nullptr;
  bool en_transaccion = false;
  bool contado = true;
  try {
    principal = &DE(p).Connection1();
    principal->BeginTrans();
    en_transaccion = true;
    if (mesa) contado = SumaEnvioCocina(*principal, *mesa);
    for (const FilaAviso& fila : filas) MarcaFilaAviso(*principal, fila);
    principal->CommitTrans();
  } catch (const std::exception& e) {
    // A commit that fails leaves the transaction open: it is undone too.
    if (en_transaccion) IgnoraError([&] { principal->RollbackTrans(); });
    EscribeLog(p, "MarcarLineasImpresas " + DescripcionError(e));
    if (mesa) EscribeLog(p, kErrorIncrementoEnvio);
    return;
  }
  // A table without its row counts nothing, as ever; its slip's rows are
  // marked all the same.
  if (!contado) EscribeLog(p, kErrorIncrementoEnvio);
  for (const FilaAviso& fila : filas) retenidas.Olvida(fila);
}

}  // namespace

std::vector<FilaAviso> FilasPendientes(const PedidoLote& pedido) {
  std::vector<FilaAviso> filas;
  std::set<FilaAviso> vistas;
  for (const LineaLote& linea : pedido.Lineas) {
    if (linea.Impreso) continue;
    FilaAviso fila{linea.Id, linea.EstadoGuardado};
    if (vistas.insert(fila).second) filas.push_back(fila);
  }
  return filas;
}

void MarcarLineasImpresas(Programa& p, FilasRetenidas& retenidas, size_t impresora,
                          PedidoLote& pedido, const std::vector<FilaAviso>& tomadas) {
  const std::set<FilaAviso> impresas(tomadas.begin(), tomadas.end());
  for (LineaLote& linea : pedido.Lineas) {
    if (linea.Impreso || !impresas.count(FilaAviso{linea.Id, linea.EstadoGuardado})) continue;
    linea.Impreso = true;
    linea.ImpresoPedido = true;
  }
  for (const FilaAviso& fila : impresas) retenidas.Imprime(impresora, fila);
  // The slip's own rows go apart from those whose marking failed before,
  // so that a row that keeps failing never holds back a new slip.
  std::vector<FilaAviso> de_la_comanda, anteriores;
  for (const FilaAviso& fila : retenidas.PorMarcar()) {
    (impresas.count(fila) ? de_la_comanda : anteriores).push_back(fila);
  }
  // The slip's send goes with its own rows, even when another printer
  // still waits for every one of them.
  MarcaJuntas(p, retenidas, de_la_comanda, &pedido.NMesa);
  MarcaJuntas(p, retenidas, anteriores);
}

void MarcaFilasTerminadas(Programa& p, FilasRetenidas& retenidas) {
  MarcaJuntas(p, retenidas, retenidas.PorMarcar());
}

void MarcaFilaAviso(platform::Connection& principal, const FilaAviso& fila) {
  // A row written without an estado is a normal row: it must not stay
  // pending for ever because Null never equals 0.
  if (fila.Estado.IsNull() || fila.Estado == platform::Variant(0)) {
    principal.Execute(
        "update avisococina set impreso=1 where id=? and impreso=0 and (estado=0 or estado is "
        "null)",
        {platform::Variant(fila.Id)});
    return;
  }
  principal.Execute("update avisococina set impreso=1 where id=? and impreso=0 and estado=?",
                    {platform::Variant(fila.Id), fila.Estado});
}

void DescartaPedidosImpresos(ImpresorasLotes& impresoras) {
  for (LoteImpresora& lote : impresoras.Lista) {
    std::erase_if(lote.Pedidos, [](const PedidoLote& pedido) {
      return std::all_of(pedido.Lineas.begin(), pedido.Lineas.end(),
                         [](const LineaLote& linea) { return linea.Impreso; });
    });
  }
}
