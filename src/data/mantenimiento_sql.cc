/*
 * Turns a SQL Server database that keeps one line table per restaurant table into one with a
 * single Mesas table, and also runs restores and shrinks. The check queries mesas and starts the
 * conversion only on a no-such-table error. The conversion takes its statements from a text file,
 * filled from the built-in list when absent, and then moves the rows table by table. That order
 * matters, because the script's first statement is what gives the database its Mesas. Conversion
 * steps swallow their own errors so that one failure does not stop the next, while
 * ReducirBaseDatos raises.
 */
#include "data/mantenimiento_sql.h"

#include "core/errores.h"
#include "core/programa.h"
#include "core/registro.h"
#include "data/conexion.h"
#include "data/entorno_datos.h"
#include "data/esquema_operaciones.h"
#include "platform/database_text.h"
#include "platform/regional.h"

namespace {

// The column alterations of the script: D to datetime, T to time(0).
struct Alteracion {
  const char* tabla;
  const char* columna;
  char tipo;
};

// {"Mesas", "fecha", 'D'} gives "ALTER TABLE Mesas ALTER COLUMN fecha datetime". Every letter
// other than 'D' falls to time(0), so a new type needs its own case here.
std::string Altera(const Alteracion& a) {
  return std::string("ALTER TABLE ") + a.tabla + " ALTER COLUMN " + a.columna +
         (a.tipo == 'D' ? " datetime" : " time(0)");
}

void Anade(std::vector<std::string>& s, std::initializer_list<Alteracion> alteraciones) {
  for (const Alteracion& a : alteraciones) s.push_back(Altera(a));
}

// The order is part of the script: statements run from first to last, and later ones rely on names
// and indexes that earlier ones changed.
std::vector<std::string> ConstruyeSentencias() {
  std::vector<std::string> s;
  // Table "0" becomes Mesas itself, keeping its rows and columns. It has to come first, since the
  // next statements alter Mesas by its new name.
  s.push_back("EXEC sys.sp_rename @objname = '0', @newname = 'Mesas'");
  Anade(s, {{"Mesas", "fecha", 'D'}, {"Mesas", "hora", 'T'}});
  s.push_back("update clientes set recargoequivalencia=0 where recargoequivalencia is null");
  // SQL Server refuses to change the type of a column while an index uses it, so the indexes go
  // first and are created again after the alterations. The bote and MovCaja blocks follow the same
  // pattern.
  s.push_back("drop index fecha on anulaciones, hora on anulaciones");
  Anade(s, {{"Anulaciones", "fecha", 'D'}, {"Anulaciones", "hora", 'T'}});
  s.push_back("CREATE INDEX fecha ON Anulaciones (fecha)");
  s.push_back("CREATE INDEX hora ON Anulaciones (hora)");
  Anade(s, {{"Aparcados", "fecha", 'D'},
            {"Aparcados", "hora", 'T'},
            {"AparcadosPedidos", "fecha", 'D'},
            {"AparcadosPedidos", "hora", 'T'},
            {"AuxFactura", "fecha", 'D'},
            {"bonos", "fechaExpedicion", 'D'},
            {"bonos", "fechaCaduca", 'D'}});
  s.push_back("drop index fecha on bote, hora on bote");
  Anade(s, {{"bote", "fecha", 'D'}, {"bote", "hora", 'T'}});
  s.push_back("CREATE INDEX fecha ON bote(fecha)");
  s.push_back("CREATE INDEX hora ON bote(hora)");
  Anade(s, {{"CuadresCaja", "fecha", 'D'},
            {"CuadresCaja", "hora", 'T'},
            {"DefMesas", "fecha", 'D'},
            {"DefMesas", "hora", 'T'},
            {"Empresa", "fechaAlta", 'D'},
            {"EntradaMercancia", "fecha", 'D'},
            {"EquiposRed", "DiaIngreso", 'D'},
            {"EquiposRedOnline", "diaingreso", 'D'},
            {"EstadoSesion", "FechaCierre", 'D'}});
  // Festivos is rebuilt rather than altered: the rows it held are not carried over, and it starts
  // again with the two inserted below.
  s.push_back("DROP TABLE FESTIVOS");
  s.push_back(
      "CREATE TABLE Festivos ( IDFESTIVOS int IDENTITY(1,1) PRIMARY KEY,FECHA datetime NOT "
      "NULL,DESCRIPCION nvarchar(20) NULL)");
  s.push_back("INSERT INTO Festivos (FECHA,DESCRIPCION) VALUES ('2017-05-05','DIA DE LA MADRE')");
  s.push_back("INSERT INTO Festivos (FECHA,DESCRIPCION) VALUES ('2017-05-08','MI DIA')");
  Anade(s, {{"Fichar", "fecha", 'D'},
            {"Fichar", "hora", 'T'},
            {"HistoricoBonos", "fecha", 'D'},
            {"HistoricoBonos", "hora", 'T'},
            {"IvasNuevos", "fechaCambio", 'D'},
            {"lotes", "fechaCreacion", 'D'},
            {"lotes", "fechaCaduca", 'D'},
            {"lotesHistorico", "fecha", 'D'},
            {"MaestroArticulos", "fechaCreacion", 'D'},
            {"MaestroArticulos", "FechaCaducidad", 'D'},
            {"MesaEstandar", "fecha", 'D'},
            {"MesaEstandar", "hora", 'T'}});
  s.push_back("drop index fecha on MovCaja,hora on MovCaja");
  Anade(s, {{"MovCaja", "fecha", 'D'}, {"MovCaja", "hora", 'T'}});
  s.push_back("CREATE INDEX fecha ON MovCaja(fecha)");
  s.push_back("CREATE INDEX hora ON MovCaja(hora)");
  Anade(s, {{"movimiento", "fecha", 'D'},
            {"movimiento", "hora", 'T'},
            {"MovPuntos", "fecha", 'D'},
            {"MovPuntos", "hora", 'T'},
            {"OperadoresBorrados", "fecha", 'D'},
            {"Pedidos", "fechaEnvio", 'D'},
            {"Pedidos", "FechaEntrada", 'D'},
            {"Presupuesto", "fecha", 'D'},
            {"Presupuesto", "hora", 'D'},
            {"Presupuesto", "FechaHora", 'D'},
            {"PrevisionDePagos", "fecha", 'D'},
            {"Proveedores", "fechaAlta", 'D'},
            {"RapidosHorario", "HoraIni", 'T'},
            {"RapidosHorario", "HoraFin", 'T'},
            {"Regularizacion", "fecha", 'D'}});
  s.push_back("update reservas set fechacontinuacion='01/01/1111' where fechacontinuacion is null");
  Anade(s, {{"Reservas", "fecha", 'D'},
            {"Reservas", "hora", 'T'},
            {"Reservas", "Duracion", 'D'},
            {"Reservas", "FechaContinuacion", 'D'},
            {"TranspasoAlmacen", "fecha", 'D'},
            {"TranspasoAlmacen", "hora", 'T'}});
  // The three sales tables share these columns, so the loop adds 3 x 4 = 12 statements, all four
  // of one table before the next table's.
  for (const char* ventas : {"Ventas", "VentasR", "VentasSinZeta"}) {
    Anade(s, {{ventas, "fecha", 'D'},
              {ventas, "hora", 'T'},
              {ventas, "HoraInicio", 'T'},
              {ventas, "DiaInicio", 'D'}});
  }
  for (const char* zetas : {"Zetas", "ZetasR"}) {
    Anade(s, {{zetas, "fechaZ", 'D'}, {zetas, "horaZ", 'T'}});
  }
  s.push_back("ALTER TABLE CONTROLTICKETSCAJON ALTER COLUMN FECHA DATETIME NOT NULL");
  s.push_back("ALTER TABLE CONTROLTICKETSCAJONCOBROSMANUALES ALTER COLUMN FECHA DATETIME NOT NULL");
  return s;
}

std::string RutaGuion(Programa& p) { return RutaAplicacion(p) + "\\" + kGuionNormalizacion; }

// The field names of a table, as its empty query gives them.
std::vector<std::string> Columnas(platform::Connection& c, const std::string& tabla) {
  // The condition is false for every row, so the query brings back the field list without reading
  // any lines.
  platform::Recordset rs = c.Execute("select * from [" + tabla + "] where 1=0");
  std::vector<std::string> nombres;
  for (int i = 0; i < rs.FieldCount(); ++i) nombres.push_back(rs.FieldName(i));
  return nombres;
}

// Copies the lines of one table's own line table into Mesas, under the
// table's code, and drops it, all or nothing. The line numbers are Mesas's
// own counter's: nlinea is not copied.
void PasaLineasAMesas(Programa& p, const std::string& codigo) {
  // Builds two parallel lists, the target columns and their sources, from the columns both tables
  // have. For table 12 with NLINEA, NMESA and Cantidad, the statement is INSERT INTO Mesas
  // ([NMESA], [Cantidad]) SELECT ?, [Cantidad] FROM [12], with "12" bound to the marker.
  platform::Connection& c = DE(p).Connection1();
  std::string destino, origen;
  std::vector<platform::Variant> valores;
  const std::vector<std::string> de_mesas = Columnas(c, "Mesas");
  for (const std::string& columna : Columnas(c, codigo)) {
    const std::string nombre = platform::UCase(columna);
    // Column names cannot be bound and are joined into the statement, so one that fails
    // EsNombreSeguro is left out of the copy.
    if (nombre == "NLINEA" || !EsNombreSeguro(columna)) continue;
    bool en_mesas = false;
    // Names are compared in upper case because the two tables may spell the same column
    // differently.
    for (const std::string& otra : de_mesas) en_mesas = en_mesas || platform::UCase(otra) == nombre;
    if (!en_mesas) continue;
    destino += (destino.empty() ? "[" : ", [") + columna + "]";
    // The code replaces whatever the row holds in its own nMesa column, so each copied line is
    // found under the table it came from.
    if (nombre == "NMESA") {
      origen += origen.empty() ? "?" : ", ?";
      valores.push_back(codigo);
    } else {
      origen += (origen.empty() ? "[" : ", [") + columna + "]";
    }
  }
  // SQL Server can roll back a DROP TABLE, so a failure in either statement leaves both the old
  // table and Mesas as they were.
  c.BeginTrans();
  try {
    if (!destino.empty()) {
      c.Execute("INSERT INTO Mesas (" + destino + ") SELECT " + origen + " FROM [" + codigo + "]",
                valores);
    }
    c.Execute("drop table [" + codigo + "]");
    c.CommitTrans();
  } catch (...) {
    // An error of the rollback itself is dropped, so that the caller gets the one that caused it.
    IgnoraError([&] { c.RollbackTrans(); });
    throw;
  }
}

void PasaLineasDeCadaMesa(Programa& p) {
  platform::Recordset rs = DE(p).Connection1().Execute("Select * from defmesas");
  for (; !rs.Eof(); rs.MoveNext()) {
    const platform::Variant& nmesa = rs["NMesa"];
    if (nmesa.IsNull() || nmesa.IsEmpty()) continue;
    const std::string codigo = platform::Trim(nmesa.AsText());
    // The code becomes a bracketed table name in PasaLineasAMesas, so it must pass EsCodigoMesa
    // first. Rows whose code has no table of its own are passed over.
    if (!EsCodigoMesa(codigo) || !ExisteTabla(p, codigo)) continue;
    // Caught per table, so that one failed move does not keep the remaining tables from being
    // tried.
    try {
      PasaLineasAMesas(p, codigo);
    } catch (const std::exception& e) {
      EscribeLog(p, "Normalizacion: no se pasan las lineas de la tabla " + codigo +
                        " a Mesas, la tabla se conserva: " + DescripcionError(e));
    }
  }
}

}  // namespace

