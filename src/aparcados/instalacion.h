#ifndef ZOV_APARCADOS_INSTALACION_H_
#define ZOV_APARCADOS_INSTALACION_H_

class Programa;

// Registers the parts of the parked orders and the customer orders (they fill the window's
// parked-orders port), and fills the slots of earlier folders they implement. The composition root
// runs it once, in building order.
void InstalaAparcados(Programa& p);

#endif  // ZOV_APARCADOS_INSTALACION_H_
