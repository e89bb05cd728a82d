/*
 * Builds the kitchen slip for a port printer in memory, then writes it to the port in one go.
 * ImprimirCocinaPuerto first asks EligePapeleta which slip is due, while
 * ImprimirCocinaPuertoDirecto goes straight to the order slip. Both gather the order and the house
 * services in a ComandaPuertoVenta, whose directo flag steers the shared builders between the two
 * layouts. The builders append to a Papeleta, and Escribe opens the port once that text is
 * complete, so a failed look-up leaves the printer untouched. Standard exceptions raised while
 * choosing, building or writing end in the two public functions, which report them and return
 * false.
 */
#include "kitchen/comanda_puerto_venta.h"

#include <cstddef>
#include <exception>
#include <string>
#include <vector>

#include "config/ajustes_globales.h"
#include "config/ajustes_locales.h"
#include "core/errores.h"
#include "data/sesion_venta.h"
#include "kitchen/estado_comanda.h"
#include "kitchen/lugares_cocina.h"
#include "kitchen/secciones_comanda.h"
#include "platform/regional_dates.h"
#include "platform/regional_format.h"
#include "platform/regional_text.h"
#include "salesrules/camarero_papeleta.h"
#include "salesrules/documento_impresion.h"
#include "salesrules/mesas_camareros.h"
#include "salesrules/para_llevar.h"
#include "station/comanda_puerto.h"
#include "station/grupos_plato.h"
#include "station/impresoras_lotes.h"
#include "ticketprinter/formas_impresora.h"
#include "ticketprinter/salidas_impresora.h"
#include "ticketprinter/texto_ticket.h"

namespace {

constexpr char kRegistroPuertoVenta[] = "ImprimirCocinaPuerto";
constexpr char kRegistroDirecto[] = "ImprimirCocinaPuertoDirecto";
const std::string kGuiones27(27, '-');
const std::string kGuiones32(32, '-');

// The slip as it is built, before anything reaches the port.
class Papeleta {
 public:
  // Orders and text share one buffer, so an order must be appended before the lines it is meant
  // for.
  void Orden(int n) { texto_ += ModoImpresion(n); }
  void Linea(const TextoTicket& t) {
    texto_ += t;
    texto_ += TextoTicket::Control("\r\n");
  }
  void Linea(const std::string& texto) { Linea(TextoTicket::Texto(texto)); }
  // Each blank line is an empty text with its own line end; a count of zero or less adds nothing.
  void Vacias(int n) {
    for (int i = 0; i < n; ++i) Linea(std::string());
  }
  const TextoTicket& Texto() const { return texto_; }

