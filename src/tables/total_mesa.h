#ifndef ZOV_TABLES_TOTAL_MESA_H_
#define ZOV_TABLES_TOTAL_MESA_H_

#include <string>

#include "data/entorno_datos.h"

class Programa;
struct MesaEnCurso;

// The running total of the current table (LblTotal, the total key FpbTotal)
// and the totals on the customer pole display.

// The total of MesaActual's lines in LineasMesa. The prices include VAT
// when exactly one of the place's IvaIncluido and the table's DesactivaIva
// (Null counts as not set) is true; then a line counts its Precio, else its
// Precio plus IvaArticulo percent of it. Every Precio is first brought to
// two decimals (RedondeaImporte), in the array. LblTotal is underlined when
// the prices exclude VAT. A place flag that cannot be read (no such table,
// a Null IvaIncluido, a refused query) counts as false, a table switch that
// cannot be read as not set, and the error is logged as "Dame total mesa "
// and its description. A lost connection is logged as "No hay conexion con
// base de datos Carga mesa", recovered after a second (RecuperaConexion)
// and the read run again, at most TrampaPasos::kReintentos times; after
// that it is reported as any other error. Any error first presses the
// station's stop key when it is visible. Raises nothing.
double DameTotalMesa(Programa& p);
// The same total of the table at work `m`, its lines' prices rounded as
// there, `incluido` whether its prices include VAT; no label is touched.
double TotalDeMesa(Programa& p, MesaEnCurso& m, bool& incluido);
// The prices of the lines of the table at work `m` rounded to cents, as
// TotalDeMesa leaves them; nothing is read.
void RedondeaPreciosMesa(MesaEnCurso& m);

// The total key's caption becomes TextoTecla; with the pole display on,
// TextoTotal goes right-aligned in the display's 40 characters when
// TextoSegundo is blank, else TextoSegundo right-aligned on the upper line
// and TextoTotal on the lower. A text longer than its place is neither cut
// nor wrapped. Errors are logged as "ImprimeMensajeTotales" and the next
// step runs.
void ImprimeMensajeTotales(Programa& p, const std::string& TextoTecla,
                           const std::string& TextoTotal, const std::string& TextoSegundo);

// Places the total key at the top of the window (Arriba) or lower down,
// with a larger font there. Errors are logged as "PonerIndicaciorArriba"
// and the next property is still set.
void PonerIndicaciorArriba(Programa& p, bool Arriba);

// The grid refill's display hook: it shows nothing.
void ImprimeVisorTotales(Programa& p, const std::string& TextoTecla, const std::string& TextoTotal,
                         const std::string& TextoSegundo);

#endif  // ZOV_TABLES_TOTAL_MESA_H_
