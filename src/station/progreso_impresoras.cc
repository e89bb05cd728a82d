/*
 * Keeps a record of each printer that has printed a queue row, found by the row's Id and the text
 * key of its Estado. ClaveEstado makes that key for the insert, the lookup and the delete alike,
 * so a change to its format would orphan records already stored. PreparaTablaProgreso has to run
 * before the other statements can count on the table.
 */
#include "station/progreso_impresoras.h"

#include <cmath>
#include <cstdio>
#include <string>

#include "core/programa.h"
#include "data/entorno_datos.h"
#include "data/esquema_operaciones.h"
#include "platform/database.h"
#include "station/impresoras_lotes.h"

using platform::Variant;
using platform::VariantType;

ImpresoraDeAviso ImpresoraDeAvisoDe(const LoteImpresora& lote) {
  return {lote.Codigo, lote.Impresora};
}

// The leading letter keeps the kinds apart: the number 5 gives "n5" and the text "5" gives "t5".
std::string ClaveEstado(const Variant& estado) {
  switch (estado.type()) {
    case VariantType::kNull:
    case VariantType::kEmpty:
      return "n0";
    case VariantType::kBoolean:
      // True gets the same key as the integer -1, and false shares "n0" with Null.
      return estado.AsBool() ? "n-1" : "n0";
    case VariantType::kInteger:
      return "n" + std::to_string(estado.AsInt());
    case VariantType::kDouble: {
      const double valor = estado.AsDouble();
      // A whole double shares the key of the equal integer, so 3.0 gives "n3". The bound keeps the
      // cast within int64_t; NaN and the infinities fail the test and take the form below.
      if (valor == std::trunc(valor) && std::fabs(valor) < 9e15) {
        return "n" + std::to_string(static_cast<int64_t>(valor));
      }
      // Seventeen significant digits tell different finite doubles apart; 0.5 gives "r0.5".
      char texto[40];
      std::snprintf(texto, sizeof texto, "r%.17g", valor);
      return texto;
    }
    case VariantType::kDate:
      return "d" + std::to_string(estado.AsDateTime().milliseconds());
    default:
      return "t" + estado.AsText();
  }
}

void AnotaImpresa(platform::Connection& principal, const FilaAviso& fila,
                  const ImpresoraDeAviso& impresora) {
  principal.Execute(
      "insert into AvisoCocinaImpresoras (Id, Estado, Lugar, Impresora) values (?, ?, ?, ?)",
      {Variant(fila.Id), Variant(ClaveEstado(fila.Estado)), Variant(impresora.Lugar),
       Variant(impresora.Impresora)});
}

void OlvidaProgreso(platform::Connection& principal, const FilaAviso& fila) {
  principal.Execute("delete from AvisoCocinaImpresoras where Id = ? and Estado = ?",
                    {Variant(fila.Id), Variant(ClaveEstado(fila.Estado))});
}

std::set<ImpresoraDeAviso> ImpresorasQueLaImprimieron(platform::Connection& principal,
                                                      const FilaAviso& fila) {
  // The table has no unique key, so a printer recorded twice for a row is merged here by the set.
  std::set<ImpresoraDeAviso> impresoras;
  platform::Recordset rs = principal.Execute(
      "select Lugar, Impresora from AvisoCocinaImpresoras where Id = ? and Estado = ?",
      {Variant(fila.Id), Variant(ClaveEstado(fila.Estado))});
  for (; !rs.Eof(); rs.MoveNext()) {
    const Variant lugar = rs["Lugar"], impresora = rs["Impresora"];
    impresoras.insert(
        {lugar.IsNull() ? "" : lugar.AsText(), impresora.IsNull() ? "" : impresora.AsText()});
  }
  return impresoras;
}

bool HayProgreso(platform::Connection& principal) {
  platform::Recordset rs = principal.Execute("select count(*) from AvisoCocinaImpresoras");
  return rs.Field(0).AsDouble() != 0;
}

void PreparaTablaProgreso(Programa& p) {
  platform::Connection& c = DE(p).Connection1();
  if (!ExisteTabla(p, kTablaProgreso)) {
    if (p.Nucleo().EsSqlServer) {
      c.Execute(
          "CREATE TABLE AvisoCocinaImpresoras (Id int NOT NULL, Estado nvarchar(100) NOT NULL, "
          "Lugar nvarchar(250) NOT NULL, Impresora nvarchar(250) NOT NULL)");
    } else {
      c.Execute(
          "CREATE TABLE AvisoCocinaImpresoras (Id int, Estado text(100), Lugar text(250), "
          "Impresora text(250))");
    }
    c.Execute("CREATE INDEX AvisoCocinaImpresoras_id ON AvisoCocinaImpresoras (Id)");
    // A table just made holds no progress, so the purge below is skipped.
    return;
  }
  // A row printed by another station's hand, or deleted by a purge, needs
  // no progress any more.
  c.Execute(
      "delete from AvisoCocinaImpresoras where Id not in (select Id from avisococina where "
      "impreso=0)");
}
