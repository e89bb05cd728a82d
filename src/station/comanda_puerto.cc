/*
 * Prints a table's unsent items of one preparation place, one item per slip and one port job per
 * slip. The last overload asks the line store whether anything is due, counts the slips and
 * gathers the settings in a Comanda; each slip then runs Cabecera, Cuerpo and the foot through its
 * own Papeleta. Cuerpo looks for the next pending item, and Articulo notes the line indexes it
 * prints twice: in Comanda, so that no later slip takes them again, and in Papeleta, so that they
 * are flagged once the job has closed.
 */
#include "station/comanda_puerto.h"

#include <cstddef>
#include <exception>
#include <string>
#include <utility>
#include <vector>

#include "config/ajustes_globales.h"
#include "config/ajustes_locales.h"
#include "config/parametros_locales_pedidos.h"
#include "core/errores.h"
#include "core/programa.h"
#include "core/registro.h"
#include "data/linea_pedido.h"
#include "data/lineas_mesa_lectura.h"
#include "data/sesion_venta.h"
#include "platform/regional_dates.h"
#include "platform/regional_format.h"
#include "platform/regional_numbers.h"
#include "platform/regional_text.h"
#include "salesrules/busquedas_codigo.h"
#include "salesrules/camarero_papeleta.h"
#include "salesrules/documento_impresion.h"
#include "salesrules/mesas_camareros.h"
#include "salesrules/para_llevar.h"
#include "station/grupos_plato.h"
#include "station/texto_cocina.h"
#include "ticketprinter/formas_impresora.h"
#include "ticketprinter/salidas_impresora.h"
#include "ticketprinter/texto_ticket.h"

namespace {

constexpr char kProcedimiento[] = "ImprimirCocinaPuertoPartes";

bool EsTipo(const LineaPedido& l, const char* tipo) { return l.TipoArticulo == tipo; }

// What the slips read, looked up once per call.
struct Comanda {
  Programa& p;
  MesaEnCurso& sesion;
  const AjustesCocinaEstacion& cocina;
  const AjustesImpresion& impresion;
  const GruposPlatoDatos& grupos;
  const std::string& lugar;
  TamanoComanda tamano;
  bool mesa_pedidos;
  bool pedidos_activos;
  bool para_llevar;
  bool activar_para_llevar;
  // The lines taken by a slip of this call, printed or not: each is tried
  // once.
  std::vector<bool> tomadas;

  const LineasMesaActual& Lineas() const { return sesion.LineasMesa; }

  // Reads the Cocina flag in memory, not the line store that the entry check asks.
  bool Pendiente(size_t i) {
    const LineaPedido& l = Lineas()[i];
    return !tomadas[i] && !l.Cocina && l.LugarPreparacion == lugar;
  }
  // The course lookup goes first, so a Grupo that is a course never counts here, not even a course
  // coded "0". Otherwise "0" and "X" count as no course, and "7" does not.
  bool SinCurso(const LineaPedido& l) const {
    if (BuscaGrupoPlato(grupos, l.Grupo)) return false;
    return !platform::IsNumeric(l.Grupo) || platform::CDbl(l.Grupo) == 0;
  }
};

// One slip as it is written: the port job, and the lines it marks once the
// port took it.
struct Papeleta {
  TrabajoPuerto& puerto;
  // Indexes into LineasMesa, not Nlinea values.
  std::vector<size_t> marcadas;

