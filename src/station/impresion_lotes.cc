#include "station/impresion_lotes.h"

#include <cstddef>
#include <functional>
#include <set>
#include <string>

#include "config/ajustes_locales.h"
#include "core/errores.h"
#include "core/programa.h"
#include "platform/controls_text.h"
#include "platform/regional.h"
#include "station/comanda.h"
#include "station/comanda_escpos.h"
#include "station/comanda_impresora.h"
#include "station/descartes.h"
#include "station/impresoras_lotes.h"
#include "station/marcado.h"
#include "station/reclamo_avisos.h"
#include "ticketprinter/rutas_impresora.h"

bool HayLineasPendientes(const std::vector<LineaLote>& lineas) {
  for (const LineaLote& linea : lineas) {
    if (!linea.Impreso) return true;
  }
  return false;
}

namespace {

// Reports on the panel only the changes of a kitchen printer's presence:
// the first time it is not found, and the first time it is found again.
// Not written to the daily log here: the cycle writes there every line it
// showed on the panel, and a second copy would report the change twice.
bool NotificaInstalada(const ImpresionLotes& impresion, const LoteImpresora& lote, bool instalada) {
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

// Selects the printer of `lote` for its page slip (SeleccionaImpresoraCocina).
bool ImpresoraCocinaInstalada(Programa& p, const ImpresionLotes& impresion,
                              const LoteImpresora& lote) {
  const bool instalada =
      SeleccionaImpresoraCocina(p.Impresoras(), lote.Impresora, impresion.pagina.Actual);
  return NotificaInstalada(impresion, lote, instalada);
}

// The route of a kitchen printer: a port by its name (or its mapping to a
// remote computer); else, while CocinaWindows is off, the raw spooler
// queue of its name; else the page printer.
enum class RutaLote { kPagina, kPuerto, kSpooler };

RutaLote RutaLoteDe(Programa& p, const LoteImpresora& lote) {
  // A printer mapped to no remote computer has "-" there, or nothing.
  const bool remota = !lote.OrdenadorRemoto.empty() && !lote.PuertoVirtual.empty();
  if (RutaDe(lote.Impresora, remota ? lote.OrdenadorRemoto : "-",
             remota ? lote.PuertoVirtual : "-") == RutaImpresora::kPuerto) {
    return RutaLote::kPuerto;
  }
  return p.Parte<AjustesImpresion>().CocinaWindows ? RutaLote::kPagina : RutaLote::kSpooler;
}

// A raw queue is the spooler's printer of an installed printer's name
// (upper-cased names compared whole); the current page printer stays.
bool ColaInstalada(Programa& p, const ImpresionLotes& impresion, const LoteImpresora& lote) {
  bool instalada = false;
  for (const std::string& nombre : p.Impresoras().DeviceNames()) {
    if (platform::UCase(nombre) == platform::UCase(lote.Impresora)) instalada = true;
  }
  return NotificaInstalada(impresion, lote, instalada);
}

// A printer's refusals reach the panel only when they start ("Impresora
// <name> no disponible: <error>") and when they end ("Impresora <name>
// disponible"), with "Imprimiendo  pedido <number>" before each slip that
// is tried while the printer is not known to refuse and after the first
// one it accepts again: the retries of a refusing printer add nothing.
// `impresoras.NoDisponibles` holds the names meanwhile.
class AvisosRechazo {
 public:
  AvisosRechazo(const ImpresionLotes& impresion, const LoteImpresora& lote,
                const PedidoLote& pedido)
      : impresion_(impresion),
        lote_(lote),
        clave_(platform::UCase(lote.Impresora)),
        refusaba_(impresion.impresoras.NoDisponibles.count(clave_) > 0),
        aviso_("Imprimiendo  pedido " + TextoNumeroComanda(pedido.NumeroPedido)) {
    if (!refusaba_) impresion_.panel.AddItem(aviso_);
  }

  // The printer refused before this slip.
  bool Refusaba() const { return refusaba_; }

  // The slip's outcome; `aceptada` is returned.
  bool Resultado(bool aceptada, const std::string& error) {
    std::set<std::string>& refusan = impresion_.impresoras.NoDisponibles;
    if (!aceptada && !refusaba_) {
      refusan.insert(clave_);
      impresion_.panel.AddItem("Impresora " + lote_.Impresora + " no disponible: " + error);
    } else if (aceptada && refusaba_) {
      refusan.erase(clave_);
      impresion_.panel.AddItem("Impresora " + lote_.Impresora + " disponible");
      impresion_.panel.AddItem(aviso_);
    }
    return aceptada;
  }

 private:
  const ImpresionLotes& impresion_;
  const LoteImpresora& lote_;
  const std::string clave_;
  const bool refusaba_;
  const std::string aviso_;
};

// Writes the ESC/POS slip of the order whole on the printer's port or raw
// queue, once `sale` says it may go out (else `retenida`, and false).
// False when refused.
bool ImprimeComandaEscpos(Programa& p, const ImpresionLotes& impresion, RutaLote ruta,
                          const LoteImpresora& lote, const PedidoLote& pedido,
                          ComandaEscpos& comanda, const std::function<bool()>& sale,
                          bool& retenida) {
  AvisosRechazo avisos(impresion, lote, pedido);
  comanda = ComponerComandaEscpos(p, impresion.comanda, lote, pedido);
  retenida = !sale();
  if (retenida) return false;
  try {
    EscribeComandaEscpos(p, ruta == RutaLote::kPuerto ? RutaCocina::kPuerto : RutaCocina::kSpooler,
                         lote, comanda.texto);
  } catch (const std::exception& e) {
    return avisos.Resultado(false, DescripcionError(e));
  }
  return avisos.Resultado(true, "");
}

// Claims the rows of the order's slip (reclamo_avisos.h) into `tomadas`:
// the rows another station holds leave the order, and the rest is claimed
// again, until a claim takes the whole slip. False when nothing is left to
// print or a claim failed (`fallo`).
bool ReclamaComanda(Programa& p, ImpresorasLotes& impresoras, const PedidoLote& pedido,
                    std::vector<FilaAviso>& tomadas, bool& fallo) {
  fallo = false;
  for (;;) {
    switch (ReclamaFilas(p, impresoras, tomadas)) {
      case ResultadoReclamo::kReclamada:
        return true;
      case ResultadoReclamo::kFallo:
        fallo = true;
        return false;
      case ResultadoReclamo::kAjena:
        if (!HayLineasPendientes(pedido.Lineas)) return false;
        tomadas = FilasPendientes(pedido);
        break;
    }
  }
}

// The slips of every pending order; false once a slip's marking failed,
// which ends the step.
bool ImprimePedidos(Programa& p, const ImpresionLotes& impresion) {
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
      const RutaLote ruta = RutaLoteDe(p, lote);
      // A printer that is not installed refuses all its slips: they wait,
      // unsent, unmarked and unclaimed, for the printer to be back, and
      // never go to another one.
      if (ruta == RutaLote::kPagina) {
        if (!ImpresoraCocinaInstalada(p, impresion, lote)) break;
      } else if (ruta == RutaLote::kSpooler && !ColaInstalada(p, impresion, lote)) {
        break;
      }
      std::vector<FilaAviso> tomadas = FilasPendientes(pedido);
      bool fallo = false;
      if (!ReclamaComanda(p, impresion.impresoras, pedido, tomadas, fallo)) {
        if (fallo) return false;
        continue;
      }
      // Asked right before the slip goes out: a station stalled since its
      // claim checks that the claim is still its own.
      const std::function<bool()> sale = [&] {
        return RevisaReclamo(p, impresion.impresoras, tomadas);
      };
      std::vector<int64_t> sin_imprimir;
      if (ruta == RutaLote::kPagina) {
        AvisosRechazo avisos(impresion, lote, pedido);
        const ResultadoComanda r = ImprimirCocinaPantallaPruebas(
            p, impresion.comanda, *actual, lote.EspacioCab, lote.EspacioPie, lote.Codigo, pedido,
            avisos.Refusaba(), sale);
        if (r.Retenida) continue;
        // A refused slip's claims are given up, for a station whose
        // printer takes it.
        if (!avisos.Resultado(r.Aceptada, r.Error)) {
          SueltaFilas(p, impresion.impresoras, tomadas);
          continue;
        }
        sin_imprimir = r.SinImprimir;
      } else {
        ComandaEscpos comanda;
        bool retenida = false;
        // A refused slip is not a kitchen send: its rows and the table's
        // counter wait for the slip to print whole; the printer's other
        // orders wait with it, rather than meet the same refusal.
        if (!ImprimeComandaEscpos(p, impresion, ruta, lote, pedido, comanda, sale, retenida)) {
          if (retenida) continue;
          SueltaFilas(p, impresion.impresoras, tomadas);
          break;
        }
        sin_imprimir = comanda.SinImprimir;
      }
      const bool marcada = MarcarLineasImpresas(p, impresion.impresoras, i, pedido, tomadas);
      for (int64_t id : sin_imprimir) {
        RegistraAvisoDescartado(p, id, TextoNumeroComanda(pedido.NumeroPedido), pedido.NMesa,
                                lote.Codigo, "ninguna seccion de la comanda lo imprime");
      }
      if (!marcada) return false;
    }
  }
  return true;
}

}  // namespace

bool ImprimeLotesCocina(Programa& p, const ImpresionLotes& impresion) {
  FilasRetenidas& retenidas = impresion.impresoras.Retenidas;
  // A slip whose marking failed is marked before any other prints: while
  // the database refuses it, printing more would only add slips that a
  // kill then repeats.
  if (!MarcaComandaSinMarcar(p, retenidas)) return false;
  const bool marcadas = ImprimePedidos(p, impresion) && MarcaFilasTerminadas(p, retenidas);
  DescartaPedidosImpresos(impresion.impresoras);
  return marcadas;
}
