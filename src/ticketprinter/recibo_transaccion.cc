/*
 * Prints the receipt of a payment by one of four roads. ImprimirReciboTransaccion picks the road
 * from the printer's name, and the function it calls lays out the receipt. The port and spooler
 * roads share LineasRecibo and differ in the line writer and the text conversions they pass to it.
 * The OPOS and page-printer roads place the same texts on their own, so a change to the receipt's
 * content has to be made in three places. Header and footer texts come from the program's
 * LineasCabeceraTicket, the date and time from its clock.
 */
#include "ticketprinter/recibo_transaccion.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>

#include "config/ajustes_locales.h"
#include "core/ajustes_instalacion.h"
#include "core/errores.h"
#include "core/programa.h"
#include "masterdata/definicion_ticket.h"
#include "platform/regional_dates.h"
#include "platform/regional_text.h"
#include "ticketprinter/bytes_control.h"
#include "ticketprinter/formas_impresora.h"
#include "ticketprinter/rutas_impresora.h"
#include "ticketprinter/salidas_impresora.h"

namespace {

constexpr char kTitulo[] = " RECIBO TRANSACCION ";
// Has no leading space, unlike kTitulo, which the other three roads print.
constexpr char kTituloOpos[] = "RECIBO TRANSACCION ";
constexpr char kNumero[] = "Numero Documento  ";
constexpr char kTotal[] = "Total pagado ";
// Header and footer share one table: entries 0 to 5 are the header and the footer starts at the
// next index. The loops index it directly up to kUltimoPie, so it must hold at least 11 entries.
constexpr size_t kUltimaCabecera = 5;
constexpr size_t kUltimoPie = 10;

TextoTicket Control(std::string_view bytes) { return TextoTicket::Control(std::string(bytes)); }

std::string Fecha(Programa& p) {
  return platform::FormatDate(p.Reloj().Now(), "dddd, d mmmm yyyy");
}
std::string Hora(Programa& p) { return platform::FormatDate(p.Reloj().Now(), "HH:MM"); }

// A header or footer entry as the port and the spooler print it: its text
// with the printer's accents, double width or bold as its flags say.
TextoTicket LineaTexto(const LineaCabeceraTicket& l) {
  // Expandido is tested first, so an entry with both flags gets only the double width. A styled
  // entry also closes its own style, which keeps it from running into the next line.
  const TextoTicket texto = TextoTicket::Acentos(l.Texto);
  if (l.Expandido) return Control(kEstiloExpandido) + texto + Control(kFinEstilo);
  if (l.Negrita) return Control(kEstiloNegrita) + texto + Control(kFinEstilo);
  return texto;
}

// The receipt's lines after the reset and the logo, the same on the port
// and on the spooler; linea writes one line, cliente is the customer line
// as the route writes it and importe the amount.
void LineasRecibo(Programa& p, const std::function<void(const TextoTicket&)>& linea,
                  const TextoTicket& cliente, const TextoTicket& importe,
                  const std::string& NumeroDocumento, const std::string& LineaPago) {
  const auto& entradas = p.Parte<TextosTicket>().LineasCabeceraTicket;
  const auto blancos = [&](int n) {
    for (int i = 0; i < n; ++i) linea(TextoTicket());
  };
  for (size_t i = 0; i <= kUltimaCabecera; ++i) {
    if (entradas[i].Mostrar) linea(LineaTexto(entradas[i]));
  }
  blancos(1);
  linea(Control(kEstiloExpandido) + TextoTicket::Texto(kTitulo) + Control(kFinEstilo));
  blancos(2);
  // Arrives already built, because the roads convert this text differently: the port passes it as
  // plain text, the spooler with the printer's accents.
  linea(cliente);
  blancos(2);
  linea(TextoTicket::Texto(kNumero + NumeroDocumento));
  linea(TextoTicket::Texto("Fecha " + Fecha(p)));
  linea(TextoTicket::Texto("Hora " + Hora(p)));
  blancos(1);
  // Emphasis ends only after the payment line: the three lines print bold.
  linea(Control(kEstiloNegrita) + TextoTicket::Texto(kTotal) + importe);
  blancos(1);
  linea(TextoTicket::Texto(LineaPago) + Control(kFinEstilo));
  blancos(3);
  for (size_t i = kUltimaCabecera + 1; i <= kUltimoPie; ++i) {
    if (entradas[i].Mostrar) linea(LineaTexto(entradas[i]));
  }
  // Feeds the paper after the footer; both callers cut as soon as this returns.
  blancos(p.Parte<AjustesImpresion>().LineasFinTicket);
}

// One OPOS element of a header or footer entry.
void ElementoTexto(Programa& p, const std::string& fichero, const LineaCabeceraTicket& l,
                   bool recorta) {
  // Header entries come with `recorta` set and lose their outer blanks when they are double width
  // or bold. Footer entries, and plain ones in either place, keep their blanks.
  const std::string texto =
      recorta && (l.Expandido || l.Negrita) ? platform::Trim(l.Texto) : l.Texto;
  // A double-width entry goes out with 4 and 1, a bold one with 3 and 1, a plain one with 3 and 2.
  // With both flags set the double width decides the size.
  const int32_t tamano = l.Expandido ? 4 : 3;
  const int32_t alineacion = l.Expandido || l.Negrita ? 1 : 2;
  EscribirLineaOpos(p, fichero, 1, tamano, alineacion, TextoTicket::Acentos(texto));
}

}  // namespace

