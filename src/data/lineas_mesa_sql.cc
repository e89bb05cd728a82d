/*
 * Turns the callers' texts into typed values for binding, names the Access line tables and runs
 * statements while recording them. ValorColumna picks a converter by column type, and the
 * converter follows the dialect: SQL Server texts are parsed here by hand, Access texts go through
 * the regional IsNumeric and CDbl. A text that does not convert ends in NoConvierte, which raises
 * the error in the words of the database in use. EnteroSql stands apart: it has one rule for both
 * dialects and its own error.
 */
#include "data/lineas_mesa_sql.h"

#include <cctype>
#include <cerrno>
#include <cstdlib>

#include "core/programa.h"
#include "data/dialecto_sql.h"
#include "data/entorno_datos.h"
#include "platform/database_errors.h"
#include "platform/error.h"
#include "platform/regional.h"

namespace {

bool EsDigito(char c) { return c >= '0' && c <= '9'; }

std::string_view SinBlancos(std::string_view texto) {
  size_t inicio = texto.find_first_not_of(" \t");
  if (inicio == std::string_view::npos) return {};
  size_t fin = texto.find_last_not_of(" \t");
  return texto.substr(inicio, fin - inicio + 1);
}

// Sign and digits only; false for anything else.
bool LeeEntero(std::string_view texto, int64_t* valor) {
  std::string_view t = SinBlancos(texto);
  size_t i = (!t.empty() && (t[0] == '-' || t[0] == '+')) ? 1 : 0;
  // Refuses an empty text and a lone sign alike.
  if (i == t.size()) return false;
  for (size_t k = i; k < t.size(); ++k) {
    if (!EsDigito(t[k])) return false;
  }
  // strtoll sets errno on overflow but never clears it, so an old ERANGE would refuse a good
  // number. The copy supplies the terminating zero that a string_view lacks.
  errno = 0;
  std::string copia(t);
  long long v = std::strtoll(copia.c_str(), nullptr, 10);
  if (errno == ERANGE) return false;
  *valor = v;
  return true;
}

// SQL Server's reading of a text as float: sign, digits with one decimal
// point, optional exponent.
bool LeeRealServidor(std::string_view texto, double* valor) {
  std::string_view t = SinBlancos(texto);
  size_t i = (!t.empty() && (t[0] == '-' || t[0] == '+')) ? 1 : 0;
  // Advances `i` past a run of digits and tells whether there was one.
  auto digitos_desde = [&] {
    size_t inicio = i;
    while (i < t.size() && EsDigito(t[i])) ++i;
    return i > inicio;
  };
  bool digitos = digitos_desde();
  if (i < t.size() && t[i] == '.') {
    ++i;
    // The call stands left of the || so that it runs even when digits came before the point;
    // swapped, "1.5" would stop at the 5 and be refused.
    digitos = digitos_desde() || digitos;
  }
  if (!digitos) return false;
  if (i < t.size() && (t[i] == 'e' || t[i] == 'E')) {
    ++i;
    if (i < t.size() && (t[i] == '-' || t[i] == '+')) ++i;
    if (!digitos_desde()) return false;
  }
  // Anything left over refuses the text: "1,5" stops at the comma, while "1.5e3", "5." and ".5"
  // are read to the end.
  if (i != t.size()) return false;
  *valor = platform::Variant(std::string(t)).AsDouble();
  return true;
}

// Access has one message for every type; SQL Server's names the type and, except for float, quotes
// the text.
[[noreturn]] void NoConvierte(Programa& p, const std::string& texto, const char* tipo) {
  if (!p.Nucleo().EsSqlServer) {
    throw platform::Error(platform::kConversionFailed,
                          "Data type mismatch in criteria expression.");
  }
  if (std::string(tipo) == "float") {
    throw platform::Error(platform::kConversionFailed,
                          "Error converting data type nvarchar to float.");
  }
  throw platform::Error(platform::kConversionFailed,
                        "Conversion failed when converting the nvarchar value '" + texto +
                            "' to data type " + tipo + ".");
}

platform::Variant RealServidor(Programa& p, const std::string& texto) {
  // On SQL Server a blank text counts as 0, here and in the integer and bit columns.
  if (SinBlancos(texto).empty()) return platform::Variant(0.0);
  double v = 0;
  if (!LeeRealServidor(texto, &v)) NoConvierte(p, texto, "float");
  return platform::Variant(v);
}

platform::Variant RealJet(Programa& p, const std::string& texto) {
  if (!platform::IsNumeric(texto)) NoConvierte(p, texto, "float");
  return platform::Variant(platform::CDbl(texto));
}

// The dialects differ on decimals: SQL Server takes only sign and digits, while Access accepts
// what IsNumeric does and converts it through CDbl and CLng.
platform::Variant EnteroColumna(Programa& p, const std::string& texto) {
  if (p.Nucleo().EsSqlServer) {
    if (SinBlancos(texto).empty()) return platform::Variant(int64_t{0});
    int64_t v = 0;
    if (!LeeEntero(texto, &v)) NoConvierte(p, texto, "int");
    return platform::Variant(v);
  }
  if (!platform::IsNumeric(texto)) NoConvierte(p, texto, "int");
  return platform::Variant(static_cast<int64_t>(platform::CLng(platform::CDbl(texto))));
}

// Accepts the words true and false in either case, otherwise a number where nonzero is true, so
// the flag "-1" gives true and "0" false.
platform::Variant BitColumna(Programa& p, const std::string& texto) {
  std::string t = platform::UCase(std::string(SinBlancos(texto)));
  if (t == "TRUE") return platform::Variant(true);
  if (t == "FALSE") return platform::Variant(false);
  if (p.Nucleo().EsSqlServer) {
    if (t.empty()) return platform::Variant(false);
    int64_t v = 0;
    if (!LeeEntero(t, &v)) NoConvierte(p, texto, "bit");
    return platform::Variant(v != 0);
  }
  if (!platform::IsNumeric(t)) NoConvierte(p, texto, "bit");
  return platform::Variant(platform::CDbl(t) != 0);
}

}  // namespace

