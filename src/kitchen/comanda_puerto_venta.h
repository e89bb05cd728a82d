#ifndef ZOV_KITCHEN_COMANDA_PUERTO_VENTA_H_
#define ZOV_KITCHEN_COMANDA_PUERTO_VENTA_H_

#include <cstdint>
#include <string>

class Programa;

// The kitchen slip of one kitchen printer written to its port.
bool ImprimirCocinaPuerto(Programa& p, const std::string& Lugar, const std::string& Impresora,
                          const std::string& NombreSiguientes, const std::string& PuertoVirtual,
                          int16_t EspacioCab, int16_t EspacioPie);
// The order slip written to the port of an installed printer.
bool ImprimirCocinaPuertoDirecto(Programa& p, const std::string& Lugar,
                                 const std::string& Impresora, const std::string& NombreSiguientes);

#endif  // ZOV_KITCHEN_COMANDA_PUERTO_VENTA_H_
