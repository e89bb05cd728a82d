/*
 * Prints the slip of a customer order over one of four routes chosen from the name of the ticket
 * printer. ImprimirPedido picks the route inside a logged block, Datos collects the values once,
 * and one function for each route lays them out with its own wording, spacing and ending. The
 * routes share the data and the two labels but no layout, so a change to the slip's content has to
 * be made in each of them. The port, spooler and OPOS jobs are written line by line from top to
 * bottom, while the page printer places its rows by coordinates.
 */
#include "ticketprinter/pedido_ticket.h"

#include <memory>
#include <string>

#include "config/ajustes_locales.h"
#include "core/errores.h"
#include "core/programa.h"
#include "data/sesion_venta.h"
#include "platform/page_printer.h"
#include "platform/regional_dates.h"
#include "salesrules/documento_impresion.h"
#include "ticketprinter/formas_impresora.h"
#include "ticketprinter/recibo_transaccion.h"
#include "ticketprinter/rutas_impresora.h"
#include "ticketprinter/salidas_impresora.h"
#include "ticketprinter/texto_ticket.h"

namespace {

// Both labels are nine characters long, so the name and the phone start in the same column where
// the letters have a fixed width.
constexpr char kNombre[] = "Nombre : ";
constexpr char kTelefono[] = "Telf   : ";

// What the slip prints, read once.
struct DatosPedido {
  std::string numero;
  std::string fecha;
  std::string hora;
  std::string nombre;
  // Nothing in the system fills these two.
  std::string cliente2;
  std::string telefono;
  std::string preparacion;
};

// Reads the clock a single time, so the date and the hour belong to the same moment even at
// midnight. The values follow the order of the fields in DatosPedido; as nearly all are strings, a
// swapped pair would still compile.
DatosPedido Datos(Programa& p, const std::string& numero) {
  const platform::DateTime ahora = p.Reloj().Now();
  return {numero,
          platform::FormatDate(ahora, "dddd dd mmmm yyyy"),
          platform::FormatDate(ahora, "hh:mm"),
          p.Parte<DocumentoImpresion>().NombreTitularTarjeta,
          "",
          "",
          p.Parte<SesionVenta>().HoraPreparacion()};
}

// Writes straight to the port. The number of blank lines at the end comes from the LineasFinTicket
// setting; zero or less gives none.
void PedidoPuerto(Programa& p, const DatosPedido& d) {
  TrabajoPuerto puerto(p, p.Parte<AjustesImpresion>().PuertoTicket);
  const auto linea = [&](const std::string& texto) {
    puerto.EscribeLinea(TextoTicket::Texto(texto));
  };
  linea("");
  linea("*** P E D I D O n " + d.numero + " ***");
  linea("");
  puerto.EscribeLinea(TextoTicket::Acentos(d.fecha));
  linea(d.hora);
  linea("");
  linea(kNombre + d.nombre);
  linea(d.cliente2);
  linea(kTelefono + d.telefono);
  linea("");
  if (!d.preparacion.empty()) linea("Hora envio " + d.preparacion);
  for (int i = 0; i < p.Parte<AjustesImpresion>().LineasFinTicket; ++i) linea("");
  // The blank lines come before the cut, so that the last text has moved past the blade.
  CortarPapelPuerto(puerto);
  puerto.Cerrar();
}

// Differs from the port slip in more than the title: date and hour share a line, the preparation
// time has another label and a blank line after it, and the feed is fixed at three lines whatever
// LineasFinTicket says.
void PedidoSpooler(Programa& p, const DatosPedido& d) {
  TrabajoSpooler trabajo(p, p.Parte<AjustesImpresion>().PuertoTicket);
  EstadoSpooler& s = trabajo.Estado();
  const auto linea = [&](const std::string& texto) {
    EscribirLineaHibrido(s, TextoTicket::Texto(texto));
  };
  linea("");
  linea("");
  linea("*** PEDIDO n " + d.numero + " ***");
  linea("");
  EscribirLineaHibrido(s, TextoTicket::Acentos(d.fecha) + TextoTicket::Texto(" " + d.hora));
  linea("");
  linea(kNombre + d.nombre);
  linea(d.cliente2);
  linea(kTelefono + d.telefono);
  linea("");
  if (!d.preparacion.empty()) {
    linea("Hora preparacion " + d.preparacion);
    linea("");
  }
  for (int i = 0; i < 3; ++i) linea("");
  CortarPapelHibrido(s);
  trabajo.Cerrar();
}

// Leaves out the preparation time and sends no cut. The name is bold here, the second customer
// line and the phone are not.
void PedidoImpresora(Programa& p, const DatosPedido& d) {
  constexpr double kCm = platform::kTwipsPerCentimetre;
  std::unique_ptr<platform::PagePrinter> impresora =
      ImpresoraPaginaTicket(p, p.Parte<AjustesImpresion>().PuertoTicket);
  impresora->SetFontName("ARIAL");
  impresora->SetFontSize(12);
  // Sets weight and both coordinates for every row, so no row depends on what the one before left
  // behind. Row n starts n centimetres down and one centimetre in; row 3 is at 3 * kCm.
  const auto fila = [&](int n, bool negrita, const std::string& texto) {
    impresora->SetFontBold(negrita);
    impresora->SetCurrentX(kCm);
    impresora->SetCurrentY(n * kCm);
    impresora->Print(texto);
  };
  fila(1, true, "*** PEDIDO nº " + d.numero + " ***");
  fila(2, true, d.fecha + " a las " + d.hora);
  fila(3, true, kNombre + d.nombre);
  fila(4, false, d.cliente2);
  fila(5, false, kTelefono + d.telefono);
  impresora->EndDoc();
}

}  // namespace

