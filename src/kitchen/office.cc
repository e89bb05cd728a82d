/*
 * Prints a table's office slip by one of three routes: a Windows page, a printer port or a raw
 * spooler job. The shorter public overloads fill in the take-away answer and the sales session,
 * then forward to the fullest one. That one has LeeSlip gather everything the slip shows and
 * passes the result to the route's writer. The slip is read whole before the route starts its job,
 * so a table with nothing for the office starts none and a failed read leaves no partial slip.
 * Errors are reported in the fullest overload and do not reach the caller.
 */
#include "kitchen/office.h"

#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "config/ajustes_globales.h"
#include "config/ajustes_locales.h"
#include "config/parametros_locales_pedidos.h"
#include "core/ejecucion.h"
#include "core/errores.h"
#include "core/mensajes.h"
#include "core/programa.h"
#include "core/registro.h"
#include "data/linea_pedido.h"
#include "data/sesion_venta.h"
#include "kitchen/comanda_pagina.h"
#include "kitchen/documento_pagina.h"
#include "kitchen/estado_envio.h"
#include "kitchen/fallos_cocina.h"
#include "kitchen/secciones_comanda.h"
#include "platform/error.h"
#include "platform/page_printer.h"
#include "platform/regional_dates.h"
#include "platform/regional_format.h"
#include "platform/regional_text.h"
#include "salesrules/busquedas_codigo.h"
#include "salesrules/camarero_papeleta.h"
#include "salesrules/claves_documento.h"
#include "salesrules/documento_impresion.h"
#include "salesrules/mesas_camareros.h"
#include "salesrules/para_llevar.h"
#include "station/comanda_impresora.h"
#include "station/comanda_puerto.h"
#include "station/estado_cocina.h"
#include "station/grupos_plato.h"
#include "station/impresion_lotes.h"
#include "station/siguientes_platos.h"
#include "station/texto_cocina.h"
#include "station/texto_impresora.h"
#include "ticketprinter/formas_impresora.h"
#include "ticketprinter/rutas_impresora.h"
#include "ticketprinter/salidas_impresora.h"
#include "ticketprinter/texto_ticket.h"

