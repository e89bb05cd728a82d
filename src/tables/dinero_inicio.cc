/*
 * Takes the till's opening cash from the recycler or the keypad, writes it as a cash movement and
 * prints a receipt by one of four printer routes. The amount travels in ValorIntroducido of
 * EstadoNucleo: the opening fills it, the movement records it and the receipt reads it again, so
 * nothing may overwrite it in between. The opening traps its errors step by step, while the
 * receipt runs under one trap as a whole.
 */
#include "tables/dinero_inicio.h"

#include <cstdint>
#include <exception>
#include <memory>
#include <string>
#include <vector>

#include "config/ajustes_globales.h"
#include "config/ajustes_locales.h"
#include "core/ajustes_instalacion.h"
#include "core/dialogos.h"
#include "core/errores.h"
#include "core/estado_nucleo.h"
#include "core/formato.h"
#include "core/mensajes.h"
#include "core/programa.h"
#include "core/registro.h"
#include "data/entorno_datos.h"
#include "data/lugar_pedidos.h"
#include "data/registros_caja.h"
#include "devices/cajon_reciclador.h"
#include "platform/datetime.h"
#include "platform/error.h"
#include "platform/page_printer.h"
#include "platform/regional_dates.h"
#include "platform/regional_format.h"
#include "platform/regional_numbers.h"
#include "platform/regional_text.h"
#include "ticketprinter/bytes_control.h"
#include "ticketprinter/formas_impresora.h"
#include "ticketprinter/recibo_transaccion.h"
#include "ticketprinter/rutas_impresora.h"
#include "ticketprinter/salidas_impresora.h"
#include "ticketprinter/texto_ticket.h"

