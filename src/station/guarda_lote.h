#ifndef ZOV_STATION_GUARDA_LOTE_H_
#define ZOV_STATION_GUARDA_LOTE_H_

#include "station/avisos_cocina.h"
#include "station/lotes.h"

class Programa;
struct LoteImpresora;

// Stores one notice as a new line of its order (found by NumeroPedido, or
// added at the end) in the batch of the printer `lote`, and overwrites the
// order's header from it (diners, table, its description and place from
// the notice or, when the notice's DescripcionMesa is empty, from the
// tables cache, station, waiter, take-away, time). The kitchen text is
// Devuelvetactil of the article, or " " for a Null Descripcion; an update
// (TIPOORDEN 1) with an NLineaActualizar carries the earlier state of its
// line (DameLineaAnterior). A notice without NumeroPedido stores under
// order 0 and writes a log line. Does not look at
// the held rows: the caller decides whether the printer takes the row. The
// tables cache, the articles (on the main connection) and the daily log
// are those of `p`. Raises nothing.
void GuardaLineaEnLote(Programa& p, LoteImpresora& lote, const FilaAvisoCocina& fila);

// The earlier state of an updated line: from the latest earlier update of
// the same line (nlineaactualizar = n, id below `id`), else from the row
// whose id is n; the ...Anterior fields of the result hold its Cantidad,
// modifiers, Grupo, extras, DescripcionMesa and DescripcionLugar as text
// (a Null as the empty text), read on the main connection. No row raises
// kNoCurrentRecord; database errors reach the caller.
LineaLote DameLineaAnterior(platform::Connection& principal, int64_t id, int64_t n);

#endif  // ZOV_STATION_GUARDA_LOTE_H_
