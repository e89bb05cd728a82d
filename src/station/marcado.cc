#include "station/marcado.h"

#include <algorithm>
#include <functional>
#include <iterator>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "core/errores.h"
#include "core/programa.h"
#include "core/registro.h"
#include "data/entorno_datos.h"
#include "station/envio_cocina.h"
#include "station/progreso_impresoras.h"
#include "station/reclamo_avisos.h"
#include "station/reclamos.h"

namespace {

// What became of a marking's transaction.
enum class Transaccion {
  kHecha,
  // A statement failed (logged): nothing of it stays.
  kFallida,
  // `marca` gave it up: nothing of it stays, and nothing went wrong.
  kDeshecha,
};

// Runs `marca` in one transaction on the main connection: all of it, or
// none when a statement fails or `marca` returns false, so that a kill or
// an error never leaves a slip half marked (the reprint after a restart
// would hold only the rest) nor its send counted without its rows.
// Its commit waits for the disk, before the next slip goes out: a power
// loss then undoes at most the marking of the slip that was last out,
// which prints again, as after a kill, never a whole step's.
Transaccion EnTransaccion(Programa& p, const std::function<bool(platform::Connection&)>& marca) {
  platform::Connection* principal = nullptr;
  bool en_transaccion = false;
  try {
    principal = &DE(p).Connection1();
    principal->BeginTrans();
    en_transaccion = true;
    if (!marca(*principal)) {
      en_transaccion = false;
      principal->RollbackTrans();
      return Transaccion::kDeshecha;
    }
    principal->CommitTrans();
    return Transaccion::kHecha;
  } catch (const std::exception& e) {
    // A commit that fails leaves the transaction open: it is undone too.
    if (en_transaccion) IgnoraError([&] { principal->RollbackTrans(); });
    EscribeLog(p, "MarcarLineasImpresas " + DescripcionError(e));
    return Transaccion::kFallida;
  }
}

// The slip's transaction: its send, its rows that no printer waits for
// (marked, their progress gone) and the others (this printer's progress).
bool MarcaComanda(Programa& p, FilasRetenidas& retenidas, const ComandaSinMarcar& comanda) {
  std::vector<FilaAviso> marcadas;
  std::vector<FilaAviso> mias;
  bool contado = true;
  const ImpresoraDeAviso impresora{comanda.Lugar, comanda.NombreImpresora};
  // Nearly always every row of the slip is still this station's and no
  // other printer waits for one: all of them lose their claims, and the
  // count of the claims dropped first says whether they were all its own,
  // sparing the read of them. When one was not, that transaction is undone
  // and the slip is marked the long way.
  bool de_una = !comanda.Reclamo.empty() &&
                std::none_of(comanda.Filas.begin(), comanda.Filas.end(),
                             [&](const FilaAviso& fila) { return retenidas.Esperada(fila); });
  const auto marca = [&](platform::Connection& principal) {
    marcadas.clear();
    contado = true;
    if (de_una) {
      if (!OlvidaReclamos(principal, comanda.Reclamo, comanda.Filas)) return false;
      mias = comanda.Filas;
    } else {
      // A row another station took over (this one stalled past its claim)
      // is that station's to mark and count: this slip marks only its own.
      mias = FilasReclamadas(principal, comanda.Reclamo, comanda.Filas);
    }
    if (mias.empty()) return true;
    contado = SumaEnvioCocina(principal, comanda.NMesa);
    // The progress table is empty nearly always, and the transaction holds
    // the write lock: while it is empty no row of the slip has progress to
    // drop, and one look spares a statement per row.
    const bool con_progreso = HayProgreso(principal);
    for (const FilaAviso& fila : mias) {
      if (retenidas.Esperada(fila)) {
        AnotaImpresa(principal, fila, impresora);
      } else {
        marcadas.push_back(fila);
      }
    }
    // The rows' statements touch each its own row (Id and Estado), so they
    // run a set at a time with the outcome of row after row.
    MarcaFilasAviso(principal, marcadas);
    if (con_progreso) {
      for (const FilaAviso& fila : marcadas) OlvidaProgreso(principal, fila);
    }
    if (!de_una) OlvidaReclamos(principal, comanda.Reclamo, marcadas);
    return true;
  };
  Transaccion hecha = EnTransaccion(p, marca);
  if (hecha == Transaccion::kDeshecha) {
    de_una = false;
    hecha = EnTransaccion(p, marca);
  }
  if (hecha != Transaccion::kHecha) return false;
  for (const FilaAviso& fila : comanda.Filas) {
    if (std::find(mias.begin(), mias.end(), fila) == mias.end()) retenidas.Olvida(fila);
  }
  // A table without its row counts nothing, as ever; its slip's rows are
  // marked all the same.
  if (!contado) EscribeLog(p, kErrorIncrementoEnvio);
  for (const FilaAviso& fila : marcadas) retenidas.Olvida(fila);
  return true;
}

// The same row in the rows' order (the sets of rows use it).
bool Iguales(const FilaAviso& a, const FilaAviso& b) { return (a <=> b) == 0; }

}  // namespace

