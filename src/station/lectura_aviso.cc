#include "station/lectura_aviso.h"

#include <cmath>
#include <exception>

#include "platform/cp1252.h"
#include "station/conversiones.h"

namespace {

using platform::Variant;
using platform::VariantType;

Variant Campo(const platform::Recordset& rs, const char* nombre) {
  try {
    return rs[nombre];
  } catch (const std::exception&) {
    return Variant::Null();
  }
}

// A number, or none for Null and for a value that holds none.
std::optional<double> Numero(const Variant& v) {
  if (v.IsNull()) return std::nullopt;
  try {
    return v.AsDouble();
  } catch (const std::exception&) {
    return std::nullopt;
  }
}

// A whole number as the old runtime rounds one (half to even), or none
// when the value holds no number a 64-bit integer can take.
std::optional<int64_t> Entero(const Variant& v) {
  if (v.type() == VariantType::kInteger) return v.AsInt();
  const std::optional<double> n = Numero(v);
  // 2^63 itself is out: the range test is written so that NaN fails it.
  if (!n || !(*n >= -9223372036854775808.0 && *n < 9223372036854775808.0)) return std::nullopt;
  return static_cast<int64_t>(std::nearbyint(*n));
}

bool EsBlanco(const Variant& v) {
  return v.type() == VariantType::kText && v.AsText().find_first_not_of(' ') == std::string::npos;
}

int64_t Estado(const Variant& v) {
  if (v.IsNull() || EsBlanco(v)) return 0;
  return Entero(v).value_or(kEstadoIlegible);
}

bool Bandera(const Variant& v) {
  if (v.IsNull()) return false;
  try {
    return v.AsBool();
  } catch (const std::exception&) {
    return false;
  }
}

// Whether the UTF-8 sequence at `i` is a control character: C0, DEL, or
// one of the five C1 characters a Windows-1252 round trip leaves.
bool EsControl(const std::string& t, size_t i) {
  const auto c = static_cast<unsigned char>(t[i]);
  if (c < 0x20 || c == 0x7f) return true;
  return c == 0xc2 && i + 1 < t.size() && static_cast<unsigned char>(t[i + 1]) >= 0x80 &&
         static_cast<unsigned char>(t[i + 1]) <= 0x9f;
}

}  // namespace

std::optional<platform::DateTime> FechaDeCola(const Variant& valor) {
  switch (valor.type()) {
    case VariantType::kDate:
      return valor.AsDateTime();
    case VariantType::kInteger:
    case VariantType::kDouble:
      if (!platform::DateTime::IsOleDate(valor.AsDouble())) return std::nullopt;
      return platform::DateTime::FromOleDate(valor.AsDouble());
    case VariantType::kText:
      try {
        return valor.AsDateTime();
      } catch (const std::exception&) {
        return std::nullopt;
      }
    default:
      return std::nullopt;
  }
}

std::string TextoDeCola(const Variant& valor, size_t ancho) {
  if (valor.IsNull()) return "";
  std::string texto;
  try {
    texto = valor.type() == VariantType::kText ? valor.AsText() : TextoDe(valor);
  } catch (const std::exception&) {
    return "";
  }
  const std::string limpio = platform::FromCp1252(platform::ToCp1252(texto));
  std::string r;
  size_t caracteres = 0;
  for (size_t i = 0; i < limpio.size() && caracteres < ancho; ++caracteres) {
    // The round trip leaves well-formed UTF-8: a lead byte tells the length.
    const auto c = static_cast<unsigned char>(limpio[i]);
    const size_t largo = c < 0x80 ? 1 : c < 0xe0 ? 2 : c < 0xf0 ? 3 : 4;
    if (EsControl(limpio, i)) {
      r += ' ';
    } else {
      r.append(limpio, i, largo);
    }
    i += largo;
  }
  return r;
}

std::optional<FilaAvisoCocina> LeeFilaAvisoCocina(const platform::Recordset& rs,
                                                  platform::DateTime ahora) {
  const std::optional<int64_t> id = Entero(Campo(rs, "Id"));
  if (!id) return std::nullopt;
  const auto texto = [&rs](const char* columna, size_t ancho) {
    return TextoDeCola(Campo(rs, columna), ancho);
  };
  FilaAvisoCocina f;
  f.Id = *id;
  f.NMesa = Entero(Campo(rs, "NMesa"));
  if (const Variant d = Campo(rs, "Descripcion"); !d.IsNull()) f.Descripcion = TextoDeCola(d, 100);
  const Variant cantidad = Campo(rs, "Cantidad");
  f.Cantidad = cantidad.IsNull() ? 0 : Numero(cantidad).value_or(std::nan(""));
  f.Grupo = texto("Grupo", 10);
  f.LugarPreparacion = texto("LugarPreparacion", 250);
  const Variant operador = Campo(rs, "Operador");
  f.Operador = operador.IsNull() ? "-" : TextoDeCola(operador, 10);
  f.FechaHora = FechaDeCola(Campo(rs, "FechaHora")).value_or(ahora);
  f.Calificador1 = texto("Calificador1", 50);
  f.Calificador2 = texto("Calificador2", 50);
  f.Calificador3 = texto("Calificador3", 50);
  f.Calificador4 = texto("Calificador4", 50);
  f.Calificador5 = texto("Calificador5", 50);
  f.TipoArticulo = texto("TipoArticulo", 1);
  f.EnviadoDesde = texto("EnviadoDesde", 50);
  f.DescripcionMesa = texto("DescripcionMesa", 50);
  f.DescripcionLugar = texto("DescripcionLugar", 50);
  f.TIPOORDEN = texto("TIPOORDEN", 10);
  f.NLineaActualizar = Entero(Campo(rs, "NLineaActualizar"));
  f.NumeroPedido = Numero(Campo(rs, "NumeroPedido"));
  f.EstadoGuardado = Campo(rs, "Estado");
  f.Estado = Estado(f.EstadoGuardado);
  f.Comensales = Numero(Campo(rs, "Comensales")).value_or(0);
  f.ParaLlevar = Bandera(Campo(rs, "ParaLlevar"));
  f.ArticulosPonerExtras = texto("ArticulosPonerExtras", 250);
  f.Codigo = texto("Codigo", 20);
  f.Impreso = Bandera(Campo(rs, "Impreso"));
  return f;
}
