/*
 * Inserts, changes, marks and deletes the order lines of a table. On SQL Server the lines of every
 * table share `mesas` and are told apart by nmesa; on Access each table has its own line table,
 * whose name comes from TablaLineasPorMesa. Nearly every operation therefore has two statements,
 * and values are bound in the order of their question marks. Marca and Borra hold the branching
 * shared by several public functions. Changes and deletes by line number return the rows touched,
 * a count that ExigeLineaTocada can turn into an error.
 */
#include "data/lineas_mesa.h"

#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "core/errores.h"
#include "core/limite_importe.h"
#include "core/programa.h"
#include "data/entorno_datos.h"
#include "data/linea_pedido.h"
#include "data/lineas_mesa_sql.h"
#include "data/sesion_venta.h"
#include "platform/error.h"
#include "platform/regional_numbers.h"

namespace {

using platform::Variant;

// Shared by both inserts: 24 columns, AceleraBorrado first. The value lists in InsertaEnServidor
// and InsertaEnAccess must keep this order, since values are matched by position alone.
constexpr const char* kColumnasInsercion =
    " (AceleraBorrado, Caja, Calificador1, Calificador2, Calificador3,Calificador4, Calificador5, "
    "Cantidad, Cocina, Codigo,CodigoFamilia, Descripcion, Fecha, Grupo, Hora, Impreso,IvaArticulo, "
    "LugarPreparacion, NMESA,Operador,Precio, Punitario, TipoArticulo,puntos) VALUES ";

// The Access insert's command; every call replaces its text with the
// insert into the line's own table.
const ComandoAlmacenado kPruebasDeInsercion{
    "PruebasDeInsercion",
    std::string("INSERT INTO [0]") + kColumnasInsercion +
        "(?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?,?)",
    1};

bool EsServidorMesa(Programa& p) { return p.Nucleo().EsSqlServer; }

// Line numbers pass through EnteroSql and are then bound, so their text never becomes part of a
// statement.
Variant Linea(const std::string& nlinea) { return Variant(EnteroSql(nlinea, "Numero de linea")); }

Variant Modificador(const std::string& valor) { return Variant(EnteroSql(valor, "Calificador")); }

// A line's quantity, unit price and amount as numbers a till holds: one
// beyond the bound raises Error(kOverflow) naming its field, before any
// statement runs. A text that is no number is left to the conversion.
void ExigeAdmitidos(std::initializer_list<std::pair<const char*, const std::string*>> campos) {
  for (const auto& [campo, texto] : campos) {
    // An empty text is legal here: in ModificarLineaMesa it means that the column stays as it is.
    if (texto->empty() || !platform::IsNumeric(*texto)) continue;
    // An empty reason means the amount is accepted. The first field refused ends the check, so
    // later ones are not reported.
    if (const std::string motivo = MotivoImporteTexto(campo, *texto); !motivo.empty()) {
      throw platform::Error(platform::kOverflow, motivo);
    }
  }
}

// Runs the statement; the rows it touched.
int64_t EjecutaMesa(Programa& p, const std::string& sql, const std::vector<Variant>& valores = {}) {
  return DE(p).Connection1().Execute(sql, valores).RecordsAffected();
}

void InsertaEnServidor(Programa& p, const ValoresLineaMesa& v) {
  // Starts at Caja because AceleraBorrado is the literal '0' in the statement. That leaves 23
  // bound values for 24 columns, and v.AceleraBorrado is not used on SQL Server.
  std::vector<Variant> valores{Variant(v.Caja)};
  for (const auto& c : v.Calificador) valores.push_back(Modificador(c));
  valores.push_back(NumeroParametro(p, v.Cantidad));
  valores.push_back(ValorColumna(p, v.Cocina, TipoColumna::kBit));
  // Fecha and Hora are bound as plain text here, whereas InsertaEnAccess converts them as dates.
  valores.insert(valores.end(),
                 {Variant(v.Codigo), Variant(v.CodigoFamilia), Variant(v.Descripcion),
                  Variant(v.Fecha), Variant(v.Grupo), Variant(v.Hora)});
  valores.push_back(ValorColumna(p, v.Impreso, TipoColumna::kBit));
  valores.push_back(NumeroParametro(p, v.IvaArticulo));
  valores.insert(valores.end(),
                 {Variant(v.LugarPreparacion), Variant(v.NMESA), Variant(v.Operador)});
  valores.push_back(NumeroParametro(p, v.Precio));
  valores.push_back(NumeroParametro(p, v.Punitario));
  valores.push_back(Variant(v.TipoArticulo));
  valores.push_back(ValorColumna(p, v.puntos, TipoColumna::kEntero));
  EjecutaMesa(p,
              std::string("INSERT INTO mesas") + kColumnasInsercion +
                  "('0',?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?)",
              valores);
}

void InsertaEnAccess(Programa& p, const ValoresLineaMesa& v) {
  // A table name cannot be a bound parameter, so it has to be joined into the statement text.
  const std::string tabla = TablaLineasPorMesa(v.NMESA);
  // Holds a reference to the text, not a copy. That works because v outlives the list, which is
  // gone when this function returns.
  struct Valor {
    const std::string& texto;
    TipoColumna tipo;
  };
  using T = TipoColumna;
  const std::vector<Valor> columnas{{v.AceleraBorrado, T::kBit},
                                    {v.Caja, T::kTexto},
                                    {v.Calificador[0], T::kEntero},
                                    {v.Calificador[1], T::kEntero},
                                    {v.Calificador[2], T::kEntero},
                                    {v.Calificador[3], T::kEntero},
                                    {v.Calificador[4], T::kEntero},
                                    {v.Cantidad, T::kReal},
                                    {v.Cocina, T::kBit},
                                    {v.Codigo, T::kTexto},
                                    {v.CodigoFamilia, T::kTexto},
                                    {v.Descripcion, T::kTexto},
                                    {v.Fecha, T::kFecha},
                                    {v.Grupo, T::kTexto},
                                    {v.Hora, T::kFecha},
                                    {v.Impreso, T::kBit},
                                    {v.IvaArticulo, T::kReal},
                                    {v.LugarPreparacion, T::kTexto},
                                    {v.NMESA, T::kTexto},
                                    {v.Operador, T::kTexto},
                                    {v.Precio, T::kReal},
                                    {v.Punitario, T::kReal},
                                    {v.TipoArticulo, T::kTexto},
                                    {v.puntos, T::kEntero}};
  std::vector<Variant> valores;
  for (const Valor& c : columnas) valores.push_back(ValorColumna(p, c.texto, c.tipo));
  // The command object is kept by the data environment and shared between calls, so its text still
  // names the table of the previous insert until the next line replaces it.
  ComandoAlmacenado& comando = DE(p).Comando(kPruebasDeInsercion);
  comando.CommandText = "INSERT INTO " + tabla + kColumnasInsercion +
                        "(?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?,?)";
  DE(p).Ejecuta(comando, valores);
}

// The two forms of one assignment of ModificarLineaMesa: the first one of
// the list, and any later one, which follows a comma.
struct Asignacion {
  const char* primera;
  const char* siguiente;
};

// Sets one yes/no column on one line, or on all lines of the table when nlinea is empty. The
// column name is joined into the SQL, so callers must pass a fixed name, as MarcarLineaCocina and
// MarcarLineaImpresa do.
void Marca(Programa& p, const char* columna, const std::string& mesa, bool marca,
           const std::string& nlinea) {
  // True is stored as 1 in a SQL Server bit and as -1 in an Access Yes/No column.
  const std::string valor = EsServidorMesa(p) ? (marca ? "1" : "0") : (marca ? "-1" : "0");
  const std::string asigna = std::string(" Set ") + columna + " = " + valor;
  if (EsServidorMesa(p)) {
    if (nlinea.empty()) {
      EjecutaMesa(p, "UPDATE mesas " + asigna + " where nmesa=?", {Variant(mesa)});
    } else {
      EjecutaMesa(p, "UPDATE mesas " + asigna + " where nmesa=? and Nlinea = ?",
                  {Variant(mesa), Linea(nlinea)});
    }
    return;
  }
  const std::string tabla = TablaLineasPorMesa(mesa);
  if (nlinea.empty()) {
    // No filter is needed, because the Access table holds only this table's lines. The SQL Server
    // branch must always filter by nmesa.
    EjecutaMesa(p, "UPDATE " + tabla + asigna);
  } else {
    EjecutaMesa(p, "UPDATE " + tabla + asigna + " where nlinea = ?", {Linea(nlinea)});
  }
}

// A delete of the table's rows: on SQL Server `servidor` with the table code
// bound, on Access the table's own table between `access_antes` and
// `access`.
void Borra(Programa& p, const std::string& mesa, const std::string& servidor,
           const std::string& access_antes, const std::string& access) {
  if (EsServidorMesa(p)) {
    EjecutaMesa(p, servidor, {Variant(mesa)});
  } else {
    // The name goes between the two pieces: "DELETE FROM ", then the line table, then the
    // condition. Both pieces need their own space at the join.
    EjecutaMesa(p, access_antes + TablaLineasPorMesa(mesa) + access);
  }
}

}  // namespace

