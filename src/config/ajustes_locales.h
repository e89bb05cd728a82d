#ifndef ZOV_CONFIG_AJUSTES_LOCALES_H_
#define ZOV_CONFIG_AJUSTES_LOCALES_H_

#include <cstdint>
#include <functional>
#include <set>
#include <string>
#include <vector>

class Programa;

// The program-wide settings that the local parameter codes fill, each named
// after its code's setting. The values below are those the settings hold
// before the start-up reading; the reading (parametros_locales_lectura.h)
// resets some of them and then replaces them row by row. Nothing writes them
// back into the store. A few live with the data layer, which reads them
// first: RutaServidor, RutaSecundaria and NombreBase with the connection
// recovery (data/recupera_conexion.h), PedidosMesa and CajaDefecto with the
// orders pseudo-table (data/lugar_pedidos.h), EsSqlServer in p.Nucleo().

// Document printers and layouts.
struct AjustesImpresion {
  explicit AjustesImpresion(Programa&) {}

  // Printers: a port name ("COM1", "LPT1") or a Windows printer name.
  std::string PuertoTicket;
  std::string ImpresoraFactura;
  std::string ImpresoraAlbaranes;
  std::string PuertoAnulacion;
  std::string ImpresoraFacturaPdf;
  std::string ImpresoraPedidos;
  // Part of the names of the Windows printers that print the designed
  // ticket layouts, and whether they do.
  std::string TicketNombreWin2;
  bool TicketDefWindows = false;
  // Line widths in characters, as text holding a whole number.
  std::string PuertoTicketW = "48";
  std::string ImpresoraFacturaW = "48";
  std::string ImpresoraAlbaranesW = "48";
  // Model of the ticket printers and how they print the euro sign.
  std::string ImpresoraTicket = "EPSON";
  std::string PaginaCodigoEuro = "1";
  // The cash drawer's pulse as decimal codes (BytesCajon), and whether the
  // drawer is wired to the ticket printer.
  std::string AperturaCajon = "27,112,0";
  bool CajonEnImpresora = true;
  uint8_t NFacturasEmitir = 0;
  uint8_t NFacturasEmitirF1 = 1;
  bool FacturasSlip = false;
  bool TicketCorto = false;
  bool ImprimeTicket = true;
  bool ImprimeTicketDefecto = true;
  bool ImprimeContado = false;
  bool BotonImprimir = true;
  bool ImprimirFCobro = false;
  bool ImprimirComensales = false;
  bool ImprimirAtendido = true;
  bool ImprimirAgrupar = false;
  bool ImprimeLogo = false;
  // Numbers of the printer-stored logos.
  uint8_t LogoFacturas = 1;
  uint8_t LogoTicket = 1;
  uint8_t LogoAlbaran = 1;
  uint8_t LineasFinTicket = 4;
  // Milliseconds.
  int32_t PausaImp = 2500;
  bool ImprimeEntradas = false;
  // Read and used by nothing.
  bool ExtraLineas = true;
  bool ImprimeEntradaNval = false;
  uint8_t NTicketEmitir = 1;
  std::string ImpresoraFacturaAux = "SINIMPRESORA";
  bool HayImpresoraFacturaAux = false;

  // Kitchen and office printing.
  bool CocinaWindows = false;
  bool CocinaCodBarras = false;
  std::vector<std::string> PuertoOffice;
  bool ImprimeOffice = false;
  uint8_t OfficeGrande = 0;
  std::string PuertoOfficeExclu = "NoExiste";
  std::vector<std::string> SiguientesPlatos;
  bool SiguiPlatosOffice = false;
  std::string InicImpRemot;

  // The invoice layout's footer height, which feeds the end of the raw
  // next-course slip; no parameter code: the layouts' loader sets it, 0
  // until then.
  double PieAltoFactura = 0;
};

// Cash drawers, card terminal and the other devices.
struct AjustesDispositivos {
  explicit AjustesDispositivos(Programa&) {}

  std::string PuertoCajon;
  bool CajonControl = false;
  std::string CajonAutoOn;
  bool CajonServidor = true;
  // "0" or "1".
  std::string CajonBackground = "1";
  std::string CajonRuta = "c:\\cash";
  std::string CajonRutaResult;
  std::string CajonEnvioEstado;
  // "S" or "N", and the second screen's position.
  std::string Pantalla2Cajon;
  std::string Pantalla2CajonX;
  std::string Pantalla2CajonY;
  std::string TarjetaRuta;
  std::string TarjetaRutaResult;
  std::string BalanzaTipo;
  std::string BalanzaConf;
  std::string PuertoBalanza;
  std::string PuertoScaner;
  // The customer display's Visor, VisorActivo and VisorTipo are in
  // AjustesVisor (core/visor.h), where the display's writer reads them.
  std::string CamarasIp;
  std::string CamarasPuerto;
  bool LlaveDallas = false;
  // No code gives it a value: the wristband reader gets no port.
  std::string PuertoPulseraOper;
  // The display's advertising interval; 0 once the ticket texts hold no
  // advertising line.
  int16_t VisorPubli = 0;
};

