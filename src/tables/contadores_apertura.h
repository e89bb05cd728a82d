#ifndef ZOV_TABLES_CONTADORES_APERTURA_H_
#define ZOV_TABLES_CONTADORES_APERTURA_H_

#include <string>

class Programa;

// A table counts as open from its first article: the article entry calls
// PonerContadoresDeMesaAbierta while LineasMesa has no line yet.

// Stamps MesaActual's DefMesas row (stored command ContadoresDeMesa):
// Avisado off, Fecha today ("DD/MM/YY"), Hora the present "HH:MM",
// MesaAbierta on and HoraFin "SinHora", whatever the row held; when a
// waiter has been chosen at the screen, the row's Operador becomes
// OperadorMesa too. An error is logged as "PonerContadoresDeMesaAbierta"
// and its description; the row stays as it was.
void PonerContadoresDeMesaAbierta(Programa& p);

// The text before its first "-", without surrounding blanks (the date of a
// line's FechaHora); the whole text, trimmed, when it has none.
std::string CalculaLaHoraProducto(const std::string& texto);

#endif  // ZOV_TABLES_CONTADORES_APERTURA_H_
