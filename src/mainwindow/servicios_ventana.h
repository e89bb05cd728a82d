#ifndef ZOV_MAINWINDOW_SERVICIOS_VENTANA_H_
#define ZOV_MAINWINDOW_SERVICIOS_VENTANA_H_

#include <cstdint>
#include <functional>
#include <string>
#include <utility>

class Programa;

// The services of later subsystems that the main window calls
// (p.Parte<ServiciosVentanaVentas>()): the sales screen's tariff and grid,
// certified invoicing, the card terminal, the PDF invoice and the digital
// receipt. Each subsystem fills its slots when it is installed. An empty
// slot is skipped, or gives the answer of an installation without that
// feature, as each says.
struct ServiciosVentanaVentas {
  explicit ServiciosVentanaVentas(Programa&) {}

  // Lays out the ticket-lines grid. Empty: skipped.
  std::function<void()> DimensionarGrid;

  // The window's public methods of those subsystems (see the window).

  // --- The exit and the window's timers. ---
  // The waiter key CmdOperador (tables and session). Empty: skipped.
  std::function<void()> CmdOperador;
  // The cash-state check on leaving (tables and session). Empty: skipped.
  std::function<void()> CalculaestadoSesionSalir;
  // The quick-products page: being built by its key, and its rebuilding
  // (article keyboard). Empty: not being built; skipped.
  std::function<bool()> CargandoRapidos;
  std::function<void()> MuestraArticulosRapidos;
  // A table's header and lines read (AbrirMesa, CargarMesa; tables and
  // session), the ticket grid refilled and its cursor placed (Cargagrid,
  // Colocacursor; article keyboard). Empty: skipped.
  std::function<void(const std::string& mesa)> AbrirMesa;
  std::function<void(const std::string& mesa)> CargarMesa;
  std::function<void()> Cargagrid;
  std::function<void()> Colocacursor;
  // The table-plan key CmdPlaning (tables and session). Empty: skipped.
  std::function<void()> CmdPlaning;
  // Whether the table's lines sum to nothing. Empty: false, so the ticket
  // grid is left as it is.
  std::function<bool(const std::string& mesa)> TavaciaMesa;

  // --- Making a table current (tables and session). ---
  // Makes the table current: its header, its lines, the grid and its
  // cursor (cambiomesa). Empty: skipped, the current table stays.
  std::function<void(const std::string& mesa)> cambiomesa;
  // Makes the default table current when it names a table, and says so
  // when it names none (AbreMesaDefecto). Empty: skipped, no table is
  // current.
  std::function<void()> AbreMesaDefecto;
  // The total on the customer display after a reload (the table total's
  // ImprimeMensajeTotales: key text, total line, second line). Empty:
  // skipped, the display keeps what it shows.
  std::function<void(const std::string& tecla, const std::string& total,
                     const std::string& segunda)>
      ImprimeMensajeTotales;
  // --- The ticket grid and the line click. ---
  // The grid rebuilt after the timed lines' recalculation changed one
  // (article keyboard). Empty: skipped.
  std::function<void()> cargagrid2;
  // The current table's total in its VAT mode (DameTotalMesa, tables and
  // session). Empty: the sum of the lines' amounts, each to the cent, as
  // at a place whose prices include VAT.
  std::function<double(const std::string& mesa)> DameTotalMesa;
  // The timed lines' recalculation while ControlTiempoMesas is on
  // (RecalculaMesa), the customer display's totals (ImprimeVisorTotales)
  // and the closing of a table (CierraMesa), all of the tables and
  // session. Empty: skipped.
  std::function<void()> RecalculaMesa;
  std::function<void(const std::string& texto1, const std::string& total,
                     const std::string& texto3)>
      ImprimeVisorTotales;
  std::function<void(const std::string& mesa)> CierraMesa;
  // Stages the courses of the menu line on that grid row, of type "F" or
  // "M", for the line editor (article keyboard). Empty: skipped.
  std::function<void(int32_t fila, const std::string& tipo)> PreparaComponentesMenu;

  // --- The touch article entry. ---
  // The click of family key `indice`, which lays that family's page out
  // again (article keyboard). Empty: skipped.
  std::function<void(int16_t indice)> BtFamilia_Click;

  // --- The touch keyboard at the window's load. ---
  // The key styles and the first family page (article keyboard). Empty:
  // skipped, the keys stay hidden.
  std::function<void()> PreparaTeclado;

  // --- The table's keys, the table plan and the bill (tables and session).

  // --- Bringing documents into a table and the options menu.
  // The line writer GrabaLineaMesa of the entry line (article keyboard).
  // Empty: skipped, no line is written.
  std::function<void()> GrabaLineaMesa;
  // Every family on the family keys, and the first page of the usual ones
  // (article keyboard). Empty: skipped, the keys stay as they are.
  std::function<void()> CargaTodasFamilias;
  std::function<void(bool barra)> MuestraPrimeraPaginaFamilias;
};

// Runs a slot with its arguments when it is filled.
template <class F, class... A>
void SiHay(const F& servicio, A&&... argumentos) {
  if (servicio) servicio(std::forward<A>(argumentos)...);
}

#endif  // ZOV_MAINWINDOW_SERVICIOS_VENTANA_H_
