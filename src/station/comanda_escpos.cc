/*
 * Composes one order's kitchen slip as printer bytes and, in a separate step, sends them to a port
 * or a spooler queue. ComponerComandaEscpos writes the head, then runs three sections in a fixed
 * order over one working copy of the lines: new lines by course, change blocks, and what is left
 * without a known course. The sections pass lines on through Impreso in that copy, and share an
 * Escritura that gathers the text, the ids dealt with and the count of printed lines. From these
 * the result tells whether anything printed and which rows no section took.
 */
#include "station/comanda_escpos.h"

#include <array>
#include <optional>
#include <set>
#include <utility>

#include "config/ajustes_globales.h"
#include "config/ajustes_locales.h"
#include "core/programa.h"
#include "data/linea_pedido.h"
#include "platform/regional.h"
#include "station/comanda_agrupacion.h"
#include "station/comanda_bloques.h"
#include "station/comanda_dibujo.h"
#include "station/comanda_puerto.h"
#include "station/conversiones.h"
#include "station/grupos_plato.h"
#include "ticketprinter/bytes_control.h"
#include "ticketprinter/salidas_impresora.h"

namespace {

using T = TextoTicket;

// The slip being written, with its bookkeeping of the rows it dealt with.
class Escritura {
 public:
  // Keeps a reference to the data, which must outlive the writer.
  explicit Escritura(const DatosComanda& datos) : datos_(datos) {}

  void Control(std::string bytes) { texto += T::Control(bytes); }
  // ESC ! n replaces the whole print mode instead of adding to it, so each call cancels the mode
  // set before and the body mode has to be set again after a heading.
  void Modo(unsigned char n) { Control(std::string{'\x1b', '!', static_cast<char>(n)}); }
  void Linea(const T& t = {}) { texto += t + T::Control("\r\n"); }

  // The article line: the prefix, two blanks and the text (TextoMenu before
  // a menu dish's), then its extras and modifiers.
  void Articulo(const LineaLote& linea, const std::optional<std::string>& prefijo,
                const std::array<std::string, 5>& calificadores, bool sin_ceros = false) {
    // Extras come from the line, but modifiers come from the parameter, so a caller printing the
    // state before a change must supply both. A quantity "2" and "Sopa" give "2  Sopa". The text
    // goes out as one line whatever its length; nothing here splits it.
    const std::string texto_articulo = linea.TipoArticulo == "P"
                                           ? datos_.documentos.TextoMenu + linea.Descripcion
                                           : linea.Descripcion;
    Linea(T::Acentos(prefijo ? *prefijo + "  " + texto_articulo : texto_articulo));
    for (const std::string& extra : TextosExtras(linea.ArticulosPonerExtras)) {
      Linea(T::Acentos("  " + extra));
    }
    for (const std::string& calificador : calificadores) {
      if (calificador.empty() || (sin_ceros && calificador == "0")) continue;
      Linea(T::Acentos("   > " + calificador));
    }
  }

  void Titulo(const std::string& titulo) { Linea(T::Acentos(titulo)); }

  // A course heading in the head's print mode, then the body's again.
  void TituloGrupo(const std::string& nombre, unsigned char modo_cuerpo) {
    Modo(21);
    Linea(T::Acentos("    " + nombre));
    Modo(modo_cuerpo);
  }

  void Atiende(const LineaLote& linea) {
    // Rows are recorded by their own ids, also for a merged line, because the final check runs
    // over the order's original lines and not over the grouped copy.
    if (linea.IdsAgrupados.empty()) {
      atendidas.insert(linea.Id);
      return;
    }
    for (const std::string& id : Parte(linea.IdsAgrupados, '#')) atendidas.insert(std::stoll(id));
  }

  T texto;
  std::set<int64_t> atendidas;
  int impresas = 0;

