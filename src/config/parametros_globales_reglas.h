#ifndef ZOV_CONFIG_PARAMETROS_GLOBALES_REGLAS_H_
#define ZOV_CONFIG_PARAMETROS_GLOBALES_REGLAS_H_

#include "config/tabla_parametros_globales.h"
#include "platform/variant.h"

class Programa;

// The one reader of the table of installation-wide parameter codes: what a
// row of Parametros does to the program's settings.

// Gives every setting of the table that has a value before the rows
// (CodigoGlobal::Antes) that value, and the settings that two rules fill
// beside their own theirs: TextoMenuSinMen off, SimboloMoneda "€" and
// MonedaEuro on.
void PonValoresAntesGlobales(Programa& p);

// Applies one row's value (Null or a text) to the settings of its code by
// the code's rule. A row is applied whole or not at all: a value the rule
// cannot take raises Error(kInvalidUseOfNull) for a Null where a text or a
// number is needed, kTypeMismatch for a text that is no number where one is
// needed, kOverflow for a number out of the setting's range, and leaves
// every setting as it was. The PEDIDOS rule makes sure the orders' service
// place exists and the CAJON_TIPO rule may start the cash recycler's link
// (both trap their own errors).
void AplicaParametroGlobal(Programa& p, const CodigoGlobal& codigo, const platform::Variant& valor);

#endif  // ZOV_CONFIG_PARAMETROS_GLOBALES_REGLAS_H_
