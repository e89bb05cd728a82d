/*
 * Prints the slip that asks the kitchen for a table's next course, by one of three routes: a page
 * printer, an ESC/POS port or a raw spooler job. The short overloads fill in the take-away answer
 * and the screen's table and end in the one that takes `m`. That one asks HayQueImprimir before it
 * touches a device, then builds a Peticion, which gathers the settings and gives the routes their
 * shared texts. Each route lays those out itself, so a change of order or spacing has to be made
 * in all three.
 */
#include "station/siguientes_platos.h"

#include <cmath>
#include <memory>
#include <string>

#include "config/ajustes_globales.h"
#include "config/ajustes_locales.h"
#include "config/parametros_locales_pedidos.h"
#include "core/programa.h"
#include "data/linea_pedido.h"
#include "data/sesion_venta.h"
#include "platform/error.h"
#include "platform/page_printer.h"
#include "platform/regional_dates.h"
#include "platform/regional_text.h"
#include "salesrules/busquedas_codigo.h"
#include "salesrules/camarero_papeleta.h"
#include "salesrules/documento_impresion.h"
#include "salesrules/lineas_ticket.h"
#include "salesrules/mesas_camareros.h"
#include "salesrules/para_llevar.h"
#include "station/comanda_impresora.h"
#include "station/comanda_puerto.h"
#include "station/impresion_lotes.h"
#include "ticketprinter/formas_impresora.h"
#include "ticketprinter/rutas_impresora.h"
#include "ticketprinter/salidas_impresora.h"
#include "ticketprinter/texto_ticket.h"

namespace {

constexpr char kTitulo[] = "SIGUIENTES PLATOS";
constexpr char kAsteriscos[] = " **************************";

// What every route prints, read as the slip needs it.
struct Peticion {
  Programa& p;
  const MesaEnCurso& sesion;
  const AjustesCocinaEstacion& cocina;
  const AjustesImpresion& impresion;
  // The take-away or eat-in banner applies (the orders table, take-away
  // offered), and the order is for take-away.
  bool marcas;
  bool para_llevar;
  bool pedidos_activos;

  // Members are initialised in the order they are declared, so `p` has to stay first: the later
  // ones read their settings through it.
  Peticion(Programa& programa, const MesaEnCurso& m, const ParaLlevarEnvio& llevar)
      : p(programa),
        sesion(m),
        cocina(p.Parte<AjustesCocinaEstacion>()),
        impresion(p.Parte<AjustesImpresion>()),
        marcas(EsMesaPedidos(p, m.MesaActual()) && llevar.Activar),
        para_llevar(llevar.Llevar),
        pedidos_activos(p.Parte<AjustesGlobalesDatos>().PedidosActivos) {}

