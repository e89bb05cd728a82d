#ifndef ZOV_DATA_INSTALACION_H_
#define ZOV_DATA_INSTALACION_H_

class Programa;

// Registers the parts of the database layer and fills the slots of earlier folders
// that this folder implements. The program's composition root runs it once,
// in building order.
void InstalaDatos(Programa& p);

#endif  // ZOV_DATA_INSTALACION_H_
