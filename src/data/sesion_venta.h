#ifndef ZOV_DATA_SESION_VENTA_H_
#define ZOV_DATA_SESION_VENTA_H_

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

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

class Programa;

// The sales session, p.Parte<SesionVenta>(), in four parts: the header of
// the current table, its lines (LineasMesa, written only through its own
// operations), the line being entered and the window's sales state. Every
// sales road reads and writes it; the print station reaches it through the
// same roads when a print order makes a table current. It lives for the
// whole run; the main window's load resets the current table.

// The header of the current table: what cambiomesa and the table's roads
// know of it besides its lines, in parts that each have one owner: its
// customer (ClienteMesaActual), its service place (LugarMesaActual), its
// diners, its waiters, its amounts (discount, totals), its offers' state,
// which table it is and its state, its document numbers, the lines' cursor
// and the preparation time. Anyone reads them; each is written only through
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

// The line being entered.
struct LineaEnCurso {
  // Set by the article entry for each line and turned into one LineaPedido
  // by the line writer, together with the entry boxes' texts.
  std::string TipoArticuloActual;
  // "#"-separated preparation place codes.
  std::string LugarPreparacionActual;
  std::string FamiliaActual;
  std::string DescripcionTactilActual;
  // Entries 1 to 5: the modifier codes waiting for the line; 0 for none.
  std::array<int16_t, 6> CalificadoresPendientes{};
  int32_t PuntosActual = 0;
  double IvaArticuloActual = 0;
  // Entries 1 to 5: the modifier codes handed back by the modifiers dialog
  // and the line editor, and filled before the line editor opens.
  std::array<int16_t, 6> CalificadoresElegidos{};
  // The waiter of the line, when it is not the table's (OperadorMesa): an
  // article entered for several operators writes one line for each of
  // them. The entry for several operators sets it for each line and takes
  // it away at its end; the table's waiter is never changed for it.
  std::optional<std::string> OperadorLineaActual;
};

// The window's sales state, kept across tables.
struct EstadoVentas {
  // Course-group entry is on for new lines; cleared when a table is opened.
  bool GrupoPlatosActivo = false;
  // The course group new lines take while it is on: its code, description
  // and colour (a colour number as decimal text).
  std::string GrupoActual;
  std::string DescripcionGrupoActual;
  std::string ColorGrupoActual;
  // The table-plan key is on.
  bool TeclaPlanoActiva = false;
  // Ticks of the main window's housekeeping timer Timer1.
  int32_t ContadorCiclosTimer1 = 0;
  // The tariff number chosen by hand; 1 at start.
  uint8_t TarifaElegida = 1;
  // The sales VAT rate in percent, copied from IvaVenta by the load.
  double PorcentajeIvaVenta = 0;

  // --- The code box and the new-article road -----------------------------
  // The family whose article keys are shown; "" when none is.
  std::string FamiliaSeleccionada;
  // The code came from the new-article key, so the new-article form is wanted.
  bool NuevoArticuloPulsado = false;
  // The trimmed code handed to the new-article form.
  std::string UltimoCodigoTecleado;
  // The new-article form is open from the code box.
  bool CreandoArticuloNuevo = false;

  // --- The touch keyboard ------------------------------------------------
  // The family key (0 to 29) pressed last, pressed again after an article
  // was edited from its key.
  int16_t FamiliaPulsada = 0;
  // Several operators were chosen: the next article key is entered once
  // for each of them.
  bool VariosOperadores = false;

  // --- The table's keys --------------------------------------------------
  // Deletions granted by an accepted drawer code, until the next operator
  // or table change.
  bool BorradoConcedido = false;
};

struct SesionVenta : CabeceraMesa, LineaEnCurso, EstadoVentas {
  explicit SesionVenta(Programa&) {}
  SesionVenta(const SesionVenta&) = delete;
  SesionVenta& operator=(const SesionVenta&) = delete;

  // The current table's lines.
  LineasMesaActual LineasMesa;
};

// When LineasMesa holds a line of type "I" (a kitchen information line),
// rebuilds it without those lines, the others kept in order, and returns
// true; otherwise leaves it alone and returns false. Touches no database.
bool QuitaLineasTipoI(Programa& p);

#endif  // ZOV_DATA_SESION_VENTA_H_
