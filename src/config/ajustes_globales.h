#ifndef ZOV_CONFIG_AJUSTES_GLOBALES_H_
#define ZOV_CONFIG_AJUSTES_GLOBALES_H_

#include <array>
#include <cstdint>
#include <functional>
#include <set>
#include <string>

class Programa;

// The program-wide settings that the installation-wide parameter codes
// (table Parametros) fill at start-up, one part per topic, each setting
// named after its code's setting. The values below are the ones a setting
// has when the table holds no row of its code; the reading
// (parametros_globales.h) puts them back before its rows, and the settings
// keep what the rows give for the whole run.
//
// Settings that the per-computer parameters or the data layer also use
// live with them: EsTienda and ZCiegaAutoHorario in AjustesSistema,
// ImprimeEntradas and ImprimirComensales in AjustesImpresion, FamiliaDefecto,
// TarjetaPuntos, PermiteBorrado, CobrarPlaning, ActivarParaLlevar and the
// access-code switches in AjustesVenta (config/ajustes_locales.h); the flags
// the local reading clears in AjustesFijadosAlLeer; the settings the global
// adders set in AjustesGlobalesAnadidos (config/adders_globales.h);
// BotonCocina, PedidosActivos, OrdenacionDtactil and OrdernaOperadores in
// AjustesGlobalesDatos (data/linea_pedido.h).

// Kitchen slips and the print station.
struct AjustesCocinaEstacion {
  explicit AjustesCocinaEstacion(Programa&) {}

  // The printer profile the print station is forced to; 0 lets it choose.
  int16_t CocinaPerfil = 0;
  // "1", "2" or any other text: the buzzer pulse of kitchen printers.
  std::string CocinaAvisadorTipo;
  // The parts of the slip's head.
  bool CocinaNombre = true;
  bool CocinaLugar = true;
  bool CocinaResponsable = true;
  bool CocinaDesde = true;
  // Take-away and eat-in banners, kept exactly as stored.
  std::string CocinaLlevar = "Para LLEVAR";
  std::string CocinaSala = "En SALA";
  // Text size of kitchen slips: the point size 8 to 16 (or -1, a Courier
  // head) on page printers, the print mode 0 to 4 on port printers.
  int16_t TamanoCocina = 0;
  bool ImprimeLogoCocina = false;
  bool ImprimirPlatosMenu = false;
  bool CocinaSonido = false;
  // Automatic sending on leaving a table; CocinaAutoActual is the switch as
  // the start-up and the last automatic send left it (equal to CocinaAuto
  // after each one, which works out each table's own choice by itself).
  bool CocinaAuto = false;
  bool CocinaAutoActual = false;
  bool CocinaAutoBarra = false;
};

// The look and order of the sales screen.
struct AjustesAspectoVentas {
  explicit AjustesAspectoVentas(Programa&) {}

  // Keys of the options window.
  bool MostrarNuevoArticu = false;
  bool MostrarPresupuesto = false;
  bool MostrarConfigMenus = true;
  bool MostrarDesactivaIva = false;
  bool OrdenaFamilias = false;
  // Screensaver timer ticks without a mouse movement.
  int16_t Salvapantallas = 0;
  bool PlaningNumero = false;
  bool PlaningGrafico = false;
  bool TextoBoton = false;
  // The style of the tables; 0 until a row gives one.
  int16_t TipoMesas = 0;
};

// What the customer documents say and show.
struct AjustesDocumentos {
  explicit AjustesDocumentos(Programa&) {}

  // Names of the document types T, F and A.
  std::string TextoDocT = "Ticket";
  std::string TextoDocF = "Factura";
  std::string TextoDocA = "Albaran";
  std::string TextoPreticket = "BORRADOR";
  std::string TextoNombImpuesto = "IVA";
  std::string TextoImpuestos = "IVA incluido";
  // Put in front of menu dishes, with its trailing blank; TextoMenuSinMen is
  // on when its upper-cased form holds no "MEN".
  std::string TextoMenu;
  bool TextoMenuSinMen = false;
  // Prefixes of invited lines and of "with" and "without" modifier lines.
  std::string TInvitacion = "Invita.";
  std::string ConFast = " ";
  std::string SinFast = " ";
  // Days a delivery note is valid as a voucher; 0 for no end.
  int16_t DevolucionesDias = 15;
  // Optional parts of the documents.
  bool TickVerOpera = false;
  bool ImprimeHora = false;
  bool ImprimeHoraAper = false;
  bool ImprimeLugar = false;
  bool ImprimeObserva = false;
  bool ImprimeFirmaAlb = true;
  bool ImprimeEntradasCod = true;
  // Print groups and their names.
  bool ImprimirGrupo = false;
  std::string ImprimirGrupo1;
  std::string ImprimirGrupo2;
  std::string ImprimirGrupo3;
  std::string ImprimirGrupo4;
  std::string ImprimirGrupo5;
  // Printed after amounts; MonedaEuro picks the decimal separator of the
  // card reader and cash drawers.
  std::string SimboloMoneda = "€";
  bool MonedaEuro = true;
  // Sales VAT rate in percent.
  double IvaVenta = 8;
  // Prefixes of in-store label barcodes.
  std::string CodigoBarrAlba;
  std::string CodigoBarrArti;
  std::string CodigoBarrDept;
  int16_t CodigoQrDimension = 175;
  std::string CodigoQrLocal;
  bool SeriePorLugares = false;
  bool AlbaranPagoContado = false;
  bool ActivarAlbaranFact = false;
};

// The end of the business day and the mailing of the tills' cash status.
struct AjustesCierreDia {
  explicit AjustesCierreDia(Programa&) {}

