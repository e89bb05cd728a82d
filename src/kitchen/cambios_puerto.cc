/*
 * Builds and sends the ESC/POS chits that report a cancelled or changed order line to a kitchen
 * place or an office printer. Each public routine pairs one constant Chit with its arguments and
 * hands both to Imprime. Imprime normalises quantity and course group, applies the sent-line
 * guard, and lets ComponeAnulacion or ComponeModificacion fill an Escritura from a Contenido. The
 * finished text goes to Escribe in one piece, so building errors and device errors are caught at
 * different levels. The remaining data is read from the program's parts while composing, so the
 * editor and the session must still hold the line concerned.
 */
#include "kitchen/cambios_puerto.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <exception>
#include <string>
#include <vector>

#include "config/ajustes_globales.h"
#include "config/ajustes_locales.h"
#include "core/errores.h"
#include "core/programa.h"
#include "data/linea_pedido.h"
#include "data/lineas_mesa_lectura.h"
#include "data/sesion_venta.h"
#include "keyboard/clic_linea.h"
#include "kitchen/fallos_cocina.h"
#include "kitchen/lugares_cocina.h"
#include "platform/regional.h"
#include "salesrules/busquedas_codigo.h"
#include "salesrules/camarero_papeleta.h"
#include "station/comanda_escpos.h"
#include "station/grupos_plato.h"
#include "station/impresoras_lotes.h"
#include "ticketprinter/bytes_control.h"
#include "ticketprinter/texto_ticket.h"

namespace {

using T = TextoTicket;

// Selects the composer in Imprime: kAnulacion goes to ComponeAnulacion, and any other value goes
// to ComponeModificacion, so a third kind would need its own branch there.
enum class Clase { kAnulacion, kModificacion };
enum class DestinoPuerto { kCocina, kOffice };

// What a routine does with an error that is not the device's.
enum class Trampa {
  kAvisa,    // reported as a chit the printer did not get
  kNinguna,  // raised to the caller
};

// The fixed traits that tell the eight chits apart. The composers branch on destino and ruta,
// while registro, trampa and guarda are read by Imprime and Escribe.
struct Chit {
  Clase clase;
  DestinoPuerto destino;
  RutaCocina ruta;
  // The routine's log name, which its log lines begin with.
  const char* registro;
  Trampa trampa;
  // Prints only when the table has a sent line of the place.
  bool guarda;
};

// Shared by the port and the raw kitchen cancellation, so the log name alone does not tell which
// of the two routes failed.
constexpr char kRegistroAnulacionCocina[] = "err imprimircodinaAnulacion puerto";

constexpr Chit kAnulacionCocinaPuerto{Clase::kAnulacion,   DestinoPuerto::kCocina,
                                      RutaCocina::kPuerto, kRegistroAnulacionCocina,
                                      Trampa::kAvisa,      false};
// The one chit with guarda set, so it alone can end without printing and without a report.
constexpr Chit kAnulacionCocinaHibrido{Clase::kAnulacion,    DestinoPuerto::kCocina,
                                       RutaCocina::kSpooler, kRegistroAnulacionCocina,
                                       Trampa::kAvisa,       true};
constexpr Chit kModificacionCocinaPuerto{
    Clase::kModificacion, DestinoPuerto::kCocina,
    RutaCocina::kPuerto,  "Imprimir cocina modificacion anulacion ",
    Trampa::kAvisa,       false};
// With kNinguna a failed look-up while composing reaches the caller, but a device failure is still
// reported inside Escribe and does not.
constexpr Chit kModificacionCocinaHibrido{
    Clase::kModificacion, DestinoPuerto::kCocina,
    RutaCocina::kSpooler, "Imprimir cocina modificacion hibrido ",
    Trampa::kNinguna,     false};
constexpr Chit kAnulacionOfficePuerto{Clase::kAnulacion,   DestinoPuerto::kOffice,
                                      RutaCocina::kPuerto, "Imprimir Office anulacion ",
                                      Trampa::kAvisa,      false};
constexpr Chit kAnulacionOfficeHibrido{Clase::kAnulacion,    DestinoPuerto::kOffice,
                                       RutaCocina::kSpooler, "Imprimir Office anulacion hibrido ",
                                       Trampa::kNinguna,     false};
constexpr Chit kModificacionOfficePuerto{
    Clase::kModificacion, DestinoPuerto::kOffice,
    RutaCocina::kPuerto,  "Imprimir Office modificacion puerto ",
    Trampa::kAvisa,       false};
constexpr Chit kModificacionOfficeHibrido{
    Clase::kModificacion, DestinoPuerto::kOffice,
    RutaCocina::kSpooler, "Imprimir Office modificacion hibrido ",
    Trampa::kNinguna,     false};

// The chit's bytes as they are built. On the raw route every line is a
// write of its own with CR LF after it, control sequences included; only a
// port takes a sequence with no line end, which then prefixes what follows.
class Escritura {
 public:
  // Keeps a reference to the byte settings, so they must outlive this object; Imprime declares
  // them just before it for that reason.
  Escritura(const AjustesBytesTicket& bytes, RutaCocina ruta) : bytes_(bytes), ruta_(ruta) {}