  // The banner of the page and port routes: take-away, or eat-in when its
  // text is not blank; nullptr for none.
  const std::string* Marca() const {
    if (!marcas) return nullptr;
    // The take-away text is returned even when blank, unlike the eat-in one. The pointer leads
    // into the settings, not to a copy.
    if (para_llevar) return &cocina.CocinaLlevar;
    return platform::Trim(cocina.CocinaSala).empty() ? nullptr : &cocina.CocinaSala;
  }
  LineaCamarero Camarero(FormaCamarero forma) const {
    return LineaCamareroPapeleta(p, sesion.OperadorActual(), forma);
  }
  std::string Numero() const { return DameNumeroPedidoMesa(p, sesion.MesaActual()); }
  std::string HoraFecha() const {
    const platform::DateTime ahora = p.Reloj().Now();
    return platform::FormatDate(ahora, "hh:mm") + "   " + platform::FormatDate(ahora, "dd/mm/yy");
  }
  // A comparison of text: only exactly "1" leaves the line out, so an empty count still prints it.
  bool ConComensales() const { return sesion.ComensalesMesa() != "1"; }
  std::string Comensales() const { return "Comensales " + sesion.ComensalesMesa(); }
  // The table and its place, with the printer's accented letters.
  TextoTicket Mesa() const {
    return TextoTicket::Acentos(sesion.DefinicionMesaActual()) + TextoTicket::Texto(" de ") +
           TextoTicket::Acentos(sesion.LugarServicio());
  }
};

bool HayQueImprimir(Programa& p, const MesaEnCurso& m) {
  return HayLineasLugarNoListado(p, m.LineasMesa);
}

void EnPagina(Peticion& d, const std::string& nombre) {
  constexpr double kCm = platform::kTwipsPerCentimetre;
  std::unique_ptr<platform::PagePrinter>& actual = d.p.Parte<ImpresoraPagina>().Actual;
  // The office's own printer or none: on another the request reaches
  // nobody.
  if (!SeleccionaImpresoraCocina(d.p.Impresoras(), nombre, actual)) {
    // Raise throws, so `actual` is dereferenced below only after a printer was selected.
    platform::Raise(platform::kPrinterError);
  }
  platform::PagePrinter& imp = *actual;
  double fila = 0;
  // `fila` counts centimetres from the top of the page, and each step sets the height from it,
  // wherever the last Print left it. With no banner the table is at 1.0, the diners at 1.5, the
  // waiter at 2.0, the order number at 2.5 and the title at 3.5; a banner moves them all 0.5 down,
  // and an absent diners or number line moves what follows 0.5 up.
  const auto baja = [&](double cm) {
    fila += cm;
    imp.SetCurrentY(fila * kCm);
  };
  imp.SetFontName("ARIAL");
  imp.SetFontSize(12);
  imp.SetFontBold(true);
  imp.SetCurrentX(0.5 * kCm);
  imp.SetCurrentY(0);
  imp.Line(0, 0.5 * kCm, 10 * kCm, 0.5 * kCm, 0);
  baja(0.5);
  imp.SetCurrentX(0);
  if (const std::string* marca = d.Marca()) {
    baja(0.5);
    imp.SetCurrentX(0);
    imp.Print(" " + *marca);
  }
  baja(0.5);
  imp.SetCurrentX(0);
  imp.SetFontBold(true);
  imp.SetFontSize(12 + d.impresion.OfficeGrande);
  imp.Print(d.sesion.DefinicionMesaActual() + " de " + d.sesion.LugarServicio());
  imp.SetFontBold(false);
  imp.SetFontSize(11);
  if (d.ConComensales()) {
    baja(0.5);
    imp.Print(d.Comensales());
  }
  baja(0.5);
  imp.Print(d.Camarero(FormaCamarero::HoraFechaApartadas).Entera());
  if (d.pedidos_activos) {
    baja(0.5);
    imp.SetFontBold(true);
    imp.SetFontSize(12);
    imp.Print("      Nº pedido " + d.Numero());
  }
  fila += 1.0;
  imp.SetFontBold(true);
  imp.SetFontSize(14);
  imp.SetCurrentY(fila * kCm);
  imp.Print(std::string("  ") + kTitulo);
  imp.EndDoc();
}

void EnPuerto(Peticion& d, const std::string& nombre) {
  TrabajoPuerto puerto(d.p, nombre);
  const auto linea = [&](const std::string& texto) {
    puerto.EscribeLinea(TextoTicket::Texto(texto));
  };
  const auto vacias = [&](int n) {
    for (int i = 0; i < n; ++i) linea("");
  };
  vacias(d.impresion.LineasFinTicket);
  // A mode holds until the next one is written. That is why 21 is set again after the banner,
  // whose 32 would otherwise carry on into the table line.
  puerto.Escribe(ModoImpresion(21));
  if (const std::string* marca = d.Marca()) {
    linea("");
    puerto.Escribe(ModoImpresion(32));
    linea(" " + *marca);
    puerto.Escribe(ModoImpresion(21));
  }
  puerto.EscribeLinea(d.Mesa());
  // The line comes in two parts because only the name goes through the accented-letter conversion.
  const LineaCamarero camarero = d.Camarero(FormaCamarero::Responsable);
  puerto.EscribeLinea(TextoTicket::Texto(camarero.antes) + TextoTicket::Acentos(camarero.nombre));
  linea(d.HoraFecha());
  if (d.ConComensales()) linea(d.Comensales());
  puerto.Escribe(ModoImpresion(TamanoDe(d.impresion.OfficeGrande).modo));
  if (d.pedidos_activos) {
    puerto.Escribe(LineaNumeroPedido(d.Numero()));
    linea("");
  }
  linea("");
  linea(std::string("    ") + kTitulo);
  // The mode is set again before the feed and the cut: 1 for the short ticket, 0 otherwise. With
  // OfficeGrande 0 nothing is written here.
  if (d.impresion.OfficeGrande != 0) puerto.Escribe(ModoImpresion(d.impresion.TicketCorto ? 1 : 0));
  // LineasFinTicket feeds both ends: a value of 4 gives 4 blank lines at the top and 6 before the
  // cut, which keep the title away from the blade.
  vacias(2 + d.impresion.LineasFinTicket);
  CortarPapelPuerto(puerto);
  puerto.Cerrar();
}

}  // namespace

