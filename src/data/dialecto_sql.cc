/*
 * Turns values and SQL fragments written in the Access style into SQL Server's by plain text
 * replacement, with no parsing. The overloads that take Programa only look up the dialect and hand
 * over to those that take the switch. AdaptarSql chains the flag, date, trim and val rewrites for
 * conditions, while ExpresionSql lower-cases the text and runs it through a fixed table of known
 * expressions. No state is kept, but ExpresionSql also changes its caller's string.
 */
#include "data/dialecto_sql.h"

#include <string>
#include <string_view>

#include "core/programa.h"
#include "platform/error.h"
#include "platform/regional.h"

namespace {

// Every occurrence of `buscado` replaced, left to right, the replaced text
// never searched again.
std::string Reemplaza(std::string texto, std::string_view buscado, std::string_view nuevo) {
  // An empty search text is found at every position, so the loop below would never end.
  if (buscado.empty()) return texto;
  std::string::size_type desde = 0;
  while ((desde = texto.find(buscado, desde)) != std::string::npos) {
    texto.replace(desde, buscado.size(), nuevo);
    // Stepping over the inserted text keeps the loop finite even when the new text contains the
    // old one.
    desde += nuevo.size();
  }
  return texto;
}

bool Contiene(std::string_view texto, std::string_view buscado) {
  return texto.find(buscado) != std::string_view::npos;
}

// The double as the regional settings write it (decimal comma, no thousands
// separator), with the comma turned into the SQL decimal point.
std::string LiteralSql(double valor) { return Reemplaza(platform::CStr(valor), ",", "."); }

// One rewrite of the table below. The access side must be in lower case, because it is compared
// with text already lower-cased; an entry with a capital would never match.
struct Reemplazo {
  std::string_view access;
  std::string_view sql_server;
};

// The Access forms of the program's own statements and their SQL Server
// forms, applied in this order to the lower-cased text.
constexpr Reemplazo kReemplazosExpresion[] = {
    {" = true ", " = 1 "},
    {" = false ", " = 0 "},
    {"#", "'"},
    {"cdate(format(ventas.hora,'hh:mm'))", "convert(varchar(5),ventas.hora)"},
    {"cdate(format(ventasr.hora,'hh:mm'))", "convert(varchar(5),ventasr.hora)"},
    {"cdate(format(ventassinzeta.hora,'hh:mm'))", "convert(varchar(5),ventassinzeta.hora)"},
    {"cdate(format(hora,'hh:mm'))", "convert(varchar(5),hora)"},
    {"ucase(format(fecha,'ddd'))", "upper(substring(datename(weekday,ventas.fecha),1,3))"},
    {"format(ventas.fecha,'mm')", "substring(convert(varchar(10),ventas.fecha,101),1,2)"},
    {"cdate(fecha)", "convert(date,fecha)"},
    {"cdate(iniciosesion)", "convert(date,iniciosesion)"},
    {"mid(", "substring("},
    {"val(pedidos.npedido)", "convert(int,pedidos.npedido)"},
    {"val(codigobarras)", "convert(int,codigobarras)"},
    {"val(maestroarticulos.codigobarras)", "convert(int,maestroarticulos.codigobarras)"},
};

}  // namespace

std::string NumeroSql(Programa& p, double valor) {
  return NumeroSql(p.Nucleo().EsSqlServer, valor);
}

std::string NumeroSql(bool sql_server, double valor) {
  if (!sql_server) return platform::CStr(valor);
  return LiteralSql(valor);
}

std::string NumeroSql(Programa& p, std::string_view valor) {
  return NumeroSql(p.Nucleo().EsSqlServer, valor);
}

std::string NumeroSql(bool sql_server, std::string_view valor) {
  if (!sql_server) return std::string(valor);
  // Going through a double normalises the text: "1.234,5" is read as 1234.5, written back as
  // "1234,5", and only then gets its decimal point.
  return LiteralSql(platform::CDbl(valor));
}

std::string ComaDecimal(Programa& /*p*/, double valor) {
  // The value is not rounded or reformatted; only the separator changes.
  return Reemplaza(platform::CStr(valor), ".", ",");
}

std::string ComaDecimal(Programa& /*p*/, std::string_view valor) {
  return Reemplaza(std::string(valor), ".", ",");
}

std::string AdaptarBooleanoSql(Programa& p, std::string_view condicion) {
  std::string texto(condicion);
  if (!p.Nucleo().EsSqlServer) return texto;
  texto = Reemplaza(std::move(texto), " = true", " = -1");
  return Reemplaza(std::move(texto), " = false", " = 0");
}

std::string AdaptarSql(Programa& p, std::string_view valor) {
  return AdaptarSql(p.Nucleo().EsSqlServer, valor);
}