namespace {

constexpr char kPromptDinero[] = "Dinero para iniciar la sesión en ";
constexpr char kSinCambios[] = "El cajon no dispone de dinero para dar cambios";
constexpr char kErrorInicio[] = "Error al inicio de sesiòn ";
constexpr char kTitulo[] = "INICIO DE CAJA";
constexpr char kObservaciones[] = "Observaciones :  Inicio del Dia ";
constexpr char kALas[] = " a las ";
constexpr char kTituloPagina[] = "Comprobante de movimientos de la caja";

// What the receipt shows, read once for all its lines.
struct DatosRecibo {
  std::string caja;
  std::string fecha;
  std::string hora;
  std::string importe;
};

// Must run while ValorIntroducido still holds the recorded amount. The single clock reading keeps
// the printed date and hour of the same moment.
DatosRecibo LeeDatos(Programa& p) {
  const platform::DateTime ahora = p.Reloj().Now();
  return {DameDescripcionCaja(p, p.Parte<AjustesPedidos>().CajaDefecto),
          platform::FormatDate(ahora, "dddd dd mmmm yyyy"), platform::FormatDate(ahora, "HH:MM"),
          TextoImporte(p, p.Nucleo().ValorIntroducido)};
}

TextoTicket Control(std::string_view bytes) { return TextoTicket::Control(bytes); }
TextoTicket Texto(const std::string& texto) { return TextoTicket::Texto(texto); }
// The style is closed within the same line, so it does not run on into the next one.
TextoTicket Resalta(std::string_view estilo, const std::string& texto) {
  return Control(estilo) + Texto(texto) + Control(kFinEstilo);
}

// The 14 lines of the port and the spooler, without their line ends.
std::vector<TextoTicket> LineasRecibo(const DatosRecibo& d) {
  // The same ruled line opens and closes the text; the empty entries are blank lines and count
  // towards the 14.
  const TextoTicket raya = Texto(RepiteTexto("_", 32));
  return {raya,
          {},
          {},
          Resalta(kEstiloNegrita, kTitulo),
          Resalta(kEstiloExpandido, d.caja),
          {},
          TextoTicket::Acentos(d.fecha),
          Texto(kALas + d.hora),
          {},
          Resalta(kEstiloExpandido, d.importe),
          Texto(kObservaciones),
          raya,
          {},
          {}};
}

void ReciboPuerto(Programa& p, const std::string& puerto_ticket, const DatosRecibo& d) {
  TrabajoPuerto puerto(p, puerto_ticket);
  for (const TextoTicket& linea : LineasRecibo(d)) puerto.EscribeLinea(linea);
  // The paper feed comes before the cut; a LineasFinTicket of 0 or less adds no line.
  for (int i = 0; i < p.Parte<AjustesImpresion>().LineasFinTicket; ++i) {
    puerto.EscribeLinea(TextoTicket());
  }
  CortarPapelPuerto(puerto);
  puerto.Cerrar();
}

void ReciboSpooler(Programa& p, const std::string& puerto_ticket, const DatosRecibo& d) {
  TrabajoSpooler trabajo(p, puerto_ticket);
  // The state is a reference obtained from trabajo, so it is used only while that job lives.
  EstadoSpooler& spooler = trabajo.Estado();
  for (const TextoTicket& linea : LineasRecibo(d)) EscribirLineaHibrido(spooler, linea);
  // The feed here is fixed at two lines and does not follow LineasFinTicket.
  EscribirLineaHibrido(spooler, TextoTicket());
  EscribirLineaHibrido(spooler, TextoTicket());
  CortarPapelHibrido(spooler);
  trabajo.Cerrar();
}

// Each element is written to the same job file, in printing order, and the file is handed to
// DestinoOpos only after the last one. A change in the layout of LineasRecibo does not reach this
// route, which spells out its own elements.
void ReciboOpos(Programa& p, const DatosRecibo& d) {
  const std::string fichero = FicheroTicketOpos(p);
  const auto elemento = [&](int32_t tipo, int32_t tamano, int32_t alineacion,
                            const TextoTicket& texto) {
    EscribirLineaOpos(p, fichero, tipo, tamano, alineacion, texto);
  };
  constexpr int32_t kCentrado = 1;
  constexpr int32_t kIzquierda = 2;
  elemento(9, 1, kCentrado, Texto("-"));
  elemento(1, 3, kCentrado, {});
  elemento(1, 3, kCentrado, {});
  elemento(1, 3, kCentrado, Texto(kTitulo));
  elemento(1, 3, kCentrado, Texto(d.caja));
  elemento(1, 3, kCentrado, {});
  elemento(1, 1, kIzquierda, TextoTicket::Acentos(d.fecha));
  elemento(1, 1, kIzquierda, Texto(kALas + d.hora));
  elemento(1, 1, kIzquierda, {});
  elemento(1, 3, kCentrado, Texto(d.importe));
  elemento(1, 1, kIzquierda, Texto(kObservaciones));
  elemento(9, 1, kCentrado, Texto("-"));
  elemento(99, 4, kCentrado, {});
  GenerarCopiaOpos(p, fichero, p.Parte<MapaImpresoras>().DestinoOpos);
}

// The installed printer whose upper-cased name is the setting exactly;
// the default printer when none is.
std::unique_ptr<platform::PagePrinter> ImpresoraRecibo(Programa& p, const std::string& nombre) {
  platform::PrinterList& lista = p.Impresoras();
  // Only the installed name is upper-cased before comparing, so an installed "Caja1" answers to
  // the setting "CAJA1". The first match wins.
  for (const std::string& instalada : lista.DeviceNames()) {
    if (platform::UCase(instalada) == nombre) return lista.Open(instalada);
  }
  return lista.OpenDefault();
}

void ReciboPagina(Programa& p, const std::string& puerto_ticket, const DatosRecibo& d) {
  constexpr double kCm = platform::kTwipsPerCentimetre;
  std::unique_ptr<platform::PagePrinter> impresora = ImpresoraRecibo(p, puerto_ticket);
  impresora->SetFontName("ARIAL");
  impresora->SetFontSize(12);
  impresora->SetFontBold(true);
  // Places a row by its number, one centimetre from the left and that many from the top: row 3
  // starts 3 cm down. The position is absolute, so a row does not depend on the one printed
  // before.
  const auto fila = [&](int numero, const std::string& texto) {
    impresora->SetCurrentX(kCm);
    impresora->SetCurrentY(numero * kCm);
    impresora->Print(texto);
  };
  fila(1, kTituloPagina);
  fila(2, d.caja);
  fila(3, d.fecha + kALas + d.hora);
  fila(4, d.importe);
  // Bold is turned off here so that only the remarks print in normal weight.
  impresora->SetFontBold(false);
  fila(5, kObservaciones);
  impresora->EndDoc();
}

}  // namespace

std::string DameDescripcionCaja(Programa& p, const std::string& caja) {
  DataEnvironment1& de = DE(p);
  de.Ejecuta(kComandoDescripcionCaja, {platform::Variant(caja)});
  platform::Recordset& rs = de.Rs(kComandoDescripcionCaja.Nombre);
  std::string descripcion;
  // Eof is tested before the column is read, since without a row there is no value to ask for.
  if (!rs.Eof() && !rs["DescripcionCaja"].IsNull()) descripcion = rs["DescripcionCaja"].AsText();
  // The text is already copied into descripcion, so the record set can be closed before returning.
  rs.Close();
  return descripcion;
}

