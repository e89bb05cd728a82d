#include "data/lineas_aparcadas.h"

#include <vector>

#include "core/programa.h"
#include "data/dialecto_sql.h"
#include "data/entorno_datos.h"
#include "data/lineas_mesa_sql.h"
#include "platform/database_errors.h"
#include "platform/error.h"
#include "platform/regional.h"
#include "platform/sql_dialect_dates.h"

namespace {

using platform::Variant;
using T = TipoColumna;

constexpr const char* kColumnas =
    "INSERT INTO Aparcados (Aparcado, Caja, Calificador1, Calificador2, Calificador3, "
    "Calificador4, Calificador5, Cantidad, Cocina, Codigo, CodigoFamilia, Descripcion, Fecha, "
    "Grupo, Hora, Impreso, IvaArticulo, LugarPreparacion, NMESA, Norden, Operador, Precio, "
    "Punitario, TipoArticulo, Puntos, ";

const ComandoAlmacenado kAnadeParking2{
    "aÑADEpARKING2",
    std::string(kColumnas) +
        "Clientes) VALUES (?, ?, ?, ?, ?, ?, ?, CAST(? AS FLOAT), ?, ?, ?, ?, ?, ?, ?, ?, CAST( ? "
        "AS FLOAT), ?, ?, ?, ?, CAST( ? AS FLOAT) , CAST(? AS FLOAT), ?, ?, ?)",
    1};

const ComandoAlmacenado kAnadeParking{
    "AñadeParking",
    std::string(kColumnas) +
        "Clientes) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, "
        "?, ?)",
    1};

const ComandoAlmacenado kAnadeParkingPedido{
    "AñadeParkingPedido",
    std::string(kColumnas) +
        "Npedido, Clientes) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, "
        "?, ?, ?, ?, ?,?)",
    1};

// The old runtime's CBool of a text: True, False or a number.
bool CBool(const std::string& texto) {
  const std::string t = platform::UCase(platform::Trim(texto));
  if (t == "TRUE") return true;
  if (t == "FALSE") return false;
  return platform::CDbl(t) != 0;
}

// The old runtime's CDate of a text, two-digit years as it reads them.
platform::DateTime CDate(const std::string& texto) {
  platform::DateTextRules reglas;
  reglas.two_digit_pivot = 30;
  auto fecha = platform::ParseDateText(texto, reglas);
  if (!fecha) platform::Raise(platform::kTypeMismatch);
  return *fecha;
}

struct Valor {
  std::string texto;
  TipoColumna tipo;
};

// The values in the order of the column lists, Npedido included when asked.
std::vector<Valor> Valores(const LineaAparcada& l, bool con_pedido) {
  std::vector<Valor> v{{l.Aparcado, T::kEntero}, {l.Caja, T::kTexto}};
  for (const auto& c : l.Calificador) v.push_back({c, T::kEntero});
  v.insert(v.end(), {{l.Cantidad, T::kReal},
                     {l.Cocina, T::kBit},
                     {l.Codigo, T::kTexto},
                     {l.CodigoFamilia, T::kTexto},
                     {l.Descripcion, T::kTexto},
                     {l.Fecha, T::kFecha},
                     {l.Grupo, T::kTexto},
                     {l.Hora, T::kFecha},
                     {l.Impreso, T::kBit},
                     {l.IvaArticulo, T::kReal},
                     {l.LugarPreparacion, T::kTexto},
                     {l.NMESA, T::kTexto},
                     {l.Norden, T::kTexto},
                     {l.Operador, T::kTexto},
                     {l.Precio, T::kReal},
                     {l.Punitario, T::kReal},
                     {l.TipoArticulo, T::kTexto},
                     {l.Puntos, T::kEntero}});
  if (con_pedido) v.push_back({l.Npedido, T::kTexto});
  v.push_back({l.Clientes, T::kTexto});
  return v;
}

// Index of each column in Valores.
constexpr size_t kAparcado = 0, kCantidad = 7, kPrecio = 21, kPunitario = 22;

// The typed values the SQL Server command gets, converted before it runs.
std::vector<Variant> ValoresTipados(const std::vector<Valor>& valores) {
  std::vector<Variant> tipados;
  for (size_t i = 0; i < valores.size(); ++i) {
    const std::string& t = valores[i].texto;
    switch (valores[i].tipo) {
      case T::kEntero:
        tipados.push_back(i == kAparcado ? Variant(static_cast<int64_t>(platform::CInt(t)))
                                         : Variant(static_cast<int64_t>(platform::CLng(t))));
        break;
      case T::kReal:
        tipados.push_back(Variant(platform::CDbl(t)));
        break;
      case T::kBit:
        tipados.push_back(Variant(CBool(t)));
        break;
      case T::kFecha:
        tipados.push_back(Variant(CDate(t)));
        break;
      case T::kTexto:
        tipados.push_back(Variant(t));
        break;
    }
  }
  return tipados;
}

std::vector<Variant> ValoresTexto(Programa& p, const std::vector<Valor>& valores) {
  std::vector<Variant> convertidos;
  for (const Valor& v : valores) convertidos.push_back(ValorColumna(p, v.texto, v.tipo));
  return convertidos;
}

}  // namespace

void AparcarLinea(Programa& p, const LineaAparcada& linea) {
  std::vector<Valor> valores = Valores(linea, false);
  if (p.Nucleo().EsSqlServer) {
    DE(p).Ejecuta(kAnadeParking2, ValoresTipados(valores));
    return;
  }
  // NumeroSql leaves both amounts as they are on Access.
  valores[kPrecio].texto = NumeroSql(p, valores[kPrecio].texto);
  valores[kPunitario].texto = NumeroSql(p, valores[kPunitario].texto);
  DE(p).Ejecuta(kAnadeParking, ValoresTexto(p, valores));
}

void AparcarLineaPedido(Programa& p, const LineaAparcada& linea) {
  std::vector<Valor> valores = Valores(linea, true);
  try {
    DE(p).Ejecuta(kAnadeParkingPedido, ValoresTexto(p, valores));
    return;
  } catch (const platform::Error& e) {
    if (e.number() != platform::kConversionFailed) throw;
  }
  if (p.Nucleo().EsSqlServer) {
    for (size_t i : {kCantidad, kPrecio, kPunitario}) {
      valores[i].texto = NumeroSql(p, valores[i].texto);
    }
  }
  DE(p).Ejecuta(kAnadeParkingPedido, ValoresTexto(p, valores));
}

platform::Recordset ImporteAparcados(Programa& p) {
  return EjecutaUltimaSql(p, "SELECT SUM(Precio) AS Importe FROM Aparcados ");
}

platform::Recordset ImporteAparcadosPedidos(Programa& p) {
  return EjecutaUltimaSql(p, "SELECT SUM(Precio) AS Importe FROM AparcadospEDIDOS ");
}
