/*
 * Looks after the per-computer parameter store: adds default rows, brings the kitchen printers'
 * table up to date and deletes old codes. ActualizaParametrosLocales leads the pass; it splits
 * each default entry with PartesEntrada, inserts what is missing, then changes the table and
 * clears obsolete codes. A registry marker written as the last step keeps a completed pass from
 * running again. MeteMysql stands apart from that pass and needs no marker.
 */
#include "config/parametros_locales.h"

#include <cctype>

#include "config/parametros_locales_reglas.h"
#include "config/tabla_parametros_locales.h"
#include "core/errores.h"
#include "core/programa.h"
#include "core/registro.h"
#include "data/base_datos_valida.h"
#include "data/consultas.h"
#include "platform/regional.h"

namespace {

// Guards a name that is put into the SQL text, since a table name cannot be bound as a parameter
// and a "]" would end the bracketed name. The unsigned char matters: std::isalnum is undefined for
// negative values.
bool EsNombreSimple(const std::string& nombre) {
  if (nombre.empty()) return false;
  for (unsigned char c : nombre) {
    if (!(std::isalnum(c) || c == '_')) return false;
  }
  return true;
}

void Ejecuta(Programa& p, const char* sql) { DE(p).Connection2().Execute(sql); }

// The kitchen printers' table as older stores have it gets its later
// columns, each group once.
void ActualizaImpresorasCocina(Programa& p) {
  if (!ExisteColumnaConexion2(p, "ImpresionDirecta", "IMPRESORASCOCINA")) {
    Ejecuta(p, "ALTER TABLE IMPRESORASCOCINA ADD  ImpresionDirecta bit  ");
    Ejecuta(p, "update IMPRESORASCOCINA set ImpresionDirecta=0 ");
    Ejecuta(p, "ALTER TABLE IMPRESORASCOCINA ADD  OrdenadorRemoto text(50)  ");
    Ejecuta(p, "ALTER TABLE IMPRESORASCOCINA ADD  PuertoVirtual text(5)  ");
    Ejecuta(p, "update IMPRESORASCOCINA set OrdenadorRemoto='-' ");
    Ejecuta(p, "update IMPRESORASCOCINA set PuertoVirtual='-' ");
  }
  if (!ExisteColumnaConexion2(p, "Emergencias", "IMPRESORASCOCINA")) {
    Ejecuta(p, "ALTER TABLE IMPRESORASCOCINA ADD  Emergencias bit  ");
    Ejecuta(p, "update IMPRESORASCOCINA set Emergencias=0 ");
    // A table has one primary key, so the old one goes before the new one is made. Existing rows
    // already hold 0 in Emergencias, as a key column may not be Null. Afterwards the same codigo
    // can appear once for each value of the flag.
    Ejecuta(p, "DROP INDEX PrimaryKey ON IMPRESORASCOCINA");
    Ejecuta(p,
            "alter table IMPRESORASCOCINA add CONSTRAINT pkemergencias PRIMARY KEY "
            "(codigo,emergencias)");
  }
  // EspacioPie is the last column this group adds, so finding it means that EspacioCab was added
  // too.
  if (!ExisteColumnaConexion2(p, "EspacioPie", "IMPRESORASCOCINA")) {
    Ejecuta(p, "ALTER TABLE IMPRESORASCOCINA ADD  EspacioCab double  ");
    Ejecuta(p, "ALTER TABLE IMPRESORASCOCINA ADD  EspacioPie double  ");
    Ejecuta(p, "update IMPRESORASCOCINA set EspacioCab=0 ");
    Ejecuta(p, "update IMPRESORASCOCINA set EspacioPie=0 ");
  }
}

}  // namespace

std::string CadenaParametrosLocales(Programa& p) {
  return CadenaJetLocal(p, RutaAplicacion(p) + "\\ParametrosLocales.mdb");
}

void AñadeParametro(Programa& p, const std::string& codigo, const std::string& descripcion,
                    const std::string& valor) {
  // The values are bound by position, so they must follow the column order of the statement: code,
  // description, value.
  DE(p).Ejecuta(kAñadeParametro, {codigo, descripcion, valor});
}