std::string InsertarLineaMesa(Programa& p, const ValoresLineaMesa& valores) {
  // Checked before either branch, so a refused amount leaves no line behind.
  ExigeAdmitidos({{"Cantidad", &valores.Cantidad},
                  {"Punitario", &valores.Punitario},
                  {"Precio", &valores.Precio}});
  if (EsServidorMesa(p)) {
    InsertaEnServidor(p, valores);
  } else {
    InsertaEnAccess(p, valores);
  }
  // @@IDENTITY gives the last number generated on this connection, so nothing that inserts may run
  // between the insert and this query. The number is returned as text, the form in which the other
  // functions take nlinea.
  platform::Recordset rs = DE(p).Connection1().Execute("SELECT @@IDENTITY AS nlinea");
  return rs["nlinea"].AsText();
}

// Updates only the columns whose text is not empty and returns the rows touched, 0 when the line
// is no longer there. At least one field must be filled, since an UPDATE with nothing after SET is
// not valid SQL. An empty text cannot be used to clear a column.
int64_t ModificarLineaMesa(Programa& p, const std::string& mesa, const CambiosLineaMesa& cambios,
                           const std::string& nlinea) {
  ExigeAdmitidos({{"Cantidad", &cambios.Cantidad},
                  {"Punitario", &cambios.Punitario},
                  {"Precio", &cambios.Precio}});
  struct Cambio {
    const std::string& valor;
    Asignacion formas;
    bool numero;
    bool modificador;
  };
  // The order here fixes the order of both the assignments and their values. The flags choose the
  // conversion: number, modifier, or plain text when both are false.
  const std::vector<Cambio> orden{
      {cambios.Punitario, {" punitario = ? ", " punitario=? "}, true, false},
      {cambios.Cantidad, {" cantidad = ? ", " cantidad=? "}, true, false},
      {cambios.Precio, {" precio= ? ", " precio=? "}, true, false},
      {cambios.Descripcion, {" descripcion = ? ", " descripcion=? "}, false, false},
      {cambios.Grupo, {" grupo =? ", " grupo=? "}, false, false},
      {cambios.Calificador[0], {" calificador1 =? ", " calificador1=? "}, false, true},
      {cambios.Calificador[1], {" calificador2 =? ", " calificador2=? "}, false, true},
      {cambios.Calificador[2], {" calificador3 =? ", " calificador3=? "}, false, true},
      {cambios.Calificador[3], {" calificador4 =? ", " calificador4=? "}, false, true},
      {cambios.Calificador[4], {" calificador5 =? ", " calificador5=? "}, false, true}};
  std::string lista;
  std::vector<Variant> valores;
  for (const Cambio& c : orden) {
    if (c.valor.empty()) continue;
    // With Cantidad and Precio filled the list becomes " cantidad = ? , precio=? ": the first form
    // opens it and the later one follows a comma.
    lista += lista.empty() ? std::string(c.formas.primera) : std::string(",") + c.formas.siguiente;
    if (c.numero) {
      valores.push_back(NumeroParametro(p, c.valor));
    } else if (c.modificador) {
      valores.push_back(Modificador(c.valor));
    } else {
      valores.push_back(Variant(c.valor));
    }
  }
  // The line number comes after the assigned values because its mark is in the WHERE clause. The
  // table code follows it on SQL Server only.
  valores.push_back(Linea(nlinea));
  if (EsServidorMesa(p)) {
    valores.push_back(Variant(mesa));
    return EjecutaMesa(p, "update mesas set " + lista + " WHERE (Nlinea = ? and nmesa=?)", valores);
  }
  return EjecutaMesa(
      p, "UPDATE " + TablaLineasPorMesa(mesa) + " SET " + lista + "  WHERE (Nlinea = ?)", valores);
}

