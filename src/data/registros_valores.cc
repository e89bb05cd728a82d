/*
 * Turns values of mixed types into the text parameters that the record writers bind.
 * ParametrosRegistro chooses the form for the whole list: on Access each value is its
 * TextoArgumento, on SQL Server it goes through the conversion its argument names.
 */
#include "data/registros_valores.h"

#include <string>

#include "data/dialecto_sql.h"
#include "platform/error.h"
#include "platform/regional.h"

std::string TextoArgumento(const platform::Variant& valor) {
  switch (valor.type()) {
    case platform::VariantType::kEmpty:
      return "";
    case platform::VariantType::kNull:
      // Raise has to leave the function: there is no break, and the next case would read the Null
      // as a flag.
      platform::Raise(platform::kInvalidUseOfNull);
    case platform::VariantType::kBoolean:
      return valor.AsBool() ? "-1" : "0";
    case platform::VariantType::kInteger:
      return std::to_string(valor.AsInt());
    case platform::VariantType::kDouble:
      return platform::CStr(valor.AsDouble());
    case platform::VariantType::kDate:
      return platform::GeneralDate(valor.AsDateTime());
    case platform::VariantType::kText:
      break;
  }
  return valor.AsText();
}

double NumeroArgumento(const platform::Variant& valor) {
  switch (valor.type()) {
    case platform::VariantType::kText:
      return platform::CDbl(valor.AsText());
    case platform::VariantType::kDate:
      return valor.AsDateTime().ToOleDate();
    default:
      // Null raises here; Empty gives 0 and a flag -1 or 0.
      return valor.AsDouble();
  }
}

namespace {

std::string ConvierteSqlServer(const ArgumentoRegistro& argumento) {
  const platform::Variant& valor = argumento.valor;
  switch (argumento.conversion) {
    case ConversionSql::Texto:
      break;
    case ConversionSql::Numero:
      // A text goes to NumeroSql as it stands, while other types become a double first. Null is
      // not kText, so it reaches NumeroArgumento and raises.
      if (valor.type() == platform::VariantType::kText) return NumeroSql(true, valor.AsText());
      return NumeroSql(true, NumeroArgumento(valor));
    case ConversionSql::Booleano:
      return AdaptarSql(true, TextoArgumento(valor));
    case ConversionSql::Expresion: {
      std::string texto = TextoArgumento(valor);
      return ExpresionSql(true, texto);
    }
    case ConversionSql::Entero16:
      // 2.5 gives "2" and 3.5 gives "4"; 40000 does not fit in 16 bits and raises.
      return std::to_string(platform::CInt(NumeroArgumento(valor)));
  }
  return TextoArgumento(valor);
}

}  // namespace

std::vector<platform::Variant> ParametrosRegistro(
    Programa& p, std::initializer_list<ArgumentoRegistro> argumentos) {
  return ParametrosRegistro(p.Nucleo().EsSqlServer, argumentos);
}

std::vector<platform::Variant> ParametrosRegistro(
    bool sql_server, std::initializer_list<ArgumentoRegistro> argumentos) {
  std::vector<platform::Variant> parametros;
  parametros.reserve(argumentos.size());
  for (const ArgumentoRegistro& a : argumentos) {
    // The arguments hold references to the caller's values, so the texts are made here, while
    // those values still exist.
    parametros.emplace_back(sql_server ? ConvierteSqlServer(a) : TextoArgumento(a.valor));
  }
  return parametros;
}