namespace {

constexpr char kRegistroOffice[] = "Error Imprime Office:";
// Page positions are kept in centimetres and multiplied by this only when handed to the printer.
constexpr double kCmOffice = platform::kTwipsPerCentimetre;

TextoTicket TextoOffice(const std::string& t) { return TextoTicket::Texto(t); }
TextoTicket AcentosOffice(const std::string& t) { return TextoTicket::Acentos(t); }

// Control characters of a stored text would break a page row in two (a
// line end prints as a new line over the next row).
std::string SinControles(const std::string& texto) {
  std::string limpio;
  for (char c : texto) {
    const auto b = static_cast<unsigned char>(c);
    // The test is on the unsigned byte: where char is signed, bytes above 127, such as those of
    // accented letters, would be negative and fail b >= 32.
    if (b >= 32 && b != 127) limpio += c;
  }
  return limpio;
}

// One order line already turned into text, so the writers need not ask for the article or its
// modifiers again.
struct LineaOffice {
  std::string cantidad;
  // The kitchen text (the article's own description for "P" and "W" lines
  // and where the kitchen text reads "VARIOS").
  std::string texto;
  // Printed by the port and raw routes for lines without a course; the page prints texto for those
  // too.
  std::string descripcion;
  std::vector<std::string> calificadores;
};

struct CursoOffice {
  std::string titulo;
  std::vector<LineaOffice> lineas;
};

// Everything one slip prints.
struct SlipOffice {
  std::vector<CursoOffice> cursos;
  std::vector<LineaOffice> sin_curso;
  std::string mesa;
  std::string lugar;
  // The waiter's line of the page, and of the port and raw routes.
  LineaCamarero camarero;
  LineaCamarero responsable;
  // Printed by the port and raw routes only; the page takes what follows the waiter's name from
  // camarero.
  std::string hora_fecha;
  std::optional<std::string> comensales;
  // Read only with PedidosActivos.
  std::optional<std::string> numero;
  // The mark of the page and the port; the raw job prints only the
  // take-away one.
  std::optional<std::string> marca;
  std::optional<std::string> marca_llevar;
  // The EAN-13 digits of the raw job, with CocinaCodBarras.
  std::optional<std::string> codigo_barras;
  // Added to the page's point sizes, so 2 makes the table row 14 points instead of 12. The port
  // turns it into a print mode through TamanoDe, and the raw job does not use it.
  uint8_t grande = 0;
};

LineaOffice LeeLinea(Programa& p, const LineaPedido& l) {
  LineaOffice linea;
  linea.cantidad = platform::CStr(l.Cantidad);
  linea.descripcion = l.Descripcion;
  linea.texto = TextoCocinaLinea(p, l);
  for (int16_t codigo : CalificadoresDe(l)) {
    // Code 0 is an empty modifier slot and gives no row.
    if (codigo != 0) linea.calificadores.push_back(DameDescripcionCalificador(p, codigo));
  }
  return linea;
}

// The line stays off the office (LineaFueraOffice); so does a line the
// store no longer holds, which another terminal took off the table since
// the send read it: the office gets the rest instead of no slip at all.
bool FueraDeOffice(Programa& p, const std::string& mesa, const std::string& nlinea) {
  try {
    return LineaFueraOffice(p, mesa, nlinea);
  } catch (const platform::Error& e) {
    if (e.number() == platform::kNoCurrentRecord) return true;
    // Any other error gives up the whole slip and is reported by the public function that asked
    // for it.
    throw;
  }
}

// The slip of the current table, or nullopt when no line is for the
// office. `hibrido` reads the barcode of the raw job too.
std::optional<SlipOffice> LeeSlip(Programa& p, const MesaEnCurso& sesion, bool hibrido,
                                  const ParaLlevarEnvio& llevar) {
  // A reference to the shared working copy, which this call overwrites. The sections below hold
  // indexes into it, so it must stay unchanged until the last LeeLinea.
  std::vector<LineaPedido>& copia = p.Parte<EstadoEnvioCocina>().CopiaLineasMesa;
  copia = sesion.LineasMesa;
  // A line of no place is never asked to the line store.
  const SeccionesComanda secciones =
      ReparteSecciones(p.Parte<GruposPlatoDatos>(), copia, [&](const LineaPedido& l) {
        return l.LugarPreparacion != "0" && !FueraDeOffice(p, sesion.MesaActual(), l.Nlinea);
      });
  // Leaving here is no failure: the callers return without printing, logging or counting anything.
  if (secciones.Total() == 0) return std::nullopt;

  SlipOffice slip;
  for (const SeccionComanda& s : secciones.Cursos) {
    CursoOffice curso{s.Curso->Descripcion, {}};
    for (int32_t i : s.Lineas) curso.lineas.push_back(LeeLinea(p, copia[i]));
    slip.cursos.push_back(std::move(curso));
  }
  for (int32_t i : secciones.SinCurso) slip.sin_curso.push_back(LeeLinea(p, copia[i]));

  const AjustesCocinaEstacion& cocina = p.Parte<AjustesCocinaEstacion>();
  const AjustesImpresion& impresion = p.Parte<AjustesImpresion>();
  slip.grande = impresion.OfficeGrande;
  slip.mesa = sesion.DefinicionMesaActual();
  slip.lugar = sesion.LugarServicio();
  const std::string camarero = NombreCamareroPapeleta(p, sesion.OperadorActual());
  // The clock is read once, so the page's waiter line and the other routes' time row show the same
  // moment.
  const platform::DateTime ahora = p.Reloj().Now();
  slip.camarero = LineaCamareroPapeleta(camarero, ahora, FormaCamarero::HoraFechaApartadas);
  slip.responsable = LineaCamareroPapeleta(camarero, ahora, FormaCamarero::Responsable);
  slip.hora_fecha =
      platform::FormatDate(ahora, "hh:mm") + "   " + platform::FormatDate(ahora, "dd/mm/yy");
  // The count is compared as text: "4" prints "Comensales 4", while "1" leaves the row out.
  if (sesion.ComensalesMesa() != "1") slip.comensales = "Comensales " + sesion.ComensalesMesa();
  if (p.Parte<AjustesGlobalesDatos>().PedidosActivos) {
    slip.numero = DameNumeroPedidoMesa(p, sesion.MesaActual());
  }
  // A mark needs both an orders table and an active take-away question. Take-away fills both
  // marks, so all three routes print it; the CocinaSala text fills only marca, so the raw job
  // shows nothing for it. A blank CocinaSala gives no mark at all.
  if (EsMesaPedidos(p, sesion.MesaActual()) && llevar.Activar) {
    if (llevar.Llevar) {
      slip.marca = cocina.CocinaLlevar;
      slip.marca_llevar = cocina.CocinaLlevar;
    } else if (!platform::Trim(cocina.CocinaSala).empty()) {
      slip.marca = cocina.CocinaSala;
    }
  }
  // Only the raw job prints a barcode, so the other routes do not ask for one.
  if (hibrido && impresion.CocinaCodBarras) {
    // Without order numbers the code carries order 0.
    std::string numero = slip.numero.value_or("0");
    slip.codigo_barras = GeneraCodigoBarrasDocumento(p, "T", "A", numero);
  }
  return slip;
}

// Draws a slip by absolute position. Fila and Regla advance y_ before the text of a row is
// printed, and nothing sets it back, so one object serves one slip.
class PaginaOffice {
 public:
  PaginaOffice(Programa& p, platform::PagePrinter& imp) : p_(p), imp_(imp) {}

