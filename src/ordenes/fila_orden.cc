/*
 * Turns one row of the print orders into a FilaOrdenImpresion without letting a bad column spoil
 * the rest. Columna fetches a field, and the small converters give either a value or a ValorOrden
 * that carries an error number and text. That error is raised only when the value is dereferenced,
 * so an order fails just where the faulty field is needed. The line's number is the exception:
 * without it there is no row at all.
 */
#include "ordenes/fila_orden.h"

#include <cmath>
#include <exception>
#include <limits>
#include <string>

#include "masterdata/codigos_forma_pago.h"
#include "platform/error.h"
#include "platform/regional_numbers.h"
#include "platform/regional_text.h"

// Raises the stored error when there is no value, so code that can do without the field has to ask
// Hay() first.
template <typename T>
const T& ValorOrden<T>::operator*() const {
  if (!valor_) throw platform::Error(numero_, motivo_);
  return *valor_;
}

// The operator's body is visible only in this file, so another type used with ValorOrden needs its
// own line here or its callers do not link.
template class ValorOrden<int16_t>;
template class ValorOrden<int64_t>;
template class ValorOrden<double>;
template class ValorOrden<std::string>;

namespace {

using platform::Variant;
using platform::VariantType;

// A column that cannot be read becomes Null, so the converters treat an absent column and an empty
// field alike.
Variant Columna(const platform::Recordset& rs, const char* nombre) {
  try {
    return rs[nombre];
  } catch (const std::exception&) {
    return Variant::Null();
  }
}

// Also used to build error messages, so a value with no text form gives "?" instead of a second
// error.
std::string Mostrado(const Variant& v) {
  try {
    return v.AsText();
  } catch (const std::exception&) {
    return "?";
  }
}

ValorOrden<int64_t> Entero(const Variant& v, const char* columna) {
  if (v.IsNull()) {
    return ValorOrden<int64_t>::Falta(platform::kInvalidUseOfNull,
                                      std::string("Uso no válido de Null en ") + columna);
  }
  const std::optional<int64_t> n = EnteroDeOrden(v);
  if (!n) {
    return ValorOrden<int64_t>::Falta(
        platform::kTypeMismatch,
        std::string("No coinciden los tipos en ") + columna + ": " + Mostrado(v));
  }
  return *n;
}

// The value is dereferenced only after Hay(), and an earlier failure is passed on with its own
// number and text. 32767 is accepted; 40000 gives kOverflow.
ValorOrden<int16_t> Entero16(const Variant& v, const char* columna) {
  const ValorOrden<int64_t> n = Entero(v, columna);
  if (!n.Hay()) return ValorOrden<int16_t>::Falta(n.Numero(), n.Motivo());
  if (*n < std::numeric_limits<int16_t>::min() || *n > std::numeric_limits<int16_t>::max()) {
    return ValorOrden<int16_t>::Falta(
        platform::kOverflow, std::string("Desbordamiento en ") + columna + ": " + Mostrado(v));
  }
  return static_cast<int16_t>(*n);
}

ValorOrden<std::string> Texto(const Variant& v, const char* columna) {
  if (v.IsNull()) {
    return ValorOrden<std::string>::Falta(platform::kInvalidUseOfNull,
                                          std::string("Uso no válido de Null en ") + columna);
  }
  return Mostrado(v);
}

// Null counts as 0, unlike in the other converters that return a ValorOrden. Text passes with a
// sign, digits and one point, such as "-12.50"; "1,5", "1e3" and a lone "." are refused.
ValorOrden<double> Importe(const Variant& v, const char* columna) {
  if (v.IsNull()) return 0.0;
  if (v.type() == VariantType::kInteger || v.type() == VariantType::kDouble) {
    const double d = v.AsDouble();
    if (std::isfinite(d)) return d;
  } else if (v.type() == VariantType::kText) {
    // Digits with at most one point, as another till writes an amount.
    const std::string t = platform::Trim(v.AsText());
    size_t i = (!t.empty() && (t[0] == '-' || t[0] == '+')) ? 1 : 0;
    bool digito = false;
    bool punto = false;
    // A sign with nothing after it, or an empty text, is refused before the loop starts.
    bool bien = i < t.size();
    for (; bien && i < t.size(); ++i) {
      if (t[i] >= '0' && t[i] <= '9') {
        digito = true;
      } else if (t[i] == '.' && !punto) {
        punto = true;
      } else {
        bien = false;
      }
    }
    if (bien && digito) return platform::Val(t);
  }
  // Reached by text in another form, by an infinite or NaN double, and by any other type of value.
  return ValorOrden<double>::Falta(
      platform::kTypeMismatch,
      std::string("No coinciden los tipos en ") + columna + ": " + Mostrado(v));
}

std::string TextoO(const Variant& v, const std::string& si_null) {
  return v.IsNull() ? si_null : Mostrado(v);
}

}  // namespace

