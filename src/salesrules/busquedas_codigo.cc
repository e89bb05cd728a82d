/*
 * Looks up names, descriptions, points, balances and order numbers by code in the database. Most
 * lookups run a stored command through the data environment, then read the record set held there
 * under the command's name; two send their own SQL on Connection1 and own the record set they get.
 * Each handles a missing row or a Null in its own way, so the fallback values are not
 * interchangeable.
 */
#include "salesrules/busquedas_codigo.h"

#include <exception>

#include "core/programa.h"
#include "data/entorno_datos.h"
#include "data/lineas_mesa_sql.h"
#include "salesrules/comandos_busqueda.h"

namespace {

using platform::Recordset;
using platform::Variant;

// Runs the command with the code and returns its record set.
Recordset& EjecutaConCodigo(Programa& p, const ComandoAlmacenado& comando,
                            const std::string& codigo) {
  DE(p).Ejecuta(comando, {Variant(codigo)});
  return DE(p).Rs(comando.Nombre);
}

// The named text column of the family's row, "Familia No Codificada" for
// no row and on any error.
std::string ColumnaFamilia(Programa& p, const std::string& codigo, const std::string& columna) {
  // The try covers the command, the column and its conversion to text, so a failure in any of them
  // gives the same text as a missing row.
  try {
    Recordset& rs = EjecutaConCodigo(p, kNombreFamilia, codigo);
    if (rs.RecordCount() == 0) return "Familia No Codificada";
    std::string texto = rs[columna].AsText();
    rs.Close();
    return texto;
  } catch (const std::exception&) {
    return "Familia No Codificada";
  }
}

}  // namespace

RegistroNombre DameNombreCliente(Programa& p, const std::string& codigo) {
  // Tested here as well as in the overload, so code "0" returns before the data environment is
  // asked for.
  if (codigo == "0") return {"0", "Clientes Varios"};
  return DameNombreCliente(DE(p), codigo);
}

RegistroNombre DameNombreCliente(DataEnvironment1& de, const std::string& codigo) {
  if (codigo == "0") return {"0", "Clientes Varios"};
  de.Ejecuta(kBuscaCliente, {Variant(codigo)});
  Recordset& rs = de.Rs(kBuscaCliente.Nombre);
  if (rs.RecordCount() == 0) return {"0", "Cliente Borrado"};
  RegistroNombre r;
  r.Nombre = rs["Nombre"].AsText();
  r.Detalle = rs["Dni"].AsText();
  rs.Close();
  return r;
}

std::string DameNombreFamilia(Programa& p, const std::string& codigo) {
  return ColumnaFamilia(p, codigo, "Descripcion");
}

std::string DameDTactilFamilia(Programa& p, const std::string& codigo) {
  return ColumnaFamilia(p, codigo, "DTactil");
}

std::string DameDescripcionCalificador(Programa& p, int16_t codigo) {
  // Zero means no modifier, so it gives an empty text, unlike a code that is not found.
  if (codigo == 0) return "";
  Recordset& rs = EjecutaConCodigo(p, kBuscaCalificador, std::to_string(codigo));
  if (rs.RecordCount() == 0) return " ...";
  std::string descripcion = rs["Descripcion"].AsText();
  rs.Close();
  return descripcion;
}

std::string DameDescripcionTactil(Programa& p, const std::string& codigo) {
  Recordset& rs = EjecutaConCodigo(p, kDevuelveArticulo, codigo);
  if (rs.RecordCount() == 0) return " ";
  std::string descripcion = rs["descripciontactil"].AsText();
  rs.Close();
  return descripcion;
}

Variant LeePuntosArticulo(Programa& p, const std::string& codigo) {
  Recordset& rs = EjecutaConCodigo(p, kDamePuntosArticulo, codigo);
  // An Empty value lets the caller tell an article without a row from one whose points are Null,
  // which gives a numeric 0.
  if (rs.RecordCount() == 0) return Variant();
  const Variant& puntos = rs["Puntos"];
  // The number is copied out before Close, as the reference may point into the record set.
  const double valor = puntos.IsNull() ? 0 : puntos.AsDouble();
  rs.Close();
  return Variant(valor);
}

std::string DameNombreCaja(Programa& p, const std::string& caja) {
  Recordset& rs = EjecutaConCodigo(p, kNombreCaja, caja);
  if (rs.RecordCount() == 0) return "Sin Nombre";
  std::string nombre = rs["DescripcionCaja"].AsText();
  rs.Close();
  return nombre;
}

double DameSaldoTarjeta(Programa& p, const std::string& codigo) {
  return DameSaldoTarjeta(DE(p), codigo);
}

double DameSaldoTarjeta(DataEnvironment1& de, const std::string& codigo) {
  de.Ejecuta(kSaldoPendienteTarjeta, {Variant(codigo)});
  Recordset& rs = de.Rs(kSaldoPendienteTarjeta.Nombre);
  if (rs.RecordCount() == 0) return 0;
  // Null is tested first, so a card without a balance counts as 0 and is never converted.
  const Variant& saldo = rs["SaldoActual"];
  return saldo.IsNull() ? 0 : saldo.AsDouble();
}

double DameImportePagadoApp(Programa& p, const std::string& id_pedido) {
  try {
    // The overload traps its own errors; this try also covers obtaining the data environment.
    return DameImportePagadoApp(DE(p), id_pedido);
  } catch (const std::exception&) {
    return 0;
  }
}

double DameImportePagadoApp(DataEnvironment1& de, const std::string& id_pedido) {
  try {
    Recordset rs = de.Connection1().Execute(
        "SELECT paidamount FROM zazare WHERE tratado = 0 AND MerchantOrderId = ?",
        {Variant(id_pedido)});
    double total = 0;
    // Rows of 10 and 5 give 15. A Null amount raises in the conversion, and the handler then
    // returns 0, not the sum reached so far.
    for (; !rs.Eof(); rs.MoveNext()) total += rs["paidamount"].AsDouble();
    return total;
  } catch (const std::exception&) {
    return 0;
  }
}

std::string DameNumeroPedidoMesa(Programa& p, const std::string& mesa) {
  return DameNumeroPedidoMesa(DE(p), mesa);
}

std::string DameNumeroPedidoMesa(DataEnvironment1& de, const std::string& mesa) {
  de.Ejecuta(kPedidoMesa, {Variant(mesa)});
  Recordset& rs = de.Rs(kPedidoMesa.Nombre);
  // There is no row count test: reading the column of an empty record set raises, and that is how
  // an unknown table reaches the caller.
  const Variant& pedido = rs["NPedido"];
  std::string numero = pedido.IsNull() ? "0" : pedido.AsText();
  rs.Close();
  return numero;
}

std::string DameOrdenMesaImpresa(Programa& p, const std::string& mesa) {
  // ValorColumna turns the code into a whole number before the query runs, so a code that is none
  // raises here and does not give "0".
  Recordset rs = DE(p).Connection1().Execute("SELECT Impreso, Norden FROM DefMesas WHERE nMesa = ?",
                                             {ValorColumna(p, mesa, TipoColumna::kEntero)});
  if (rs.RecordCount() == 0) return "0";
  const Variant& impreso = rs["Impreso"];
  // The Null test must come first, since AsBool is meant for a value that is there.
  if (impreso.IsNull() || !impreso.AsBool()) return "0";
  return rs["Norden"].AsText();
}
