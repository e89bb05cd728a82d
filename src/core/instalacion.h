#ifndef ZOV_CORE_INSTALACION_H_
#define ZOV_CORE_INSTALACION_H_

class Programa;

// Registers the parts of the core services and fills the slots of earlier folders
// that this folder implements. The program's composition root runs it once,
// in building order.
void InstalaNucleo(Programa& p);

#endif  // ZOV_CORE_INSTALACION_H_
