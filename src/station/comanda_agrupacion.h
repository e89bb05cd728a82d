#ifndef ZOV_STATION_COMANDA_AGRUPACION_H_
#define ZOV_STATION_COMANDA_AGRUPACION_H_

#include <vector>

#include "station/lotes.h"

// Prepares the kitchen slip's own copy of an order's lines when the slip
// groups them (CocinaAgrupacion): the printed lines are dropped, and each
// remaining plain new line (Estado 0, TIPOORDEN exactly "0") absorbs every
// later unprinted plain new line that would print alike: the same
// TipoArticulo, Descripcion, ArticulosPonerExtras, Grupo, Calificador1 to
// Calificador5 (exact texts) and ImpresoPedido. A merged line takes the
// fields of the line merged last, with Cantidad the sum of the group's and
// IdsAgrupados the Id of every line of the group, first line first, joined
// by "#". Cancelled, updated, information, claim and next-course lines
// never merge, neither as the first line of a group nor into one: each is
// returned alone. Every returned line has IdsAgrupados set (its own Id when
// alone), an empty Grupo turned into "0", and Impreso false; the groups
// keep the order of their first lines.
void AgruparLineasCocina(std::vector<LineaLote>& lineas);

#endif  // ZOV_STATION_COMANDA_AGRUPACION_H_