// Returns no row count, so a line that has gone passes unnoticed by the caller.
void MarcarLineaTipoO(Programa& p, const std::string& mesa, const std::string& nlinea) {
  if (EsServidorMesa(p)) {
    EjecutaMesa(p, "UPDATE mesas  SET TIPOARTICULO ='O' WHERE (Nlinea = ? and nmesa=?)",
                {Linea(nlinea), Variant(mesa)});
  } else {
    EjecutaMesa(p,
                "UPDATE " + TablaLineasPorMesa(mesa) + " SET TIPOARTICULO ='O' WHERE (Nlinea = ?)",
                {Linea(nlinea)});
  }
}

void MarcarLineaCocina(Programa& p, const std::string& mesa, bool marca,
                       const std::string& nlinea) {
  Marca(p, "Cocina", mesa, marca, nlinea);
}

void MarcarLineaImpresa(Programa& p, const std::string& mesa, bool marca,
                        const std::string& nlinea) {
  Marca(p, "Impreso", mesa, marca, nlinea);
}

// The operator code is converted before the database is chosen, so a failed conversion stops the
// call with no line changed. An empty nlinea changes every line of the table.
void CambiarOperadorLineas(Programa& p, const std::string& mesa, const std::string& operador,
                           const std::string& nlinea) {
  // The code was written bare: a whole number, stored as its digits.
  const Variant codigo(std::to_string(EnteroSql(operador, "Codigo de operador")));
  if (EsServidorMesa(p)) {
    if (nlinea.empty()) {
      EjecutaMesa(p, "update mesas  set operador = ? where  nmesa =?", {codigo, Variant(mesa)});
    } else {
      // Values follow the marks: operator, line, table. BorrarLineaMesa binds the table before the
      // line, so the lists are not interchangeable.
      EjecutaMesa(p, "update mesas  set operador = ? where nlinea = ? and nmesa =?",
                  {codigo, Linea(nlinea), Variant(mesa)});
    }
    return;
  }
  const std::string tabla = TablaLineasPorMesa(mesa);
  if (nlinea.empty()) {
    EjecutaMesa(p, "update " + tabla + " set operador = ?", {codigo});
  } else {
    EjecutaMesa(p, "update " + tabla + " set operador = ? where nlinea= ?",
                {codigo, Linea(nlinea)});
  }
}

