#ifndef ZOV_DATA_REGISTROS_VALORES_H_
#define ZOV_DATA_REGISTROS_VALORES_H_

#include <initializer_list>
#include <string>
#include <vector>

#include "core/programa.h"
#include "platform/variant.h"

// How the record writers of sales, cash and cancellations turn their
// arguments (numbers, dates, flags or texts, as their callers hold them)
// into the text parameters of their statements. The values are always
// bound, never spliced into the statement.

// What a column's value goes through on SQL Server: nothing but the text
// form (Texto), NumeroSql (Numero), AdaptarSql (Booleano), ExpresionSql
// (Expresion), or a 16-bit whole number first (Entero16: halves to even,
// out of range raises Error(kOverflow)). On Access every value is Texto.
enum class ConversionSql { Texto, Numero, Booleano, Expresion, Entero16 };

struct ArgumentoRegistro {
  const platform::Variant& valor;
  ConversionSql conversion = ConversionSql::Texto;
};

// The text of a value as the old runtime writes it: Empty gives "", a whole
// number its digits, a double its Spanish form ("1,5"), a date its general
// form ("15/12/2026", "10:30:00", "15/12/2026 10:30:00"), a text itself, and
// a flag its number, "-1" or "0", so that the flag conversions take it. Null
// raises Error(kInvalidUseOfNull) (94).
std::string TextoArgumento(const platform::Variant& valor);

// The value as a double, as the old runtime's CDbl reads it: a text by the
// Spanish settings (Error(kTypeMismatch) when it holds no number), a flag
// -1 or 0, Empty 0, a date its day number. Null raises kInvalidUseOfNull.
double NumeroArgumento(const platform::Variant& valor);

// One text parameter per argument, in order, converted for the main
// database in use (p.Nucleo().EsSqlServer). The first conversion that fails
// raises its error; nothing has been written then.
std::vector<platform::Variant> ParametrosRegistro(
    Programa& p, std::initializer_list<ArgumentoRegistro> argumentos);
// The same for the dialect handed (`sql_server`: SQL Server).
std::vector<platform::Variant> ParametrosRegistro(
    bool sql_server, std::initializer_list<ArgumentoRegistro> argumentos);

#endif  // ZOV_DATA_REGISTROS_VALORES_H_
