#ifndef ZOV_TESTS_ENTRY_ENTRE_CICLOS_H_
#define ZOV_TESTS_ENTRY_ENTRE_CICLOS_H_

#include <string>
#include <vector>

#include "core/programa.h"
#include "data/conexion.h"
#include "data/entorno_datos.h"
#include "platform/database.h"
#include "platform/variant.h"
#include "tables/mesa_actual.h"

// The entry's tests run where the sales screen runs: between two cycles of
// the print station, which leaves the main connection released
// (LiberaConexion). A test's own statements are those of another program
// on the same database: each runs on Connection1 and leaves it released
// again, so that the road under test always starts as in the running
// program. The rows read stay readable.
inline platform::Recordset SqlEntreCiclos(Programa& p, const std::string& sql,
                                          const std::vector<platform::Variant>& valores = {}) {
  platform::Recordset rs = DE(p).Connection1().Execute(sql, valores);
  LiberaConexion(p);
  return rs;
}

// Service place 1, "Sala" (VAT included, tariff 1 at every hour and on
// every day), and its closed table 12 of the waiter `operador` ("" for
// none), its header filled as the tables' screen leaves a table: every
// column AbrirMesa reads holds a value.
inline void CreaMesaDoce(Programa& p, const std::string& operador) {
  SqlEntreCiclos(
      p,
      "INSERT INTO LugaresServicios (Codigo, Nombre, IvaIncluido, Tarifa, TarifaFestivo, "
      "TarifaFinSemana, TarifaNocturna) VALUES ('1', 'Sala', 1, '1', '1', '1', '1')");
  SqlEntreCiclos(p,
                 "INSERT INTO DefMesas (nMesa, Codigo, Descripcion, Lugar, Comensales, Impreso, "
                 "MesaAbierta, Norden, Operador, Visible, Prepago, Reservada, Modificado, horaFin) "
                 "VALUES (12, 12, 'Mesa 12', '1', 0, 0, 0, '0', ?, 1, 0, 0, 0, '')",
                 {platform::Variant(operador)});
}

// Makes the table current as the sales screen does (cambiomesa), over the
// lines its store holds, and leaves the main connection released.
inline void AbreMesaEntreCiclos(Programa& p, const std::string& mesa) {
  cambiomesa(p, mesa);
  LiberaConexion(p);
}

// The table emptied for the next case: its stored lines removed, then made
// current again, without lines.
inline void VaciaMesaEntreCiclos(Programa& p, const std::string& mesa) {
  SqlEntreCiclos(p, "DELETE FROM mesas WHERE NMESA = ?", {platform::Variant(mesa)});
  AbreMesaEntreCiclos(p, mesa);
}

#endif  // ZOV_TESTS_ENTRY_ENTRE_CICLOS_H_
