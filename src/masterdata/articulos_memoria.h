#ifndef ZOV_MASTERDATA_ARTICULOS_MEMORIA_H_
#define ZOV_MASTERDATA_ARTICULOS_MEMORIA_H_

#include <string>
#include <vector>

class Programa;

// One article as the caches hold it; the families cache and the
// kitchen-order cache use the same record with only some fields filled.
struct DatosArticulo {
  bool PararCantidad = false;
  double Puntos = 0;
  std::string Codigo;
  std::string Descripcion;
  std::string DescripcionTactil;
  std::string CodigoFamilia;
  // The family's description; empty when no family has the code.
  std::string NombreFamilia;
  std::string TipoArticulo;
  // The sale price of each tariff.
  double Pvp1 = 0, Pvp2 = 0, Pvp3 = 0, Pvp4 = 0, Pvp5 = 0;
  double Pvp6 = 0, Pvp7 = 0, Pvp8 = 0, Pvp9 = 0, Pvp10 = 0;
  double IvaCompra = 0;
  double IvaArticulo = 0;
  double Stock = 0;
  double Costo = 0;
  bool EsCompra = false;
  std::string CodigoBarras;
  // "0" when the column is Null.
  std::string CodigoBarras2, CodigoBarras3, CodigoBarras4, CodigoBarras5, CodigoBarras6;
  // On when stockmax is not 0.
  bool TieneStockMax = false;
  double RecargoEquivalencia = 0;
  std::string LugarPreparacion;
  // A picture path, or "SINFOTO".
  std::string Foto;
};

// The families and articles in memory, filled once at start-up and never
// reloaded during a run. Each array holds entries 0 to n, n being the rows
// of its query: entry 0 stays empty and entries 1 to n hold the rows in
// query order. An array with no entry at all was never loaded.
// FamiliasTactil, the fourth cache, lives in core/familias.h.
struct ArticulosMemoria {
  explicit ArticulosMemoria(Programa&) {}

  // Every family: Codigo, Descripcion and DescripcionTactil (DTactil).
  std::vector<DatosArticulo> TablaFamilias;
  // Every article.
  std::vector<DatosArticulo> ArticulosEnMemoria;
  // The articles of type "I" (kitchen information lines): Codigo and
  // LugarPreparacion.
  std::vector<DatosArticulo> ArticulosOrdenCocina;
};

// The Descripcion of the first family of TablaFamilias, from entry 1, whose
// Codigo equals the code exactly; "" when none does.
std::string BuscaNombreFamilia(Programa& p, const std::string& codigo);

// A copy of the first article of ArticulosEnMemoria, from entry 1, whose
// Codigo equals the code exactly; an empty record when none does.
DatosArticulo DameRegistroArticulo(Programa& p, const std::string& codigo);

#endif  // ZOV_MASTERDATA_ARTICULOS_MEMORIA_H_