// The list is built on the first call and kept for the life of the program, so the returned
// reference stays valid.
const std::vector<std::string>& SentenciasNormalizacion() {
  static const std::vector<std::string> sentencias = ConstruyeSentencias();
  return sentencias;
}

void ComprobarNormalizacionSql(Programa& p) {
  if (!ProbarConexion(p)) return;
  try {
    // Returns no rows; it only makes the server say whether the table exists.
    DE(p).Connection1().Execute("select * from mesas where 1=0");
  } catch (const platform::Error& e) {
    // Once the script has renamed "0" to Mesas, this error no longer comes and the conversion is
    // not repeated. Other errors are ignored, as they do not prove the table is missing.
    if (e.number() == platform::kNoSuchTable) NormalizarSqlServer(p);
  } catch (const std::exception&) {
    // Not a confirmed missing table: nothing is converted.
  }
}

void NormalizarSqlServer(Programa& p) {
  // Runs before the script, which alters Presupuesto.FechaHora to datetime and so needs the column
  // to be there.
  IgnoraError([&] { ActualizarTablaPresupuesto(p); });
  IgnoraError([&] {
    if (ExisteFichero(p, RutaGuion(p)).empty()) EscribirGuionNormalizacion(p);
  });
  p.Reloj().Sleep(100);
  IgnoraError([&] {
    // Each line is run by itself with its error ignored, so a failing statement does not stop the
    // ones after it. The file's empty first line is skipped by EjecutarSqlSiNoVacio.
    for (const std::string& linea : LeeLineasFichero(p, RutaGuion(p)))
      EjecutarSqlSiNoVacio(p, linea);
  });
  // Must follow the script, because the lines are copied into the Mesas it sets up.
  IgnoraError([&] { PasaLineasDeCadaMesa(p); });
  IgnoraError([&] { DE(p).Connection1().Execute("drop table movcajab"); });
}