  void Escribe(const TextoTicket& t) { puerto.Escribe(t); }
  void Linea(const TextoTicket& t) { puerto.EscribeLinea(t); }
  void Linea(const std::string& texto) { puerto.EscribeLinea(TextoTicket::Texto(texto)); }
  void Vacias(int n) {
    for (int i = 0; i < n; ++i) Linea(std::string());
  }
};

// A step whose lookup may fail: its line is built whole first, so a
// failure drops the whole line and the slip goes on.
template <class F>
void Paso(Programa& p, F&& paso) {
  ConRegistro(p, kProcedimiento, std::forward<F>(paso));
}

// Each code has its own Paso, so a modifier that cannot be looked up loses its line and the others
// still print. Code 0 is an empty slot.
void Calificadores(Comanda& c, Papeleta& s, const LineaPedido& l) {
  for (int16_t codigo :
       {l.Calificador1, l.Calificador2, l.Calificador3, l.Calificador4, l.Calificador5}) {
    if (codigo == 0) continue;
    Paso(c.p,
         [&] { s.Linea(TextoTicket::Acentos("   > " + DameDescripcionCalificador(c.p, codigo))); });
  }
}

// The item block of line i; en_curso tells which pass took it.
void Articulo(Comanda& c, Papeleta& s, size_t i, bool en_curso) {
  const LineasMesaActual& lineas = c.Lineas();
  const LineaPedido& l = lineas[i];
  // Taken for this call at once, while the Cocina flag waits until the job is closed.
  c.tomadas[i] = true;
  s.marcadas.push_back(i);
  std::string texto = l.Descripcion;
  // Only an item from the pass without a course, and of a type other than "W" and "P", prints the
  // text Devuelvetactil gives for its code; the rest keep the line's own description.
  if (!en_curso && !EsTipo(l, "W") && !EsTipo(l, "P")) {
    texto = Devuelvetactil(c.p, l.Codigo, l.Descripcion);
  }
  s.Linea(TextoTicket::Acentos(platform::CStr(l.Cantidad) + "  " + texto));
  Calificadores(c, s, l);
  if (!EsTipo(l, "F")) return;
  // The components are the unbroken run of "W" lines right after the "F" line: with F, W, W and
  // another type at indexes 3 to 6, the slip takes 3, 4 and 5. Their own place and Cocina flag are
  // not looked at.
  for (size_t j = i + 1; j < lineas.size() && EsTipo(lineas[j], "W"); ++j) {
    c.tomadas[j] = true;
    s.marcadas.push_back(j);
    s.Linea(
        TextoTicket::Acentos(platform::CStr(lineas[j].Cantidad) + "  " + lineas[j].Descripcion));
    Calificadores(c, s, lineas[j]);
  }
}

// Writes the head in paper order. A print mode stays in force until the next ModoImpresion, so
// moving a block also changes how the lines after it look. x and y are this slip's number and the
// number of slips, used only with PedidosActivos.
void Cabecera(Comanda& c, Papeleta& s, int16_t espacio_cab, int x, int y) {
  Programa& p = c.p;
  s.Vacias(espacio_cab);
  if (c.cocina.ImprimeLogoCocina) ImprimirLogoPuerto(s.puerto, "T");
  if (c.cocina.CocinaNombre) {
    s.Escribe(ModoImpresion(32));
    s.Linea(c.lugar);
  }
  if (c.mesa_pedidos && c.activar_para_llevar) {
    const std::string& marca = c.para_llevar ? c.cocina.CocinaLlevar : c.cocina.CocinaSala;
    // The take-away mark prints even when it is blank; the other mark needs some text.
    if (c.para_llevar || !platform::Trim(marca).empty()) {
      s.Linea(std::string());
      s.Escribe(ModoImpresion(32));
      s.Linea(" " + marca);
      s.Escribe(ModoImpresion(21));
    }
  }
  s.Escribe(ModoImpresion(21));
  s.Linea(std::string(32, '-'));
  if (c.cocina.CocinaResponsable) {
    Paso(p, [&] {
      const LineaCamarero l =
          LineaCamareroPapeleta(p, c.sesion.OperadorMesa(), FormaCamarero::HoraFechaApartadas);
      s.Linea(TextoTicket::Acentos(l.nombre) + TextoTicket::Texto(l.despues));
    });
  }
  s.Escribe(ModoImpresion(c.tamano.modo));
  if (c.cocina.CocinaLugar) {
    s.Escribe(ModoImpresion(32));
    s.Linea(platform::UCase(c.sesion.DefinicionMesaActual()) + " de " + c.sesion.LugarServicio());
    s.Escribe(ModoImpresion(0));
  }
  // A comparison of texts, as the diners are kept: "10" prints, "0" not.
  if (c.impresion.ImprimirComensales && c.sesion.ComensalesMesa() > "1") {
    s.Linea("Comensales " + c.sesion.ComensalesMesa());
  }
  s.Escribe(ModoImpresion(0));
  if (c.cocina.CocinaDesde) {
    s.Escribe(ModoImpresion(0));
    s.Escribe(ModoImpresion(21));
  }
  if (c.pedidos_activos) {
    s.Escribe(ModoImpresion(32));
    // Only the order number depends on a lookup, so "N  x de y" below still prints when that
    // fails.
    Paso(p, [&] {
      s.Linea(TextoTicket::Acentos("Nº pedido ") +
              TextoTicket::Texto(DameNumeroPedidoMesa(p, c.sesion.MesaActual())));
    });
    s.Linea(std::string());
    s.Linea("N  " + std::to_string(x) + " de " + std::to_string(y));
  }
  // Cuerpo relies on this mode for the separator and for an item without a course, as it sets none
  // itself before them.
  s.Escribe(ModoImpresion(c.tamano.modo));
}

// Takes the slip's item, if any: the course pass, then the pass of the
// items without a course.
bool Cuerpo(Comanda& c, Papeleta& s) {
  const size_t n = c.Lineas().size();
  bool tomado = false;
  for (const GrupoPlato& grupo : c.grupos.GruposPlato) {
    for (size_t i = 1; i < n && !tomado; ++i) {
      if (!c.Pendiente(i) || c.Lineas()[i].Grupo != grupo.Codigo) continue;
      tomado = true;
      s.Escribe(ModoImpresion(21));
      s.Linea(TextoTicket::Acentos("    " + grupo.Descripcion));
      // Ends the heading's mode 21, which would otherwise carry over to the item.
      s.Escribe(ModoImpresion(c.tamano.modo));
      Articulo(c, s, i, true);
    }
    if (tomado) break;
  }
  // Written on every slip: it closes a course item printed above it, or opens the part of an item
  // without a course.
  s.Linea(c.tamano.separador);
  for (size_t i = 1; i < n && !tomado; ++i) {
    if (!c.Pendiente(i) || !c.SinCurso(c.Lineas()[i])) continue;
    tomado = true;
    Articulo(c, s, i, false);
  }
  return tomado;
}

// Counts as sent unless the line store says otherwise; a line it cannot
// read (logged by EstaEnCocina) is not taken as sent.
bool EnviadaACocina(Programa& p, const std::string& mesa, const std::string& nlinea) {
  try {
    return EstaEnCocina(p, mesa, nlinea);
  } catch (const platform::Error&) {
    // Only platform::Error is turned into an answer; an exception of another type leaves the
    // function.
    return false;
  }
}

}  // namespace