  // Adds the mode without a line end. The composers call it on the port route; on the raw route
  // they pass the mode through Linea instead.
  void Control(unsigned char n) { texto += ModoImpresion(n); }
  // With no argument it writes just CR LF, which is how blank lines are made.
  void Linea(const T& t = {}) { texto += t + T::Control("\r\n"); }
  // Writes nothing for zero or a negative count, so a negative layout setting is harmless here.
  void Vacias(int n) {
    for (int i = 0; i < n; ++i) Linea();
  }
  // One pulse of the kitchen buzzer; the composers call it twice in a row. On the raw route the
  // pulse travels as a line and therefore also feeds the paper once.
  void Avisador() {
    const T pulso = T::Control(BytesAvisador(bytes_.CocinaAvisadorTipo));
    if (ruta_ == RutaCocina::kPuerto) {
      texto += pulso;
    } else {
      Linea(pulso);
    }
  }
  // Ends the chit. The raw route skips an empty cut sequence, since passing it to Linea would
  // still print a blank line; the port route can append an empty one without effect.
  void Corte() {
    if (ruta_ == RutaCocina::kPuerto) {
      texto += T::Control(BytesCorteParcialPuerto(bytes_.modelo));
      return;
    }
    const std::string corte = BytesCorteHibrido(bytes_.modelo);
    if (!corte.empty()) Linea(T::Control(corte));
  }

  // Grows in call order, so the order of calls in a composer is the order on paper. The composers
  // return a copy of it.
  T texto;

 private:
  const AjustesBytesTicket& bytes_;
  const RutaCocina ruta_;
};

// One chit's content: what the caller gave and what the program holds.
struct Contenido {
  // The members are references into Imprime's frame and its arguments, so a Contenido must not
  // outlive that call. By then grupo is no longer empty and cantidad is already the normalised
  // number text.
  Programa& p;
  const Chit& chit;
  const std::string& lugar;
  const std::string& grupo;
  const std::string& cantidad;
  const std::string& producto;

  bool Puerto() const { return chit.ruta == RutaCocina::kPuerto; }
  bool Cocina() const { return chit.destino == DestinoPuerto::kCocina; }
  const AjustesCocinaEstacion& AjustesCocina() const { return p.Parte<AjustesCocinaEstacion>(); }
  const AjustesImpresion& Impresion() const { return p.Parte<AjustesImpresion>(); }
  const DatosModificarLinea& Editor() const { return p.Parte<DatosModificarLinea>(); }