// Gives a whole number or nothing, never a rounded one: a double of 3.0 gives 3 and 3.5 gives
// nothing. Null and the remaining types give nothing too.
std::optional<int64_t> EnteroDeOrden(const Variant& v) {
  switch (v.type()) {
    case VariantType::kInteger:
      return v.AsInt();
    case VariantType::kDouble:
    case VariantType::kText: {
      double d = 0;
      if (v.type() == VariantType::kText) {
        const std::string t = platform::Trim(v.AsText());
        // No number is written without a digit: a form of payment such as
        // "CON" is no room, said without raising and catching an error.
        if (t.find_first_of("0123456789") == std::string::npos) return std::nullopt;
        // A whole number of any width is read whole, not through a double.
        size_t i = (t[0] == '-' || t[0] == '+') ? 1 : 0;
        bool digitos = i < t.size();
        for (size_t j = i; j < t.size(); ++j) digitos = digitos && t[j] >= '0' && t[j] <= '9';
        if (digitos) {
          try {
            // A double would turn 9007199254740993 into 9007199254740992. Digits beyond the 64-bit
            // range make stoll throw, which ends as no value.
            return std::stoll(t);
          } catch (const std::exception&) {
            return std::nullopt;
          }
        }
        try {
          d = v.AsDouble();
        } catch (const std::exception&) {
          return std::nullopt;
        }
      } else {
        d = v.AsDouble();
      }
      // The upper limit is strict because 2^63 exists as a double but not as an int64_t, and
      // converting it would be undefined. NaN fails both comparisons, so the negated test refuses
      // it as well.
      if (!(d >= -9223372036854775808.0 && d < 9223372036854775808.0) || std::floor(d) != d) {
        return std::nullopt;
      }
      return static_cast<int64_t>(d);
    }
    default:
      return std::nullopt;
  }
}

std::optional<FilaOrdenImpresion> LeeFilaOrdenImpresion(const platform::Recordset& rs) {
  const std::optional<int64_t> id = EnteroDeOrden(Columna(rs, "nlinea"));
  if (!id) return std::nullopt;
  FilaOrdenImpresion f;
  f.nlinea = *id;
  f.Nmesa = Entero16(Columna(rs, "Nmesa"), "Nmesa");
  // Kept as a plain optional, so a Null, a fraction and a word all look the same here, with no
  // reason stored.
  f.Tipo = EnteroDeOrden(Columna(rs, "Tipo"));
  f.Caja = Entero(Columna(rs, "Caja"), "Caja");
  f.operador = TextoO(Columna(rs, "operador"), "");
  f.Formapago = TextoO(Columna(rs, "Formapago"), kFormaPagoContado);
  f.FormaPago1Cobro = TextoO(Columna(rs, "FormaPago1"), kFormaPagoContado);
  f.FormaPago2 = Texto(Columna(rs, "FormaPago2"), "FormaPago2");
  f.Tipodocumento = Texto(Columna(rs, "Tipodocumento"), "Tipodocumento");
  f.Lineas = Texto(Columna(rs, "Lineas"), "Lineas");
  f.Clientes = Texto(Columna(rs, "Clientes"), "Clientes");
  // FormaPago1 is read a second time, now as a room number. "105" gives the text "105" above and
  // room 105 here; "CON" stays a form of payment and leaves Habitacion holding a type mismatch
  // that is raised only if the room is used.
  f.Habitacion = Entero16(Columna(rs, "FormaPago1"), "FormaPago1");
  f.cliente = Entero16(Columna(rs, "cliente"), "cliente");
  f.Importe1 = Importe(Columna(rs, "Importe1"), "Importe1");
  f.Importe2 = Importe(Columna(rs, "iMPORTE2"), "iMPORTE2");
  return f;
}
