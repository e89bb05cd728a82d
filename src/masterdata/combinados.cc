/*
 * Fills the combined-article categories in memory from one stored query, giving three article
 * codes fixed positions whatever order their rows come in. The vector is sized from the row count
 * first, and each indexed write goes through a bounds check whose error ends the load.
 */
#include "masterdata/combinados.h"

#include "core/errores.h"
#include "core/programa.h"
#include "platform/error.h"

namespace {

DatosCombinado& Entrada(std::vector<DatosCombinado>& categorias, size_t indice) {
  if (indice >= categorias.size()) platform::Raise(platform::kSubscriptOutOfRange);
  return categorias[indice];
}

}  // namespace

void CargaCombinados(Programa& p) {
  std::vector<DatosCombinado>& categorias = p.Parte<CombinadosMemoria>().CategoriasCombinados;
  IgnoraError([&] {
    platform::Recordset& abierto = DE(p).Rs(kArticuloSegunTipo.Nombre);
    // The recordset is shared by name, and a load that failed before its Close leaves it open.
    if (abierto.State() == 1) abierto.Close();
    DE(p).Ejecuta(kArticuloSegunTipo, {"X"});
    platform::Recordset& rs = DE(p).Rs(kArticuloSegunTipo.Nombre);
    categorias.assign(static_cast<size_t>(rs.RecordCount()) + 1, DatosCombinado{});
    for (; !rs.Eof(); rs.MoveNext()) {
      const std::string codigo = rs["Codigo"].AsText();
      if (codigo == "0003") {
        Entrada(categorias, 0).Codigo = "0003";
      } else if (codigo == "0001") {
        Entrada(categorias, 1).Codigo = "0001";
      } else if (codigo == "0006") {
        Entrada(categorias, 2).Codigo = "0006";
        // Two rows give size 3: "0006" fits at entry 2, but this entry 3 raises.
        Entrada(categorias, 3) = DatosCombinado{"X", "", "", ""};
      }
    }
    rs.Close();
  });
}
