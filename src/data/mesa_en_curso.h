#ifndef ZOV_DATA_MESA_EN_CURSO_H_
#define ZOV_DATA_MESA_EN_CURSO_H_

#include "data/cliente_mesa_actual.h"
#include "data/comensales_mesa_actual.h"
#include "data/cursor_mesa_actual.h"
#include "data/documentos_mesa_actual.h"
#include "data/estado_mesa_actual.h"
#include "data/importes_mesa_actual.h"
#include "data/lineas_mesa_actual.h"
#include "data/lugar_mesa_actual.h"
#include "data/ofertas_mesa_actual.h"
#include "data/operador_mesa_actual.h"
#include "data/preparacion_mesa_actual.h"

// The header of a table at work: what its load and its roads know of it
// besides its lines, in parts that each have one owner: its customer
// (ClienteMesaActual), its service place (LugarMesaActual), its diners,
// its waiters, its amounts (discount, totals), its offers' state, which
// table it is and its state, its document numbers, the lines' cursor and
// the preparation time. Anyone reads them; each is written only through
// its owner's operations, one for each road that changes it.
struct CabeceraMesa : ClienteMesaActual,
                      LugarMesaActual,
                      ComensalesMesaActual,
                      OperadorMesaActual,
                      ImportesMesaActual,
                      OfertasMesaActual,
                      EstadoMesaActual,
                      DocumentosMesaActual,
                      CursorMesaActual,
                      PreparacionMesaActual {};

// A table at work, as a value: its header and its lines (LineasMesa,
// written only through its own operations). The sales screen keeps one,
// its session's (SesionVenta); each print-station order builds its own
// from its row and the database. A table road takes the one it works on,
// so one road never reads or changes another's table.
struct MesaEnCurso : CabeceraMesa {
  LineasMesaActual LineasMesa;
};

// When the table's lines hold one of type "I" (a kitchen information
// line), rebuilds them without those lines, the others kept in order, and
// returns true; otherwise leaves them alone and returns false. Touches no
// database.
bool QuitaLineasTipoI(MesaEnCurso& m);

#endif  // ZOV_DATA_MESA_EN_CURSO_H_
