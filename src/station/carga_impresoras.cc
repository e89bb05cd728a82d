/*
 * Brings the printer, profile and progress tables up to the layout the station expects and loads
 * the kitchen printers into the shared batch list. A load runs in a fixed order: table structure
 * first, then the profiles, then the printer rows of either the emergency or the normal set. The
 * new list is built aside and replaces the shared one in a single step, together with a reset of
 * the rows held back. After a start or a load the list has at least one entry, a blank one if
 * nothing could be read. Most failures are logged or ignored so that the station can go on with
 * what it has.
 */
#include "station/carga_impresoras.h"

#include <cmath>
#include <string>
#include <vector>

#include "config/parametros_locales.h"
#include "core/errores.h"
#include "core/estado_nucleo.h"
#include "core/programa.h"
#include "core/registro.h"
#include "data/entorno_datos.h"
#include "data/esquema_operaciones.h"
#include "platform/regional_numbers.h"
#include "station/conversiones.h"
#include "station/impresoras_lotes.h"
#include "station/perfiles.h"
#include "station/progreso_impresoras.h"
#include "station/reclamo_avisos.h"
#include "station/reclamo_lineas.h"

namespace {

using platform::Variant;

// The emergency set is the rows whose flag is true in whatever form the
// store holds it (-1 from this program, 1 from other writers); a Null flag
// is in neither set.
constexpr char kFilasEmergencia[] = "SELECT * FROM ImpresorasCocina WHERE emergencias <> 0";
constexpr char kFilasNormales[] = "SELECT * FROM ImpresorasCocina WHERE emergencias = 0";

// Null, an empty text and "-" all mean that no value was set.
bool EsGuion(const Variant& valor) {
  if (valor.IsNull()) return true;
  const std::string texto = TextoDe(valor);
  return texto.empty() || texto == "-";
}

// A remote printer reached through a local port. Linux maps no printer
// ports (the kitchen slips go to the page printers by name), so the command
// the installation would start is only logged.
void MapeaPuerto(Programa& p, const LoteImpresora& lote) {
  // A printer name that already starts with two backslashes is a full network path and is used as
  // it stands. Otherwise the path is built from the computer: printer "COC1" on "PC2" through port
  // "LPT2" gives "NET USE LPT2: \\PC2\COC1 /YES".
  const std::string orden = lote.Impresora.rfind("\\\\", 0) == 0
                                ? "NET USE " + lote.PuertoVirtual + ": " + lote.Impresora + " /YES"
                                : "NET USE " + lote.PuertoVirtual + ": \\\\" +
                                      lote.OrdenadorRemoto + "\\" + lote.Impresora + " /YES";
  EscribeLog(p, orden + ": sin puertos de impresora que asignar");
}

// Each column is read under its own error guard, so a missing or unreadable one leaves its default
// and the rest of the row still loads.
LoteImpresora LeeImpresora(Programa& p, const platform::Recordset& rs) {
  LoteImpresora lote;
  lote.OrdenadorRemoto = "-";
  lote.PuertoVirtual = "-";
  lote.Grupo = 1;
  IgnoraError([&] { lote.Codigo = TextoDe(rs["Codigo"]); });
  // The code stands in as the printer name unless the row has a name of its own, so the code has
  // to be read before this.
  lote.Impresora = lote.Codigo;
  IgnoraError([&] {
    const Variant& impresora = rs["Impresora"];
    if (!impresora.IsNull() && !TextoDe(impresora).empty()) lote.Impresora = TextoDe(impresora);
  });
  IgnoraError([&] {
    if (!rs["espaciocab"].IsNull()) lote.EspacioCab = Entero16De(rs["espaciocab"]);
  });
  IgnoraError([&] {
    if (!rs["espaciopie"].IsNull()) lote.EspacioPie = Entero16De(rs["espaciopie"]);
  });
  IgnoraError([&] {
    const Variant& grupo = rs["Grupo"];
    if (grupo.IsNull()) return;
    const std::string texto = TextoDe(grupo);
    // Null, text that is not numeric, or a conversion that raises leaves the group at 1.
    if (platform::IsNumeric(texto)) lote.Grupo = platform::CInt(texto);
  });
  IgnoraError([&] {
    if (!BanderaDe(rs["ImpresionDirecta"])) return;
    lote.ImpresionDirecta = true;
    // Computer and port are taken as a pair: if either is unset both stay "-" and no port is
    // mapped, while the printer still counts as direct.
    if (EsGuion(rs["OrdenadorRemoto"]) || EsGuion(rs["PuertoVirtual"])) return;
    lote.OrdenadorRemoto = TextoDe(rs["OrdenadorRemoto"]);
    lote.PuertoVirtual = TextoDe(rs["PuertoVirtual"]);
    MapeaPuerto(p, lote);
  });
  IgnoraError([&] { lote.Emergencias = BanderaDe(rs["emergencias"]); });
  return lote;
}

// Holds one printer row while its table is dropped and created again. Codigo, Impresora and Grupo
// stay variants so that a Null goes back as Null; the other columns are normalized to a definite
// value. The row's Id is not kept, as the new table numbers its rows afresh.
struct FilaGuardada {
  Variant Codigo, Impresora, Grupo;
  bool ImpresionDirecta = false, Emergencias = false;
  std::string OrdenadorRemoto = "-", PuertoVirtual = "-";
  int64_t EspacioCab = 0, EspacioPie = 0;
};

// Null becomes false, so a rebuilt row whose emergency flag was Null, and which neither query
// matched, belongs to the normal set afterwards.
bool Verdadero(const Variant& valor) { return !valor.IsNull() && valor.AsBool(); }

std::string TextoOGuion(const Variant& valor) {
  if (valor.IsNull()) return "-";
  std::string texto = TextoDe(valor);
  return texto.empty() ? "-" : texto;
}

int64_t EnteroOCero(const Variant& valor) {
  // Rounds to the nearest whole number, halves away from zero: 2.5 gives 3.
  return valor.IsNull() ? 0 : static_cast<int64_t>(std::lround(valor.AsDouble()));
}

// Rebuilds ImpresorasCocina with its ten columns and no key, keeping every
// row; all or nothing.
void RehacerTablaImpresorasCocina(Programa& p) {
  platform::Connection& c = DE(p).Connection2();
  // Tells the handler whether there is a transaction to roll back; it stays false when BeginTrans
  // itself raises.
  bool en_transaccion = false;
  try {
    c.BeginTrans();
    en_transaccion = true;
    // Every row must be in memory before the drop, because the table is the only source for the
    // inserts that follow.
    std::vector<FilaGuardada> filas;
    platform::Recordset rs = c.Execute("select * from impresorascocina");
    for (; !rs.Eof(); rs.MoveNext()) {
      FilaGuardada f;
      f.Codigo = rs["Codigo"];
      f.Impresora = rs["Impresora"];
      f.ImpresionDirecta = Verdadero(rs["ImpresionDirecta"]);
      f.OrdenadorRemoto = TextoOGuion(rs["OrdenadorRemoto"]);
      f.EspacioCab = EnteroOCero(rs["EspacioCab"]);
      f.EspacioPie = EnteroOCero(rs["EspacioPie"]);
      f.Grupo = rs["Grupo"];
      f.Emergencias = Verdadero(rs["Emergencias"]);
      f.PuertoVirtual = TextoOGuion(rs["PuertoVirtual"]);
      filas.push_back(std::move(f));
    }
    // Lets go of the recordset before its table is dropped, since an open one can keep the table
    // locked.
    rs = platform::Recordset();
    c.Execute("drop table impresorascocina");
    c.Execute(
        "Create table ImpresorasCocina (Id autoincrement,Codigo text(100),Impresora "
        "text(100),impresiondirecta bit,Puertovirtual text(5),OrdenadorRemoto text(100),Espaciocab "
        "int,EspacioPie int,Emergencias bit,Grupo int)");
    for (const FilaGuardada& f : filas) {
      c.Execute(
          "insert into impresorascocina (codigo, impresora, impresiondirecta, ordenadorRemoto, "
          "espaciocab, espaciopie, grupo, emergencias, puertovirtual) values (?, ?, ?, ?, ?, ?, "
          "?, ?, ?)",
          {f.Codigo, f.Impresora, Variant(f.ImpresionDirecta), Variant(f.OrdenadorRemoto),
           Variant(f.EspacioCab), Variant(f.EspacioPie), f.Grupo, Variant(f.Emergencias),
           Variant(f.PuertoVirtual)});
    }
    c.CommitTrans();
  } catch (const std::exception&) {
    // The error stops here, so the caller goes on to the profile table even when the rebuild was
    // undone.
    EscribeLog(p,
               "error al actualizar las impresoras. El proceso tiene que realizarse manualmente");
    if (en_transaccion) IgnoraError([&] { c.RollbackTrans(); });
  }
}

void CreaTablaPerfiles(Programa& p) {
  platform::Connection& c = DE(p).Connection1();
  // The two branches create the same columns in each engine's own dialect; a column added to one
  // has to be added to the other.
  if (p.Nucleo().EsSqlServer) {
    c.Execute(
        "CREATE TABLE ImpresorasRemotasPerfiles (id int NOT NULL IDENTITY, Codigo int, "
        "Descripcion nvarchar(50), Dias nvarchar(7), HoraInicio nvarchar(5), HoraFin nvarchar(5), "
        "Emergencias bit, Lugares nvarchar(250), ticketpda nvarchar(100), facturapda "
        "nvarchar(100))");
  } else {
    c.Execute(
        "CREATE TABLE ImpresorasRemotasPerfiles (id autoincrement, Codigo int, Descripcion "
        "TEXT(50), Dias TEXT(7), HoraInicio text(5), HoraFin text(5), Emergencias bit, Lugares "
        "text(250), ticketpda text(100), facturapda text(100))");
  }
  // Starts the table with one profile that covers the seven day letters from 00:00 to 23:59. Its
  // two printer columns are not given and stay Null.
  c.Execute(
      "insert into ImpresorasRemotasPerfiles (codigo, descripcion, dias, HoraInicio, HoraFin, "
      "Emergencias, Lugares) values (1, 'Defecto', 'LMXJVSD', '00:00', '23:59', 0, '')");
}

// A profile table made by an older program lacks the two printer columns
// the choice reads; without them every choice would fail.
void AnadeImpresorasPerfiles(Programa& p) {
  const std::string tipo = p.Nucleo().EsSqlServer ? " nvarchar(100)" : " text(100)";
  for (const char* columna : {"ticketpda", "facturapda"}) {
    // Each column is checked separately, so a table that has just one of them gets the other. The
    // names are joined into the statement because identifiers cannot be bound as values; they come
    // from the fixed list above.
    if (!ExisteColumna(p, columna, "ImpresorasRemotasPerfiles")) {
      DE(p).Connection1().Execute("ALTER TABLE ImpresorasRemotasPerfiles ADD " +
                                  std::string(columna) + tipo);
    }
  }
}

}  // namespace

