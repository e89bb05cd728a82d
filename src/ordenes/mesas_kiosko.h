#ifndef ZOV_ORDENES_MESAS_KIOSKO_H_
#define ZOV_ORDENES_MESAS_KIOSKO_H_

#include <functional>
#include <string>

class Programa;

// A self-service kiosk keeps its order on a table of its own; a kiosk
// order moves it to a free table of the same service place (a new one
// when none is free), leaving the kiosk table free for the next customer.
// Every statement runs on the main connection; table codes pass as text
// holding the whole number. Outside values are bound.

// True when the table is free: its DefMesas row has MesaAbierta false (a
// Null is not free) and `mesas` holds no line of it. False on any failure
// and for a table without a row.
bool MesaLibre(Programa& p, const std::string& mesa);

// The table that receives the kiosk order of `mesa`: the first table of
// its place, in Descripcion order, whose description holds a blank and
// which is free; when none is, a new one (CreaMesaNueva) described as the
// place's first description, a blank and the number of the place's
// tables, after which the tables cache is reloaded (CargaMesas).
// Failures reach the caller.
std::string BuscaMesaLibreZona(Programa& p, const std::string& mesa);

// Creates a table as a copy of `mesa`'s DefMesas row under the highest
// code outside place "000" plus one, moves `mesa`'s lines to it and gives
// it the description; its code. Failures reach the caller.
std::string CreaMesaNueva(Programa& p, const std::string& descripcion, const std::string& mesa);

// Moves the lines, the order number (NPedido) and AvisoCartaOnline of the
// kiosk table `origen` to `nueva`, opens `nueva` and frees `origen`
// (Norden empty, NPedido 0, closed, AvisoCartaOnline "00000000").
// Failures reach the caller.
void TraspasaMesaKiosko(Programa& p, int64_t origen, const std::string& nueva);

// The whole take-over of a kiosk order, as one transaction: the table
// chosen (BuscaMesaLibreZona, a new one created), the lines moved and the
// kiosk table freed either all together or not at all, so a kill or a
// failure half-way never strands the lines on a table nobody opened. The
// tables cache is reloaded after the commit when a table was created. The
// receiving table's code; failures reach the caller with nothing changed.
// `reclama` (the order claimed) runs first inside the transaction; when it
// answers false nothing is changed and the answer is empty.
std::string TomaPedidoKiosko(Programa& p, int64_t origen,
                             const std::function<bool()>& reclama = {});

#endif  // ZOV_ORDENES_MESAS_KIOSKO_H_