std::vector<FilaAviso> FilasPendientes(const PedidoLote& pedido) {
  std::vector<FilaAviso> filas;
  for (const LineaLote& linea : pedido.Lineas) {
    if (!linea.Impreso) filas.push_back(FilaAviso{linea.Id, linea.EstadoGuardado});
  }
  // A row held twice by one order is rare: one sorted look finds none.
  std::vector<FilaAviso> orden = filas;
  std::sort(orden.begin(), orden.end());
  if (std::adjacent_find(orden.begin(), orden.end(), Iguales) == orden.end()) return filas;
  std::vector<FilaAviso> unicas;
  std::set<FilaAviso> vistas;
  for (FilaAviso& fila : filas) {
    if (vistas.insert(fila).second) unicas.push_back(std::move(fila));
  }
  return unicas;
}

bool MarcarLineasImpresas(Programa& p, ImpresorasLotes& impresoras, size_t impresora,
                          PedidoLote& pedido, const std::vector<FilaAviso>& tomadas) {
  // The slip's rows once each, in row order.
  std::vector<FilaAviso> impresas = tomadas;
  std::sort(impresas.begin(), impresas.end());
  impresas.erase(std::unique(impresas.begin(), impresas.end(), Iguales), impresas.end());
  for (LineaLote& linea : pedido.Lineas) {
    if (linea.Impreso) continue;
    const FilaAviso fila{linea.Id, linea.EstadoGuardado};
    const auto donde = std::lower_bound(impresas.begin(), impresas.end(), fila);
    if (donde == impresas.end() || !Iguales(*donde, fila)) continue;
    linea.Impreso = true;
    linea.ImpresoPedido = true;
  }
  FilasRetenidas& retenidas = impresoras.Retenidas;
  for (const FilaAviso& fila : impresas) retenidas.Imprime(impresora, fila);
  const LoteImpresora& lote = impresoras.Lista.at(impresora);
  ComandaSinMarcar comanda{
      impresora,           lote.Codigo,
      lote.Impresora,      pedido.NMesa,
      std::move(impresas), impresoras.Reclamo.Activo ? impresoras.Reclamo.Puesto : std::string()};
  if (MarcaComanda(p, retenidas, comanda)) return true;
  // The slip printed: its lines are not printed again, and its marking,
  // with its send, waits for the database to take it.
  retenidas.SinMarcar.push_back(std::move(comanda));
  return false;
}

bool MarcaComandaSinMarcar(Programa& p, FilasRetenidas& retenidas) {
  std::vector<ComandaSinMarcar>& retenida = retenidas.SinMarcar;
  while (!retenida.empty()) {
    if (!MarcaComanda(p, retenidas, retenida.front())) return false;
    retenida.erase(retenida.begin());
  }
  return true;
}

bool MarcaFilasTerminadas(Programa& p, FilasRetenidas& retenidas) {
  // The held slip's rows go with its send, never without it.
  if (!MarcaComandaSinMarcar(p, retenidas)) return false;
  const std::vector<FilaAviso> filas = retenidas.PorMarcar();
  if (filas.empty()) return true;
  const bool hecha = EnTransaccion(p, [&](platform::Connection& principal) {
                       MarcaFilasAviso(principal, filas);
                       for (const FilaAviso& fila : filas) OlvidaProgreso(principal, fila);
                       return true;
                     }) == Transaccion::kHecha;
  if (hecha) {
    for (const FilaAviso& fila : filas) retenidas.Olvida(fila);
  }
  return hecha;
}

void MarcaFilaAviso(platform::Connection& principal, const FilaAviso& fila) {
  MarcaFilasAviso(principal, {fila});
}

void MarcaFilasAviso(platform::Connection& principal, const std::vector<FilaAviso>& filas) {
  // The rows by the Estado they were read with: the normal ones (Null or
  // 0) in one list, each other value (as stored, its type too) in its own.
  // A row written without an estado is a normal row: it must not stay
  // pending for ever because Null never equals 0.
  std::vector<platform::Variant> normales;
  std::vector<std::pair<platform::Variant, std::vector<platform::Variant>>> con_estado;
  for (const FilaAviso& fila : filas) {
    if (fila.Estado.IsNull() || fila.Estado == platform::Variant(0)) {
      normales.push_back(platform::Variant(fila.Id));
      continue;
    }
    auto grupo = std::find_if(con_estado.begin(), con_estado.end(),
                              [&](const auto& g) { return g.first == fila.Estado; });
    if (grupo == con_estado.end()) {
      con_estado.emplace_back(fila.Estado, std::vector<platform::Variant>{});
      grupo = std::prev(con_estado.end());
    }
    grupo->second.push_back(platform::Variant(fila.Id));
  }
  // "+impreso" keeps the pending index out of the search: led by it, the
  // update would change the very index it walks and collect its rows first;
  // by id each row is found and changed in one pass. Same rows either way.
  for (const TramoLista& tramo : TramosLista(normales)) {
    principal.Execute("update avisococina set impreso=1 where id in (" + tramo.Marcas +
                          ") and +impreso=0 and (estado=0 or estado is null)",
                      tramo.Valores);
  }
  for (const auto& [estado, ids] : con_estado) {
    for (TramoLista& tramo : TramosLista(ids)) {
      tramo.Valores.push_back(estado);
      principal.Execute("update avisococina set impreso=1 where id in (" + tramo.Marcas +
                            ") and +impreso=0 and estado=?",
                        tramo.Valores);
    }
  }
}

void DescartaPedidosImpresos(ImpresorasLotes& impresoras) {
  for (LoteImpresora& lote : impresoras.Lista) {
    std::erase_if(lote.Pedidos, [](const PedidoLote& pedido) {
      return std::all_of(pedido.Lineas.begin(), pedido.Lineas.end(),
                         [](const LineaLote& linea) { return linea.Impreso; });
    });
  }
}
