/*
 * Makes sure the fixed cash movement types exist: CompruebaTipo looks up one code and inserts it
 * when no row comes back, and CompruebaTiposMovCaja calls it for the types the drawer settings ask
 * for.
 */
#include "masterdata/tipos_mov_caja.h"

#include "config/ajustes_globales.h"
#include "core/programa.h"
#include "platform/regional.h"

namespace {

void CompruebaTipo(Programa& p, const char* codigo, const char* descripcion) {
  platform::Recordset& abierto = DE(p).Rs(kExisteMovCaja.Nombre);
  if (abierto.State() == 1) abierto.Close();
  DE(p).Ejecuta(kExisteMovCaja, {codigo});
  if (DE(p).Rs(kExisteMovCaja.Nombre).RecordCount() == 0) {
    // The code goes in twice: first as the value to insert, last for the NOT EXISTS test.
    DE(p).Ejecuta(kAñadeTipoMovCaja, {codigo, descripcion, codigo});
  }
  platform::Recordset& rs = DE(p).Rs(kExisteMovCaja.Nombre);
  if (rs.State() == 1) rs.Close();
}

}  // namespace

void CompruebaTiposMovCaja(Programa& p) {
  CompruebaTipo(p, "INICIACAJA", "INICIO DIA");
  CompruebaTipo(p, "BOTE", "BOTE");
  CompruebaTipo(p, "COMISION", "COMISIONES");
  const AjustesDispositivosGlobales& ajustes = p.Parte<AjustesDispositivosGlobales>();
  if (!ajustes.CajonAutomaticoActivo) return;
  // Converted only past the return above, so a CajonTipo that is no number raises nothing while
  // the automatic drawer is off.
  if (platform::CDbl(ajustes.CajonTipo) == 1) {
    CompruebaTipo(p, "RETIRADA_CASSETTE", "Retirada Cassette");
  } else {
    CompruebaTipo(p, "MENU_CASHLOGIC", "Menu cajon ");
    CompruebaTipo(p, "DESCUADRE_CAJON", "Cobros manuales");
    CompruebaTipo(p, "ZETA_CASHLOGIC", "Cierre / Fondo Caja");
  }
}
