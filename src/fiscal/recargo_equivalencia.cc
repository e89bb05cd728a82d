/*
 * Brings a database up to the surcharge columns through statements that may each fail without
 * stopping the rest. The success of an ALTER TABLE ... ADD doubles as the test that the column was
 * missing, so the updates nested under it run once and a later run skips them. The widening of the
 * preparation places has no such test and is repeated on every run.
 */
#include "fiscal/recargo_equivalencia.h"

#include <exception>
#include <initializer_list>
#include <string>

#include "config/parametros_globales_anadidos.h"
#include "core/errores.h"
#include "core/programa.h"
#include "data/entorno_datos.h"
#include "data/esquema_operaciones.h"

namespace {

// Runs the statement and says whether it ran; its error is ignored.
bool Intenta(Programa& p, const std::string& sql) {
  // The result matters as much as the error being ignored: callers use true as "this run added the
  // column".
  return IgnoraError([&] { DE(p).Connection1().Execute(sql); });
}

}  // namespace

void ActualizaEsquemaRecargo(Programa& p) {
  const bool sql = p.Nucleo().EsSqlServer;
  const std::string real = sql ? "float" : "double";
  const std::string texto200 = sql ? "nvarchar(200)" : "TEXT(200)";
  IgnoraError([&] {
    AñadeParametroGlobal(p, "RECARGO_EQUIVALENCIA", "sE PUEDE USAR EL REGARGO EQUIVALENCIA", "S");
  });
  for (const char* tabla : {"LineasVentas", "LineasVentasr", "LineasVentasSinZeta"}) {
    // Both columns go in one statement, so they are added together or not at all.
    if (Intenta(p, std::string("ALTER TABLE ") + tabla + " ADD  RecargoImporte " + real +
                       " default 0, Recargo " + real + " default 0")) {
      // A default on a nullable column added later does not fill the rows already there, hence the
      // explicit zeros.
      Intenta(p, std::string("update ") + tabla + " set RecargoImporte =0,recargo=0");
    }
  }
  Intenta(p, "ALTER TABLE clientes ADD  RecargoEquivalencia bit");
  if (Intenta(p, "ALTER TABLE maestroarticulos ADD  RecargoEquivalencia " + real + " default 0")) {
    Intenta(p, "update maestroarticulos set RecargoEquivalencia =5.2 where ivaarticulo=21");
    Intenta(p, "update maestroarticulos set RecargoEquivalencia =1.4 where ivaarticulo=10");
    Intenta(p, "update maestroarticulos set RecargoEquivalencia =0.5 where ivaarticulo=4");
  }
  if (Intenta(p, "ALTER TABLE TiposIva ADD  CodigoRecargo " + real + " default 0")) {
    // The general 0 has to come before the three rates, or it would wipe them.
    Intenta(p, "update TiposIva set CodigoRecargo =0");
    Intenta(p, "update TiposIva set CodigoRecargo =5.2 where codigoiva=21");
    Intenta(p, "update TiposIva set CodigoRecargo =1.4 where codigoiva=10");
    Intenta(p, "update TiposIva set CodigoRecargo =0.5 where codigoiva=4");
  }
  for (const char* tabla : {"maestroarticulos", "aparcados", "aparcadospedidos"}) {
    Intenta(p, std::string("ALTER TABLE ") + tabla + " alter column LugarPreparacion " + texto200);
  }
  // An error raised directly in this block, such as a failed read of defmesas, ends the block; a
  // failed ALTER inside Intenta does not, so one table cannot stop the others.
  IgnoraError([&] {
    if (sql) {
      if (ExisteColumna(p, "LUGARPREPARACION", "MESAS")) {
        Intenta(p, "ALTER TABLE MESAS alter column lugarpreparacion nvarchar(200)");
      } else {
        Intenta(p, "ALTER TABLE MESAS ADD  lugarpreparacion NVARCHAR(200)");
      }
      return;
    }
    platform::Recordset rs = DE(p).Connection1().Execute("select * from defmesas");
    for (; !rs.Eof(); rs.MoveNext()) {
      const std::string mesa = rs["NMesa"].AsText();
      // The table's code names its line table: only a plain code reaches SQL.
      if (!EsCodigoMesa(mesa)) continue;
      Intenta(p, "ALTER TABLE " + mesa + " alter column LugarPreparacion TEXT(200)");
    }
    Intenta(p, "ALTER TABLE anulaciones alter column Lugarservicio TEXT(200)");
  });
}
