#ifndef ZOV_KITCHEN_CAMBIOS_PUERTO_H_
#define ZOV_KITCHEN_CAMBIOS_PUERTO_H_

#include <cstdint>
#include <string>

class Programa;

// The chits that tell a kitchen place (Cocina) or an office printer
// (Office) that a line it already has was cancelled (Anulacion) or changed
// (Modificacion), as ESC/POS bytes written as one job: to a port (Puerto:
// the virtual port when it begins with "LPT" in any case, else the printer
// name) or as a raw spooler job "TICKET" of the printer name (Hibrido).
//
// The arguments: the place text (the kitchen chits' heading, and the
// office modification chit's; the office cancellation chits leave it
// out), the course group (an empty one is set to "0" in the caller's
// variable; its course name prints when its number is not 0), the quantity
// as the grid shows it, the article text, and the printer entry. The
// remote computer is not read; the raw routes do not read the virtual port
// either. The rest comes from the program: the modifiers
// SesionVenta::CalificadoresElegidos 1 to 5, the line editor's table,
// place, operator and LineaOriginal (DatosModificarLinea), the current
// table's order number, the kitchen and office print settings, the
// invoice layout's PieAltoFactura as further blank lines (halves to even).
// Texts from the database and the editor reach the printer without control
// characters.
//
// Failures: a quantity that is no number raises Error(kTypeMismatch)
// before anything is written. The chit is built whole before the device
// opens, so a failure gives the printer nothing of it. A chit the device
// does not take (no port, the port or the queue cannot be opened or
// written) is reported by AvisaFalloImpresora: one daily-log line, the
// routine's log name and the description, and one entry on the main
// window's list, "No se pudo imprimir en <printer> la mesa <table>:
// <description>", counted as a failed print; the routine then returns, so
// the caller goes on with the next printer. Any other error (a failed
// look-up while the chit is built) is reported the same way by the five
// chits with a trap of their own: the kitchen cancellations ("err
// imprimircodinaAnulacion puerto"), the port kitchen modification
// ("Imprimir cocina modificacion anulacion "), the office port chits
// ("Imprimir Office anulacion ", "Imprimir Office modificacion puerto ");
// the other three raw chits raise it to the caller.

// The raw kitchen cancellation prints only when a line of LineasMesa that
// names the place (a whole code of its "#"-list, letter case aside) is sent
// to the kitchen in the line store; otherwise it does nothing at all.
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
