#ifndef ZOV_MAINWINDOW_CONTADORES_APARCADOS_H_
#define ZOV_MAINWINDOW_CONTADORES_APARCADOS_H_

#include <cstdint>

class Programa;

// The parked counts on the sales screen: Label3 the parked customer orders,
// Label4 the parked tickets, and the parked-orders key Command3 that
// follows the first. Each count is the number of parking numbers, not of
// rows, read in one query on Connection1.

// The parked customer orders of every till. When there is one or more,
// Command3 is enabled (never disabled here). A lost connection (E_FAIL,
// 0x80040E37, 3704) is logged as "HayAlgoEnParkingPedidos" and its
// description, recovered (RecuperaConexion) and the query run again; any
// other error is logged as "Error parking " and its description and
// answers 0. The print station's stop key runs first on any error.
int32_t HayAlgoEnParkingPedidos(Programa& p);

// The parked tickets: of every till, or with ParkingSepara2Caja only this
// till's (CajaDefecto, bound). Any error is logged as "HayAlgoEnParking"
// and its description and the count so far is answered (0 when the query
// failed). Touches no control.
int32_t HayAlgoEnParking(Programa& p);

// Label3 shows the parked orders and Command3 is enabled exactly when there
// is one; Label4 the parked tickets, each by the window's display rule
// (TeclasVentana::MuestraContador). Nothing without the main window.
void RefrescaPedidosAparcados(Programa& p);
void RefrescaTicketsAparcados(Programa& p);

#endif  // ZOV_MAINWINDOW_CONTADORES_APARCADOS_H_