  void Imprime(const SlipOffice& s) {
    // Has to exist before the first drawing call, and Fin must follow the last row. An error in
    // between skips Fin and leaves the document to its destructor.
    DocumentoPagina documento([this](const std::string& t) { EscribeLog(p_, t); }, imp_,
                              kRegistroOffice);
    const int grande = s.grande;
    Fuente(12, true);
    imp_.SetCurrentX(0.5 * kCmOffice);
    imp_.SetCurrentY(0);
    // The rule is drawn at 0.5 cm and leaves y_ there, so the first text row lands at 1 cm.
    Regla();
    if (s.marca) {
      Fila(0);
      imp_.Print(" " + SinControles(*s.marca));
    }
    Fila(0);
    Fuente(12 + grande, true);
    imp_.Print(SinControles(s.mesa) + " de " + SinControles(s.lugar));
    Fuente(11, false);
    if (s.comensales) {
      Fila(0);
      imp_.Print(SinControles(*s.comensales));
    }
    Fila(0);
    imp_.Print(SinControles(s.camarero.nombre) + s.camarero.despues);
    if (s.numero) {
      Fila(0);
      Fuente(12, true);
      imp_.Print("      Nº pedido " + SinControles(*s.numero));
    }
    // Together with the step of the next Fila this leaves 1 cm between the heading and the first
    // course title.
    y_ += 0.5;
    imp_.SetFontBold(false);
    for (const CursoOffice& curso : s.cursos) {
      Fila(0.5);
      Fuente(11 + grande, true);
      imp_.Print(SinControles(curso.titulo));
      for (const LineaOffice& l : curso.lineas) Linea(l, grande);
    }
    Fuente(10, false);
    // Drawn even when every line has a course, so the slip then ends with the rule.
    Regla();
    for (const LineaOffice& l : s.sin_curso) Linea(l, grande);
    documento.Fin();
  }

