#ifndef ZOV_STATION_IMPRESORAS_LOTES_H_
#define ZOV_STATION_IMPRESORAS_LOTES_H_

#include <cstddef>
#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "station/filas_retenidas.h"
#include "station/lotes.h"

class Programa;

// One kitchen printer of this computer (a row of ImpresorasCocina) with
// its batch of pending orders.
struct LoteImpresora {
  // The preparation place the printer serves; compared case-sensitively
  // with each place of a notice.
  std::string Codigo;
  // The installed printer's name; the row's Codigo when the row's
  // Impresora is empty or Null.
  std::string Impresora;
  bool ImpresionDirecta = false;
  // The remote computer and the local port the printer was mapped to at
  // load; "-" for both when it was not mapped.
  std::string OrdenadorRemoto;
  std::string PuertoVirtual;
  // Blank space above the page slip in centimetres (lines on a port slip),
  // and below it in half centimetres (lines on a port slip).
  int16_t EspacioCab = 0;
  int16_t EspacioPie = 0;
  bool Emergencias = false;
  // The batch: the orders that hold notices for this printer, in the order
  // they were first stored. An order leaves it once every line of it is
  // printed (DescartaPedidosImpresos, marcado.h).
  std::vector<PedidoLote> Pedidos;
  // The printer profile the row belongs to (ImpresorasRemotasPerfiles
  // Codigo); 1 when the row's Grupo is empty or not numeric. The empty
  // element of a list without printers has 0.
  int16_t Grupo = 0;
};

// How this station claims the queue rows it prints (reclamo_avisos.h).
struct ReclamoAvisos {
  // This run's own mark, written into the claims it makes.
  std::string Puesto;
  // The claims' table is there; without it nothing is claimed.
  bool Activo = false;
  // When the last slip's claim was made or renewed (an OLE date on this
  // station's clock).
  double Hora = 0;
};

// The program-wide list of kitchen printers, loaded once by
// CargarImpresorasCocina (carga_impresoras.h) when the main window starts
// and read by the station, the sales screen's kitchen send, the line
// editor and the exit path.
struct ImpresorasLotes {
  explicit ImpresorasLotes(Programa&) : Lista(1) {}

  // One element per printer row, in the order the query returned them.
  // Never empty: without printers it holds one element with empty texts,
  // Grupo 0 and no orders, which no notice matches.
  std::vector<LoteImpresora> Lista;

  // Which queue rows each printer holds (waiting in its batch, or printed
  // there while another printer still waits to print the row). The index
  // of a printer is its position in Lista.
  FilasRetenidas Retenidas;

  // The installed-printer names (upper-cased) of the kitchen printers found
  // not installed when their slip was due, until found again: a printer is
  // reported missing once when it goes and once when it is back, not in
  // every cycle. Kept by name, so a reload of Lista does not report again.
  std::set<std::string> NoEncontradas;

  // The names (upper-cased) of the port and raw-queue kitchen printers
  // whose last slip was refused, until one is accepted again: the failure
  // is reported when it starts and when it ends, not in every cycle.
  std::set<std::string> NoDisponibles;

  // The claims of this station; kept when Lista is loaded again.
  ReclamoAvisos Reclamo;
};

#endif  // ZOV_STATION_IMPRESORAS_LOTES_H_
