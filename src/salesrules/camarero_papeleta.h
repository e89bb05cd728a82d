#ifndef ZOV_SALESRULES_CAMARERO_PAPELETA_H_
#define ZOV_SALESRULES_CAMARERO_PAPELETA_H_

#include <string>

#include "platform/datetime.h"

class Programa;

// The waiter's line on a kitchen slip, an office slip, a next-courses slip
// and a change chit, made in one place. Each route writes the parts with
// its own letters (the name accented, the rest plain), so the line comes
// in three parts.

// How a slip lays out its waiter's line. The spacing between the hour and
// the date differs by slip: each kind keeps what its slips print.
enum class FormaCamarero {
  // "Responsable " and the name.
  Responsable,
  // The name, then " hh:mm dd/mm/yy".
  HoraFechaJuntas,
  // The name, then " hh:mm  dd/mm/yy".
  HoraFechaCambio,
  // The name, then " hh:mm   dd/mm/yy".
  HoraFechaApartadas,
};

// The waiter's line: the text before the name, the name, the text after.
struct LineaCamarero {
  std::string antes;
  std::string nombre;
  std::string despues;

  // The three parts joined.
  std::string Entera() const { return antes + nombre + despues; }
};

// The name a slip prints for the operator with this code: the cached or
// stored name, "..." when no operator has the code. Raises what the
// database raises when the code is not cached.
std::string NombreCamareroPapeleta(Programa& p, const std::string& codigo);

// The line for a waiter's name at the given time, laid out by `forma`.
// The name is printed as it is handed.
LineaCamarero LineaCamareroPapeleta(const std::string& nombre, const platform::DateTime& ahora,
                                    FormaCamarero forma);

// The line for the operator with this code at the program clock's time.
LineaCamarero LineaCamareroPapeleta(Programa& p, const std::string& codigo, FormaCamarero forma);

#endif  // ZOV_SALESRULES_CAMARERO_PAPELETA_H_