  // The kitchen's or the office's size setting: 1 is the small bold mode.
  unsigned char ModoTamano() const {
    const int tamano = Cocina() ? AjustesCocina().TamanoCocina : Impresion().OfficeGrande;
    return tamano == 1 ? 0x08 : 0x15;
  }
  // Rounds the layout's height to whole lines: 2.5 gives 2 and 3.5 gives 4.
  int PieAlto() const { return platform::CLng(Impresion().PieAltoFactura); }
  std::string NombrePlato(const std::string& codigo) const {
    return DameNombrePlato(p.Parte<GruposPlatoDatos>(), codigo);
  }
  // Joins table and service place, for example "5 de Terraza". The caller chooses the text
  // conversion: the cancellation uses Acentos, the modification Texto.
  std::string Mesa() const {
    return Editor().AuxDefinicionMesaActual + " de " + Editor().AuxLugarServicio;
  }
  // Slot 0 of the chosen modifiers is not used, so result index k holds modifier k + 1.
  // ComponeAnulacion relies on this when it treats k == 4 as the fifth.
  std::array<int16_t, 5> Calificadores() const {
    const auto& elegidos = p.Parte<SesionVenta>().CalificadoresElegidos();
    return {elegidos[1], elegidos[2], elegidos[3], elegidos[4], elegidos[5]};
  }
  // The modifiers the line had before the change, in the same five-slot form, so one lambda can
  // print both states.
  std::array<int16_t, 5> CalificadoresOriginales() const {
    return CalificadoresDe(Editor().LineaOriginal);
  }
};

// Group "0", which Imprime also puts in place of an empty group, means no course line; "3" prints
// the name of course 3.
bool HayCursoPuerto(const std::string& grupo) { return platform::Val(grupo) != 0; }

// Composes the cancellation in four variants. A port switches modes with bare sequences that stay
// in force; the raw kitchen chit wraps single lines in a mode and a reset to 0. The raw office
// chit does so for the course line alone.
TextoTicket ComponeAnulacion(const Contenido& c, Escritura& e) {
  const AjustesCocinaEstacion& cocina = c.AjustesCocina();
  const bool hibrido_cocina = c.Cocina() && !c.Puerto();
  if (c.Cocina() && cocina.CocinaSonido) {
    e.Avisador();
    e.Avisador();
  }
  // These modes go out even when the place heading is switched off; the kitchen branch below then
  // returns to 0x15 before the title.
  if (c.Puerto()) {
    e.Control(0x15);
    if (c.Cocina()) e.Control(0x20);
  }
  if (c.Cocina() && cocina.CocinaNombre) {
    e.Linea(c.Puerto() ? T::Texto(c.lugar)
                       : ModoImpresion(0x20) + T::Texto(c.lugar) + ModoImpresion(0));
  }
  if (c.Puerto()) {
    if (c.Cocina()) e.Control(0x15);
  } else {
    // The raw route has no bare mode sequences here, so it just spaces the title: one blank line
    // for the kitchen, two for the office.
    e.Vacias(c.Cocina() ? 1 : 2);
  }
  const T titulo = T::Acentos("Anulación del siguiente Producto");
  e.Linea(hibrido_cocina ? ModoImpresion(0x15) + titulo + ModoImpresion(0) : titulo);
  e.Linea(T::Texto(std::string(32, '-')));
  // The order number is looked up for the session's current table, whereas the table text below
  // comes from the line editor. A failed look-up abandons the whole chit.
  if (c.p.Parte<AjustesGlobalesDatos>().PedidosActivos) {
    const T numero = T::Texto(DameNumeroPedidoMesa(c.p, c.p.Parte<SesionVenta>().MesaActual()));
    if (hibrido_cocina) {
      e.Linea(ModoImpresion(0x20) + T::Acentos(" Nº pedido ") + numero + ModoImpresion(0));
    } else {
      e.Linea(T::Acentos("      Nº pedido ") + numero);
    }
  }
  if (!c.p.Parte<AjustesVenta>().ActivarParaLlevar) e.Linea(T::Acentos(c.Mesa()));
  // One clock reading serves both the operator line and the time line, so the two cannot disagree
  // around midnight or a change of minute.
  const platform::DateTime ahora = c.p.Reloj().Now();
  const LineaCamarero responsable =
      LineaCamareroPapeleta(c.Editor().CamareroActual, ahora, FormaCamarero::Responsable);
  e.Linea(T::Texto(responsable.antes) + T::Acentos(responsable.nombre));
  e.Linea(T::Texto(platform::FormatDate(ahora, "hh:mm") + "   " +
                   platform::FormatDate(ahora, "dd/mm/yy")));
  // Both branches leave two blank lines. On a port the size mode sits between them and stays in
  // force for the course, article and modifiers that follow.
  if (c.Puerto()) {
    e.Linea();
    e.Control(c.ModoTamano());
    e.Linea();
  } else {
    e.Vacias(2);
  }
  if (HayCursoPuerto(c.grupo)) {
    const T curso = T::Texto("   ") + T::Acentos(c.NombrePlato(c.grupo));
    e.Linea(c.Puerto() ? curso : ModoImpresion(0x08) + curso + ModoImpresion(0));
  }
  const T articulo = T::Texto(c.cantidad + " ") + T::Acentos(c.producto);
  e.Linea(hibrido_cocina ? ModoImpresion(0x15) + articulo + ModoImpresion(0) : articulo);
  const std::array<int16_t, 5> calificadores = c.Calificadores();
  // An empty slot is skipped rather than ending the loop, so modifiers chosen in slots 1 and 4
  // both print.
  for (size_t k = 0; k < calificadores.size(); ++k) {
    if (calificadores[k] == 0) continue;
    const std::string descripcion = DameDescripcionCalificador(c.p, calificadores[k]);
    // The fifth shows two dashes.
    e.Linea(T::Texto("  - ") + T::Acentos(k == 4 ? "- " + descripcion : descripcion));
  }
  // Feeds the paper before the cut. With PieAlto 2 and LineasFinTicket 3 a port gets 1 + 2 + 4 = 7
  // blank lines, while the raw kitchen chit leaves out PieAlto and gets 5.
  e.Linea();
  if (!hibrido_cocina) e.Vacias(c.PieAlto());
  e.Vacias(c.Impresion().LineasFinTicket + 1);
  e.Corte();
  return e.texto;
}

// Prints the line as it is now, then the line as it was. Unlike the cancellation, the buzzer and
// the place heading here depend on the kitchen settings alone, so office chits follow them too.
TextoTicket ComponeModificacion(const Contenido& c, Escritura& e) {
  const AjustesCocinaEstacion& cocina = c.AjustesCocina();
  if (c.Puerto()) e.Control(0x15);
  if (cocina.CocinaSonido) {
    e.Avisador();
    e.Avisador();
  }
  // On the raw route each mode change is a line of its own, so it also adds a line feed that the
  // port chit does not have.
  if (c.Puerto()) {
    e.Control(0x20);
  } else {
    e.Linea(ModoImpresion(0x20));
  }
  if (cocina.CocinaNombre) e.Linea(T::Texto(c.lugar));
  if (c.Puerto()) {
    e.Control(0x15);
  } else {
    e.Linea(ModoImpresion(0x15));
  }
  e.Linea();
  const T titulo = T::Acentos("Modificación del siguiente Producto");
  // The raw chit drops back to mode 0 here and stays there to the end. The port chit keeps 0x15
  // until the size mode is sent below.
  e.Linea(c.Puerto() ? titulo : titulo + ModoImpresion(0));
  e.Linea();
  e.Linea(T::Texto(c.Mesa()));
  const platform::DateTime ahora = c.p.Reloj().Now();
  const LineaCamarero camarero =
      LineaCamareroPapeleta(c.Editor().CamareroActual, ahora, FormaCamarero::HoraFechaCambio);
  e.Linea((c.Puerto() ? T::Texto(camarero.nombre) : T::Acentos(camarero.nombre)) +
          T::Texto(camarero.despues));
  if (c.Puerto()) e.Control(c.ModoTamano());
  e.Linea();
  // Prints one state of the line: course, quantity with article, then modifiers. It takes the
  // article from c in both calls, so only the other values differ between the two blocks.
  auto estado = [&](const std::string& grupo, const std::string& cantidad,
                    const std::array<int16_t, 5>& calificadores, const std::string& prefijo) {
    if (HayCursoPuerto(grupo)) e.Linea(T::Texto(c.NombrePlato(grupo)));
    e.Linea(T::Texto(cantidad + " " + c.producto));
    for (int16_t codigo : calificadores) {
      if (codigo != 0) e.Linea(T::Texto(prefijo + DameDescripcionCalificador(c.p, codigo)));
    }
  };
  // The raw kitchen chit indents the current modifiers by one space; the original ones further
  // down use the unindented dash on every route.
  estado(c.grupo, c.cantidad, c.Calificadores(), c.Cocina() && !c.Puerto() ? " - " : "- ");
  e.Linea();
  e.Linea(T::Texto("Articulo Original"));
  e.Linea();
  // A change never changes the article: the former line shows the same text.
  const LineaPedido& original = c.Editor().LineaOriginal;
  // The stored quantity goes through CStr, as the current one did in Imprime, so equal quantities
  // read the same in both blocks.
  estado(original.Grupo, platform::CStr(original.Cantidad), c.CalificadoresOriginales(), "- ");
  e.Linea();
  e.Vacias(c.PieAlto());
  // With PieAlto 2 and LineasFinTicket 3, the blank lines before the cut are 1 + 2 + 5 = 8 on a
  // port and 9 on the raw route.
  e.Vacias(c.Impresion().LineasFinTicket + 2 + (c.Puerto() ? 0 : 1));
  e.Corte();
  return e.texto;
}

// Whether the current table has a line of the place that the line store
// holds as sent; a line it cannot read (logged by EstaEnCocina) counts as
// not sent. The place is compared as the change notices match it, so a
// line stored in small letters still gets its chit.
bool HayLineaEnviada(Programa& p, const std::string& lugar) {
  // Index 0 is not an order line, so the scan starts at 1. The place is compared first, which
  // spares the line store a query for lines of other places.
  const std::vector<LineaPedido>& lineas = p.Parte<SesionVenta>().LineasMesa;
  for (size_t i = 1; i < lineas.size(); ++i) {
    if (!LugarEnLista(lineas[i].LugarPreparacion, lugar, true)) continue;
    bool enviada = false;
    // If the store raises, enviada keeps its false and the scan goes on, so one unreadable line
    // does not hide a later sent one.
    IgnoraError([&] { enviada = EstaEnCocina(p, lineas[i].Nlinea); });
    if (enviada) return true;
  }
  return false;
}

// Writes the chit as one job. A device that does not take it is reported
// once, naming the printer and the table, so the kitchen can be told again;
// the error goes no further, and the caller serves its next printer.
void Escribe(Programa& p, const Chit& chit, const std::string& impresora,
             const std::string& puerto_virtual, const TextoTicket& texto) {
  // The route comes from the chit, not from this entry; the raw routines supply "-" as virtual
  // port.
  LoteImpresora destino;
  destino.Impresora = impresora;
  destino.PuertoVirtual = puerto_virtual;
  try {
    EscribeComandaEscpos(p, chit.ruta, destino, texto);
  } catch (const std::exception& e) {
    AvisaFalloImpresora(p, chit.registro, impresora, e);
  }
}

// The common path of the eight routines. The order matters: quantity check, group default, guard,
// composition, and the device last.
void Imprime(Programa& p, const Chit& chit, const std::string& lugar, std::string& grupo,
             const std::string& cantidad, const std::string& producto, const std::string& impresora,
             const std::string& puerto_virtual) {
  // Outside the routine's trap: a quantity that is no number reaches the
  // caller before any byte is written.
  const std::string cantidad_impresa = platform::CStr(platform::CDbl(cantidad));
  try {
    // Changes the caller's variable, and does so before the guard, so the group becomes "0" even
    // when nothing is printed.
    if (grupo.empty()) grupo = "0";
    // Returns without log or report: a place that holds no sent line has nothing to cancel.
    if (chit.guarda && !HayLineaEnviada(p, lugar)) return;
    const AjustesBytesTicket bytes = AjustesBytesTicket::De(p);
    Escritura e(bytes, chit.ruta);
    const Contenido c{p, chit, lugar, grupo, cantidad_impresa, producto};
    const TextoTicket texto =
        chit.clase == Clase::kAnulacion ? ComponeAnulacion(c, e) : ComponeModificacion(c, e);
    Escribe(p, chit, impresora, puerto_virtual, texto);
  } catch (const std::exception& e) {
    // Device errors that Escribe has reported do not arrive here; this handles failures of the
    // guard, the settings or the composition. The bare throw keeps the original exception type for
    // the caller.
    if (chit.trampa == Trampa::kNinguna) throw;
    // The chit is whole before the device opens, so the printer got none
    // of it: told like a device that took nothing, or the caller would
    // report the change as done.
    AvisaFalloImpresora(p, chit.registro, impresora, e);
  }
}

}  // namespace

