#ifndef ZOV_MASTERDATA_INSTALACION_H_
#define ZOV_MASTERDATA_INSTALACION_H_

class Programa;

// Registers the parts of the master data caches and fills the slots of earlier folders
// that this folder implements. The program's composition root runs it once,
// in building order.
void InstalaMaestros(Programa& p);

#endif  // ZOV_MASTERDATA_INSTALACION_H_
