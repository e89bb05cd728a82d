#ifndef ZOV_CONFIG_PARAMETROS_LOCALES_REGLAS_H_
#define ZOV_CONFIG_PARAMETROS_LOCALES_REGLAS_H_

#include "config/tabla_parametros_locales.h"
#include "core/ajustes_instalacion.h"
#include "platform/variant.h"

class Programa;

// The one reader of the table of local parameter codes: what a row of the
// store does to the program's settings.

// Gives every setting of the table that has a value before the rows
// (CodigoLocal::Antes, Antes2) that value.
void PonValoresAntesDeLasFilas(Programa& p);

// Applies one row's value (Null or a text) to the settings of its code,
// by the code's conversion, then writes the code's registry mirror when the
// value was taken. The code's kind of row is applied whole or not at all:
// a value the conversion cannot take raises Error(kInvalidUseOfNull) for a
// Null under a rule that needs a text, kTypeMismatch for a text that is no
// number where one is needed, kOverflow for a number out of the setting's
// range, and leaves the settings as they were (Tactil becomes true all the
// same; a list is left empty; a size code that is no number leaves 8 and
// raises kTypeMismatch). A failed registry write raises
// Error(kInvalidProcedureCall) after the setting has been written, so the
// start-up step logs it as a failure of the reading rather than as a lost
// database. kNoLeido rows change nothing.
void AplicaParametroLocal(Programa& p, const CodigoLocal& fila, const platform::Variant& valor);

#endif  // ZOV_CONFIG_PARAMETROS_LOCALES_REGLAS_H_