void DineroInicioSesion(Programa& p) {
  EstadoNucleo& n = p.Nucleo();
  // Runs one step of the opening and turns its exception into a listed message and a log entry. A
  // variable that the step had not yet assigned keeps its earlier value, which is why the defaults
  // are set before the steps.
  const auto paso = [&](auto&& cuerpo) {
    try {
      cuerpo();
    } catch (const std::exception& e) {
      n.TipoMensaje = 1;
      n.TextoMensaje = kErrorInicio + MotivoLlano(e);
      EscribeLog(p, "DineroInicioSesion" + DescripcionError(e));
      // Listing the message may fail as well; ignoring that keeps the error from leaving the
      // handler and ending the remaining steps.
      IgnoraError([&] { AgregaMensajeLista(p); });
    }
  };
  // Both start as true, so a setting that cannot be read leaves the amount asked for and the
  // receipt printed.
  bool pedir_dinero = true;
  bool imprimir_recibo = true;
  paso([&] {
    pedir_dinero = p.Ajustes().GetSetting(kAplicacionAjustes, kSeccionValoresDefecto, kAjusteDinero,
                                          "SI") == "SI";
  });
  paso([&] { imprimir_recibo = ImprimeReciboCaja(p); });
  // No answer of an earlier dialog may stand for this amount.
  n.Cancelado = false;
  // The mode and the starting "0" are set before any source of the amount runs; if that source
  // fails, "0" remains and no movement is written.
  n.ParametroDialogo = "NONEGATIVOS";
  n.ValorIntroducido = "0";
  const std::string caja = p.Parte<AjustesPedidos>().CajaDefecto;
  n.TextoMensaje = kPromptDinero;
  paso([&] { n.TextoMensaje = kPromptDinero + DameDescripcionCaja(p, caja); });
  // The recycler excludes the keypad: when its query fails or finds nothing, the user is not asked
  // for an amount instead.
  if (p.Parte<AjustesDispositivosGlobales>().CajonAutomaticoActivo) {
    paso([&] {
      const double importe =
          ConsultaDineroCajon(p, platform::FormatDate(p.Reloj().Now(), "DDMMYYYY_HHMMSS"));
      n.ValorIntroducido = platform::CStr(importe);
      if (!(importe > 0)) AvisaImportante(p, kSinCambios);
    });
  } else if (pedir_dinero) {
    paso([&] { p.Parte<AnfitrionDialogos>().MuestraModal(kTecladoImporte); });
  }
  // Leaves before the movement and the receipt, so giving up at the keypad records nothing.
  if (n.Cancelado) return;
  bool grabado = false;
  paso([&] {
    // This return ends only the step, not the whole method; grabado stays false and the receipt is
    // skipped as well. An amount of "0" takes this way, while "50" goes on to the movement.
    if (!(platform::CDbl(n.ValorIntroducido) > 0)) return;
    const platform::DateTime ahora = p.Reloj().Now();
    // Day 30 December 1899 is the zero of Automation dates, so the value carries a time alone:
    // 18:00:00 is 0.75 of a day. The date goes apart, through DateOnly, and both come from the
    // same clock reading.
    const platform::DateTime hora =
        platform::DateTime::FromCivil(1899, 12, 30, ahora.Hour(), ahora.Minute(), ahora.Second());
    GrabarMovimientoCaja(p, "0", "INICIACAJA", caja, n.ValorIntroducido, "-1", ahora.DateOnly(),
                         hora, "Inicio Caja ");
    // Set only after GrabarMovimientoCaja returns; if it throws, the flag stays false and no
    // receipt is printed.
    grabado = true;
  });
  // A receipt stands for a movement: with none written it would show an
  // amount the till never recorded.
  if (imprimir_recibo && grabado) Imprimerecibo(p);
}

void Imprimerecibo(Programa& p) {
  if (p.Parte<AjustesDispositivosGlobales>().CajonAutomaticoActivo) return;
  ConRegistro(p, "Imprimerecibo", [&] {
    const std::string puerto_ticket = p.Parte<AjustesImpresion>().PuertoTicket;
    // The data is read before any route opens its printer, so a failed till look-up leaves no
    // half-printed receipt.
    const DatosRecibo datos = LeeDatos(p);
    switch (RutaDe(puerto_ticket, OrdenRuta::kRecibo)) {
      case RutaImpresora::kPuerto:
        ReciboPuerto(p, puerto_ticket, datos);
        break;
      case RutaImpresora::kHibrido:
        ReciboSpooler(p, puerto_ticket, datos);
        break;
      case RutaImpresora::kOpos:
        ReciboOpos(p, datos);
        break;
      case RutaImpresora::kImpresora:
        ReciboPagina(p, puerto_ticket, datos);
        break;
    }
  });
}