void IniciaImpresorasLotes(Programa& p) {
  ImpresorasLotes& lotes = p.Parte<ImpresorasLotes>();
  lotes.Lista.assign(1, LoteImpresora{});
  lotes.Retenidas = FilasRetenidas{};
}

// Runs on every load, so each step first tests whether its change is needed. The printer and
// profile tables share one error guard and the progress table has its own, so trouble in the first
// group does not keep the progress table from being prepared.
void ModificaEstructuraImpresorasRemotas(Programa& p) {
  try {
    // A missing Grupo column marks the older layout. The column is added and filled with 1 first,
    // so the rebuild can read it like the others and carries 1 over for each row.
    if (!ExisteColumnaConexion2(p, "Grupo", "ImpresorasCocina")) {
      platform::Connection& c = DE(p).Connection2();
      c.Execute("ALTER TABLE impresorascocina ADD grupo int");
      c.Execute("update impresorascocina set grupo=1");
      RehacerTablaImpresorasCocina(p);
    }
    if (!ExisteTabla(p, "ImpresorasRemotasPerfiles")) {
      CreaTablaPerfiles(p);
    } else {
      AnadeImpresorasPerfiles(p);
    }
  } catch (const std::exception&) {
    EscribeLog(p, "Error en ModificaEstrucuta de impresoras remotas");
  }
  try {
    PreparaTablaProgreso(p);
  } catch (const std::exception& e) {
    EscribeLog(p, "Error en la tabla AvisoCocinaImpresoras: " + DescripcionError(e));
  }
  PreparaReclamoAvisos(p, p.Parte<ImpresorasLotes>().Reclamo);
  PreparaReclamoLineas(p);
}

