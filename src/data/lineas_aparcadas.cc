/*
 * Writes parked lines into Aparcados and sums the parked money. Valores turns a line into one
 * ordered list of texts with column types, and that order must match the column lists of the three
 * insert commands. ValoresTipados or ValoresTexto then converts the list into bound values.
 * AparcarLinea picks its command by database, while AparcarLineaPedido uses one command for both
 * and retries after a conversion failure.
 */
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
using TC = TipoColumna;

// Left open after Puntos so that each command can add its own last columns: Clientes alone, or
// Npedido and Clientes.
constexpr const char* kColumnasAparcadas =
    "INSERT INTO Aparcados (Aparcado, Caja, Calificador1, Calificador2, Calificador3, "
    "Calificador4, Calificador5, Cantidad, Cocina, Codigo, CodigoFamilia, Descripcion, Fecha, "
    "Grupo, Hora, Impreso, IvaArticulo, LugarPreparacion, NMESA, Norden, Operador, Precio, "
    "Punitario, TipoArticulo, Puntos, ";

// The four CASTs fall on Cantidad, IvaArticulo, Precio and Punitario, the kReal entries of
// Valores. Moving a column means moving its CAST as well.
const ComandoAlmacenado kAnadeParking2{
    "aÑADEpARKING2",
    std::string(kColumnasAparcadas) +
        "Clientes) VALUES (?, ?, ?, ?, ?, ?, ?, CAST(? AS FLOAT), ?, ?, ?, ?, ?, ?, ?, ?, CAST( ? "
        "AS FLOAT), ?, ?, ?, ?, CAST( ? AS FLOAT) , CAST(? AS FLOAT), ?, ?, ?)",
    1};

const ComandoAlmacenado kAnadeParking{
    "AñadeParking",
    std::string(kColumnasAparcadas) +
        "Clientes) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, "
        "?, ?)",
    1};

const ComandoAlmacenado kAnadeParkingPedido{
    "AñadeParkingPedido",
    std::string(kColumnasAparcadas) +
        "Npedido, Clientes) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, "
        "?, ?, ?, ?, ?,?)",
    1};

// The old runtime's CBool of a text: True, False or a number.
bool CBool(const std::string& texto) {
  // Flags arrive as "-1" or "0", which fall through to the numeric test and give true and false.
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
  // Raised while the values are still being converted, so no row has been written.
  if (!fecha) platform::Raise(platform::kTypeMismatch);
  return *fecha;
}

// Keeping the text beside its type lets the same list feed both converters.
struct ValorAparcado {
  std::string texto;
  TipoColumna tipo;
};

// The values in the order of the column lists, Npedido included when asked.
std::vector<ValorAparcado> Valores(const LineaAparcada& l, bool con_pedido) {
  std::vector<ValorAparcado> v{{l.Aparcado, TC::kEntero}, {l.Caja, TC::kTexto}};
  for (const auto& c : l.Calificador) v.push_back({c, TC::kEntero});
  v.insert(v.end(), {{l.Cantidad, TC::kReal},
                     {l.Cocina, TC::kBit},
                     {l.Codigo, TC::kTexto},
                     {l.CodigoFamilia, TC::kTexto},
                     {l.Descripcion, TC::kTexto},
                     {l.Fecha, TC::kFecha},
                     {l.Grupo, TC::kTexto},
                     {l.Hora, TC::kFecha},
                     {l.Impreso, TC::kBit},
                     {l.IvaArticulo, TC::kReal},
                     {l.LugarPreparacion, TC::kTexto},
                     {l.NMESA, TC::kTexto},
                     {l.Norden, TC::kTexto},
                     {l.Operador, TC::kTexto},
                     {l.Precio, TC::kReal},
                     {l.Punitario, TC::kReal},
                     {l.TipoArticulo, TC::kTexto},
                     {l.Puntos, TC::kEntero}});
  // Npedido goes just before Clientes, as in kAnadeParkingPedido. Being near the end, it leaves
  // the indexes of Cantidad, Precio and Punitario unchanged.
  if (con_pedido) v.push_back({l.Npedido, TC::kTexto});
  v.push_back({l.Clientes, TC::kTexto});
  return v;
}

