#ifndef ZOV_STARTUP_INSTALACION_H_
#define ZOV_STARTUP_INSTALACION_H_

class Programa;

// Registers the parts of the start-up, the exit and the shutdown and fills the slots of earlier
// folders that this folder implements. The program's composition root runs it once, in building
// order.
void InstalaArranque(Programa& p);

#endif  // ZOV_STARTUP_INSTALACION_H_