void ImprimirPedidoOpos(Programa& p, const std::string& /*NoUsado*/,
                        const std::string& NumeroPedido) {
  const DatosPedido d = Datos(p, NumeroPedido);
  // The name is obtained once and passed to every call below, so all the lines end up in the same
  // job.
  const std::string fichero = FicheroTicketOpos(p);
  const auto elemento = [&](int32_t tamano, int32_t alineacion, const TextoTicket& texto) {
    EscribirLineaOpos(p, fichero, 1, tamano, alineacion, texto);
  };
  const auto texto = [](const std::string& t) { return TextoTicket::Texto(t); };
  EscribirLineaOpos(p, fichero, 9, 4, 1, "-");
  elemento(3, 1, TextoTicket::Acentos("*** PEDIDO Nº " + d.numero + " ***"));
  elemento(1, 2, TextoTicket());
  elemento(1, 2, TextoTicket::Acentos(d.fecha));
  elemento(1, 2, texto(" a las " + d.hora));
  elemento(1, 2, TextoTicket());
  elemento(1, 2, texto(kNombre) + TextoTicket::Acentos(d.nombre));
  elemento(1, 2, TextoTicket::Acentos(d.cliente2));
  elemento(1, 2, texto(kTelefono + d.telefono));
  // Closes the sequence that the entry with 9 began; the job is handed over only after this last
  // entry is written.
  EscribirLineaOpos(p, fichero, 99, 4, 1, "");
  GenerarCopiaOpos(p, fichero, p.Parte<MapaImpresoras>().DestinoOpos);
}

void ImprimirPedido(Programa& p, const std::string& /*CodigoCliente*/,
                    const std::string& NumeroPedido) {
  // The setting is read and the data gathered inside the block, so a failure there is logged like
  // one while printing.
  ConRegistro(p, "Error al imprimir pedido ", [&] {
    const std::string impresora = p.Parte<AjustesImpresion>().PuertoTicket;
    // There is no default case: a route added to RutaImpresora prints nothing until it gets a case
    // here.
    switch (RutaDe(impresora, OrdenRuta::kPedido)) {
      case RutaImpresora::kOpos:
        ImprimirPedidoOpos(p, "", NumeroPedido);
        break;
      case RutaImpresora::kPuerto:
        PedidoPuerto(p, Datos(p, NumeroPedido));
        break;
      case RutaImpresora::kImpresora:
        PedidoImpresora(p, Datos(p, NumeroPedido));
        break;
      case RutaImpresora::kHibrido:
        PedidoSpooler(p, Datos(p, NumeroPedido));
        break;
    }
  });
}