// Index of each column in Valores.
constexpr size_t kAparcado = 0, kCantidad = 7, kPrecio = 21, kPunitario = 22;

// The typed values the SQL Server command gets, converted before it runs.
std::vector<Variant> ValoresTipados(const std::vector<ValorAparcado>& valores) {
  std::vector<Variant> tipados;
  for (size_t i = 0; i < valores.size(); ++i) {
    const std::string& t = valores[i].texto;
    switch (valores[i].tipo) {
      case TC::kEntero:
        // Only the parking number takes the 16-bit conversion: 32767 passes and 32768 overflows.
        // Modifiers and Puntos get 32 bits.
        tipados.push_back(i == kAparcado ? Variant(static_cast<int64_t>(platform::CInt(t)))
                                         : Variant(static_cast<int64_t>(platform::CLng(t))));
        break;
      case TC::kReal:
        tipados.push_back(Variant(platform::CDbl(t)));
        break;
      case TC::kBit:
        tipados.push_back(Variant(CBool(t)));
        break;
      case TC::kFecha:
        tipados.push_back(Variant(CDate(t)));
        break;
      case TC::kTexto:
        tipados.push_back(Variant(t));
        break;
    }
  }
  return tipados;
}

std::vector<Variant> ValoresTexto(Programa& p, const std::vector<ValorAparcado>& valores) {
  std::vector<Variant> convertidos;
  for (const ValorAparcado& v : valores) convertidos.push_back(ValorColumna(p, v.texto, v.tipo));
  return convertidos;
}

}  // namespace

void AparcarLinea(Programa& p, const LineaAparcada& linea) {
  std::vector<ValorAparcado> valores = Valores(linea, false);
  if (p.Nucleo().EsSqlServer) {
    // ValoresTipados finishes before Ejecuta starts, so a bad value stops the call ahead of the
    // insert.
    DE(p).Ejecuta(kAnadeParking2, ValoresTipados(valores));
    return;
  }
  // NumeroSql leaves both amounts as they are on Access.
  valores[kPrecio].texto = NumeroSql(p, valores[kPrecio].texto);
  valores[kPunitario].texto = NumeroSql(p, valores[kPunitario].texto);
  DE(p).Ejecuta(kAnadeParking, ValoresTexto(p, valores));
}

void AparcarLineaPedido(Programa& p, const LineaAparcada& linea) {
  std::vector<ValorAparcado> valores = Valores(linea, true);
  try {
    DE(p).Ejecuta(kAnadeParkingPedido, ValoresTexto(p, valores));
    return;
  } catch (const platform::Error& e) {
    // Only a conversion failure earns a second run; any other error goes straight to the caller,
    // so such an insert is not repeated.
    if (e.number() != platform::kConversionFailed) throw;
  }
  if (p.Nucleo().EsSqlServer) {
    // The change is made in the texts, and ValoresTexto converts the whole list again below. On
    // Access the second run repeats the same texts.
    for (size_t i : {kCantidad, kPrecio, kPunitario}) {
      valores[i].texto = NumeroSql(p, valores[i].texto);
    }
  }
  DE(p).Ejecuta(kAnadeParkingPedido, ValoresTexto(p, valores));
}

platform::Recordset ImporteAparcados(Programa& p) {
  // A sum without GROUP BY gives one row even when nothing is parked, so callers must check
  // Importe for Null and not for a missing row.
  return EjecutaUltimaSql(p, "SELECT SUM(Precio) AS Importe FROM Aparcados ");
}

platform::Recordset ImporteAparcadosPedidos(Programa& p) {
  // Jet ignores case in table names, and SQL Server follows the database collation, so this
  // spelling relies on a collation that ignores case.
  return EjecutaUltimaSql(p, "SELECT SUM(Precio) AS Importe FROM AparcadospEDIDOS ");
}