 private:
  TextoTicket texto_;
};

// What one call reads, looked up once.
struct ComandaPuertoVenta {
  // The reference members lead back to the caller's order and services, so this struct must not
  // outlive the call that filled it.
  ServiciosComanda& servicios;
  const std::string& lugar;
  // The plainer slip of ImprimirCocinaPuertoDirecto.
  bool directo;
  const CabeceraMesa& sesion;
  const AjustesCocinaEstacion& cocina;
  const AjustesImpresion& impresion;
  TamanoComanda tamano;
  bool reenvio;
  ParaLlevarEnvio llevar;
  bool mesa_pedidos;
  bool pedidos_activos;
  const GruposPlatoDatos& grupos;
};

ComandaPuertoVenta DatosComandaPuertoVenta(const ComandaCocina& comanda,
                                           ServiciosComanda& servicios, bool directo) {
  // The values are matched to the members by position, so the order here must follow the
  // declaration. Swapping two neighbouring flags such as mesa_pedidos and pedidos_activos would
  // still compile and print the wrong head.
  return ComandaPuertoVenta{servicios,
                            comanda.lugar,
                            directo,
                            comanda.mesa,
                            comanda.cocina,
                            comanda.impresion,
                            TamanoDe(comanda.cocina.TamanoCocina),
                            comanda.reenvio,
                            comanda.llevar,
                            comanda.mesa_pedidos,
                            comanda.pedidos_activos,
                            comanda.grupos};
}

// Brings back the configured kitchen size after a head line or course title has changed the mode.
// The direct slip has no such size, so there each caller sends its own order instead.
void Tamano(const ComandaPuertoVenta& c, Papeleta& s) {
  if (!c.directo) s.Orden(c.tamano.modo);
}

// The head down to the service place and diners (the same on the order and
// the next-courses slips).
void CabeceraMesa(const ComandaPuertoVenta& c, Papeleta& s) {
  // A re-send puts the place in its title whatever CocinaNombre says; otherwise the title depends
  // on that setting, except on the direct slip, which has it regardless.
  if (c.reenvio) {
    s.Orden(21);
    s.Linea("REENVIO para " + c.lugar);
  } else if (c.cocina.CocinaNombre || c.directo) {
    s.Orden(32);
    s.Linea(c.lugar);
  }
  if (c.mesa_pedidos && c.llevar.Activar) {
    const bool llevar = c.llevar.Llevar;
    const std::string& marca = llevar ? c.cocina.CocinaLlevar : c.cocina.CocinaSala;
    // A take-away order gets its line even when CocinaLlevar is blank, whereas the dining-room
    // mark is left out when blank. So with CocinaSala set to spaces, a table served in the room
    // prints nothing here.
    if (llevar || !platform::Trim(marca).empty()) {
      s.Linea(std::string());
      s.Orden(32);
      s.Linea(" " + marca);
      s.Orden(21);
    }
  }
  s.Orden(21);
  s.Linea(kGuiones32);
  if (c.cocina.CocinaResponsable) {
    const LineaCamarero l =
        c.servicios.Camarero(c.sesion.OperadorMesa(), FormaCamarero::HoraFechaApartadas);
    s.Linea(TextoTicket::Acentos(l.nombre) + TextoTicket::Texto(l.despues));
  }
  Tamano(c, s);
  if (c.cocina.CocinaLugar) {
    s.Orden(32);
    s.Linea(platform::UCase(c.sesion.DefinicionMesaActual()) + " de " + c.sesion.LugarServicio());
    s.Orden(0);
  }
  if (!c.directo) {
    // Compared as texts, as the diners are kept: "10" prints, "0" not.
    if (c.impresion.ImprimirComensales && c.sesion.ComensalesMesa() > "1") {
      s.Linea("Comensales " + c.sesion.ComensalesMesa());
    }
    s.Orden(0);
  }
  if (c.cocina.CocinaDesde) {
    s.Orden(0);
    s.Orden(21);
  }
}

// The number is looked up while the slip is being built, so a failure here abandons the slip
// before the port is opened. On the normal slip mode 32 stays on afterwards, and both callers
// follow with Tamano to leave it.
void NumeroPedido(const ComandaPuertoVenta& c, Papeleta& s) {
  if (!c.pedidos_activos) return;
  s.Orden(32);
  s.Linea(TextoTicket::Acentos("Nº pedido ") +
          TextoTicket::Texto(c.servicios.NumeroPedidoMesa(c.sesion.MesaActual())));
  if (c.directo) s.Orden(21);
}

// The wait falls while the slip is still being built, before Escribe opens the port, so it delays
// the whole document and never splits it.
void Pausa(const ComandaPuertoVenta& c) {
  if (c.impresion.TicketCorto) c.servicios.Espera(1000);
}

// One order line and its modifiers; en_curso tells the course sections,
// where a free-text "VARIOS" line prints what the operator typed.
void Articulo(const ComandaPuertoVenta& c, Papeleta& s, const LineaPedido& l, bool en_curso) {
  std::string texto;
  // The match is exact, capitals included. Outside the course sections, and on the direct slip, a
  // "VARIOS" line goes through TextoCocina like the others.
  if (en_curso && !c.directo && l.Descripcion == "VARIOS") {
    texto = l.DescripcionTactil;
  } else {
    texto = c.servicios.TextoCocina(l);
  }
  // Two spaces part the quantity from the text: 2 of "Sopa" comes out as "2  Sopa".
  s.Linea(TextoTicket::Acentos(CantidadComanda(l.Cantidad) + "  " + texto));
  // Code 0 is an empty slot. It is skipped rather than taken as the end, so a modifier after a gap
  // still prints.
  for (int16_t codigo : CalificadoresDe(l)) {
    if (codigo != 0) {
      s.Linea(TextoTicket::Acentos("   > " + c.servicios.Calificador(codigo)));
    }
  }
}

// The head, the lines and the foot of the order slip, up to the cut; the
// number of order lines in `impresas`.
Papeleta PapeletaPedido(const ComandaPuertoVenta& c, const std::vector<LineaPedido>& lineas,
                        const std::string& nombre_siguientes, int16_t espacio_pie,
                        int32_t& impresas) {
  Papeleta s;
  CabeceraMesa(c, s);
  NumeroPedido(c, s);
  Tamano(c, s);
  Pausa(c);
  // The sections hold indexes into `lineas`, not copies, so the loops below must read the very
  // vector that was passed here. The filter asks the line store again, after EligePapeleta has
  // already done so for the normal slip.
  const SeccionesComanda secciones = ReparteSecciones(c.grupos, lineas, [&](const LineaPedido& l) {
    return LugarEnLista(l.LugarPreparacion, c.lugar) && !EnviadaCocina(c.servicios, l);
  });
  for (const SeccionComanda& curso : secciones.Cursos) {
    if (c.directo) {
      s.Orden(29);
      s.Linea(TextoTicket::Acentos("    " + curso.Curso->Descripcion));
      s.Orden(21);
    } else {
      s.Orden(21);
      s.Linea(TextoTicket::Acentos(" *   " + curso.Curso->Descripcion));
      s.Linea(c.tamano.separador);
      Tamano(c, s);
    }
    for (int32_t i : curso.Lineas) Articulo(c, s, lineas[static_cast<size_t>(i)], true);
  }
  // The direct rule is one space and 31 dashes, which makes it 32 characters wide, the same as
  // kGuiones32.
  s.Linea(c.directo ? " " + std::string(31, '-') : std::string(c.tamano.separador));
  for (int32_t i : secciones.SinCurso) Articulo(c, s, lineas[static_cast<size_t>(i)], false);
  impresas = secciones.Total();
  // The direct slip can get here with nothing to print, because no choice was made before it; the
  // next-courses notice then takes the place of the order lines.
  if (impresas == 0 && c.servicios.TomaSiguientes(nombre_siguientes)) {
    s.Linea("SIGUIENTES PLATOS");
    s.Linea(c.directo ? kGuiones32 : kGuiones27);
  }
  if (!c.directo) s.Vacias(espacio_pie);
  // Added to the foot space above: with espacio_pie 4 and LineasFinTicket 3, the normal slip ends
  // in 4 + 5 = 9 blank lines, the direct one in 5.
  s.Vacias(c.impresion.LineasFinTicket + 2);
  return s;
}

// Shares the head with the order slip but carries no order lines, so there is no count to return.
// It is built only for the normal route, so Tamano does write the size here.
Papeleta PapeletaSiguientes(const ComandaPuertoVenta& c, int16_t espacio_pie) {
  Papeleta s;
  CabeceraMesa(c, s);
  s.Vacias(2);
  if (!platform::Trim(c.sesion.HoraPreparacion()).empty()) {
    s.Linea(" Hora Prepara " + c.sesion.HoraPreparacion());
  }
  NumeroPedido(c, s);
  Tamano(c, s);
  Pausa(c);
  s.Linea(kGuiones27);
  s.Linea("SIGUIENTES PLATOS");
  s.Linea(kGuiones27);
  s.Vacias(espacio_pie);
  s.Vacias(c.impresion.LineasFinTicket + 2);
  return s;
}

// What the normal route has to print: nothing, in which case the port is not even opened, the
// order slip, or the next-courses slip.
enum class Eleccion { kNada, kPedido, kSiguientes };

Eleccion EligePapeleta(const ComandaCocina& comanda, ServiciosComanda& servicios,
                       const std::string& siguientes) {
  const std::vector<LineaPedido>& lineas = comanda.lineas;
  // The walk starts at 1 because order lines are kept from that index. With no lines at all both
  // loops are skipped, and the answer rests on TomaSiguientes alone.
  for (size_t i = 1; i < lineas.size(); ++i) {
    if (LugarEnLista(lineas[i].LugarPreparacion, comanda.lugar) &&
        !EnviadaCocina(servicios, lineas[i])) {
      return Eleccion::kPedido;
    }
  }
  // Other places still have lines to send: this printer waits for them.
  for (size_t i = 1; i < lineas.size(); ++i) {
    if (!EnviadaCocina(servicios, lineas[i])) return Eleccion::kNada;
  }
  return servicios.TomaSiguientes(siguientes) ? Eleccion::kSiguientes : Eleccion::kNada;
}

// Writes the slip to the port as one document: top space, buzzer and logo,
// the slip, the cut.
void Escribe(const ComandaPuertoVenta& c, const std::string& puerto, const Papeleta& s,
             int16_t espacio_cab, bool logo) {
  // Owned here, so the job is destroyed even if a write raises before Cerrar is reached.
  const std::unique_ptr<TrabajoPuerto> abierto = c.servicios.AbrePuerto(puerto);
  TrabajoPuerto& trabajo = *abierto;
  if (!c.directo) {
    for (int i = 0; i < espacio_cab; ++i) trabajo.EscribeLinea(TextoTicket());
    if (c.cocina.CocinaSonido) ActivarAvisadorPuerto(trabajo);
    if (logo && c.cocina.ImprimeLogoCocina) ImprimirLogoPuerto(trabajo, "T");
  } else {
    trabajo.Escribe(ModoImpresion(0));
  }
  trabajo.Escribe(s.Texto());
  // The full cut needs both TicketCorto and the normal slip; the direct slip gets the partial cut
  // whatever the setting.
  if (c.impresion.TicketCorto && !c.directo) {
    CortarPapelPuerto(trabajo);
  } else {
    CortarPapelParcialPuerto(trabajo);
  }
  trabajo.Cerrar();
}

}  // namespace

