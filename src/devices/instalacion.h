#ifndef ZOV_DEVICES_INSTALACION_H_
#define ZOV_DEVICES_INSTALACION_H_

class Programa;

// Registers the parts of the cash devices and the card terminal and fills the slots of earlier
// folders that this folder implements. The program's composition root runs it once, in building
// order.
void InstalaDispositivos(Programa& p);

#endif  // ZOV_DEVICES_INSTALACION_H_
