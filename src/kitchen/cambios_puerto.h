#ifndef ZOV_KITCHEN_CAMBIOS_PUERTO_H_
#define ZOV_KITCHEN_CAMBIOS_PUERTO_H_

#include <cstdint>
#include <string>

class Programa;

// The change chits as bytes, to a port or as a raw spooler job. An empty
// Grupo is set to "0" in the caller's variable.
void ImprimirAnulacionCocinaPuerto(Programa& p, const std::string& Lugar, std::string& Grupo,
                                   const std::string& Cantidad, const std::string& Producto,
                                   const std::string& Impresora, const std::string& OrdenadorRemoto,
                                   const std::string& PuertoVirtual);
void ImprimirAnulacionCocinaHibrido(Programa& p, const std::string& Lugar, std::string& Grupo,
                                    const std::string& Cantidad, const std::string& Producto,
                                    const std::string& Impresora,
                                    const std::string& OrdenadorRemoto,
                                    const std::string& PuertoVirtual);
void ImprimirModificacionCocinaPuerto(Programa& p, const std::string& Lugar, std::string& Grupo,
                                      const std::string& Cantidad, const std::string& Producto,
                                      const std::string& Impresora,
                                      const std::string& OrdenadorRemoto,
                                      const std::string& PuertoVirtual);
void ImprimirModificacionCocinaHibrido(Programa& p, const std::string& Lugar, std::string& Grupo,
                                       const std::string& Cantidad, const std::string& Producto,
                                       const std::string& Impresora,
                                       const std::string& OrdenadorRemoto,
                                       const std::string& PuertoVirtual);
void ImprimirAnulacionOfficePuerto(Programa& p, const std::string& Lugar, std::string& Grupo,
                                   const std::string& Cantidad, const std::string& Producto,
                                   const std::string& Impresora, const std::string& OrdenadorRemoto,
                                   const std::string& PuertoVirtual);
void ImprimirAnulacionOfficeHibrido(Programa& p, const std::string& Lugar, std::string& Grupo,
                                    const std::string& Cantidad, const std::string& Producto,
                                    const std::string& Impresora,
                                    const std::string& OrdenadorRemoto,
                                    const std::string& PuertoVirtual);
void ImprimirModificacionOfficePuerto(Programa& p, const std::string& Lugar, std::string& Grupo,
                                      const std::string& Cantidad, const std::string& Producto,
                                      const std::string& Impresora,
                                      const std::string& OrdenadorRemoto,
                                      const std::string& PuertoVirtual);
void ImprimirModificacionOfficeHibrido(Programa& p, const std::string& Lugar, std::string& Grupo,
                                       const std::string& Cantidad, const std::string& Producto,
                                       const std::string& Impresora,
                                       const std::string& OrdenadorRemoto,
                                       const std::string& PuertoVirtual);

#endif  // ZOV_KITCHEN_CAMBIOS_PUERTO_H_
