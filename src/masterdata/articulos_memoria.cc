/*
 * Searches the in-memory families and articles linearly by code and hands back copies, so callers
 * hold no pointer into the tables.
 */
#include "masterdata/articulos_memoria.h"

#include "core/programa.h"

namespace {

const DatosArticulo* Busca(const std::vector<DatosArticulo>& tabla, const std::string& codigo) {
  // Starting at 1 keeps an empty code from matching the blank entry 0.
  for (size_t i = 1; i < tabla.size(); ++i) {
    if (tabla[i].Codigo == codigo) return &tabla[i];
  }
  return nullptr;
}

}  // namespace

std::string BuscaNombreFamilia(Programa& p, const std::string& codigo) {
  const DatosArticulo* familia = Busca(p.Parte<ArticulosMemoria>().TablaFamilias, codigo);
  return familia ? familia->Descripcion : std::string();
}

DatosArticulo DameRegistroArticulo(Programa& p, const std::string& codigo) {
  const DatosArticulo* articulo = Busca(p.Parte<ArticulosMemoria>().ArticulosEnMemoria, codigo);
  return articulo ? *articulo : DatosArticulo{};
}
