#ifndef ZOV_MAINWINDOW_SERVICIOS_VENTANA_H_
#define ZOV_MAINWINDOW_SERVICIOS_VENTANA_H_

#include <cstdint>
#include <functional>
#include <string>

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
  // Lays out the ticket-lines grid. Empty: skipped.
  std::function<void()> DimensionarGrid;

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

  // What the window's own keys and small timers (teclas_ventana.h) call.
  // The waiter key CmdOperador_click, and FinalizaAccion. Empty: skipped.
  std::function<void()> CmdOperador;
  std::function<void()> FinalizaAccion;
  // The number of parked customer orders and of parked tickets. Empty: 0,
  // as an installation without parking.
  std::function<int32_t()> HayAlgoEnParkingPedidos;
  std::function<int32_t()> HayAlgoEnParking;
  // Whether the table's lines sum to nothing. Empty: false, so the ticket
  // grid is left as it is.
  std::function<bool(const std::string& mesa)> TavaciaMesa;
  // The reservations window and the app-payment notices window
  // FrmAvisosZazare, shown modally. Empty: skipped.
  std::function<void()> MuestraReservas;
  std::function<void()> MuestraAvisosZazare;
};

#endif  // ZOV_MAINWINDOW_SERVICIOS_VENTANA_H_