// The unnamed argument is the remote computer, kept so that the routines share one parameter list.
void ImprimirAnulacionCocinaPuerto(Programa& p, const std::string& Lugar, std::string& Grupo,
                                   const std::string& Cantidad, const std::string& Producto,
                                   const std::string& Impresora, const std::string&,
                                   const std::string& PuertoVirtual) {
  Imprime(p, kAnulacionCocinaPuerto, Lugar, Grupo, Cantidad, Producto, Impresora, PuertoVirtual);
}

// Both the remote computer and the virtual port go unnamed; the raw route addresses the queue by
// printer name.
void ImprimirAnulacionCocinaHibrido(Programa& p, const std::string& Lugar, std::string& Grupo,
                                    const std::string& Cantidad, const std::string& Producto,
                                    const std::string& Impresora, const std::string&,
                                    const std::string&) {
  Imprime(p, kAnulacionCocinaHibrido, Lugar, Grupo, Cantidad, Producto, Impresora, "-");
}

void ImprimirModificacionCocinaPuerto(Programa& p, const std::string& Lugar, std::string& Grupo,
                                      const std::string& Cantidad, const std::string& Producto,
                                      const std::string& Impresora, const std::string&,
                                      const std::string& PuertoVirtual) {
  Imprime(p, kModificacionCocinaPuerto, Lugar, Grupo, Cantidad, Producto, Impresora, PuertoVirtual);
}

