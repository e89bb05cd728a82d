/*
 * Builds the waiter's line of a slip in three parts. The overload that takes a code looks up the
 * name, then reads the clock, and hands both to the overload that does the layout.
 */
#include "salesrules/camarero_papeleta.h"

#include <string>

#include "core/programa.h"
#include "platform/regional_dates.h"
#include "salesrules/mesas_camareros.h"

std::string NombreCamareroPapeleta(Programa& p, const std::string& codigo) {
  return DameNombreFotoCamarero(p, codigo).Nombre;
}

LineaCamarero LineaCamareroPapeleta(const std::string& nombre, const platform::DateTime& ahora,
                                    FormaCamarero forma) {
  if (forma == FormaCamarero::Responsable) return {"Responsable ", nombre, ""};
  // HoraFechaApartadas has no test of its own: it takes the last branch, as would a kind added to
  // the enum without a case here.
  const char* entre = forma == FormaCamarero::HoraFechaJuntas   ? " "
                      : forma == FormaCamarero::HoraFechaCambio ? "  "
                                                                : "   ";
  return {
      "", nombre,
      " " + platform::FormatDate(ahora, "hh:mm") + entre + platform::FormatDate(ahora, "dd/mm/yy")};
}

LineaCamarero LineaCamareroPapeleta(Programa& p, const std::string& codigo, FormaCamarero forma) {
  const std::string nombre = NombreCamareroPapeleta(p, codigo);
  return LineaCamareroPapeleta(nombre, p.Reloj().Now(), forma);
}
