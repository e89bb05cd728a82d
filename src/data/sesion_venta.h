#ifndef ZOV_DATA_SESION_VENTA_H_
#define ZOV_DATA_SESION_VENTA_H_

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "data/cliente_mesa_actual.h"
#include "data/comensales_mesa_actual.h"
#include "data/lineas_mesa_actual.h"
#include "data/lugar_mesa_actual.h"
#include "data/operador_mesa_actual.h"
#include "platform/datetime.h"

class Programa;

// The sales session, p.Parte<SesionVenta>(), in four parts: the header of
// the current table, its lines (LineasMesa, written only through its own
// operations), the line being entered and the window's sales state. Every
// sales road reads and writes it; the print station reaches it through the
// same roads when a print order makes a table current. It lives for the
// whole run; the main window's load resets the current table.

// The header of the current table: what cambiomesa and the table's roads
// know of it besides its lines, the close order of another terminal and
// the document variables of the offers passes. Its customer (ClienteMesa,
// ClienteDocumento) and its service place (zone, tariffs, the keys'
// document kinds), its diners and its waiters are written only through the
// operations of ClienteMesaActual, LugarMesaActual, ComensalesMesaActual
// and OperadorMesaActual.
struct CabeceraMesa : ClienteMesaActual, LugarMesaActual, ComensalesMesaActual, OperadorMesaActual {
  // The code (DefMesas.nMesa) of the current table; the key of the line
  // store's statements about it.
  std::string MesaActual;
  // The table an action makes current when it ends (transfer, table plan,
  // time-up warning).
  std::string MesaCambio;
  // The table's customer card number; "0" for none.
  std::string TarjetaClienteMesa = "0";
  // The table's discount percentage (negative for a surcharge), the amount
  // it takes off, and the table's total with VAT.
  double PorcentajeDescuento = 0;
  double ImporteDescuentoMesa = 0;
  double TotalMesa = 0;
  // The total of the table or document as last shown, in the regional
  // format; the sale writers and the pole display read it back.
  std::string TotalTexto;
  // The bill has been printed; the lines changed after it.
  bool MesaImpresa = false;
  bool MesaCambiada = false;
  // The table's ticket, invoice and delivery-note numbers.
  std::string NumeroDocumentoMesa;
  std::string NumeroFacturaMesa;
  std::string NumeroAlbaranMesa;
  // The table's opening time (a time of day) and date (a day).
  platform::DateTime HoraAperturaMesa;
  platform::DateTime FechaAperturaMesa;
  // The preparation time asked at the kitchen send; empty when none.
  std::string HoraPreparacion;
  // Ask for the waiter; cleared when a table is opened.
  bool PedirCamarero = false;
  // The loaded table holds a line of type "K".
  bool MesaConLineasK = false;
  // The next line index (loaded lines + 1) and the grid row of the cursor,
  // SiguienteLinea - 1 after a table is made current.
  int32_t SiguienteLinea = 0;
  int32_t LineaActualGrid = 0;

  // --- The offers pass of the bill --------------------------------------
  // Whether the last pass applied an offer (the lines before it are kept
  // by LineasMesa.GuardaAntesDeOfertas).
  bool OfertaAplicada = false;
  // The voucher or customer card applied to the table; "0" for none. The
  // bill roads run the customer offers pass while it holds another code.
  std::string BonoCliente = "0";
  // The VAT amount of the current document as text; "0" while the prices
  // include VAT.
  std::string CuotaIvaTexto = "0";
};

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
  // The description is the free text typed for a "VARIOS" article, so the
  // line writer never reads it as an invitation; it clears the flag.
  bool DescripcionLibreActual = false;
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
  // Customer-order mode.
  bool ModoPedidos = false;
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
