#ifndef ZOV_ORDENES_INSTALACION_H_
#define ZOV_ORDENES_INSTALACION_H_

class Programa;

// Registers the parts of the print station's execution of print orders (it fills the station's
// executor slot), and fills the slots of earlier folders they implement. The composition root runs
// it once, in building order.
void InstalaOrdenes(Programa& p);

#endif  // ZOV_ORDENES_INSTALACION_H_