void ActualizarTablaPresupuesto(Programa& p) {
  if (ExisteColumna(p, "FechaHora", "presupuesto")) return;
  platform::Connection& c = DE(p).Connection1();
  c.Execute("ALTER TABLE presupuesto ADD FechaHora date ");
  c.Execute("ALTER TABLE presupuesto alter column npre int  ");
  c.Execute("ALTER TABLE presupuesto add primary key (npre)  ");
}

void EjecutarSqlSiNoVacio(Programa& p, const std::string& sentencia) {
  if (sentencia.empty()) return;
  IgnoraError([&] { DE(p).Connection1().Execute(sentencia); });
}

void EscribirGuionNormalizacion(Programa& p) {
  const std::string ruta = RutaGuion(p);
  // Lines are appended to the file, so without this check a second call would add every statement
  // again. An existing script is left as it stands, and a change to the built-in list does not
  // reach it.
  if (!ExisteFichero(p, ruta).empty()) return;
  AnadeLineaFichero(p, "", ruta);
  for (const std::string& sentencia : SentenciasNormalizacion())
    AnadeLineaFichero(p, sentencia, ruta);
}

// The name goes between brackets and must pass EsNombreSeguro; the path goes into a quoted
// literal, so its quotes are doubled: d'a.bak is written as 'd''a.bak'.
bool RestaurarBaseDatos(Programa& p, const std::string& fichero, const std::string& nombre) {
  if (!EsNombreSeguro(nombre)) return false;
  return IgnoraError([&] {
    DE(p).Connection1().Execute("RESTORE DATABASE [" + nombre + "] FROM DISK =  '" +
                                platform::DoubleSingleQuotes(fichero) + "' WITH REPLACE ;");
  });
}

void ReducirBaseDatos(Programa& p, const std::string& nombre) {
  // Checked before any SQL is built, since the name is used both in brackets and inside a quoted
  // literal. Unlike RestaurarBaseDatos, which returns false, a refused name raises here.
  if (!EsNombreSeguro(nombre)) {
    throw platform::Error(platform::kCommandError, "Invalid database name '" + nombre + "'.");
  }
  DE(p).Connection1().Execute("USE  [" + nombre + "];DBCC SHRINKDATABASE(N'" + nombre + "');");
}
