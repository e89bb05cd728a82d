/*
 * Tests the schema, creates a restaurant table's line table with its rows, opens the hotel
 * database and compacts the emergency copy, all through the shared data environment. Names that
 * must be joined into SQL text pass a character check first, since an identifier cannot be a
 * parameter. The creation steps run from line table to service place to table row, and their
 * errors are swallowed. Compaction stands apart: it releases the whole environment, so connections
 * open before it are closed afterwards.
 */
#include "data/esquema_operaciones.h"

#include <unistd.h>

#include <filesystem>

#include "core/errores.h"
#include "core/programa.h"
#include "core/registro.h"
#include "data/credenciales.h"
#include "data/dialecto_sql.h"
#include "data/servicios_inicio.h"
#include "platform/file_privacy.h"
#include "platform/regional.h"

namespace {

namespace fs = std::filesystem;

std::string CadenaJet(Programa& p, const std::string& ruta) {
  return "Provider=Microsoft.Jet.OLEDB.4.0;Data Source=" + ruta + ";" +
         " Jet OLEDB:DataBase Password=" + ClaveAccess(p);
}

// Written as ASCII ranges so that the answer does not change with the locale, as std::isalnum
// would; an accented letter or "ñ" is refused.
bool EsAsciiAlfanumerico(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
}

}  // namespace

// Excluding "]" matters most: callers put the name between brackets, and that character would end
// the identifier early.
bool EsNombreSeguro(std::string_view nombre) {
  if (nombre.empty() || nombre.size() > 128) return false;
  for (char c : nombre) {
    if (!EsAsciiAlfanumerico(c) && c != '_') return false;
  }
  return true;
}

bool EsCodigoMesa(std::string_view codigo) {
  if (codigo.empty() || codigo.size() > 9) return false;
  for (char c : codigo) {
    if (c < '0' || c > '9') return false;
  }
  return true;
}

// Only tabla enters the SQL text, so only it is checked; columna is compared in memory and may be
// any text.
bool ExisteColumna(Programa& p, const std::string& columna, const std::string& tabla) {
  if (!EsNombreSeguro(tabla)) return false;
  platform::Recordset rs;
  try {
    // The platform has no schema rowsets: the field names of an empty
    // query are the table's columns.
    rs = DE(p).Connection1().Execute("select * from [" + tabla + "] where 1=0");
  } catch (const platform::Error& e) {
    // Only a missing table means "no such column"; a lost connection must not be mistaken for it,
    // so other errors go on to the caller.
    if (e.number() == platform::kNoSuchTable) return false;
    throw;
  }
  const std::string buscada = platform::UCase(columna);
  bool encontrada = false;
  for (int i = 0; i < rs.FieldCount() && !encontrada; ++i) {
    encontrada = platform::UCase(rs.FieldName(i)) == buscada;
  }
  rs.Close();
  return encontrada;
}

bool ExisteTabla(Programa& p, const std::string& tabla) {
  if (!EsNombreSeguro(tabla)) return false;
  return IgnoraError(
      [&] { DE(p).Connection1().Execute("Select * from [" + tabla + "] where 1=0"); });
}

bool CreaTablaLineasMesa(Programa& p, const std::string& codigo) {
  if (p.Nucleo().EsSqlServer || !EsCodigoMesa(codigo)) return false;
  return IgnoraError([&] {
    // The brackets are required because the name is all digits: code "12" creates the table [12].
    DE(p).Connection1().Execute(
        "create table [" + codigo +
        "] (nlinea autoincrement ,NMESA TEXT(50),CAJA TEXT(3),CODIGO TEXT(20),DESCRIPCION "
        "TEXT(100)" +
        ",Cantidad double,Punitario double,Precio double,GRupo text(2),Lugarpreparacion "
        "text(200),codigofamilia text(4)" +
        ", Operador text(10),Fecha date, hora date,norden text(15), impreso bit , cocina bit "
        ",Calificador1 integer,Calificador2 integer,Calificador3 integer,Calificador4 "
        "integer,Calificador5 integer" +
        ",puntos integer,Aceleraborrado bit ,Casa bit , Loca bit ,TipoArticulo "
        "text(1),Ivaarticulo double)");
  });
}

void CreaTablaMesa(Programa& p, const std::string& codigo) {
  // A line table that already exists gives false, so a DefMesas row missing for it is not added
  // here; CreaMesaTienda has to be called directly for that.
  if (CreaTablaLineasMesa(p, codigo)) CreaMesaTienda(p, codigo);
}

void CreaMesaTienda(Programa& p, const std::string& codigo) {
  IgnoraError([&] {
    // The place comes first because the row below refers to "X001". It is attempted even for a
    // code refused on the next line, and since it swallows its own errors, its failure does not
    // stop the row.
    CreaLugarTienda(p);
    if (!EsCodigoMesa(codigo)) return;
    platform::Recordset rs =
        DE(p).Connection1().Execute("select * from defmesas where nmesa=?", {codigo});
    if (rs.RecordCount() != 0) return;
    // The values follow the column order of kComandoAnadeMesa, not the table's: codigo is both the
    // 8th (nMesa) and the 17th (Codigo). A column added to the command needs its value at the same
    // position here.
    DE(p).Ejecuta(kComandoAnadeMesa,
                  {"0", "TIENDA", "01/01/01", "SINFOTO", "0", "X001", "0", codigo, "0", "0", "0",
                   "0", "900", "900", AdaptarSql(p, "-1"), "0", codigo});
  });
}