bool ImprimirCocinaPuerto(const ComandaCocina& comanda, ServiciosComanda& servicios,
                          const std::string& Impresora, const std::string& NombreSiguientes,
                          const std::string& PuertoVirtual, int16_t EspacioCab,
                          int16_t EspacioPie) {
  // Worked out before the try so that the failure report can name the port: "lpt1" as
  // PuertoVirtual is taken, while an empty one leaves Impresora.
  const std::string puerto =
      platform::UCase(platform::Left(PuertoVirtual, 3)) == "LPT" ? PuertoVirtual : Impresora;
  try {
    const Eleccion eleccion = EligePapeleta(comanda, servicios, NombreSiguientes);
    if (eleccion == Eleccion::kNada) return false;
    const ComandaPuertoVenta c = DatosComandaPuertoVenta(comanda, servicios, false);
    if (eleccion == Eleccion::kSiguientes) {
      // Top space and logo are switched off for this slip, but the buzzer still sounds when
      // CocinaSonido is set. False is returned after it because no order line was written.
      Escribe(c, puerto, PapeletaSiguientes(c, EspacioPie), 0, false);
      return false;
    }
    // The slip is built from this copy, which is written through the const order; comanda.copia
    // therefore holds the table's lines after the call, even if building or printing then fails.
    std::vector<LineaPedido>& copia = comanda.copia;
    copia = comanda.lineas;
    int32_t impresas = 0;
    const Papeleta s = PapeletaPedido(c, copia, NombreSiguientes, EspacioPie, impresas);
    Escribe(c, puerto, s, EspacioCab, true);
    return impresas > 0;
  } catch (const std::exception& e) {
    servicios.AvisaFallo(kRegistroPuertoVenta, puerto, e);
    // Nothing of the slip reached the kitchen.
    servicios.LugarNoEntregado(comanda.lugar);
    return false;
  }
}

bool ImprimirCocinaPuertoDirecto(const ComandaCocina& comanda, ServiciosComanda& servicios,
                                 const std::string& Impresora,
                                 const std::string& NombreSiguientes) {
  const std::string& puerto = Impresora;
  try {
    const ComandaPuertoVenta c = DatosComandaPuertoVenta(comanda, servicios, true);
    int32_t impresas = 0;
    const Papeleta s = PapeletaPedido(c, comanda.lineas, NombreSiguientes, 0, impresas);
    Escribe(c, puerto, s, 0, false);
    return impresas > 0;
  } catch (const std::exception& e) {
    servicios.AvisaFallo(kRegistroDirecto, puerto, e);
    return false;
  }
}

std::string CantidadComanda(double cantidad) { return platform::CStr(cantidad); }

bool EnviadaCocina(ServiciosComanda& servicios, const LineaPedido& linea) {
  try {
    return servicios.EstaEnCocina(linea);
  } catch (const std::exception&) {
    // Besides getting printed, an unreadable line of another place counts in EligePapeleta as
    // still to send, and so holds back the next-courses slip.
    return false;
  }
}