void ImprimirCocinaPuertoPartes(Programa& p, const std::string& Codigo,
                                const std::string& Impresora, const std::string& PuertoVirtual,
                                int16_t EspacioCab, int16_t EspacioPie) {
  ImprimirCocinaPuertoPartes(p, Codigo, Impresora, PuertoVirtual, EspacioCab, EspacioPie,
                             ParaLlevarDe(p));
}

void ImprimirCocinaPuertoPartes(Programa& p, const std::string& Codigo,
                                const std::string& Impresora, const std::string& PuertoVirtual,
                                int16_t EspacioCab, int16_t EspacioPie,
                                const ParaLlevarEnvio& llevar) {
  ImprimirCocinaPuertoPartes(p, p.Parte<SesionVenta>(), Codigo, Impresora, PuertoVirtual,
                             EspacioCab, EspacioPie, llevar);
}

void ImprimirCocinaPuertoPartes(Programa& p, MesaEnCurso& sesion, const std::string& Codigo,
                                const std::string& Impresora, const std::string& PuertoVirtual,
                                int16_t EspacioCab, int16_t EspacioPie,
                                const ParaLlevarEnvio& llevar) {
  LineasMesaActual& lineas = sesion.LineasMesa;
  bool hay_pendiente = false;
  // Stops at the first line due, so the store is not asked about the lines after it. Index 0 is
  // skipped here and in the other loops, as the lines start at 1.
  for (size_t i = 1; i < lineas.size() && !hay_pendiente; ++i) {
    // The store is asked before the place is compared, for every line.
    const bool enviada = EnviadaACocina(p, sesion.MesaActual(), lineas[i].Nlinea);
    hay_pendiente = !enviada && lineas[i].LugarPreparacion == Codigo;
  }
  // The store only decides whether to go on. From here the Cocina flags in memory count, so y can
  // still come out as 0, and then no port is opened.
  if (!hay_pendiente) return;

  int y = 0;
  for (size_t i = 1; i < lineas.size(); ++i) {
    const LineaPedido& l = lineas[i];
    // Unsent lines F, W, W, M and one of another type, all of this place, give y = 2.
    if (l.LugarPreparacion == Codigo && !EsTipo(l, "W") && !EsTipo(l, "M") && !l.Cocina) ++y;
  }
  const AjustesImpresion& impresion = p.Parte<AjustesImpresion>();
  // Comanda holds references to Codigo, the session and the settings, which must outlive the loop
  // below. tomadas is sized here, so LineasMesa must keep its size while the slips print.
  Comanda c{p,
            sesion,
            p.Parte<AjustesCocinaEstacion>(),
            impresion,
            p.Parte<GruposPlatoDatos>(),
            Codigo,
            TamanoDe(p.Parte<AjustesCocinaEstacion>().TamanoCocina),
            EsMesaPedidos(p, sesion.MesaActual()),
            p.Parte<AjustesGlobalesDatos>().PedidosActivos,
            llevar.Llevar,
            llevar.Activar,
            std::vector<bool>(lineas.size(), false)};
  // "lpt2" picks the virtual port and "COM1" picks Impresora. A name shorter than three characters
  // is no error, as substr gives what there is.
  const std::string puerto =
      platform::UCase(PuertoVirtual.substr(0, 3)) == "LPT" ? PuertoVirtual : Impresora;

  // Moves on only when Cuerpo took an item, so the number of a slip without one is used again by
  // the next.
  int x = 1;
  // A port that fails ends the call: the slips still due would fail the
  // same way, and their items stay unsent for the next send, whose report
  // names the printer and the table as for every other route.
  for (int papeleta = 0; papeleta < y; ++papeleta) {
    TrabajoPuerto trabajo(p, puerto);
    Papeleta s{trabajo, {}};
    Cabecera(c, s, EspacioCab, x, y);
    if (impresion.TicketCorto) p.Reloj().Sleep(1000);
    if (Cuerpo(c, s)) ++x;
    s.Vacias(EspacioPie);
    s.Vacias(impresion.LineasFinTicket + 2);
    if (impresion.TicketCorto) {
      CortarPapelPuerto(trabajo);
    } else {
      CortarPapelParcialPuerto(trabajo);
    }
    // Has to come before the marking: if it raises, the loop below is skipped and the lines keep
    // their flags.
    trabajo.Cerrar();
    for (size_t i : s.marcadas) {
      lineas.Cambia(i, [](LineaPedido& linea) { linea.Cocina = true; });
    }
  }
}

TamanoComanda TamanoDe(int tamano) {
  // Static, because the TamanoComanda returned keeps a bare pointer to the text.
  static constexpr char kLargo[] = " ---------------------------";
  static constexpr char kCorto[] = " --------------------";
  switch (tamano) {
    case 0:
      return {14, kLargo};
    case 1:
      return {17, kLargo};
    case 2:
      return {20, kLargo};
    case 3:
      return {33, kCorto};
    // Takes negative settings too, so any int gives a usable mode and separator.
    default:
      return {32, kCorto};
  }
}
