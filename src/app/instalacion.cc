/*
 * Turns a Capa value into a run of install calls: the enumerator's number is the last index taken
 * from a table of function pointers, and the same Programa goes to each in turn.
 */
#include "app/instalacion.h"

#include "aparcados/instalacion.h"
#include "cobro/instalacion.h"
#include "comms/instalacion.h"
#include "config/instalacion.h"
#include "core/instalacion.h"
#include "data/instalacion.h"
#include "devices/instalacion.h"
#include "dialogos/instalacion.h"
#include "documentos/instalacion.h"
#include "editor/instalacion.h"
#include "entry/instalacion.h"
#include "fiscal/instalacion.h"
#include "keyboard/instalacion.h"
#include "kitchen/instalacion.h"
#include "mainwindow/instalacion.h"
#include "masterdata/instalacion.h"
#include "ordenes/instalacion.h"
#include "salesrules/instalacion.h"
#include "startup/instalacion.h"
#include "station/instalacion.h"
#include "tables/instalacion.h"
#include "ticketprinter/instalacion.h"

void InstalaPrograma(Programa& p, Capa hasta) {
  using Instala = void (*)(Programa&);
  // Entry k belongs to the Capa enumerator of value k, so a folder added or moved here must take
  // the same place in Capa, or hasta would stop at another folder.
  constexpr Instala kEnOrden[] = {
      InstalaNucleo,         InstalaDatos,        InstalaConfiguracion, InstalaMaestros,
      InstalaReglasVenta,    InstalaArranque,     InstalaFiscal,        InstalaImpresoraTicket,
      InstalaEstacion,       InstalaDispositivos, InstalaVentanaVentas, InstalaMesas,
      InstalaTeclado,        InstalaEntrada,      InstalaCocina,        InstalaDialogos,
      InstalaComunicaciones, InstalaDocumentos,   InstalaEditor,        InstalaCobro,
      InstalaAparcados,      InstalaOrdenes};
  // The bound is inclusive: kNucleo (0) still runs one function, kFiscal (6) the first seven,
  // InstalaNucleo to InstalaFiscal, and the default kOrdenes (21) all 22.
  for (int i = 0; i <= static_cast<int>(hasta); ++i) kEnOrden[i](p);
}
