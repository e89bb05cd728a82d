/*
 * Loads the VAT rates into memory. The schema upkeep comes before the SELECT, so that a surcharge
 * column it adds is in the record set the loop reads by name. On an empty table one default rate
 * is inserted and its cache entry built by hand, without a second query.
 */
#include "masterdata/tipos_iva.h"

#include "config/parametros_globales.h"
#include "core/programa.h"
#include "data/esquema_operaciones.h"

void CargaTiposIva(Programa& p) {
  if (!ExisteColumna(p, "CodigoRecargo", "TIPOSIVA")) {
    auto& actualiza = p.Parte<ServiciosParametrosGlobales>().ActualizaEsquemaRecargo;
    if (actualiza) actualiza();
  }
  platform::Recordset rs = DE(p).Connection1().Execute("SELECT * FROM TiposIva ORDER BY CodigoIva");
  std::vector<TotalesIva>& tipos = p.Parte<TiposIvaMemoria>().TiposIvaEnMemoria;
  if (rs.RecordCount() > 0) {
    // Replaces what an earlier load left; two rates give size 3, with entry 0 unused.
    tipos.assign(static_cast<size_t>(rs.RecordCount()) + 1, TotalesIva{});
    for (size_t i = 1; !rs.Eof(); ++i, rs.MoveNext()) {
      TotalesIva& tipo = tipos[i];
      tipo.CodigoIva = rs["CodigoIva"].AsDouble();
      tipo.Descripcion = rs["Descripcion"].AsText();
      const platform::Variant& recargo = rs["CodigoRecargo"];
      tipo.CodigoRecargo = recargo.IsNull() ? 0.0 : recargo.AsDouble();
    }
  } else {
    DE(p).Ejecuta(kGrabarTiposIva, {"10", "IVA RESTAURACION"});
    tipos.assign(2, TotalesIva{});
    tipos[1].CodigoIva = 10;
    tipos[1].Descripcion = "IVA RESTAURACION";
    tipos[1].CodigoRecargo = 0;
  }
  rs.Close();
}
