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

  // Certified invoicing's checks: the signing program's file exists, the
  // QR generator exists, the signing program is running. Empty: false.
  std::function<bool()> ExisteProgramaFirmas;
  std::function<bool()> ExisteGeneradorQr;
  std::function<bool()> EstaFirmadorActivo;

  // Lays out the ticket-lines grid. Empty: skipped.
  std::function<void()> DimensionarGrid;

  // Rebuilds today's list of documents handed to a payment device, and
  // shows the card-payment watcher window Frm_ControlTarjetaAuto modeless.
  // Empty: skipped.
  std::function<void()> CargaDocumentosTratados;
  std::function<void()> MuestraControlTarjetaAuto;

  // The window's public methods of those subsystems (see the window).
  // Empty: the method does nothing.
  std::function<void(bool IvaIncluido, bool Pre, const std::string& Tipo)> ImprimirFacturaPdf;
  std::function<void(const std::string& ClaveCliente)> GrabarFicheroFandol;

  // --- The exit and the window's timers. ---
  // The waiter key CmdOperador (tables and session). Empty: skipped.
  std::function<void()> CmdOperador;
  // The end of an action (parked orders; it does nothing). Empty: skipped.
  std::function<void()> FinalizaAccion;
  // The closing's blind Z dialog, shown modally: it makes the automatic
  // blind Z and sets EstadoSalida::ZCiegaCancelada when none was made.
  // Empty: skipped, as on a till without it.
  std::function<void()> MuestraZetaCiega;
  // The cash-state check on leaving (tables and session). Empty: skipped.
  std::function<void()> CalculaestadoSesionSalir;
  // Sweeps the cash recycler's reply folder (cash devices). Empty: skipped.
  std::function<void(const std::string& carpeta)> ArchivaRespuestasCajon;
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
  // Whether the order on screen is the waiter's (or empty), and its parking
  // under the first free number (parked orders). Empty: true; skipped.
  std::function<bool(const std::string& operador)> EsTicketDelOperador;
  std::function<void()> AparcaPedidoOperador;
  // The OPOS drawer window's ComoEstaElCajon: 0 unknown, 1 closed, 2 open
  // (cash devices). Empty: the drawer tick changes nothing.
  std::function<int16_t()> ComoEstaElCajon;
  // What the window's own keys and small timers (teclas_ventana.h) call.
  // The number of parked customer orders and of parked tickets. Empty: 0,
  // as an installation without parking.
  std::function<int32_t()> HayAlgoEnParkingPedidos;
  std::function<int32_t()> HayAlgoEnParking;
  // Whether the table's lines sum to nothing. Empty: false, so the ticket
  // grid is left as it is.
  std::function<bool(const std::string& mesa)> TavaciaMesa;
  // The app-payment notices window FrmAvisosZazare, shown modally. Empty:
  // skipped.
  std::function<void()> MuestraAvisosZazare;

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
  // Orders and merges the print copy DocumentoImpresion::LineasImpresion
  // (customer documents). Empty: the copy stays in the table's order.
  std::function<void()> ordenarparaimprimir1;
  // Stages the courses of the menu line on that grid row, of type "F" or
  // "M", for the line editor (article keyboard). Empty: skipped.
  std::function<void(int32_t fila, const std::string& tipo)> PreparaComponentesMenu;

  // --- The touch article entry. ---
  // The F1 key's pre-bill of the table (customer documents), which a
  // liquor entry may ask for at its end. Empty: skipped.
  std::function<void()> CmdF1_Click;
  // The click of family key `indice`, which lays that family's page out
  // again (article keyboard). Empty: skipped.
  std::function<void(int16_t indice)> BtFamilia_Click;

  // --- The touch keyboard at the window's load. ---
  // The key styles and the first family page (article keyboard). Empty:
  // skipped, the keys stay hidden.
  std::function<void()> PreparaTeclado;
  // --- The customer-orders key. ---
  // The customer-orders flow of the key FpPedidos when several operators
  // are not in use (parked orders). Empty: nothing happens.
  std::function<void()> PedidoCliente;

  // --- The table's keys, the table plan and the bill (tables and session).
  // The kitchen send's customer order: the table's pre-bill, told not to
  // start a kitchen send of its own (customer documents), and the parking
  // of the order under the first free number, which empties the table
  // (parked orders). Empty: skipped.
  std::function<void(bool SinAutococina)> ImprimirPreticket;
  std::function<void()> AparcaPedido;
  // The parked orders by operator: brings the operator's parked order back
  // to the default table, and the operator change with parking after an
  // idle till (parked orders). Empty: skipped.
  std::function<void(const std::string& operador)> RecuperaPedidoOperador;
  std::function<void()> CambiaOperadorAparcando;
  // Enters the lines of the print copy marked with Calificador1 = 1 into
  // the current table through the line writer (parked orders). Empty:
  // skipped, nothing is entered.
  std::function<void()> TraeLineasMarcadas;
  // The customer documents' prints of the current document: the ticket by
  // port, the narrow ticket, and the invoice on the page printer with the
  // type letter (customer documents). Empty: skipped, nothing is printed.
  std::function<void(bool IvaIncluido, bool Pre)> imprimirticket;
  std::function<void(bool IvaIncluido, bool Pre)> ImprimirTicketEstrecho;
  std::function<void(bool IvaIncluido, bool Pre, const std::string& Tipo)> ImprimirFactura;

  // --- Bringing documents into a table and the options menu.
  // The line writer GrabaLineaMesa of the entry line (article keyboard).
  // Empty: skipped, no line is written.
  std::function<void()> GrabaLineaMesa;
  // The charge of the current table on account as a document of that date
  // and time (collection). Empty: skipped, nothing is charged.
  std::function<void(const std::string& fecha, const std::string& hora)> CobraMesaCredito;
  // Every family on the family keys, and the first page of the usual ones
  // (article keyboard). Empty: skipped, the keys stay as they are.
  std::function<void()> CargaTodasFamilias;
  std::function<void(bool barra)> MuestraPrimeraPaginaFamilias;
  // --- The opening cash of a cash session. ---
  // The money the cash recycler holds (ConsultaDineroCajon, cash devices),
  // asked under the request name given; -1 when the recycler refuses or the
  // user stops waiting. Empty: the query fails, as without a recycler.
  std::function<double(const std::string& peticion)> ConsultaDineroCajon;
};

// Runs a slot with its arguments when it is filled.
template <class F, class... A>
void SiHay(const F& servicio, A&&... argumentos) {
  if (servicio) servicio(std::forward<A>(argumentos)...);
}

#endif  // ZOV_MAINWINDOW_SERVICIOS_VENTANA_H_
