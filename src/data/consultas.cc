/*
 * Builds the SQL behind the sales screen's small reads and updates and runs it against the main
 * database. Where the two dialects differ, EsServidor picks the fragment; callers' values travel
 * as parameters matched to the question marks by position, so only fixed text and today's date are
 * joined into a statement. Reads whose SQL must stay in UltimaSql go through EjecutaUltimaSql, the
 * others through the local Ejecuta, and the Modificado flag goes through a stored command.
 */
#include "data/consultas.h"

#include "core/programa.h"
#include "data/entorno_datos.h"
#include "data/lineas_mesa_sql.h"
#include "platform/regional.h"

namespace {

using platform::Variant;

bool EsServidor(Programa& p) { return p.Nucleo().EsSqlServer; }

platform::Recordset Ejecuta(Programa& p, const std::string& sql,
                            const std::vector<Variant>& valores = {}) {
  return DE(p).Connection1().Execute(sql, valores);
}

// The first mark takes the flag and the second the table code; MarcarMesaModificada lists its
// values in that order.
const ComandoAlmacenado kMesaModificada{"MesaModificada",
                                        "UPDATE DefMesas SET Modificado =? WHERE nmesa=?", 1};

// Today as a date literal of the Access dialect.
std::string HoyAccess(Programa& p) {
  // Access reads a literal between # marks month first, whatever the regional settings: 5 March
  // 2026 must be written #03/05/2026#, since #05/03/2026# would mean 3 May.
  return "#" + platform::FormatDate(p.Reloj().Now(), "mm/dd/yyyy") + "#";
}

}  // namespace

platform::Recordset ArticulosFamiliaTactil(Programa& p, const std::string& familia) {
  // SQL Server has no bare boolean condition, so the flag needs a comparison there; Access accepts
  // the column by itself.
  const std::string vendible = EsServidor(p) ? "vendible=1" : "vendible";
  return EjecutaUltimaSql(p,
                          "SELECT * FROM MaestroArticulos WHERE (CodigoFamilia = ?) AND " +
                              vendible +
                              " AND (NOT TIPOARTICULO = 'C') ORDER BY "
                              "orden,descripciontactil, descripcion",
                          {Variant(familia)});
}

platform::Recordset ArticulosFamilia(Programa& p, const std::string& familia) {
  const std::string vendible = EsServidor(p) ? "vendible=1" : "vendible";
  // An article with a Null TIPOARTICULO is left out too: NOT applied to an unknown comparison is
  // still unknown, and WHERE keeps only true rows.
  return EjecutaUltimaSql(p,
                          "SELECT * FROM MaestroArticulos WHERE (CodigoFamilia = ?) AND " +
                              vendible +
                              " AND (NOT TIPOARTICULO = 'C') ORDER BY orden, descripcion",
                          {Variant(familia)});
}

platform::Recordset ArticulosPorTipo(Programa& p, const std::string& tipo) {
  const std::string vendible = EsServidor(p) ? "vendible=1" : "vendible";
  // Type "C" is not excluded here, so asking for it lists the mixers that the family reads leave
  // out.
  return EjecutaUltimaSql(p,
                          "SELECT Codigo, CodigoFamilia, Descripcion, Foto, DescripcionTactil, "
                          "Puntos FROM MaestroArticulos WHERE (TipoArticulo = ?) AND " +
                              vendible + " ORDER BY orden, Descripcion",
                          {Variant(tipo)});
}

platform::Recordset BuscarArticuloCodigo(Programa& p, const std::string& codigo,
                                         const std::string& codigo_barras) {
  const std::string vendible = EsServidor(p) ? "(Vendible = 1)" : "(Vendible = True)";
  // AND binds tighter than OR, so the saleable test belongs to the barcode alone. Brackets around
  // the two code tests would hide an unsaleable article looked up by its Codigo.
  return Ejecuta(p,
                 "SELECT Codigo, CodigoFamilia, Descripcion, LugarPreparacion, PVP1, PVP2, PVP3, "
                 "PVP4, PVP5, PVP6, PVP7, PVP8, PVP9, PVP10, Vendible, PararCantidad, Calificador, "
                 "TipoArticulo, IVAarticulo, Foto, Puntos, DescripcionTactil, Perecedero, "
                 "StockMax, StockMin FROM MaestroArticulos WHERE (Codigo = ?) OR (CodigoBarras = "
                 "?) AND " +
                     vendible,
                 {Variant(codigo), Variant(codigo_barras)});
}

