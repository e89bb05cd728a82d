#ifndef ZOV_COBRO_INSTALACION_H_
#define ZOV_COBRO_INSTALACION_H_

class Programa;

// Registers the parts of the collection and closing of a table, and the document operations that
// charge it (they fill the window's collection port), and fills the slots of earlier folders they
// implement. The composition root runs it once, in building order.
void InstalaCobro(Programa& p);

#endif  // ZOV_COBRO_INSTALACION_H_
