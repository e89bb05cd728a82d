#include "masterdata/patrones.h"

#include <exception>

#include "config/ajustes_globales.h"
#include "core/programa.h"
#include "data/entorno_datos.h"

void CargaPatrones(Programa& p) {
  try {
    platform::Recordset& rs = DE(p).Rs(kCabeceraPatrones.Nombre);
    if (rs.State() == 1) rs.Close();
    DE(p).Ejecuta(kCabeceraPatrones, {});
    const bool vacia = rs.RecordCount() == 0;
    if (rs.State() == 1) rs.Close();
    if (vacia) p.Parte<AjustesOfertasBonos>().ModificaCan = 0;
  } catch (const std::exception&) {
    // The patterns are optional: a table that cannot be read changes nothing.
  }
}
