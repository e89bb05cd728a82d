#ifndef ZOV_ORDENES_INSTALACION_H_
#define ZOV_ORDENES_INSTALACION_H_

class Programa;

// The print station's execution of the print orders other terminals write
// (OrdenesImpresion): fila_orden.h, the typed record of one order's row;
// mesas_kiosko.h, the kiosk order's move to a free table;
// ordenes_impresion.h, the executor, whose pass the install function puts
// into the station cycle's slot (PasosCicloEstacion); paso_ordenes.h, what
// the pass and the road of each kind share, each kind in its orden_*.cc.
// The composition root runs it once, in building order.
void InstalaOrdenes(Programa& p);

#endif  // ZOV_ORDENES_INSTALACION_H_