 private:
  void Fuente(double puntos, bool negrita) {
    imp_.SetFontName("ARIAL");
    imp_.SetFontSize(puntos);
    imp_.SetFontBold(negrita);
  }
  // The next row, 0.5 cm below, at x centimetres.
  void Fila(double x) {
    y_ += 0.5;
    imp_.SetCurrentX(x * kCmOffice);
    imp_.SetCurrentY(y_ * kCmOffice);
  }
  // A 10 cm rule under the row, which the next row takes.
  void Regla() {
    imp_.Line(0, (y_ + 0.5) * kCmOffice, kFinReglaPagina, (y_ + 0.5) * kCmOffice, 0);
    y_ += 0.5;
  }

  // The quantity and text, wrapped on as many rows as the page needs (each
  // further row indented past the quantity), then its modifiers.
  void Linea(const LineaOffice& l, int grande) {
    Fila(0);
    Fuente(9 + grande, false);
    const std::string cantidad = SinControles(l.cantidad);
    const std::string texto = platform::Trim(cantidad + "  " + SinControles(l.texto));
    const std::string sangria = EspaciosDeLongitud(cantidad + "   ");
    const std::vector<std::string> partes =
        PartirTextoEnLineas(imp_, texto, imp_.ScaleWidth(), sangria);
    // Relies on PartirTextoEnLineas giving at least one row, for an empty text as well.
    imp_.Print(partes.front());
    if (partes.size() > 1) {
      // This is the shared field, so the value stays there after the slip. It is measured after
      // Fuente because it depends on the font in force. A text height of 230 gives 1 and a step of
      // 0.35 cm, closer than the 0.5 cm of Fila.
      float& alto = p_.Parte<TextosImpresora>().AltoLineaImpresora;
      alto = static_cast<float>(imp_.TextHeight("") / 230);
      for (size_t i = 1; i < partes.size(); ++i) {
        y_ += 0.35 * alto;
        imp_.SetCurrentX(0);
        imp_.SetCurrentY(y_ * kCmOffice);
        imp_.Print(sangria + partes[i]);
      }
    }
    // y_ already stands on the last wrapped row, so the modifiers start below the whole text,
    // however many rows it took.
    for (const std::string& calificador : l.calificadores) {
      Fila(1);
      Fuente(9 + grande, false);
      imp_.Print("- " + SinControles(calificador));
    }
  }

