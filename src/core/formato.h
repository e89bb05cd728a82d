#ifndef ZOV_CORE_FORMATO_H_
#define ZOV_CORE_FORMATO_H_

#include <cstdint>
#include <string>

class Programa;

// How amounts (2 decimals) and quantities (3 decimals) are rounded and
// written, and the small text operations the subsystems share. Texts follow
// the Spanish settings (1.234,50). Only where p.Nucleo().EsSqlServer is on do
// the operations ending in Bd and those beginning with Texto drop the
// thousands point, because their text goes on into SQL. None of them traps
// errors except ValorEntreLlaves.

// The value rounded as "##,##0.00" shows it, half away from zero (0.125
// gives 0.13, -0.125 gives -0.13).
double RedondeaImporte(double valor);
// The same with 3 decimals ("##,##0.000").
double RedondeaCantidad(double valor);

// "##,##0.00": 0 gives "0,00", -1234.5 gives "-1.234,50".
std::string FormatoImporte(double valor);

// "####0.00" when EsSqlServer is on, else "##,##0.00".
std::string FormatoImporteBd(Programa& p, double valor);
// The same for the dialect handed (`sql_server`: EsSqlServer).
std::string FormatoImporteBd(bool sql_server, double valor);
// "####0.000" when EsSqlServer is on, else "##,##0.000".
std::string FormatoCantidadBd(Programa& p, double valor);
// The same as FormatoCantidadBd.
std::string FormatoCantidadBd2(Programa& p, double valor);

// A number typed on a keypad or read from a grid cell, read by the Spanish
// settings (CDbl) and written as FormatoImporteBd writes it; "" gives "0,00"
// in both dialects. Text that is not a number raises Error(kTypeMismatch).
std::string TextoImporte(Programa& p, const std::string& texto);
std::string TextoImporte(bool sql_server, const std::string& texto);
// The same with 3 decimals; "" gives "0,000".
std::string TextoCantidad(Programa& p, const std::string& texto);
// The same as TextoCantidad.
std::string TextoCantidad2(Programa& p, const std::string& texto);

// The number in texto (Spanish settings) as a plain SQL literal with a
// decimal point and 2 decimals: "1234,5" gives "1234.50", "0" gives "0.00".
// Text that is not a number raises Error(kTypeMismatch). Only tests call
// it: the program's statements take amounts as bound parameters, never as
// literals in their text.
std::string ImporteSql(const std::string& texto);

// RedondeaImporte(valor / 206 / 2): 412 gives 1.
double DivideEntre412(double valor);

// texto followed (RellenaDerecha) or preceded (RellenaIzquierda) by blanks
// up to ancho characters; a text as long as ancho or longer is never cut.
std::string RellenaDerecha(const std::string& texto, int16_t ancho);
std::string RellenaIzquierda(const std::string& texto, int16_t ancho);

// texto repeated veces times; "" when veces is 0 or less.
std::string RepiteTexto(const std::string& texto, int16_t veces);

// For an order-line description that starts with a number in braces
// ("{12,5}extra"): the number between the first character and the first "}",
// read by the Spanish settings (12.5); 0 when the text holds no "}". A
// braced part that is not a number, or a "}" in first place, also gives 0
// and writes "ValorEntreLlaves: <error> (<texto>)" to the daily log.
double ValorEntreLlaves(Programa& p, const std::string& texto);

// The text after the first "}", without leading and trailing blanks
// ("{12,5} extra " gives "extra"); the whole text, untrimmed, when it holds
// no "}".
std::string TextoTrasLlave(const std::string& texto);

#endif  // ZOV_CORE_FORMATO_H_