bool ImprimeReciboCaja(Programa& p) {
  // The comparison is exact, so "si" or "Si" turns the receipt off, while a computer that has
  // never stored the setting prints it through the default.
  return p.Ajustes().GetSetting(kAplicacionAjustes, "ValoresDefecto", "ReciboCaja", "SI") == "SI";
}

void ImprimirReciboTransaccionPuerto(Programa& p, const std::string& NumeroDocumento,
                                     const std::string& Importe, const std::string& LineaPago,
                                     const std::string& Impresora,
                                     const std::string& LineaCliente) {
  // Tested before TrabajoPuerto is built, so a receipt that is switched off does not open the
  // port.
  if (!ImprimeReciboCaja(p)) return;
  TrabajoPuerto puerto(p, Impresora);
  // Goes out before the logo and the header so that they start without a style left over from
  // earlier printing.
  puerto.Escribe(Control(kFinEstilo));
  if (p.Parte<AjustesImpresion>().ImprimeLogo) ImprimirLogoPuerto(puerto, "T");
  // The amount's euro sign as the printer's euro bytes: its Windows byte
  // would print another letter.
  LineasRecibo(
      p, [&](const TextoTicket& t) { puerto.EscribeLinea(t); }, TextoTicket::Texto(LineaCliente),
      TextoTicket::Texto(Importe), NumeroDocumento, LineaPago);
  CortarPapelPuerto(puerto);
  puerto.Cerrar();
}

void ImprimirReciboTransaccionHibrido(EstadoSpooler& spooler, Programa& p,
                                      const std::string& NumeroDocumento,
                                      const std::string& Importe, const std::string& LineaPago,
                                      const std::string& /*Impresora*/,
                                      const std::string& LineaCliente) {
  // ImprimirReciboTransaccion has already tested this on its way here; a caller that brings its
  // own open job relies on this test.
  if (!ImprimeReciboCaja(p)) return;
  EscribirLineaHibrido(spooler, Control(kFinEstilo));
  if (p.Parte<AjustesImpresion>().ImprimeLogo) ImprimirLogoHibrido(spooler, "T");
  LineasRecibo(
      p, [&](const TextoTicket& t) { EscribirLineaHibrido(spooler, t); },
      TextoTicket::Acentos(LineaCliente), TextoTicket::Texto(Importe), NumeroDocumento, LineaPago);
  CortarPapelHibrido(spooler);
}

void ImprimirReciboTransaccionOpos(Programa& p, const std::string& NumeroDocumento,
                                   const std::string& Importe, const std::string& LineaPago,
                                   const std::string& /*Impresora*/,
                                   const std::string& LineaCliente) {
  const std::string fichero = FicheroTicketOpos(p);
  if (!ImprimeReciboCaja(p)) return;
  const auto& entradas = p.Parte<TextosTicket>().LineasCabeceraTicket;
  // Size and alignment travel with each element, so these lines need none of the opening and
  // closing style bytes that LineasRecibo writes.
  const auto elemento = [&](int32_t tamano, int32_t alineacion, const TextoTicket& texto) {
    EscribirLineaOpos(p, fichero, 1, tamano, alineacion, texto);
  };
  const auto blancos = [&](int n, int32_t alineacion) {
    for (int i = 0; i < n; ++i) elemento(1, alineacion, TextoTicket());
  };
  if (p.Parte<AjustesImpresion>().ImprimeLogo) EscribirLineaOpos(p, fichero, 8, 4, 1, "-");
  for (size_t i = 0; i <= kUltimaCabecera; ++i) {
    if (entradas[i].Mostrar) ElementoTexto(p, fichero, entradas[i], true);
  }
  blancos(1, 2);
  elemento(4, 1, TextoTicket::Texto(kTituloOpos));
  blancos(2, 2);
  elemento(3, 1, TextoTicket::Acentos(LineaCliente));
  blancos(2, 1);
  elemento(1, 1, TextoTicket::Texto(kNumero + NumeroDocumento));
  elemento(1, 1, TextoTicket::Texto("Fecha " + Fecha(p)));
  elemento(1, 1, TextoTicket::Texto("Hora " + Hora(p)));
  blancos(1, 1);
  elemento(3, 1, TextoTicket::Texto(kTotal + Importe));
  blancos(1, 1);
  elemento(3, 1, TextoTicket::Texto(LineaPago));
  blancos(3, 1);
  for (size_t i = kUltimaCabecera + 1; i <= kUltimoPie; ++i) {
    if (entradas[i].Mostrar) ElementoTexto(p, fichero, entradas[i], false);
  }
  // GenerarCopiaOpos hands the file over next, so this closing element and any line added to the
  // receipt have to be written before that call.
  EscribirLineaOpos(p, fichero, 99, 4, 1, "");
  GenerarCopiaOpos(p, fichero, p.Parte<MapaImpresoras>().DestinoOpos);
}

