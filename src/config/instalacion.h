#ifndef ZOV_CONFIG_INSTALACION_H_
#define ZOV_CONFIG_INSTALACION_H_

class Programa;

// Registers the parts of the local and installation-wide parameters and the connection at start-up
// and fills the slots of earlier folders that this folder implements. The program's composition
// root runs it once, in building order.
void InstalaConfiguracion(Programa& p);

#endif  // ZOV_CONFIG_INSTALACION_H_