void BorrarOrdenesCocina(Programa& p, const std::string& mesa) {
  // Uses the current sale session as the table in memory; the other overload lets the caller
  // supply a different one.
  BorrarOrdenesCocina(p, p.Parte<SesionVenta>(), mesa);
}

void BorrarOrdenesCocina(Programa& p, MesaEnCurso& m, const std::string& mesa) {
  ConRegistro(p, "Fallo BorrarOrdenesCocina  ", [&] {
    // The order of the tests matters: with BotonCocina off, QuitaLineasTipoI is not called and m
    // stays untouched. When it returns false, the stored rows are left alone too.
    if (!p.Parte<AjustesGlobalesDatos>().BotonCocina || !QuitaLineasTipoI(m)) return;
    Borra(p, mesa, "delete  from mesas where nmesa=? and tipoarticulo = 'I'", "delete  from ",
          " where tipoarticulo = 'I'");
  });
}

int64_t BorrarLineaMesa(Programa& p, const std::string& mesa, const std::string& nlinea) {
  if (EsServidorMesa(p)) {
    // Filtering by table as well as line keeps a number that belongs to another table from
    // deleting that table's row.
    return EjecutaMesa(p, "DELETE FROM mesas where nmesa=? and  nlinea = ?",
                       {Variant(mesa), Linea(nlinea)});
  }
  return EjecutaMesa(p, "DELETE FROM " + TablaLineasPorMesa(mesa) + " WHERE nlinea = ?",
                     {Linea(nlinea)});
}