void ImprimirReciboTransaccionImpresora(Programa& p, const std::string& NumeroDocumento,
                                        const std::string& Importe, const std::string& LineaPago,
                                        const std::string& Impresora,
                                        const std::string& LineaCliente) {
  constexpr double kCm = platform::kTwipsPerCentimetre;
  // Raises when no installed printer has the name, before anything is drawn. This road does not
  // look at "ReciboCaja".
  std::unique_ptr<platform::PagePrinter> impresora = ImpresoraPaginaTicket(p, Impresora);
  impresora->SetFontName("Courier New");
  impresora->SetFontSize(10);
  impresora->SetFontBold(true);
  impresora->SetCurrentX(2 * kCm);
  impresora->SetCurrentY(2 * kCm);
  // The row, in centimetres, of the last header line printed. Hidden entries do not advance it, so
  // three shown lines land at 3, 4 and 5 cm wherever they stand in the table.
  int r = 2;
  const auto& entradas = p.Parte<TextosTicket>().LineasCabeceraTicket;
  for (size_t i = 0; i <= kUltimaCabecera; ++i) {
    if (!entradas[i].Mostrar) continue;
    ++r;
    impresora->SetCurrentY(r * kCm);
    impresora->Print(entradas[i].Texto);
  }
  // Rows are counted from the last header line. With three shown, r is 5: the title prints at 6
  // cm, the customer at 8, the number at 10 and the payment line at 13. With none shown, r stays 2
  // and the title moves up to 3 cm.
  const auto fila = [&](int desplazamiento, const std::string& texto) {
    impresora->SetCurrentY((r + desplazamiento) * kCm);
    impresora->Print(texto);
  };
  fila(1, kTitulo);
  fila(3, LineaCliente);
  fila(5, kNumero + NumeroDocumento);
  fila(6, "Fecha " + Fecha(p) + " Hora " + Hora(p));
  fila(7, kTotal + Importe);
  fila(8, LineaPago);
  impresora->EndDoc();
}

void ImprimirReciboTransaccion(Programa& p, const std::string& NumeroDocumento,
                               const std::string& Importe, const std::string& LineaPago,
                               const std::string& Impresora, const std::string& LineaCliente) {
  // The road functions let their errors through; this wrapper is where they stop and are logged.
  ConRegistro(p, "ImprimirReciboTransaccion ", [&] {
    switch (RutaDe(Impresora, OrdenRuta::kRecibo)) {
      case RutaImpresora::kPuerto:
        ImprimirReciboTransaccionPuerto(p, NumeroDocumento, Importe, LineaPago, Impresora,
                                        LineaCliente);
        break;
      case RutaImpresora::kOpos:
        ImprimirReciboTransaccionOpos(p, NumeroDocumento, Importe, LineaPago, Impresora,
                                      LineaCliente);
        break;
      case RutaImpresora::kHibrido: {
        // No empty job for a receipt that is not printed.
        if (!ImprimeReciboCaja(p)) return;
        // The job is opened and closed here and the road function only writes into it. Cerrar is
        // reached only when the receipt was written to its end.
        TrabajoSpooler trabajo(p, Impresora);
        ImprimirReciboTransaccionHibrido(trabajo.Estado(), p, NumeroDocumento, Importe, LineaPago,
                                         Impresora, LineaCliente);
        trabajo.Cerrar();
        break;
      }
      case RutaImpresora::kImpresora:
        ImprimirReciboTransaccionImpresora(p, NumeroDocumento, Importe, LineaPago, Impresora,
                                           LineaCliente);
        break;
    }
  });
}

std::unique_ptr<platform::PagePrinter> ImpresoraPaginaTicket(Programa& p,
                                                             const std::string& nombre) {
  platform::PrinterList& lista = p.Impresoras();
  const std::string buscada = platform::UCase(nombre);
  // The printer is opened under its listed spelling, not the caller's, so "tickets" finds
  // "TICKETS". If two names differ only in letter case, the first listed is taken.
  for (const std::string& instalada : lista.DeviceNames()) {
    if (platform::UCase(instalada) == buscada) return lista.Open(instalada);
  }
  // Has to raise and not return, since there is no printer to give back at this point.
  platform::RaisePrinterError("no hay ninguna impresora " + nombre);
}