void CreaLugarTienda(Programa& p) {
  IgnoraError([&] {
    platform::Recordset rs =
        DE(p).Connection1().Execute("select * from lugaresservicios where codigo='X001'");
    if (rs.RecordCount() != 0) return;
    // Seventeen values in the column order of kComandoAnadeLugar; "X001" must stay equal to the
    // code tested above, or each call would try to add another row.
    DE(p).Ejecuta(kComandoAnadeLugar, {"1", "X001", "0", "T", "T", "T", "SINFOTO", "1", "TIENDA",
                                       "0", "0", "NO", "A", "1", "1", "1", "1"});
  });
}

void ConectaBaseHotel(Programa& p, const std::string& ruta) {
  p.Pantalla().SetMousePointer(platform::kPointerHourglass);
  std::string& guardada = p.Parte<EstadoEsquema>().RutaBaseHotel;
  // Kept before the opening is tried, so a first path that fails to open is still the one
  // remembered.
  if (guardada.empty()) guardada = ruta;
  // ADO accepts a new connection string only on a closed connection, hence the closing first.
  DesconectaBaseHotel(p);
  platform::Connection& c = DE(p).Connection3();
  c.SetConnectionString(CadenaJet(p, ruta));
  c.Open();
  p.Pantalla().SetMousePointer(platform::kPointerDefault);
}

void DesconectaBaseHotel(Programa& p) {
  platform::Connection& c = DE(p).Connection3();
  if (c.State() == 1) c.Close();
}

std::string RutaCopiaEmergenciaServidor(Programa& p) {
  return RutaAplicacion(p) + "\\emergencias_servidor\\emergencias.mdb";
}

std::string RutaTemporalCompactacion(Programa& p) {
  return RutaAplicacion(p) + "Compacta_emergencias_Borrame.mdb";
}

void CompactaEmergencia(Programa& p) {
  const std::string copia = RutaCopiaEmergenciaServidor(p);
  try {
    const std::string temporal_host = p.Rutas().ToHost(RutaTemporalCompactacion(p));
    const std::string copia_host = p.Rutas().ToHost(copia);
    // SQLite's VACUUM INTO refuses a target that already has content, so the last run's file must
    // go and the new one must stay empty until then.
    if (fs::exists(temporal_host)) fs::remove(temporal_host);
    // The compacted copy is written into an empty file made its owner's
    // first: it holds the whole database, and is left behind.
    const int fd = platform::CreatePrivateFile(temporal_host);
    if (fd < 0) platform::Raise(platform::kPathFileAccessError);
    ::close(fd);
    p.Pantalla().SetMousePointer(platform::kPointerHourglass);
    // The connection below has to be taken after this release, since it belongs to a newly built
    // environment. Only Connection4 is opened in that one, so after a success Connection1 is
    // closed and the caller must connect it again.
    p.Parte<EntornoDatos>().Libera();
    // The embedded Jet engine's compaction: the file rewritten page by page
    // into a new one, which is complete before anything touches the copy.
    platform::Connection& c = DE(p).Connection4();
    c.SetConnectionString("Provider=Microsoft.Jet.OLEDB.4.0;Data Source=" + copia + ";" +
                          "Jet OLEDB:Database Password=" + ClaveAccess(p));
    c.Open();
    try {
      c.Execute("VACUUM INTO ?", {temporal_host});
    } catch (...) {
      // Connection4 is closed on failure too, and an error from that closing is swallowed so that
      // the original one is rethrown.
      IgnoraError([&] { c.Close(); });
      throw;
    }
    c.Close();
    // SQLite normally deletes the "-wal" file when the last connection closes. One still present
    // suggests another user of the copy, and its pages would not belong to the file about to be
    // put in place.
    if (fs::exists(copia_host + "-wal")) {
      throw platform::Error(platform::kEFail, "The emergency copy is in use: " + copia);
    }
    if (!ReemplazaFichero(p, temporal_host, copia_host)) {
      throw platform::Error(platform::kEFail, "The compacted copy could not replace " + copia);
    }
    p.Pantalla().SetMousePointer(platform::kPointerDefault);
  } catch (const std::exception& e) {
    p.Pantalla().SetMousePointer(platform::kPointerDefault);
    // The string is only set, not opened. An error here is swallowed so that the log entry below
    // is still written.
    IgnoraError([&] {
      DE(p).Connection1().SetConnectionString(
          "Provider=Microsoft.Jet.OLEDB.4.0;Data Source=" + copia +
          ";Jet OLEDB:DataBase Password=" + ClaveAccess(p));
    });
    EscribeLog(p, "Error al compactar la base de datos:\r\n" + std::to_string(NumeroError(e)) +
                      " " + DescripcionError(e));
  }
}

void RecorreIndicesForm(const platform::Form&) {}

void ApagaMarcaPedido(Programa& p) { p.Parte<EstadoEsquema>().ModoAlternativoDocumentos = 0; }