  Programa& p_;
  platform::PagePrinter& imp_;
  // The row's position in centimetres.
  double y_ = 0;
};

void CalificadoresOffice(const LineaOffice& l,
                         const std::function<void(const TextoTicket&)>& linea) {
  // The rows go through the caller's writer, which lets the port and the raw job share this and
  // Cuerpo although they send lines differently.
  for (const std::string& c : l.calificadores) linea(TextoOffice("   - ") + AcentosOffice(c));
}

// The body shared by the port and the raw job: courses, separator, lines
// without a course (under their own description).
void Cuerpo(const SlipOffice& s, bool titulos_resaltados,
            const std::function<void(const TextoTicket&)>& linea) {
  for (const CursoOffice& curso : s.cursos) {
    // With false no mode is sent anywhere in the body, so the one EnPuerto set before calling is
    // not disturbed. The raw job passes true, and each title then opens mode 33 and closes it with
    // 0.
    linea(titulos_resaltados ? ModoImpresion(33) + AcentosOffice(curso.titulo) + ModoImpresion(0)
                             : AcentosOffice(curso.titulo));
    for (const LineaOffice& l : curso.lineas) {
      linea(TextoOffice(l.cantidad + " ") + AcentosOffice(l.texto));
      CalificadoresOffice(l, linea);
    }
  }
  // Written even when there is nothing above or below it.
  linea(TextoOffice(std::string(32, '-')));
  for (const LineaOffice& l : s.sin_curso) {
    linea(TextoOffice(l.cantidad + " ") + AcentosOffice(l.descripcion));
    CalificadoresOffice(l, linea);
  }
}

void EnPuerto(Programa& p, const SlipOffice& s, const std::string& nombre) {
  const AjustesImpresion& impresion = p.Parte<AjustesImpresion>();
  // The job stays open until Cerrar at the end, after the cut. An error on the way skips both and
  // leaves the job to its destructor.
  TrabajoPuerto puerto(p, nombre);
  const auto linea = [&](const TextoTicket& t) { puerto.EscribeLinea(t); };
  const auto vacias = [&](int n) {
    for (int i = 0; i < n; ++i) linea(TextoTicket());
  };
  vacias(impresion.LineasFinTicket);
  // Modes on this route stay in force across rows. The mark changes to 32 for its own row, so 21
  // has to be sent again before the table, waiter and time rows.
  puerto.Escribe(ModoImpresion(21));
  if (s.marca) {
    linea(TextoTicket());
    puerto.Escribe(ModoImpresion(32));
    linea(TextoOffice(" " + *s.marca));
    puerto.Escribe(ModoImpresion(21));
  }
  linea(AcentosOffice(s.mesa) + TextoOffice(" de ") + AcentosOffice(s.lugar));
  linea(TextoOffice(s.responsable.antes) + AcentosOffice(s.responsable.nombre));
  linea(TextoOffice(s.hora_fecha));
  if (s.comensales) linea(TextoOffice(*s.comensales));
  // In force down to the order number's closing mode, or to the end.
  puerto.Escribe(ModoImpresion(TamanoDe(s.grande).modo));
  if (s.numero) linea(LineaNumeroPedido(*s.numero));
  Cuerpo(s, false, linea);
  // Needed only when a larger size was chosen: it leaves the printer in mode 1 for a short ticket,
  // else in mode 0.
  if (s.grande != 0) puerto.Escribe(ModoImpresion(impresion.TicketCorto ? 1 : 0));
  // The blank rows must come before the cut. With LineasFinTicket at 3 there are five here, after
  // the three that opened the slip.
  vacias(2 + impresion.LineasFinTicket);
  CortarPapelPuerto(puerto);
  puerto.Cerrar();
}

void EnSpooler(Programa& p, const SlipOffice& s, const std::string& nombre) {
  const AjustesImpresion& impresion = p.Parte<AjustesImpresion>();
  TrabajoSpooler trabajo(p, nombre);
  // This state belongs to trabajo, and every row is written through it, so it must not be used
  // once trabajo is gone.
  EstadoSpooler& spooler = trabajo.Estado();
  const auto linea = [&](const TextoTicket& t) { EscribirLineaHibrido(spooler, t); };
  const auto vacias = [&](int n) {
    for (int i = 0; i < n; ++i) linea(TextoTicket());
  };
  vacias(impresion.LineasFinTicket);
  if (s.marca_llevar) {
    linea(TextoTicket());
    // Unlike the port, each raw row that changes the mode also returns it to 0, so the rows after
    // it need no reset.
    linea(ModoImpresion(32) + TextoOffice(*s.marca_llevar) + ModoImpresion(0));
  }
  linea(ModoImpresion(32) + AcentosOffice(s.mesa) + TextoOffice(" de ") + AcentosOffice(s.lugar) +
        ModoImpresion(0));
  linea(TextoOffice(s.responsable.antes) + AcentosOffice(s.responsable.nombre));
  linea(TextoOffice(s.hora_fecha) + ModoImpresion(0));
  if (s.comensales) linea(TextoOffice(*s.comensales));
  if (s.numero) linea(LineaNumeroPedido(*s.numero));
  Cuerpo(s, true, linea);
  // With LineasFinTicket at 3, a slip without barcode ends in 1 + 4 blank rows; with one, 1 + 2
  // come before the code and 4 after it.
  vacias(1);
  if (s.codigo_barras) {
    vacias(2);
    // GS k 2: EAN-13, ended by a NUL.
    linea(TextoTicket::Control("\x1dk\x02") + TextoOffice(*s.codigo_barras) +
          TextoTicket::Control(std::string(1, '\0')));
  }
  vacias(1 + impresion.LineasFinTicket);
  CortarPapelHibrido(spooler);
  trabajo.Cerrar();
}

}  // namespace