// Digits only, 1 to 50 of them, which also keeps a "]" from ending the bracketed name early.
bool EsCodigoMesaTabla(std::string_view mesa) {
  if (mesa.empty() || mesa.size() > 50) return false;
  for (char c : mesa) {
    if (!EsDigito(c)) return false;
  }
  return true;
}

std::string TablaLineasPorMesa(const std::string& mesa) {
  if (!EsCodigoMesaTabla(mesa)) {
    throw platform::Error(platform::kInvalidProcedureCall,
                          "Codigo de mesa no valido como nombre de tabla: '" + mesa + "'");
  }
  return "[" + mesa + "]";
}

// Unlike an integer column on SQL Server, a blank text is refused here, not read as 0. `que` opens
// the message: "Numero de linea no es un numero entero: '1,5'".
int64_t EnteroSql(std::string_view texto, std::string_view que) {
  int64_t v = 0;
  if (!LeeEntero(texto, &v)) {
    throw platform::Error(platform::kTypeMismatch, std::string(que) + " no es un numero entero: '" +
                                                       std::string(texto) + "'");
  }
  return v;
}

platform::Variant ValorColumna(Programa& p, const std::string& texto, TipoColumna tipo) {
  switch (tipo) {
    case TipoColumna::kReal:
      return p.Nucleo().EsSqlServer ? RealServidor(p, texto) : RealJet(p, texto);
    case TipoColumna::kEntero:
      return EnteroColumna(p, texto);
    case TipoColumna::kBit:
      return BitColumna(p, texto);
    case TipoColumna::kTexto:
    case TipoColumna::kFecha:
      break;
  }
  // Texts and dates are bound as the caller wrote them.
  return platform::Variant(texto);
}

platform::Variant NumeroParametro(Programa& p, const std::string& texto) {
  if (!p.Nucleo().EsSqlServer) return RealJet(p, texto);
  return platform::Variant(platform::Variant(NumeroSql(p, texto)).AsDouble());
}

platform::Recordset EjecutaUltimaSql(Programa& p, const std::string& sql,
                                     const std::vector<platform::Variant>& valores) {
  std::string& ultima = p.Parte<UltimaSentencia>().UltimaSql;
  // Stored before the run, so UltimaSql holds the statement even when it fails; it keeps the "?"
  // marks, not the bound values.
  ultima = sql;
  return DE(p).Connection1().Execute(ultima, valores);
}