std::string AdaptarSql(bool sql_server, std::string_view valor) {
  if (!sql_server) return std::string(valor);
  // A bare flag value is settled first, since the replacements below look for an "=" before the
  // word and would leave "-1" or "true" as it is.
  if (valor == "-1" || valor == "true") return "1";
  if (valor == "0" || valor == "false") return "0";
  std::string texto(valor);
  texto = Reemplaza(std::move(texto), " = true", " = 1");
  texto = Reemplaza(std::move(texto), " = false", " = 0");
  // The forms without a leading blank need their own pass, and the blank moves after the sign:
  // "activo=true and fecha=#01/02/2026#" ends as "activo= 1 and fecha='01/02/2026'".
  texto = Reemplaza(std::move(texto), "=true", "= 1");
  texto = Reemplaza(std::move(texto), "=false", "= 0");
  texto = Reemplaza(std::move(texto), "#", "'");
  texto = AdaptarTrimSql(sql_server, texto);
  return AdaptarValSql(sql_server, texto);
}

std::string AdaptarTrimSql(Programa& p, std::string_view texto) {
  return AdaptarTrimSql(p.Nucleo().EsSqlServer, texto);
}

std::string AdaptarTrimSql(bool sql_server, std::string_view texto) {
  if (!sql_server) return std::string(texto);
  std::string trabajo = platform::LCase(texto);
  // Leaving here returns the original text, so letter case is lost only when there is a trim to
  // rewrite.
  if (!Contiene(trabajo, " trim")) return std::string(texto);
  constexpr std::string_view kTrim = " trim(";
  std::string::size_type inicio;
  // The search can restart from the beginning each time because the inserted " Ltrim(rtrim(" does
  // not contain " trim". For example, "where trim(a)=1" becomes "where Ltrim(rtrim(a)) =1" in one
  // pass.
  while ((inicio = trabajo.find(" trim")) != std::string::npos) {
    const std::string::size_type cierre = trabajo.find(')', inicio);
    // The argument lies between " trim(" and the ")": a ")" missing or
    // standing inside " trim(" leaves it a negative length.
    if (cierre == std::string::npos || cierre < inicio + kTrim.size()) {
      platform::Raise(platform::kInvalidProcedureCall);
    }
    const std::string argumento =
        trabajo.substr(inicio + kTrim.size(), cierre - inicio - kTrim.size());
    // When the ")" is the last character, cierre + 1 equals the length, which substr accepts and
    // answers with an empty tail.
    trabajo = trabajo.substr(0, inicio) + " Ltrim(rtrim(" + argumento + ")) " +
              trabajo.substr(cierre + 1);
  }
  return trabajo;
}

std::string AdaptarValSql(Programa& p, std::string_view texto) {
  return AdaptarValSql(p.Nucleo().EsSqlServer, texto);
}

std::string AdaptarValSql(bool sql_server, std::string_view texto) {
  std::string resultado(texto);
  if (!sql_server) return resultado;
  if (!Contiene(platform::LCase(texto), " val(")) return resultado;
  // Only the opening is replaced; the ")" that closed VAL now closes CONVERT.
  return Reemplaza(std::move(resultado), " VAL(", " CONVERT(INT,");
}

std::string ExpresionSql(Programa& p, std::string& texto) {
  return ExpresionSql(p.Nucleo().EsSqlServer, texto);
}

std::string ExpresionSql(bool sql_server, std::string& texto) {
  if (!sql_server) return texto;
  // Lower-casing comes before the flag tests, so "TRUE" gives "1" here, unlike in AdaptarSql. The
  // caller sees its own variable in lower case afterwards, quoted values included.
  texto = platform::LCase(texto);
  if (texto == "-1" || texto == "true") return "1";
  if (texto == "0" || texto == "false") return "0";
  std::string resultado = texto;
  // Each entry works on the result of the ones before it. "WHERE cdate(Fecha) = #01/02/2026#"
  // arrives lower-cased and leaves as "where convert(date,fecha) = '01/02/2026'".
  for (const Reemplazo& r : kReemplazosExpresion) {
    resultado = Reemplaza(std::move(resultado), r.access, r.sql_server);
  }
  return resultado;
}

std::string FormatoHoraSql(Programa& p, const platform::Variant& valor, std::string_view formato) {
  // The conversion precedes the dialect test, so a Null or an unreadable time raises its error in
  // both dialects.
  const platform::DateTime momento = valor.AsDateTime();
  if (!p.Nucleo().EsSqlServer) return platform::FormatDate(momento, formato);
  return platform::Left(platform::FormatDate(momento, "hh:MM:ss"), 5);
}