void ImprimirOfficeImpresora(Programa& p, bool EsImpresoraWindows,
                             const std::string& NombreImpresora) {
  ImprimirOfficeImpresora(p, EsImpresoraWindows, NombreImpresora, ParaLlevarDe(p));
}

void ImprimirOfficeImpresora(Programa& p, bool EsImpresoraWindows,
                             const std::string& NombreImpresora, const ParaLlevarEnvio& llevar) {
  // The sales session stands in as the table in progress; the next overload prints whichever table
  // it is given.
  ImprimirOfficeImpresora(p, p.Parte<SesionVenta>(), EsImpresoraWindows, NombreImpresora, llevar);
}

void ImprimirOfficeImpresora(Programa& p, const MesaEnCurso& m, bool EsImpresoraWindows,
                             const std::string& NombreImpresora, const ParaLlevarEnvio& llevar) {
  // Built outside the try, so the print still counts as in progress while the catch reports a
  // failure, and it ends on every way out.
  ImpresionEnCurso en_curso(p.Parte<Ejecucion>());
  // Holds the name for the failure report: the one asked for until a page printer is selected,
  // then the device's own name.
  std::string impresora = NombreImpresora;
  try {
    const std::optional<SlipOffice> slip = LeeSlip(p, m, false, llevar);
    if (!slip) return;
    if (!EsImpresoraWindows) {
      EnPuerto(p, *slip, NombreImpresora);
      return;
    }
    // The office's own printer or none: on another the copy reaches nobody.
    std::unique_ptr<platform::PagePrinter>& actual = p.Parte<ImpresoraPagina>().Actual;
    if (!SeleccionaImpresoraCocina(p.Impresoras(), NombreImpresora, actual)) {
      // Caught just below, so an absent printer is reported like any other failure, under the name
      // that was asked for.
      platform::Raise(platform::kPrinterError);
    }
    impresora = actual->DeviceName();
    PaginaOffice(p, *actual).Imprime(*slip);
  } catch (const std::exception& e) {
    // The error stops here. A caller notices it only by comparing FallosImpresion before and after
    // the call.
    AvisaFalloImpresora(p, kRegistroOffice, impresora, m.MesaActual(), e);
  }
}

void ImprimirOfficeHibrido(Programa& p, bool Indicador, const std::string& NombreImpresora) {
  ImprimirOfficeHibrido(p, Indicador, NombreImpresora, ParaLlevarDe(p));
}

void ImprimirOfficeHibrido(Programa& p, bool Indicador, const std::string& NombreImpresora,
                           const ParaLlevarEnvio& llevar) {
  ImprimirOfficeHibrido(p, p.Parte<SesionVenta>(), Indicador, NombreImpresora, llevar);
}

void ImprimirOfficeHibrido(Programa& p, const MesaEnCurso& m, bool /*Indicador*/,
                           const std::string& NombreImpresora, const ParaLlevarEnvio& llevar) {
  ImpresionEnCurso en_curso(p.Parte<Ejecucion>());
  try {
    // true also asks for the barcode, which the page and port routes never request.
    const std::optional<SlipOffice> slip = LeeSlip(p, m, true, llevar);
    if (!slip) return;
    EnSpooler(p, *slip, NombreImpresora);
  } catch (const std::exception& e) {
    // No device is looked up on this route, so the report carries the name as it was passed in.
    AvisaFalloImpresora(p, kRegistroOffice, NombreImpresora, m.MesaActual(), e);
  }
}
