/*
 * Rounds numbers by writing them through a mask and reading the text back, so a rounded value and
 * its printed form agree. The same masks write amounts and quantities for the screen and for the
 * database, where the SQL Server switch picks the ones without a thousands separator. Text typed
 * by a user is first read by the regional settings and then goes through those same writers. The
 * rest pads, repeats and splits texts.
 */
#include "core/formato.h"

#include <cmath>

#include "core/programa.h"
#include "core/registro.h"
#include "platform/error.h"
#include "platform/regional.h"

namespace {

constexpr const char* kMascaraImporte = "##,##0.00";
constexpr const char* kMascaraCantidad = "##,##0.000";
// Only the grouping goes: 1234.5 is "1234,50" here and "1.234,50" with the mask above, both with a
// decimal comma.
constexpr const char* kMascaraImporteSql = "####0.00";
constexpr const char* kMascaraCantidadSql = "####0.000";

// Read back the text a mask gave. "+ 0.0" turns the -0 of "-0,00" into 0.
double LeeFormateado(const std::string& texto) { return platform::CDbl(texto) + 0.0; }

std::string Rellena(const std::string& texto, int16_t ancho, bool delante) {
  const int faltan = ancho - platform::Len(texto);
  // Also keeps a negative count from reaching the string constructor, which would take it as a
  // huge size.
  if (faltan <= 0) return texto;
  const std::string blancos(faltan, ' ');
  return delante ? blancos + texto : texto + blancos;
}

}  // namespace

// The shortcut only recognises whole cents and never decides a half: 0.125 gives 12 / 100 = 0.12,
// which differs, so the mask rounds it to 0.13. Zero is left out because -0 would pass the
// comparison and keep its sign.
double RedondeaImporte(double valor) {
  // An amount that already is the double nearest to whole cents is what the
  // mask's round trip gives back; the table's total rounds every line on
  // each entry, so skip the text there.
  if (std::isfinite(valor) && std::fabs(valor) < 1e13 && valor != 0 &&
      std::nearbyint(valor * 100) / 100 == valor) {
    return valor;
  }
  return LeeFormateado(platform::FormatNumber(valor, kMascaraImporte));
}

double RedondeaCantidad(double valor) {
  return LeeFormateado(platform::FormatNumber(valor, kMascaraCantidad));
}

std::string FormatoImporte(double valor) { return platform::FormatNumber(valor, kMascaraImporte); }

std::string FormatoImporteBd(Programa& p, double valor) {
  return FormatoImporteBd(p.Nucleo().EsSqlServer, valor);
}

std::string FormatoImporteBd(bool sql_server, double valor) {
  return platform::FormatNumber(valor, sql_server ? kMascaraImporteSql : kMascaraImporte);
}

std::string FormatoCantidadBd(Programa& p, double valor) {
  return platform::FormatNumber(valor,
                                p.Nucleo().EsSqlServer ? kMascaraCantidadSql : kMascaraCantidad);
}

std::string FormatoCantidadBd2(Programa& p, double valor) { return FormatoCantidadBd(p, valor); }

std::string TextoImporte(Programa& p, const std::string& texto) {
  return TextoImporte(p.Nucleo().EsSqlServer, texto);
}

std::string TextoImporte(bool sql_server, const std::string& texto) {
  // Answered here, so an empty text never reaches CDbl.
  if (texto.empty()) return "0,00";
  return FormatoImporteBd(sql_server, platform::CDbl(texto));
}

std::string TextoCantidad(Programa& p, const std::string& texto) {
  if (texto.empty()) return "0,000";
  return FormatoCantidadBd(p, platform::CDbl(texto));
}

std::string TextoCantidad2(Programa& p, const std::string& texto) {
  return TextoCantidad(p, texto);
}

std::string ImporteSql(const std::string& texto) {
  std::string sql;
  // The thousands points are dropped and the decimal comma becomes a point: "1.234,50" turns into
  // "1234.50", and a minus sign passes through.
  for (char c : FormatoImporte(platform::CDbl(texto))) {
    if (c == ',') {
      sql += '.';
    } else if (c != '.') {
      sql += c;
    }
  }
  return sql;
}

// Rounded once, after both divisions: 1000 gives 2.427 and then 2.43.
double DivideEntre412(double valor) { return RedondeaImporte(valor / 206 / 2); }

std::string RellenaDerecha(const std::string& texto, int16_t ancho) {
  return Rellena(texto, ancho, false);
}

std::string RellenaIzquierda(const std::string& texto, int16_t ancho) {
  return Rellena(texto, ancho, true);
}

std::string RepiteTexto(const std::string& texto, int16_t veces) {
  std::string resultado;
  for (int16_t i = 0; i < veces; ++i) resultado += texto;
  return resultado;
}

double ValorEntreLlaves(Programa& p, const std::string& texto) {
  const int llave = platform::InStr(texto, "}");
  if (llave == 0) return 0;
  try {
    // InStr counts from 1, so in "{12,5}extra" the brace is at 6 and 4 characters are taken from
    // the second. The first character is skipped whatever it is.
    return platform::CDbl(platform::Mid(texto, 2, llave - 2));
  } catch (const platform::Error& e) {
    // An unreadable braced number must not stop the printing of the line.
    EscribeLog(p, "ValorEntreLlaves: " + e.description() + " (" + texto + ")");
    // The caller gets the same 0 as for "{0}" or a text without a brace; only the log tells them
    // apart.
    return 0;
  }
}

std::string TextoTrasLlave(const std::string& texto) {
  const int llave = platform::InStr(texto, "}");
  if (llave == 0) return texto;
  // The braced part is dropped without being read, so "{abc}extra" still gives "extra" where
  // ValorEntreLlaves logs an error.
  return platform::Trim(platform::Mid(texto, llave + 1));
}
