#include "comun/programa_prueba.h"

// Set by the build for each test program: the folder it tests.
#ifndef ZOV_CAPA_PRUEBA
#define ZOV_CAPA_PRUEBA kOrdenes
#endif

const Capa kCapaPrueba = Capa::ZOV_CAPA_PRUEBA;