  // The blind Z closing on shutdown, within ZCiegaAutoHorario's band.
  bool ZCiegaAuto = false;
  // "H:MM": the hour at which the business day changes; empty for none.
  std::string HorarioCierre;
  // Header lines of the text copy of the cash-status report.
  std::string CabListado1;
  std::string CabListado2;
  std::string CabListado3;
  std::string CabListado4;
  std::string CabListado5;
  std::string CabListado6;
  std::string CabListado7;
  // Shadow copies at the end-of-day backup.
  bool GrabaShadow = true;
  bool ZImpDocum = false;
  // The Z report is followed by a quick shutdown ("S" of Z_APAGADO_RAPIDO).
  bool ZApagadoRapido = false;
};

// Tariffs, articles, menus and VIP bottles.
struct AjustesTarifasArticulos {
  explicit AjustesTarifasArticulos(Programa&) {}

  // Tariff names at MultiTextos[1] to MultiTextos[10]; entry 0 is unused.
  std::array<std::string, 11> MultiTextos = {"",         "Tarifa 1", "Tarifa 2", "Tarifa 3",
                                             "Tarifa 4", "Tarifa 5", "Tarifa 6", "Tarifa 7",
                                             "Tarifa 8", "Tarifa 9", "Tarifa 10"};
  int16_t MultiNTarifa = 5;
  bool MultiTarifa = false;
  bool ArticuloEdicion = false;
  bool ArticuloNuevoFam = false;
  bool ArticuloNuevoAuto = false;
  bool ControlStockDia = false;
  bool ArticulosTemporal = false;
  // Printed in place of the description of timed articles; empty for none.
  std::string ConceptoTiempo;
  uint8_t BotellasVip = 0;
  std::string BotellasVipTipo = "0";
  std::string CombiVerPvp;
  // Read and used by nothing.
  int16_t SaltoHorario = 0;
  bool ActivarNocturna = false;
};

// Offers, discounts, vouchers and quantities.
struct AjustesOfertasBonos {
  explicit AjustesOfertasBonos(Programa&) {}

  bool UsarOfertas = false;
  bool DescuentoLinea = false;
  bool UsoBonos = false;
  // 1 or more: the start-up checks the patterns table.
  int16_t ModificaCan = 0;
  // Read and used by nothing.
  double CantidadMedia = 0;
  double Cantidad0005 = 0;
  double Cantidad0006 = 0;
  double Cantidad0007 = 0;
};

// Working modes of the sales screen.
struct AjustesModosTrabajo {
  explicit AjustesModosTrabajo(Programa&) {}

  bool TiendaOperMesa = false;
  bool EsHospital = false;
  bool EsPeluqueria = false;
  bool UsaMultiOper = false;
  bool CambiaOperAbre = false;
  bool ParkingAuto = false;
  bool ParkingSepara2Caja = false;
};

// The guest internet access code. Never logged or shown.
struct AjustesClavesGlobales {
  explicit AjustesClavesGlobales(Programa&) {}

  std::string ClaveConexion;
  // The code the CLAVE_CONEXION row is added with.
  std::string ClaveConexionDefecto = "4719";
};

// Devices, cameras, mail, hotel and network.
struct AjustesDispositivosGlobales {
  explicit AjustesDispositivosGlobales(Programa&) {}

  // The cash recycler's model as a number in text; the start form gives
  // "1" before the reading.
  std::string CajonTipo = "1";
  // The automatic cash drawer is in use; owned by the cash devices.
  bool CajonAutomaticoActivo = false;
  bool CajonImpCobro = true;
  // Milliseconds.
  int16_t TiempoRespScaner = 750;
  // The guest internet code feature is in use; owned by communications.
  bool PinCodeActivo = false;
  // Minutes between refills of the guest code pool.
  int16_t PincodeActualiza = 0;
  std::string Cam01Nombre;
  std::string Cam02Nombre;
  std::string Cam03Nombre;
  std::string Cam04Nombre;
  std::string Cam05Nombre;
  std::string Cam06Nombre;
  // The start form gives 0 before the reading.
  int16_t CamaraSegurTipo = 0;
  int16_t CamaraLineasTxt = 27;
  int16_t CamaraAnchoTxt = 22;
  bool CamaraBorraLinea = false;
  // The outgoing mail account. MailClave is a password: never logged or
  // shown.
  std::string MailServi;
  std::string MailUser;
  std::string MailClave;
  std::string MailPop3;
  std::string MailTipoAuto;
  std::string MailDestinatario;
  bool Musica = false;
  // Seconds.
  int16_t SaltoMusica = 10;
  // Read and interpreted by nothing.
  std::string HotelTipo;
  std::string HotelTranspaso;
  std::string HotelTranspaso2;
  std::string HotelTranspaso3;
  std::string HotelTranspaso4;
  std::string HotelTranspaso5;
  bool Comunica = false;
  // The distributor caption of the start screen.
  std::string CodigoDistrib;
};

// What the reading of the installation-wide parameters keeps beside the
// settings: the four values it sets that no code feeds, and the codes its
// last run met.
struct AjustesParametrosGlobales {
  explicit AjustesParametrosGlobales(Programa&) {}

  std::string TextoTicketRegalo;
  bool TarjetaEmpresaActiva = false;
  int16_t EsperaMs = 0;
  // The address the internet check asks.
  std::string IpInternet;

  // The codes of the rows the last reading met, upper-cased.
  std::set<std::string, std::less<>> CodigosLeidos;
};

#endif  // ZOV_CONFIG_AJUSTES_GLOBALES_H_
