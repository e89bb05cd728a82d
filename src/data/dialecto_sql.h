#ifndef ZOV_DATA_DIALECTO_SQL_H_
#define ZOV_DATA_DIALECTO_SQL_H_

#include <string>
#include <string_view>

#include "platform/variant.h"

class Programa;

// The conversions of ModuloSql that turn the values, conditions and
// statements the program writes in the Access style into the style of the
// main database in use. The switch is p.Nucleo().EsSqlServer. On an Access
// main database every routine gives its argument back as text, untouched
// (not even its letter case), except ComaDecimal and FormatoHoraSql, which
// work in both. Replacements are exact and case-sensitive and replace every
// occurrence, left to right. None of them traps an error.
//
// The rewrites of conditions and statements are for the program's own SQL
// fragments: a value that comes from outside (an article code, a description
// typed by a user) is bound as a parameter and never goes through them; the
// record writers pass only their numbers and flags.

// A number as a SQL literal. On SQL Server: the value as a double (a text
// read as the Spanish settings read it, thousands points dropped), written
// with a decimal point and no thousands separator ("1,5" and 1.5 give
// "1.5", "1.234,5" gives "1234.5", 3 gives "3"); an empty or non-numeric
// text raises Error(kTypeMismatch) (13). On Access: the argument as text
// ("1,5" stays "1,5"; a double as CStr writes it, "1,5").
std::string NumeroSql(Programa& p, double valor);
std::string NumeroSql(Programa& p, std::string_view valor);
// The same with the switch handed: `sql_server` for SQL Server (the
// others below alike).
std::string NumeroSql(bool sql_server, double valor);
std::string NumeroSql(bool sql_server, std::string_view valor);

// The argument as text with every "." replaced by ",", in both dialects (a
// double as CStr writes it).
std::string ComaDecimal(Programa& p, double valor);
std::string ComaDecimal(Programa& p, std::string_view valor);

// On SQL Server: every " = true" replaced by " = -1", then every " = false"
// by " = 0", for the flag columns that hold -1.
// Only tests call it: the program binds flags as parameters instead of writing
// them into conditions.
std::string AdaptarBooleanoSql(Programa& p, std::string_view condicion);

// On SQL Server: "-1" and "true" (exactly, lower case) give "1", "0" and
// "false" give "0". Anything else has " = true", " = false", "=true" and
// "=false" rewritten to " = 1", " = 0", "= 1" and "= 0" in that order,
// every "#" turned into "'" (dates keep the order written), and then goes
// through AdaptarTrimSql and AdaptarValSql. "True" with a capital is no flag
// and comes back as it was.
std::string AdaptarSql(Programa& p, std::string_view valor);
std::string AdaptarSql(bool sql_server, std::string_view valor);

// On SQL Server, when the text holds " trim" in any letter case: each
// " trim(x)" becomes " Ltrim(rtrim(x)) ", the argument cut at the first ")"
// after it (a nested call is cut at its own ")"), and the whole text is
// returned in lower case, values included. A " trim" with no ")" after it
// raises Error(kInvalidProcedureCall) (5). A text without " trim" comes back
// as it was.
std::string AdaptarTrimSql(Programa& p, std::string_view texto);
std::string AdaptarTrimSql(bool sql_server, std::string_view texto);

// On SQL Server, when the text holds " val(" in any letter case: every
// " VAL(" (written in capitals) becomes " CONVERT(INT,"; other spellings
// stay.
std::string AdaptarValSql(Programa& p, std::string_view texto);
std::string AdaptarValSql(bool sql_server, std::string_view texto);

// On SQL Server: lower-cases `texto` itself (the caller's variable) and
// returns "1" for "-1" or "true", "0" for "0" or "false", otherwise the
// lower-cased text with the Access forms of the program's statements
// rewritten (" = true " / " = false " with blanks on both sides, "#", the
// cdate/format/ucase/mid/val forms of hours, week days, months, dates,
// substrings and the integer value of order and bar codes). On Access
// `texto` is left as it is and returned.
std::string ExpresionSql(Programa& p, std::string& texto);
std::string ExpresionSql(bool sql_server, std::string& texto);

// A time read from the database (a date value or its text; "10:30:00",
// "2026-12-15 10:30:00", "15/12/2026 10:30") as hours and minutes. On SQL
// Server: the first 5 characters of the 24-hour "hh:MM:ss" form, whatever
// `formato` says. On Access: the value formatted with `formato` (callers
// pass "hh:mm"). Null raises Error(kInvalidUseOfNull) (94); a text that is
// no date or time raises Error(kTypeMismatch) (13).
std::string FormatoHoraSql(Programa& p, const platform::Variant& valor, std::string_view formato);

#endif  // ZOV_DATA_DIALECTO_SQL_H_
