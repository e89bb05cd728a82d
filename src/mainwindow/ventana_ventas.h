#ifndef ZOV_MAINWINDOW_VENTANA_VENTAS_H_
#define ZOV_MAINWINDOW_VENTANA_VENTAS_H_

#include <cstdint>
#include <string>

#include "platform/form.h"

class Programa;
class FrmVentasTactilSuper;
class PanelEstacion;
class BandejaVentana;

// The sales screen's own handler on the main window: the hand-over from
// start-up to running (the window's load), the window's public routines
// and the state of the current table. The sales roads add their members
// here as they come, or attach handlers of their own.
class VentanaVentas final : public platform::FormHandler {
 public:
  // The load runs steps of the station's panel and of the tray icon, both
  // attached to the same window before this handler.
  VentanaVentas(Programa& p, FrmVentasTactilSuper& frm, PanelEstacion& panel,
                BandejaVentana& bandeja);

  // The order in hand is for take-away; the kitchen send sets it, the
  // load clears it. It is the flag the kitchen slip reads
  // (EnvioCocinaVentana).
  bool& EstePedidoParaLlevar;

  // Prints the current document on the PDF printer with the e-mail layout,
  // enters an article code from outside as if typed, writes the
  // digital-receipt file: the services of their subsystems
  // (their ports); nothing happens while a service is missing.
  // Their errors reach the caller.
  void ImprimirFacturaPdf(bool IvaIncluido, bool Pre, const std::string& Tipo);
  void PasameElcodigoARticulo(const std::string& Cod);
  void GrabarFicheroFandol(const std::string& ClaveCliente);
  // The number, as text, of the tariff in force for a day type and the
  // place's four tariffs, from the tariff service; without it, the tariff
  // chosen by hand (TarifaElegida).
  std::string DameLaTarifaToca(const std::string& ALblTarifa, const std::string& ATarifa,
                               const std::string& ATarifaFinsemana,
                               const std::string& ATarifaNocturna,
                               const std::string& ATarifaFestivo);
  // Blanks the customer pole display when VisorActivo (40 asterisks through
  // EscribeVisor). Any error writes "BorraVisor" and its description to the
  // daily log; raises nothing.
  void BorraVisor();
  // Called after the open table or its lines changed; it does nothing.
  void ActivaModificacion() {}
  // Rewrites the cash recycler driver's settings file (config_cajon.h). No
  // road of the program calls it.
  void EscribeConfigCashGuard();

  // Refreshes the status boxes of the panel and BloqueoCierreDocumentos
  // (EstadoFacturacionCertificada):
  // with certified invoicing on, Label18 shows RutaProgramaFirma and Check2,
  // Check5 and Check3 are ticked by whether the signing program exists, the
  // QR generator exists and the signing program runs, and closing is
  // blocked ("NO SE PUEDE CERRAR DOCUMENTOS" in Label17) while Check2 or
  // Check5 is clear; with it off the three boxes are disabled, their ticks
  // kept, and nothing is blocked. Check4 and Check6 follow the automatic
  // drawer and the card terminal. Kiosk mode (a "kiosko.dat" in the program
  // folder) ticks Check7 and turns diners and waiter printing off and
  // orders on for the rest of the run; without the file nothing of it is
  // undone. Errors reach the caller.
  void CompruebaEstadoEstacion();

 private:
  // The window's OnLoad, the hand-over in order: the family history stack
  // (empty, size 20), the computer's name, the tray icon, the version key,
  // the database label (also the window's first daily log line), the
  // station file into Text1 and Text2 and the zone lists, the current
  // table reset, the kitchen printers (emergency set in emergency mode),
  // the course types and the tariff in force, TmrTarifa off, the start form
  // unloaded, the sales VAT rate and tariff 1, the diners key, the grid,
  // the default table made current, then the keys laid for it (the
  // PreparaTeclado slot, which reads that table's bar flag and place), the
  // station countdown from Label10's Tag "2", the purge of old queue
  // rows, the card-payment watcher when card payments are on, the status
  // boxes, the version key shown only with certified invoicing, and last
  // Timer7 at 1000 ms. No trap of its own: an error ends the load there and
  // reaches the code that created the window.
  void Form_Load();

  Programa& p_;
  FrmVentasTactilSuper& frm_;
  PanelEstacion& panel_;
  BandejaVentana& bandeja_;
};

// The end of the desktop session, which Linux asks of the program with
// SIGTERM (SIGINT from a terminal), as Windows ends a session: the program
// leaves cleanly, nothing lost.
struct EstadoFinSesion {
  explicit EstadoFinSesion(Programa&) {}
  // The timer that waits for the handlers beneath the request; 0 for none.
  int Espera = 0;
};

// How often a waiting end of session looks again.
inline constexpr int kEsperaFinSesionMs = 100;

// Runs as a task of the program's loop; senal names the signal. While
// another handler runs beneath it (a station cycle whose print orders let
// events run, a modal dialog) it waits, looking again every
// kEsperaFinSesionMs, so a batch being printed finishes and one not begun
// stays queued; a second request meanwhile adds nothing. Then
// CierraSesionSistema.
void FinSesionSistema(Programa& p, const std::string& senal);

// The end of the session without waiting for the handlers beneath: closes
// every open connection of the data environment (a failing close is
// skipped) and ends the program with Terminar(0, "Parada pedida por el
// sistema (" + senal + ")"). For a wait that cannot finish (the database
// away), where the handlers beneath never would.
void CierraSesionSistema(Programa& p, const std::string& senal);

#endif  // ZOV_MAINWINDOW_VENTANA_VENTAS_H_
