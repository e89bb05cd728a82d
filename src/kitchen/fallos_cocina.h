#ifndef ZOV_KITCHEN_FALLOS_COCINA_H_
#define ZOV_KITCHEN_FALLOS_COCINA_H_

#include <exception>
#include <string>

class Programa;

// A printer that did not get its slip or chit because of the error `e`:
// one line in the daily log (`registro` followed by the error's
// description) and one entry on the message list, "No se pudo imprimir en
// <impresora> la mesa <mesa>: <motivo>", the error in plain words
// (MotivoLlano), so whoever reads the list can have the kitchen served
// again. A failure of the message list itself is only logged
// (AnotaMensaje). Raises nothing. The failure is counted
// (CuentaFalloImpresora).
void AvisaFalloImpresora(Programa& p, const std::string& registro, const std::string& impresora,
                         const std::string& mesa, const std::exception& e);

// The same for the current table (SesionVenta::MesaActual).
void AvisaFalloImpresora(Programa& p, const std::string& registro, const std::string& impresora,
                         const std::exception& e);

// Counts one slip, chit or display notice that did not reach its place
// (EstadoEnvioCocina::FallosImpresion), for a route that reports its
// failure in its own words.
void CuentaFalloImpresora(Programa& p);

#endif  // ZOV_KITCHEN_FALLOS_COCINA_H_
