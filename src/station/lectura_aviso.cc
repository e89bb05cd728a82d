#include "station/lectura_aviso.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <string_view>

#include "platform/cp1252.h"
#include "station/conversiones.h"

namespace {

using platform::Variant;
using platform::VariantType;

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
  // Printable ASCII, as nearly every stored text and every number's text
  // is, comes through the round trip below as it is and has no control
  // character: only its width to take.
  const auto imprimible = [](const std::string& t) {
    return std::all_of(t.begin(), t.end(), [](char c) { return c >= 0x20 && c < 0x7f; });
  };
  if (valor.type() == VariantType::kText) {
    const std::string& guardado = valor.StoredText();
    if (imprimible(guardado)) return guardado.substr(0, std::min(ancho, guardado.size()));
  }
  std::string texto;
  try {
    texto = valor.type() == VariantType::kText ? valor.AsText() : TextoDe(valor);
  } catch (const std::exception&) {
    return "";
  }
  if (imprimible(texto)) {
    texto.resize(std::min(ancho, texto.size()));
    return texto;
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

ColumnasAvisoCocina::ColumnasAvisoCocina(const platform::Recordset& rs) : rs_(rs) {
  // In the order of Columna.
  static constexpr std::array<std::string_view, kColumnas> kNombres = {
      "Id",
      "NMesa",
      "Descripcion",
      "Cantidad",
      "Grupo",
      "LugarPreparacion",
      "Operador",
      "FechaHora",
      "Calificador1",
      "Calificador2",
      "Calificador3",
      "Calificador4",
      "Calificador5",
      "TipoArticulo",
      "EnviadoDesde",
      "DescripcionMesa",
      "DescripcionLugar",
      "TIPOORDEN",
      "NLineaActualizar",
      "NumeroPedido",
      "Estado",
      "Comensales",
      "ParaLlevar",
      "ArticulosPonerExtras",
      "Codigo",
      "Impreso",
  };
  for (size_t i = 0; i < kColumnas; ++i) indices_[i] = rs.FieldIndex(kNombres[i]);
}

const Variant& ColumnasAvisoCocina::Nula() {
  static const Variant kNula = Variant::Null();
  return kNula;
}

std::optional<FilaAvisoCocina> LeeFilaAvisoCocina(const platform::Recordset& rs,
                                                  platform::DateTime ahora) {
  try {
    return LeeFilaAvisoCocina(ColumnasAvisoCocina(rs), ahora);
  } catch (const std::exception&) {
    // A closed set: every column reads as Null, and a Null Id takes none.
    return std::nullopt;
  }
}

std::optional<FilaAvisoCocina> LeeFilaAvisoCocina(const ColumnasAvisoCocina& rs,
                                                  platform::DateTime ahora) {
  std::optional<FilaAvisoCocina> f(std::in_place);
  if (!LeeFilaAvisoCocina(rs, ahora, *f)) return std::nullopt;
  return f;
}

bool LeeFilaAvisoCocina(const ColumnasAvisoCocina& rs, platform::DateTime ahora,
                        FilaAvisoCocina& f) {
  using C = ColumnasAvisoCocina::Columna;
  const std::optional<int64_t> id = Entero(rs[C::kId]);
  if (!id) return false;
  const auto texto = [&rs](C columna, size_t ancho) { return TextoDeCola(rs[columna], ancho); };
  f.Id = *id;
  f.NMesa = Entero(rs[C::kNMesa]);
  if (const Variant& d = rs[C::kDescripcion]; !d.IsNull()) f.Descripcion = TextoDeCola(d, 100);
  const Variant& cantidad = rs[C::kCantidad];
  f.Cantidad = cantidad.IsNull() ? 0 : Numero(cantidad).value_or(std::nan(""));
  f.Grupo = texto(C::kGrupo, 10);
  f.LugarPreparacion = texto(C::kLugarPreparacion, 250);
  const Variant& operador = rs[C::kOperador];
  f.Operador = operador.IsNull() ? "-" : TextoDeCola(operador, 10);
  f.FechaHora = FechaDeCola(rs[C::kFechaHora]).value_or(ahora);
  f.Calificador1 = texto(C::kCalificador1, 50);
  f.Calificador2 = texto(C::kCalificador2, 50);
  f.Calificador3 = texto(C::kCalificador3, 50);
  f.Calificador4 = texto(C::kCalificador4, 50);
  f.Calificador5 = texto(C::kCalificador5, 50);
  f.TipoArticulo = texto(C::kTipoArticulo, 1);
  f.EnviadoDesde = texto(C::kEnviadoDesde, 50);
  f.DescripcionMesa = texto(C::kDescripcionMesa, 50);
  f.DescripcionLugar = texto(C::kDescripcionLugar, 50);
  f.TIPOORDEN = texto(C::kTIPOORDEN, 10);
  f.NLineaActualizar = Entero(rs[C::kNLineaActualizar]);
  f.NumeroPedido = Numero(rs[C::kNumeroPedido]);
  f.EstadoGuardado = rs[C::kEstado];
  f.Estado = Estado(f.EstadoGuardado);
  f.Comensales = Numero(rs[C::kComensales]).value_or(0);
  f.ParaLlevar = Bandera(rs[C::kParaLlevar]);
  f.ArticulosPonerExtras = texto(C::kArticulosPonerExtras, 250);
  f.Codigo = texto(C::kCodigo, 20);
  f.Impreso = Bandera(rs[C::kImpreso]);
  return true;
}
