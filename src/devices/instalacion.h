#ifndef ZOV_DEVICES_INSTALACION_H_
#define ZOV_DEVICES_INSTALACION_H_

class Programa;

// Registers the parts of the cash devices and the card terminal and the
// windows they open; the later folders call its functions directly. The
// program's composition root runs it once, in building order.
void InstalaDispositivos(Programa& p);

#endif  // ZOV_DEVICES_INSTALACION_H_
