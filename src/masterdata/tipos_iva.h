#ifndef ZOV_MASTERDATA_TIPOS_IVA_H_
#define ZOV_MASTERDATA_TIPOS_IVA_H_

#include <string>
#include <vector>

#include "data/entorno_datos.h"

class Programa;

// One VAT rate of TiposIva with the totals that the VAT breakdown of a
// document accumulates at that rate.
struct TotalesIva {
  // The rate in percent: the key lines are matched by.
  double CodigoIva = 0;
  double Base = 0;
  double Cuota = 0;
  double Total = 0;
  std::string Descripcion;
  // The equivalence-surcharge totals at this rate.
  double BaseRecargo = 0;
  double CuotaRecargo = 0;
  double TotalConRecargo = 0;
  // The equivalence-surcharge rate in percent for this VAT rate.
  double CodigoRecargo = 0;
};

// The VAT rates in memory (TiposIvaEnMemoria), read once at start-up.
struct TiposIvaMemoria {
  explicit TiposIvaMemoria(Programa&) {}

  // Entries 1 to n by ascending CodigoIva; entry 0 is the runtime array's
  // unused first entry. Empty until loaded.
  std::vector<TotalesIva> TiposIvaEnMemoria;
};

// (rate, description): the rate's row only while the table has none at
// all, so two tills starting together on an empty table add it once.
inline const ComandoAlmacenado kGrabarTiposIva{
    "GrabarTiposIva",
    "INSERT INTO TiposIva (CodigoIva, Descripcion) SELECT ?, ? "
    "WHERE NOT EXISTS (SELECT CodigoIva FROM TiposIva)",
    1};

// Runs the surcharge schema upkeep (ActualizaEsquemaRecargo of
// ServiciosParametrosGlobales, installed by the fiscal subsystem; nothing
// runs while it is not) when TiposIva has no column CodigoRecargo,
// then fills TiposIvaEnMemoria from "SELECT * FROM TiposIva ORDER BY
// CodigoIva": the rate and the surcharge rate (0 when Null) as doubles, and
// the description. An empty table gets the row 10 / "IVA RESTAURACION" and
// the cache that one rate with surcharge 0. No handler: the first error (a
// Null rate or description, a lost connection) raises to the loader with
// the entries before the failing row filled.
void CargaTiposIva(Programa& p);

#endif  // ZOV_MASTERDATA_TIPOS_IVA_H_