bool HayImpresorasEmergencia(Programa& p) {
  // A failing query raises to the caller here, unlike the guarded reads of CargarImpresorasCocina.
  return DE(p).Connection2().Execute(kFilasEmergencia).RecordCount() > 0;
}

void CargarImpresorasCocina(Programa& p, bool emergencia) {
  ImpresorasLotes& lotes = p.Parte<ImpresorasLotes>();
  PerfilesImpresorasDatos& perfiles = p.Parte<PerfilesImpresorasDatos>();
  ModificaEstructuraImpresorasRemotas(p);
  IgnoraError([&] { CargarPerfilesImpresoras(p, perfiles); });
  std::vector<LoteImpresora> lista;
  // The normal set only when the emergency one was read and held no row: a
  // failing emergency query leaves the list as a failed read of that set.
  bool usa_normales = !emergencia;
  const auto lee = [&](const char* sql, bool* vacio) {
    IgnoraError([&] {
      platform::Recordset rs = DE(p).Connection2().Execute(sql);
      // Set only after the query has run, so an error in the query leaves the flag as it was. With
      // emergencia true and no emergency rows, usa_normales turns true and the normal set is read
      // next.
      if (vacio) *vacio = rs.Eof();
      for (; !rs.Eof(); rs.MoveNext()) lista.push_back(LeeImpresora(p, rs));
    });
  };
  if (emergencia) lee(kFilasEmergencia, &usa_normales);
  if (usa_normales) lee(kFilasNormales, nullptr);
  // Keeps the list from being empty, with the same single blank entry that IniciaImpresorasLotes
  // leaves.
  if (lista.empty()) lista.emplace_back();
  lotes.Lista = std::move(lista);
  lotes.Retenidas = FilasRetenidas{};
}