// Database, paths and system.
struct AjustesSistema {
  explicit AjustesSistema(Programa&) {}

  // The SQL Server data source in its final form; empty for none.
  std::string RutaServidorSql;
  // The port appended to a server given by address.
  std::string PuertoSql;
  std::string RutaHotel;
  std::string RutaSecundariaHot;
  std::string NombreHotel;
  bool PermiteCompactar = false;
  bool CopiasDeSeguridad = false;
  std::string CarpetaEmail;
  std::string RutaBackoffice;
  std::string PincodeDireccion;
  bool SalirModoTablet = false;
  std::string ZCiegaAutoHorario;
  bool EsTienda = false;
  bool DesgloseAlbaranes = false;
  // Read and used by nothing.
  bool MostrarCajaZCiega = false;
  std::string AlmacenDefecto;
};

// Till, sales behaviour, access-code switches and the sales screen's keys.
struct AjustesVenta {
  explicit AjustesVenta(Programa&) {}

  std::string MesaDefecto;
  bool MesaDefectoBarra = false;
  std::string OperadorDefecto;
  std::string Serie;
  std::string CajaFamilias;
  std::string FamiliaDefecto;
  bool ActivarParaLlevar = false;
  bool VentasOperaCierre = false;
  bool PedirOperadorCaja = false;
  bool OperadorGrafico = true;
  bool CobrarPlaning = false;
  bool TarjetaPuntos = false;
  bool PermiteBorrado = false;
  bool ImprimePUnitario = false;
  bool NoModifCant = false;
  bool NoBorraLinea = false;
  bool NoModificaPvp = false;
  bool NoInvita = false;
  // Actions that ask for an access code.
  bool ClaveCajon = false;
  bool ClaveNuevoPrecio = false;
  bool ClaveAbrirMesa = false;
  bool ClaveDescuento = false;
  bool ClaveModificaCant = false;
  bool ClaveBorraLinea = false;
  // Read and used by nothing.
  bool NoOpciones = false;
  bool NoNegativosCant = false;
  bool ClaveAnulaciones = false;
  bool CobrarActivo = true;
  bool PedirCamarero = false;
  bool ActivarNocturnaLocal = false;
  bool Tactil = false;

  // The keys of the sales screen: effect numbers 0 to 4, styles, bold
  // captions and caption sizes in points.
  uint8_t EfectoFamilias = 0;
  uint8_t EfectoArticulos = 0;
  bool EstiloBotonFan = true;
  bool EstiloBotonArt = true;
  bool NegritaLetraFamilia = false;
  bool NegritaLetraArticulo = false;
  uint8_t TamañoLetraFamilia = 0;
  uint8_t TamañoLetraArticulo = 0;
  bool BotonContado = false;
  bool MostrarTodFam = false;
  // Read and used by nothing.
  uint8_t EfectoTodosBotones = 0;
  bool BotonesDerecha = false;
};

// Settings of other subsystems that the reading sets before its rows and no
// local code changes.
struct AjustesFijadosAlLeer {
  explicit AjustesFijadosAlLeer(Programa&) {}

  // Milliseconds between looks for a cash-recycler reply.
  int32_t PausaCajon = 0;
  // A printer overriding the next document's; empty for none.
  std::string ImpresoraSiguienteDocumento;
  // Filled by the installation-wide parameters.
  bool CocinaAgrupacion = false;
  bool CobrarCalculadora = false;
  bool MailVentas = false;
  bool CocinaMultDoc = false;
  bool ImprimeModifOffice = false;
  bool ZciegaDescuadre = false;
};

// The start form's variables that the reading fills. The start form's
// loader lives in a later folder: it reads them here and installs the
// picture loader; the form itself and its status label are the database
// layer's (frmInicio, MuestraEstadoInicio).
struct VariablesInicio {
  explicit VariablesInicio(Programa&) {}

  // Names the work in progress for the start-up step's error log line.
  std::string TextoPaso;
  // Layout set numbers; -1 means that the code's row was not met.
  uint8_t NumeroFormatoFactura = 0;
  int16_t NumeroFormatoTicket = -1;
  int16_t NumeroFormatoEmail = -1;
  int16_t NumeroFormatoZeta = -1;
  // Path of the start picture, or "SINFOTO".
  std::string FotoLocal;
  // Days between compactions, and the date of the last one, as texts.
  std::string DiasCompactacion = "0";
  std::string FechaUltimaCompactacion;

  // Loads the picture file into the start form's image ImagenResta; raises
  // when the file cannot be loaded. Unset: there is no image to load into.
  std::function<void(const std::string& ruta)> CargaImagenResta;

  // The codes of the rows handled by the last reading, upper-cased.
  std::set<std::string, std::less<>> CodigosLeidos;
  // The last PEDIDOS_MESA row met held a number.
  bool PedidosMesaNumerico = false;
};

#endif  // ZOV_CONFIG_AJUSTES_LOCALES_H_
