/*
 * Writes a cancellation row by turning its values into text parameters and binding them to one
 * insert statement.
 */
#include "data/registros_anulacion.h"

#include <vector>

#include "core/programa.h"
#include "data/entorno_datos.h"
#include "data/registros_valores.h"

void GrabarAnulacion(Programa& p, const platform::Variant& camarero,
                     const platform::Variant& cantidad, const platform::Variant& descripcion,
                     const platform::Variant& fecha, const platform::Variant& hora,
                     const platform::Variant& impreso, const platform::Variant& impreso_lugar,
                     const platform::Variant& lugar_servicio, const platform::Variant& nmesa,
                     const platform::Variant& pvp, const platform::Variant& z,
                     const platform::Variant& familia, const platform::Variant& caja) {
  using enum ConversionSql;
  // A value's place here ties it to the same place in the column list below, so a new column goes
  // into both lists, and into the question marks, at one position. Entries without a conversion
  // take the default Texto. A Null in any of them raises, so callers hand Empty for a missing
  // value, which becomes "" as Texto.
  std::vector<platform::Variant> valores = ParametrosRegistro(p, {{camarero},
                                                                  {cantidad, Numero},
                                                                  {descripcion},
                                                                  {fecha},
                                                                  {hora},
                                                                  {impreso, Expresion},
                                                                  {impreso_lugar, Expresion},
                                                                  {lugar_servicio},
                                                                  {nmesa},
                                                                  {pvp, Numero},
                                                                  {z},
                                                                  {familia},
                                                                  {caja}});
  // Runs straight on Connection1, with no ComandoAlmacenado as the cash and sale records use. The
  // parameters are complete by this point.
  DE(p).Connection1().Execute(
      "INSERT INTO Anulaciones (Camarero, Cantidad, Descripcion, Fecha, Hora, Impreso, "
      "ImpresoLugar, LugarServicio, nMesa, Pvp, Z, Familia, Caja) VALUES "
      "(?,?,?,?,?,?,?,?,?,?,?,?,?)",
      valores);
}