// The mode is opened and closed within the text, so a caller goes on in mode 0, whatever mode it
// had set before.
TextoTicket LineaNumeroPedido(const std::string& numero) {
  return ModoImpresion(32) + TextoTicket::Texto("Nº") + TextoTicket::Texto(" pedido " + numero) +
         ModoImpresion(0);
}

void ImprimirSiguientesPlatosImpresora(Programa& p, bool Impresora, const std::string& Nombre) {
  ImprimirSiguientesPlatosImpresora(p, Impresora, Nombre, ParaLlevarDe(p));
}

void ImprimirSiguientesPlatosImpresora(Programa& p, bool Impresora, const std::string& Nombre,
                                       const ParaLlevarEnvio& llevar) {
  ImprimirSiguientesPlatosImpresora(p, p.Parte<SesionVenta>(), Impresora, Nombre, llevar);
}

void ImprimirSiguientesPlatosImpresora(Programa& p, const MesaEnCurso& m, bool Impresora,
                                       const std::string& Nombre, const ParaLlevarEnvio& llevar) {
  if (!HayQueImprimir(p, m)) return;
  Peticion d(p, m, llevar);
  if (Impresora) {
    EnPagina(d, Nombre);
  } else {
    EnPuerto(d, Nombre);
  }
}

void ImprimirSiguientesPlatosHibrido(Programa& p, bool NoUsado, const std::string& Nombre) {
  ImprimirSiguientesPlatosHibrido(p, NoUsado, Nombre, ParaLlevarDe(p));
}

void ImprimirSiguientesPlatosHibrido(Programa& p, bool NoUsado, const std::string& Nombre,
                                     const ParaLlevarEnvio& llevar) {
  ImprimirSiguientesPlatosHibrido(p, p.Parte<SesionVenta>(), NoUsado, Nombre, llevar);
}

void ImprimirSiguientesPlatosHibrido(Programa& p, const MesaEnCurso& m, bool /*NoUsado*/,
                                     const std::string& Nombre, const ParaLlevarEnvio& llevar) {
  if (!HayQueImprimir(p, m)) return;
  Peticion d(p, m, llevar);
  TrabajoSpooler trabajo(p, Nombre);
  EstadoSpooler& s = trabajo.Estado();
  // Each text here goes out as a whole line, so a mode travels inside its line and is set back to
  // 0 at its end.
  const auto linea = [&](const TextoTicket& texto) { EscribirLineaHibrido(s, texto); };
  const auto texto = [&](const std::string& t) { linea(TextoTicket::Texto(t)); };
  for (int i = 0; i < d.impresion.LineasFinTicket; ++i) texto("");
  // No eat-in banner on this route, and no blank before the take-away one.
  if (d.marcas && d.para_llevar)
    linea(ModoImpresion(32) + TextoTicket::Texto(d.cocina.CocinaLlevar) + ModoImpresion(0));
  linea(d.Mesa());
  const LineaCamarero camarero = d.Camarero(FormaCamarero::Responsable);
  linea(TextoTicket::Texto(camarero.antes) + TextoTicket::Acentos(camarero.nombre));
  texto(d.HoraFecha());
  if (d.ConComensales()) texto(d.Comensales());
  if (d.pedidos_activos) linea(LineaNumeroPedido(d.Numero()));
  texto(kAsteriscos);
  texto(" ");
  linea(ModoImpresion(8) + TextoTicket::Texto(kTitulo) + ModoImpresion(0));
  texto(kAsteriscos);
  // A counter from 0 to the footer height by steps of 1.
  const double pie = d.impresion.PieAltoFactura;
  // The count includes both ends: a height of 2.5 runs 0, 1 and 2, so 3 lines, and with the fixed
  // 5 the feed is 8. A height of 0 still gives 1 + 5, and a negative one only the 5.
  const int alto = pie < 0 ? 0 : static_cast<int>(std::floor(pie)) + 1;
  for (int i = 0; i < alto + 5; ++i) texto("");
  CortarPapelHibrido(s);
  trabajo.Cerrar();
}
