/*
 * Fills the program's one list of course types from the database and answers lookups by scanning
 * it in order, so before the first load every lookup finds nothing.
 */
#include "station/grupos_plato.h"

#include "core/errores.h"
#include "core/programa.h"
#include "core/registro.h"
#include "data/conexion.h"
#include "data/entorno_datos.h"
#include "platform/error.h"
#include "station/conversiones.h"

void cargagrupoplatos(Programa& p) {
  auto& grupos = p.Parte<GruposPlatoDatos>().GruposPlato;
  try {
    Reconectar(p);
    platform::Recordset rs =
        DE(p).Connection1().Execute("SELECT Codigo, Color, Descripcion FROM TiposPlatos");
    // An empty table takes the same path as a database error, so the list ends with the
    // placeholder.
    if (rs.RecordCount() == 0) platform::Raise(platform::kNoCurrentRecord);
    std::vector<GrupoPlato> leidos;
    for (; !rs.Eof(); rs.MoveNext()) {
      GrupoPlato g;
      g.Codigo = TextoDe(rs["Codigo"]);
      g.Descripcion = TextoDe(rs["Descripcion"]);
      g.Color = rs["Color"].IsNull() ? "16777215" : TextoDe(rs["Color"]);
      leidos.push_back(std::move(g));
    }
    grupos = std::move(leidos);
  } catch (const std::exception& e) {
    EscribeLog(p, "cargagrupoplatos" + DescripcionError(e));
    // Also drops rows from an earlier successful load.
    grupos.assign(1, GrupoPlato{"000", "---", "16777215"});
  }
}

// The pointer aims into the vector, so a later cargagrupoplatos leaves it dangling.
const GrupoPlato* BuscaGrupoPlato(const GruposPlatoDatos& grupos, const std::string& codigo,
                                  CoincidenciaGrupo cual) {
  const GrupoPlato* hallado = nullptr;
  for (const GrupoPlato& g : grupos.GruposPlato) {
    if (g.Codigo != codigo) continue;
    hallado = &g;
    // For kUltima the scan runs on: with codes 1, 2, 1 it returns index 2, kPrimera index 0.
    if (cual == CoincidenciaGrupo::kPrimera) break;
  }
  return hallado;
}

std::string DameNombrePlato(const GruposPlatoDatos& grupos, const std::string& codigo) {
  const GrupoPlato* g = BuscaGrupoPlato(grupos, codigo);
  return g ? g->Descripcion : "";
}