int64_t BorrarLineasDeMesa(Programa& p, const std::string& mesa,
                           const std::vector<std::string>& nlineas) {
  std::string marcas;
  std::vector<Variant> valores;
  // The table code goes in first, as its mark comes before the IN list. Access has no such mark.
  if (EsServidorMesa(p)) valores.emplace_back(mesa);
  for (const std::string& nlinea : nlineas) {
    // Three lines give "?, ?, ?", one mark for each bound number. The caller must pass at least
    // one line, because SQL Server does not accept an empty IN list.
    marcas += marcas.empty() ? "?" : ", ?";
    valores.push_back(Linea(nlinea));
  }
  if (EsServidorMesa(p)) {
    return EjecutaMesa(p, "DELETE FROM mesas where nmesa=? and nlinea IN (" + marcas + ")",
                       valores);
  }
  return EjecutaMesa(
      p, "DELETE FROM " + TablaLineasPorMesa(mesa) + " WHERE nlinea IN (" + marcas + ")", valores);
}

void ExigeLineaTocada(int64_t filas, const std::string& mesa, const std::string& nlinea) {
  // Takes the count returned by an update or delete of one line. Zero means no row matched, for
  // instance because another till had already removed the line.
  if (filas > 0) return;
  throw platform::Error(platform::kNoCurrentRecord,
                        "La linea " + nlinea + " ya no esta en la mesa " + mesa);
}

void BorrarLineasNoImpresas(Programa& p, const std::string& mesa) {
  // In the Access condition AND binds tighter than OR, so a row goes if AceleraBorrado is set,
  // printed or not, or else if it is unprinted. SQL Server looks at impreso alone.
  Borra(p, mesa, "DELETE FROM mesas where nmesa=? and ( impreso =0 )", "DELETE FROM ",
        " where AceleraBorrado or not aceleraborrado and (not impreso )");
}

void BorrarLineasSalvoTipoE(Programa& p, const std::string& mesa) {
  // On Access a row with AceleraBorrado set goes even when its type is 'E'. On SQL Server a Null
  // type does not satisfy <>, so such a row stays.
  Borra(p, mesa, "DELETE FROM mesas where  nmesa=? and  tipoarticulo <>'E' ", "DELETE FROM ",
        " where AceleraBorrado or not aceleraborrado and tipoarticulo <>'E' ");
}

void BorrarLineasMesa(Programa& p, const std::string& mesa) {
  // The two halves of the Access condition cover both values of a Yes/No column, so every row is
  // deleted, as on SQL Server.
  Borra(p, mesa, "DELETE FROM mesas where nmesa=? ", "DELETE FROM ",
        " where AceleraBorrado or not aceleraborrado ");
}
