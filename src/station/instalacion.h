#ifndef ZOV_STATION_INSTALACION_H_
#define ZOV_STATION_INSTALACION_H_

class Programa;

// Registers the parts of the print station and fills the slots of earlier folders
// that this folder implements. The program's composition root runs it once,
// in building order.
void InstalaEstacion(Programa& p);

#endif  // ZOV_STATION_INSTALACION_H_