 private:
  const DatosComanda& datos_;
};

void Cabecera(Programa& p, const DatosComanda& datos, const AjustesBytesTicket& bytes,
              const LoteImpresora& lote, const PedidoLote& pedido, Escritura& e) {
  const AjustesCocinaEstacion& cocina = datos.cocina;
  const AjustesImpresion& impresion = p.Parte<AjustesImpresion>();
  const unsigned char s = static_cast<unsigned char>(TamanoDe(cocina.TamanoCocina).modo);
  for (int i = 0; i < lote.EspacioCab; ++i) e.Linea();
  if (cocina.ImprimeLogoCocina) e.Control(BytesLogoPuerto(bytes, "T"));
  if (cocina.CocinaNombre) {
    e.Modo(32);
    e.Linea(T::Texto(lote.Codigo));
  }
  // The order's own take-away flag: the batch knows it for every order.
  if (p.Parte<AjustesVenta>().ActivarParaLlevar && pedido.ParaLlevar) {
    e.Linea();
    e.Modo(32);
    e.Linea(T::Texto(" " + cocina.CocinaLlevar));
    e.Modo(21);
  }
  e.Modo(21);
  e.Linea(T::Texto(std::string(32, '-')));
  // The clock is read once, so the printed time and date belong to the same moment even around
  // midnight.
  const platform::DateTime ahora = p.Reloj().Now();
  if (cocina.CocinaResponsable) {
    e.Linea(T::Acentos(pedido.Operador) +
            T::Texto(" " + platform::FormatDate(ahora, "hh:mm") + "   " +
                     platform::FormatDate(ahora, "dd/mm/yy")));
  }
  // The body mode set here reaches the diners line only when CocinaLugar is off; with it on, the
  // table line ends in mode 0 and the diners print in that.
  e.Modo(s);
  if (cocina.CocinaLugar) {
    e.Modo(32);
    e.Linea(T::Texto(platform::UCase(pedido.DescripcionMesa) + " de " + pedido.DescripcionLugar));
    e.Modo(0);
  }
  if (impresion.ImprimirComensales && pedido.Comensales > 1) {
    e.Linea(T::Texto("Comensales " + TextoNumeroComanda(pedido.Comensales)));
  }
  e.Modo(0);
  if (cocina.CocinaDesde) {
    e.Modo(0);
    e.Modo(21);
  }
  if (datos.globales.PedidosActivos) {
    e.Modo(32);
    e.Linea(T::Acentos("Nº pedido ") + T::Texto(TextoNumeroComanda(pedido.NumeroPedido)));
    e.Linea();
  }
  // The head ends in the body mode, which the sections rely on: they set a mode only around course
  // headings.
  e.Modo(s);
}

// The new lines under their course headings, as the page slip takes them.
void LineasPorGrupo(const DatosComanda& datos, std::vector<LineaLote>& lineas, unsigned char s,
                    Escritura& e) {
  // The course list sets the order of the slip, and the order's lines keep their own order within
  // each course. The heading waits for the first matching line, so a course without lines prints
  // nothing.
  for (const GrupoPlato& grupo : datos.grupos.GruposPlato) {
    bool con_titulo = false;
    for (const LineaLote& linea : lineas) {
      if (linea.Impreso || !EsTipoDeLineaNueva(linea.TIPOORDEN) || linea.Estado != 0 ||
          linea.Grupo != grupo.Codigo) {
        continue;
      }
      if (!con_titulo) {
        e.TituloGrupo(grupo.Descripcion, s);
        con_titulo = true;
      }
      // Impreso stays false here. LineasSinGrupo later passes over these lines because their
      // course is known, while one with TIPOORDEN "1" also gets its modification block in
      // BloquesCambio.
      ++e.impresas;
      e.Atiende(linea);
      e.Articulo(linea, TextoNumeroComanda(linea.Cantidad), CalificadoresDe(linea));
    }
  }
}

void BloquesCambio(const DatosComanda& datos, std::vector<LineaLote>& lineas, unsigned char s,
                   Escritura& e) {
  auto titulo_grupo = [&](const std::string& codigo) {
    const std::string nombre = DameNombreGrupoPlato(datos.grupos, codigo);
    if (!nombre.empty()) e.TituloGrupo(nombre, s);
  };
  for (LineaLote& linea : lineas) {
    if (linea.Impreso) continue;
    const BloqueCambio bloque = BloqueCambioDe(linea);
    if (bloque == BloqueCambio::kNinguno) continue;
    // Marked in the working copy so that LineasSinGrupo does not take the line again; lines
    // without a block stay unmarked for it.
    linea.Impreso = true;
    e.Atiende(linea);
    const std::string cantidad = TextoNumeroComanda(linea.Cantidad);
    switch (bloque) {
      // A cancelled menu dish left out here has already been through Atiende, so it is not
      // reported in SinImprimir, but it does not add to impresas: a slip with nothing else has
      // HayLineasImpresas false.
      case BloqueCambio::kAnulacion:
        // Left out on purpose while menus print without their dishes.
        if (linea.TipoArticulo == "P" && datos.documentos.TextoMenuSinMen) break;
        ++e.impresas;
        e.Titulo("*** ANULACION PRODUCTO");
        e.Articulo(linea, cantidad, CalificadoresDe(linea));
        break;
      case BloqueCambio::kModificacion: {
        e.impresas += 2;
        e.Titulo("*** MODIFICACION PRODUCTO ");
        e.Titulo("*** Articulo Original ");
        titulo_grupo(linea.GrupoAnterior);
        // Articulo reads the extras from the line it is given, so the earlier ones are put into a
        // copy. The description is the current one in both halves; quantity, extras, modifiers and
        // heading are what differ.
        LineaLote antes = linea;
        antes.ArticulosPonerExtras = linea.ArticulosPonerExtrasAnterior;
        e.Articulo(antes, linea.CantidadAnterior, CalificadoresAnterioresDe(linea));
        e.Titulo("*** Articulo modificado ");
        titulo_grupo(linea.Grupo);
        e.Articulo(linea, cantidad, CalificadoresDe(linea));
        break;
      }
      case BloqueCambio::kReclamacion:
      case BloqueCambio::kSiguientes:
        ++e.impresas;
        e.Titulo(bloque == BloqueCambio::kReclamacion ? "*** Reclamacion PRODUCTO"
                                                      : "*** Siguientes Platos");
        e.Articulo(linea, cantidad, CalificadoresDe(linea));
        break;
      case BloqueCambio::kNinguno:
        break;
    }
  }
}

// The lines left whose course code names no course type.
void LineasSinGrupo(const DatosComanda& datos, std::vector<LineaLote>& lineas, Escritura& e) {
  for (LineaLote& linea : lineas) {
    if (linea.Impreso) continue;
    linea.Impreso = true;
    // A line skipped here is not passed to Atiende. With TIPOORDEN "3", Estado 0 and a known
    // course, no section prints it, and its id ends up in SinImprimir.
    if (linea.Estado == 2 || BuscaGrupoPlato(datos.grupos, linea.Grupo)) continue;
    ++e.impresas;
    e.Atiende(linea);
    std::optional<std::string> prefijo;
    // In this section a zero quantity prints the article without a prefix, and modifiers equal to
    // "0" are dropped; the other sections print both.
    if (linea.Cantidad != 0) prefijo = TextoNumeroComanda(linea.Cantidad);
    e.Articulo(linea, prefijo, CalificadoresDe(linea), /*sin_ceros=*/true);
  }
}

}  // namespace