platform::Recordset ListarMesasAbiertas(Programa& p) {
  // The join is written in the WHERE clause and keeps matching pairs only, which is why a table
  // whose Lugar has no service place does not appear.
  return Ejecuta(p, std::string("SELECT LugaresServicios.Nombre, DefMesas.Descripcion, "
                                "DefMesas.nMesa FROM LugaresServicios, DefMesas WHERE "
                                "LugaresServicios.Codigo = DefMesas.Lugar AND "
                                "defmesas.mesaabierta") +
                        (EsServidor(p) ? "=1" : ""));
}

void ReabrirMesa(Programa& p, const std::string& mesa, const std::string& cliente,
                 const std::string& comensales, const std::string& norden,
                 const std::string& operador) {
  // The diners and the table code were written bare: whole numbers.
  const Variant diners(EnteroSql(comensales, "Comensales"));
  // Both conversions come before the statement runs, so an error raised by either one leaves the
  // table untouched.
  const Variant tabla(EnteroSql(mesa, "Codigo de mesa"));
  // The values follow the marks in the SQL, not the order of this function's parameters; swapping
  // two would write one column's value into another. The 1 in mesaabierta satisfies both tests of
  // ListarMesasAbiertas, "=1" and the bare column.
  Ejecuta(p,
          "update defmesas set mesaabierta=1 , impreso=1, Operador=?, norden=?, comensales=? "
          ",cliente =? where nmesa=?",
          {Variant(operador), Variant(norden), diners, Variant(cliente), tabla});
}

void MarcarMesaModificada(Programa& p, const std::string& valor, const std::string& mesa) {
  // The flag is bound as a flag, which is what AdaptarSql made of "-1" and
  // "0" for SQL Server.
  DE(p).Ejecuta(kMesaModificada, {ValorColumna(p, valor, TipoColumna::kBit), Variant(mesa)});
}

platform::Recordset ReservasDeHoy(Programa& p) {
  // Here today is the database server's own date, while the Access branch takes it from Reloj.
  if (EsServidor(p)) {
    return Ejecuta(p,
                   "SELECT * FROM Reservas WHERE fecha= CONVERT(date, getdate()) AND NOT avisado "
                   "= 1");
  }
  return Ejecuta(p, "SELECT * FROM Reservas WHERE fecha= " + HoyAccess(p) + " AND NOT avisado");
}

platform::Recordset ReservasDeHoyAntesDe(Programa& p, const std::string& hora) {
  if (EsServidor(p)) {
    // NOT applies to the whole comparison avisado = 1. The hour limit is strict: with "10:30", a
    // reservation at 10:30 itself is not returned.
    return Ejecuta(p,
                   "SELECT * FROM Reservas WHERE fecha = CONVERT(date, getdate()) AND NOT avisado "
                   "= 1 AND hora < ?",
                   {Variant(hora)});
  }
  return Ejecuta(
      p, "SELECT * FROM Reservas WHERE fecha = " + HoyAccess(p) + " AND NOT avisado AND hora < ?",
      {Variant(hora)});
}

platform::Recordset LeerOperadores(Programa& p, bool por_codigo) {
  const std::string columnas =
      "SELECT Codigo, Nombre, Foto, Activo, CodigoBarras, Reparto, Comision FROM Operadores ORDER "
      "BY ";
  if (por_codigo) {
    // The code is sorted as a number because as text "10" would come before "2". CONVERT fails on
    // a code that is not a whole number, whereas val reads the leading digits and gives 0 when
    // there are none.
    return EjecutaUltimaSql(p, columnas + (EsServidor(p) ? "CONVERT(INT,codigo)" : "val(codigo)"));
  }
  return EjecutaUltimaSql(p, columnas + (EsServidor(p) ? "nombre" : "Nombre"));
}
