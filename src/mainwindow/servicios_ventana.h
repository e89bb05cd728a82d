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

  // Works out the tariff in force (load step 11). Empty: skipped.
  std::function<void()> AsignacionDearifa;

  // Rebuilds today's list of documents handed to a payment device, and
  // shows the card-payment watcher window Frm_ControlTarjetaAuto modeless.
  // Empty: skipped.
  std::function<void()> CargaDocumentosTratados;
  std::function<void()> MuestraControlTarjetaAuto;

  // The window's public methods of those subsystems (see the window).
  // Empty: the method does nothing; DameLaTarifaToca then answers the
  // tariff chosen by hand, as an installation without timetables does.
  std::function<void(bool IvaIncluido, bool Pre, const std::string& Tipo)> ImprimirFacturaPdf;
  std::function<void(const std::string& ClaveCliente)> GrabarFicheroFandol;
  std::function<std::string(const std::string& ALblTarifa, const std::string& ATarifa,
                            const std::string& ATarifaFinsemana, const std::string& ATarifaNocturna,
                            const std::string& ATarifaFestivo)>
      DameLaTarifaToca;
  std::function<void(const std::string& Cod)> PasameElcodigoARticulo;

  // --- The exit and the window's timers. ---
  // Sends the current table's unsent lines to the kitchen when the
  // automatic send applies (kitchen orders). Empty: skipped.
  std::function<void()> Autococina;
  // The end of an action (parked orders; it does nothing). Empty: skipped.
  std::function<void()> FinalizaAccion;
  // The closing's blind Z dialog, shown modally: it makes the automatic
  // blind Z and sets EstadoSalida::ZCiegaCancelada when none was made.
  // Empty: skipped, as on a till without it.
  std::function<void()> MuestraZetaCiega;
  // Shows the e-mail window (communications), which sends the lines the
  // cash-status report left in LineasEmail. Empty: they stay unsent.
  std::function<void()> MuestraEmail;
  // Deletes the expired guest internet codes and tops the pool up
  // (communications). Empty: skipped.
  std::function<void()> RellenaCodigosInternet;
  // Works out the tariff in force and shows it (article entry). Empty:
  // skipped.
  std::function<void()> CalculoTarifa;
  // Sweeps the cash recycler's reply folder (cash devices). Empty: skipped.
  std::function<void(const std::string& carpeta)> ArchivaRespuestasCajon;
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
  // The reservations window and the app-payment notices window
  // FrmAvisosZazare, shown modally. Empty: skipped.
  std::function<void()> MuestraReservas;
  std::function<void()> MuestraAvisosZazare;

  // --- The ticket grid and the line click. ---
  // Orders and merges the print copy DocumentoImpresion::LineasImpresion
  // (customer documents). Empty: the copy stays in the table's order.
  std::function<void()> ordenarparaimprimir1;

  // --- The touch article entry. ---
  // The F1 key's pre-bill of the table (customer documents), which a
  // liquor entry may ask for at its end. Empty: skipped.
  std::function<void()> CmdF1_Click;

  // --- The customer-orders key. ---
  // The customer-orders flow of the key FpPedidos when several operators
  // are not in use (parked orders). Empty: nothing happens.
  std::function<void()> PedidoCliente;

  // --- The table's keys, the table plan and the bill (tables and session).
  // The kitchen key's send of the table's unsent lines (kitchen orders).
  // Empty: skipped.
  std::function<void()> CmdCocina_Click;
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
  // The charge of the current table on account as a document of that date
  // and time (collection). Empty: skipped, nothing is charged.
  std::function<void(const std::string& fecha, const std::string& hora)> CobraMesaCredito;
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