// "A*1*Texto*x" gives code "A", value "1" and description "Texto", and drops the "x". "A" alone
// gives the value " " and the description "Sin Descripcion". An empty code stays empty, for the
// caller to skip.
FilaPorDefecto PartesEntrada(std::string_view entrada) {
  FilaPorDefecto fila;
  std::string* campos[] = {&fila.Codigo, &fila.Valor, &fila.Descripcion};
  size_t campo = 0;
  for (char c : entrada) {
    if (c == '*') {
      ++campo;
    } else if (campo < 3) {
      *campos[campo] += c;
    }
  }
  if (fila.Descripcion.empty()) fila.Descripcion = "Sin Descripcion";
  if (fila.Valor.empty()) fila.Valor = " ";
  return fila;
}

bool ExisteColumnaConexion2(Programa& p, const std::string& columna, const std::string& tabla) {
  if (!EsNombreSimple(tabla)) return false;
  platform::Recordset rs;
  try {
    // The engine lists a table's columns with the fields of an empty
    // selection, as the column rowset restricted by table would.
    rs = DE(p).Connection2().Execute("SELECT * FROM [" + tabla + "] WHERE 1=0");
  } catch (const platform::Error& e) {
    // Only a missing table is an answer here. A caller that gets false therefore cannot conclude
    // that the table exists.
    if (e.number() == platform::kNoSuchTable) return false;
    throw;
  }
  const std::string buscada = platform::UCase(columna);
  bool hay = false;
  for (int i = 0; i < rs.FieldCount() && !hay; ++i) {
    hay = platform::UCase(rs.FieldName(i)) == buscada;
  }
  rs.Close();
  return hay;
}

void ActualizaParametrosLocales(Programa& p) {
  // A missing marker reads as "0", so a new installation runs the pass, as does any value other
  // than "2".
  if (p.Ajustes().GetSetting(kAplicacionAjustes, kSeccionValoresDefecto, kUltimaActualizacion,
                             "0") == "2") {
    return;
  }
  IgnoraError([&] {
    // This is a reference to the recordset that the stored command fills, so each run of the
    // command below shows up in it. It is closed before and after each use to let the command run
    // again.
    platform::Recordset& rs = DE(p).Rs(kParametroLocal.Nombre);
    for (const CodigoLocal& codigo : TablaParametrosLocales()) {
      if (codigo.Entrada.empty()) continue;
      const FilaPorDefecto fila = PartesEntrada(codigo.Entrada);
      // An entry that begins with "*" has no code and gives no row.
      if (fila.Codigo.empty()) continue;
      CierraSiAbierto(rs);
      DE(p).Ejecuta(kParametroLocal, {fila.Codigo});
      if (rs.RecordCount() == 0) AñadeParametro(p, fila.Codigo, fila.Descripcion, fila.Valor);
      CierraSiAbierto(rs);
    }
    ActualizaImpresorasCocina(p);
    BorraParametrosObsoletos(p);
    // Must stay last: an error in an insert or a table change skips it, and the next start tries
    // again. Errors in deleting obsolete codes are trapped one by one and do not hold it back.
    p.Ajustes().Save(kAplicacionAjustes, kSeccionValoresDefecto, kUltimaActualizacion, "2");
  });
}

void BorraParametrosObsoletos(Programa& p) {
  for (std::string_view codigo : CodigosObsoletos()) {
    IgnoraError([&] { DE(p).Ejecuta(kBorraParametro, {std::string(codigo)}); });
  }
}

void MeteMysql(Programa& p) {
  // Each statement is trapped by itself, so the deletes run even when the insert fails.
  IgnoraError([&] {
    AñadeParametro(p, "RUTA_SERVIDOR_SQL", "Nombre Servidor Sql Server\\SqlExpress", "127.0.0.1");
  });
  IgnoraError(
      [&] { Ejecuta(p, "Delete from ParametrosLocales where codigo = 'RUTA_SERVIDOR_MYSQL'"); });
  IgnoraError(
      [&] { Ejecuta(p, "Delete from ParametrosLocales where codigo = 'NOMBRE_DRIVER_MYSQL'"); });
  IgnoraError(
      [&] { Ejecuta(p, "Delete from ParametrosLocales where codigo = 'NOMBRE_BASE_MYSQL'"); });
}
