#ifndef ZOV_SALESRULES_INSTALACION_H_
#define ZOV_SALESRULES_INSTALACION_H_

class Programa;

// Registers the parts of the sales rules and fills the slots of earlier folders
// that this folder implements. The program's composition root runs it once,
// in building order.
void InstalaReglasVenta(Programa& p);

#endif  // ZOV_SALESRULES_INSTALACION_H_