void ImprimirModificacionCocinaHibrido(Programa& p, const std::string& Lugar, std::string& Grupo,
                                       const std::string& Cantidad, const std::string& Producto,
                                       const std::string& Impresora, const std::string&,
                                       const std::string&) {
  Imprime(p, kModificacionCocinaHibrido, Lugar, Grupo, Cantidad, Producto, Impresora, "-");
}

// Lugar does not reach the paper on this chit, because the cancellation prints the heading for the
// kitchen only.
void ImprimirAnulacionOfficePuerto(Programa& p, const std::string& Lugar, std::string& Grupo,
                                   const std::string& Cantidad, const std::string& Producto,
                                   const std::string& Impresora, const std::string&,
                                   const std::string& PuertoVirtual) {
  Imprime(p, kAnulacionOfficePuerto, Lugar, Grupo, Cantidad, Producto, Impresora, PuertoVirtual);
}

void ImprimirAnulacionOfficeHibrido(Programa& p, const std::string& Lugar, std::string& Grupo,
                                    const std::string& Cantidad, const std::string& Producto,
                                    const std::string& Impresora, const std::string&,
                                    const std::string&) {
  Imprime(p, kAnulacionOfficeHibrido, Lugar, Grupo, Cantidad, Producto, Impresora, "-");
}

void ImprimirModificacionOfficePuerto(Programa& p, const std::string& Lugar, std::string& Grupo,
                                      const std::string& Cantidad, const std::string& Producto,
                                      const std::string& Impresora, const std::string&,
                                      const std::string& PuertoVirtual) {
  Imprime(p, kModificacionOfficePuerto, Lugar, Grupo, Cantidad, Producto, Impresora, PuertoVirtual);
}

// Here Lugar can print, if the kitchen's name setting is on. A failed look-up is raised, so a
// caller serving several printers must expect it.
void ImprimirModificacionOfficeHibrido(Programa& p, const std::string& Lugar, std::string& Grupo,
                                       const std::string& Cantidad, const std::string& Producto,
                                       const std::string& Impresora, const std::string&,
                                       const std::string&) {
  Imprime(p, kModificacionOfficeHibrido, Lugar, Grupo, Cantidad, Producto, Impresora, "-");
}