ComandaEscpos ComponerComandaEscpos(Programa& p, const DatosComanda& datos,
                                    const LoteImpresora& lote, const PedidoLote& pedido) {
  const AjustesBytesTicket bytes = AjustesBytesTicket::De(p);
  const AjustesImpresion& impresion = p.Parte<AjustesImpresion>();
  const unsigned char s = static_cast<unsigned char>(TamanoDe(datos.cocina.TamanoCocina).modo);
  Escritura e(datos);
  Cabecera(p, datos, bytes, lote, pedido, e);

  // Grouping and the Impreso marks change only this copy. The order's own lines must stay as they
  // came, since the check at the end reads their Impreso and ids.
  std::vector<LineaLote> lineas = pedido.Lineas;
  if (datos.fijados.CocinaAgrupacion) AgruparLineasCocina(lineas);
  LineasPorGrupo(datos, lineas, s, e);
  e.Linea(T::Texto(TamanoDe(datos.cocina.TamanoCocina).separador));
  BloquesCambio(datos, lineas, s, e);
  LineasSinGrupo(datos, lineas, e);

  for (int i = 0; i < lote.EspacioPie; ++i) e.Linea();
  // With EspacioPie 1 and LineasFinTicket 3, 1 + 5 = 6 blank lines come before the cut.
  for (int i = 0; i < impresion.LineasFinTicket + 2; ++i) e.Linea();
  e.Control(impresion.TicketCorto ? BytesCortePuerto(bytes.modelo)
                                  : BytesCorteParcialPuerto(bytes.modelo));

  ComandaEscpos comanda;
  comanda.texto = std::move(e.texto);
  comanda.HayLineasImpresas = e.impresas != 0;
  std::set<int64_t> vistas;
  for (const LineaLote& linea : pedido.Lineas) {
    // The insertion is tested last, so only ids about to be reported enter vistas, and an id
    // repeated in the order is listed once. If 8 and 9 were merged and printed and 10 was taken by
    // no section, the result is just 10.
    if (linea.Impreso || e.atendidas.count(linea.Id) || !vistas.insert(linea.Id).second) continue;
    comanda.SinImprimir.push_back(linea.Id);
  }
  return comanda;
}

void EscribeComandaEscpos(Programa& p, RutaCocina ruta, const LoteImpresora& lote,
                          const TextoTicket& texto) {
  if (ruta == RutaCocina::kPuerto) {
    // The comparison ignores case, so "lpt2" counts as a port and is passed on as written; an
    // empty or shorter PuertoVirtual falls back to the printer's name.
    const bool virtual_lpt = platform::UCase(lote.PuertoVirtual.substr(0, 3)) == "LPT";
    TrabajoPuerto puerto(p, virtual_lpt ? lote.PuertoVirtual : lote.Impresora);
    puerto.Escribe(texto);
    // Closing is part of the job: the function returns normally only after it, and an exception
    // while writing skips it and reaches the caller.
    puerto.Cerrar();
    return;
  }
  TrabajoSpooler trabajo(p, lote.Impresora);
  EstadoSpooler& estado = trabajo.Estado();
  // The spooler job is given finished bytes, so the text is converted here with the euro setting
  // taken from this job's own settings; the port job above receives the TextoTicket itself.
  estado.Escribe(texto.Bytes(ObtenerEuroImpresora(estado.ajustes, 1)));
  trabajo.Cerrar();
}
