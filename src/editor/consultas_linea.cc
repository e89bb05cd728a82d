/*
 * Answers the editor's questions about a line and its table by reading the store again at each
 * call, so a caller that has just deleted lines gets the present state and not a remembered one.
 * Printer names are the exception and come from the list in memory. LineasMesaPorImpreso also
 * replaces the editor's shared Sql text, and PuedeBorrarseLineaImpresa does so through it.
 */
#include "editor/consultas_linea.h"

#include <vector>

#include "config/ajustes_locales.h"
#include "core/programa.h"
#include "data/entorno_datos.h"
#include "data/lineas_mesa_lectura.h"
#include "data/lineas_mesa_sql.h"
#include "editor/estado_editor.h"
#include "keyboard/clic_linea.h"
#include "platform/regional_text.h"
#include "platform/variant.h"
#include "station/impresoras_lotes.h"
#include "tables/comandos_mesa.h"

namespace {

// A flag of the line store as the editor reads it: Null is off.
bool ConsultaMarcada(const platform::Variant& v) { return !v.IsNull() && v.AsBool(); }

}  // namespace

std::string ImpresoraDelLugar(Programa& p, const std::string& lugar) {
  for (const LoteImpresora& impresora : p.Parte<ImpresorasLotes>().Lista) {
    if (platform::UCase(impresora.Codigo) == lugar) return impresora.Impresora;
  }
  return "";
}

bool MesaSinLineas(Programa& p, const std::string& mesa) {
  return LeerLineasMesa(p, mesa).RecordCount() == 0;
}

bool PuedeBorrarseLineaImpresa(Programa& p, const std::string& mesa) {
  const DatosModificarLinea& editor = p.Parte<DatosModificarLinea>();
  // Comes before the line is read, so a table with fewer than two lines answers false even if the
  // edited line is gone.
  if (LeerLineasMesa(p, mesa).RecordCount() < 2) return false;
  platform::Recordset editada = LeerLineaMesa(p, mesa, editor.CodigoInterno);
  const bool impresa = ConsultaMarcada(editada["Impreso"]);
  const int64_t impresas = LineasMesaPorImpreso(p, mesa, true).RecordCount();
  // With three lines and one printed, the printed one is refused and the other two are allowed;
  // with two printed, either may go.
  return !(impresa && impresas == 1);
}

platform::Recordset LineasMesaPorImpreso(Programa& p, const std::string& mesa, bool impreso) {
  std::string& sql = p.Parte<EstadoEditorLinea>().Sql;
  std::vector<platform::Variant> valores;
  // SQL Server keeps the lines in one table filtered by a bound table number; the other dialect
  // has a table per `mesa`, so the name selects the lines and no value is bound.
  if (p.Nucleo().EsSqlServer) {
    sql = std::string("SELECT * FROM MESAS where nmesa=? and ") +
          (impreso ? "impreso = 1" : "  impreso = 0") + " and tipoarticulo <> 'P' order by nlinea ";
    valores.emplace_back(mesa);
  } else {
    sql = "SELECT * FROM " + TablaLineasPorMesa(mesa) +
          " WHERE   impreso = " + (impreso ? "true" : "false") +
          " and tipoarticulo <> 'P' order by nlinea ";
  }
  return EjecutaUltimaSql(p, sql, valores);
}

bool MesaTieneDocumento(Programa& p, const std::string& mesa) {
  DataEnvironment1& de = DE(p);
  platform::Recordset& rs = de.Rs(kMesas.Nombre);
  // The recordset is shared by name and may still be open from an earlier use, so it is closed
  // before the command runs again.
  if (rs.State() == 1) rs.Close();
  de.Ejecuta(kMesas, {platform::Variant(mesa)});
  const platform::Variant& norden = de.Rs(kMesas.Nombre)["Norden"];
  // Worked out before the Close below, because `norden` refers to a field of the open recordset.
  const bool tiene = norden.IsNull() || norden.AsText() != "0";
  de.Rs(kMesas.Nombre).Close();
  return tiene;
}

bool LineaModificable(Programa& p) {
  const DatosModificarLinea& editor = p.Parte<DatosModificarLinea>();
  return LineaModificable(p, editor.Mesa, editor.CodigoInterno);
}

bool LineaModificable(Programa& p, const std::string& mesa, const std::string& nlinea) {
  platform::Recordset linea = LeerLineaMesa(p, mesa, nlinea);
  const bool impresa = ConsultaMarcada(linea["Impreso"]);
  // A Null Impreso has been read as not printed, so such a line can be changed whatever the
  // setting.
  return !impresa || p.Parte<AjustesVenta>().PermiteBorrado;
}
