#ifndef ZOV_DATA_REGISTROS_ANULACION_H_
#define ZOV_DATA_REGISTROS_ANULACION_H_

#include "platform/variant.h"

class Programa;

// Inserts one row of Anulaciones, the log of cancelled and changed order
// lines that also holds the audit rows of cancelled documents and drawer
// openings, with its own statement on Connection1. The thirteen values are
// bound as text parameters in the table's column order, so a description
// with an apostrophe is stored as it is. On SQL Server `cantidad` and `pvp`
// go through NumeroSql and the two printed flags through ExpresionSql ("-1"
// reaches it as 1); on Access every value is its text. Traps no error: a
// failing conversion or statement reaches the caller, and then nothing has
// been written.
void GrabarAnulacion(Programa& p, const platform::Variant& camarero,
                     const platform::Variant& cantidad, const platform::Variant& descripcion,
                     const platform::Variant& fecha, const platform::Variant& hora,
                     const platform::Variant& impreso, const platform::Variant& impreso_lugar,
                     const platform::Variant& lugar_servicio, const platform::Variant& nmesa,
                     const platform::Variant& pvp, const platform::Variant& z,
                     const platform::Variant& familia, const platform::Variant& caja);

#endif  // ZOV_DATA_REGISTROS_ANULACION_H_
