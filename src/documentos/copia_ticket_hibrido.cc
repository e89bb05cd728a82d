// The copy of a recorded document through the raw spooler: the column
// layout the reprint prints on a ticket printer installed as a spooler
// printer, and its fixed-column narrow twin.

#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "config/ajustes_globales.h"
#include "config/ajustes_locales.h"
#include "core/formato.h"
#include "data/lugar_pedidos.h"
#include "data/sesion_venta.h"
#include "documentos/codigo_internet.h"
#include "documentos/copia_documento.h"
#include "documentos/qr_certificado.h"
#include "masterdata/codigos_forma_pago.h"
#include "masterdata/definicion_ticket.h"
#include "masterdata/tipos_iva.h"
#include "platform/regional.h"
#include "platform/regional_dates.h"
#include "platform/variant.h"
#include "salesrules/busquedas_memoria.h"
#include "salesrules/claves_documento.h"
#include "salesrules/desglose_iva.h"
#include "salesrules/documento_impresion.h"
#include "salesrules/franjas_horarias.h"
#include "salesrules/lineas_ticket.h"
#include "salesrules/mesas_camareros.h"
#include "startup/inicio_estado.h"
#include "ticketprinter/bytes_control.h"
#include "ticketprinter/formas_impresora.h"
#include "ticketprinter/lineas_fijas.h"
#include "ticketprinter/pagina_impresora.h"
#include "ticketprinter/rutas_impresora.h"
#include "ticketprinter/salidas_impresora.h"

namespace copia_hibrido {
namespace {

using Clase = TextoTicket::Clase;
using platform::Variant;

// Rows are built by adding these pieces together: a mode command, text marked for accent handling,
// and plain text. A mode stays in force until the next one, so a row that changes it has to set it
// back.
TextoTicket Modo(unsigned char n) { return ModoImpresion(n); }
TextoTicket Acentuado(const std::string& t) { return TextoTicket::Acentos(t); }
TextoTicket Plano(const std::string& t) { return TextoTicket::Texto(t); }

// "Dto " for a discount, "Spl " for a supplement, "" for neither.
std::string EtiquetaDescuento(double descuento) {
  if (descuento > 0) return "Dto ";
  if (descuento < 0) return "Spl ";
  return "";
}

// The printed name of a type letter; "" for any other letter.
std::string NombreTipo(DocumentoCliente& d, const std::string& tipo) {
  // The callers leave out the whole number row when the answer is empty.
  if (tipo == "T") return d.documentos.TextoDocT;
  if (tipo == "F") return d.documentos.TextoDocF;
  if (tipo == "A") return d.documentos.TextoDocA;
  return "";
}

// The date of the number row: with ImprimeHora the time after a blank.
std::string Fecha(DocumentoCliente& d) {
  std::string fecha = d.doc.FechaDocumento;
  if (d.documentos.ImprimeHora) fecha += " " + platform::FormatDate(d.doc.HoraDocumento, "hh:mm");
  return fecha;
}

// The series of the number row, as printed (SerieImpresa) of the code
// (the original's when the copy has none).
std::string Serie(ServiciosImpresion& servicios, const DocumentoImpresion& doc) {
  const std::string& codigo =
      doc.CodigoDocumento.empty() ? doc.CodigoDocumentoOriginal : doc.CodigoDocumento;
  return SerieImpresa(servicios, codigo);
}

// Both "" and "0" stand for no customer. The customer block, the balance row of the column layout
// and the customer texts at the foot hang on this one test.
bool HayCliente(DocumentoCliente& d) {
  const std::string& cliente = d.mesa.ClienteMesa();
  return !cliente.empty() && cliente != "0";
}

// A lone "-" and "sin observaciones" in any case are placeholders and count as no observations;
// the blanks around them are trimmed first.
bool HayObservaciones(const Variant& v) {
  if (v.IsNull()) return false;
  const std::string t = platform::Trim(v.AsText());
  return !t.empty() && t != "-" && platform::LCase(t) != "sin observaciones";
}

// Null and empty become "", text stays as it is, and anything else is read as a number, so a
// postal code held as the number 28001 prints "28001".
std::string Campo(const Variant& v) {
  if (v.IsNull() || v.IsEmpty()) return "";
  return v.type() == platform::VariantType::kText ? v.AsText() : platform::CStr(v.AsDouble());
}
// A field of blanks alone counts as empty, so it costs no row on the paper.
bool Relleno(const Variant& v) { return !platform::Trim(Campo(v)).empty(); }

// The customer's rows as both layouts print them (the style is theirs);
// nothing when the customer has no row.
struct ClienteCopia {
  // When false, the text fields below are unset, but saldo_actual may still hold 0.
  bool encontrado = false;
  std::string nombre;
  // Unset means no row. A set but empty text still prints one, which is what happens with an empty
  // Dni.
  std::optional<std::string> identidad;
  bool identidad_telefono = false;
  std::optional<std::string> direccion, poblacion, provincia, puntos, saldo, observaciones;
  // The customer's balance as the row holds it (0 when Null or without a
  // row), so that the ticket's balance row is not read again; none when the
  // table has no such column.
  std::optional<double> saldo_actual;
};

// Reads the customer's row once and hands back finished texts, so the two layouts differ only in
// style and cannot disagree on which rows appear.
ClienteCopia LeeCliente(DocumentoCliente& d) {
  ClienteCopia f;
  platform::Recordset rs = d.clientes.Filas(d.mesa.ClienteMesa());
  // Looked up before the end-of-rows test because the answer differs: a table with the column but
  // without the customer gives a balance of 0, a table without the column gives none.
  const int columna_saldo = rs.FieldIndex("SaldoActual");
  if (rs.Eof()) {
    if (columna_saldo >= 0) f.saldo_actual = 0;
    return f;
  }
  if (columna_saldo >= 0) {
    const Variant& saldo = rs.Field(columna_saldo);
    f.saldo_actual = saldo.IsNull() ? 0 : saldo.AsDouble();
  }
  f.encontrado = true;
  f.nombre = Campo(rs["Nombre"]);
  const bool pedidos = d.doc.MesaDocumento == d.pedidos.PedidosMesa && d.globales.PedidosActivos;
  if (!pedidos) {
    // Set without a blank test, unlike the address fields below.
    f.identidad = Campo(rs["Dni"]);
  } else if (!rs["Telefono"].IsNull()) {
    // A Null phone on an order leaves `identidad` unset, so no identity row prints.
    f.identidad = "Tlf: " + Campo(rs["Telefono"]);
    f.identidad_telefono = true;
  }
  if (Relleno(rs["Direccion"])) f.direccion = Campo(rs["Direccion"]);
  const Variant& poblacion = rs["poblacion"];
  const Variant& postal = rs["CodigoPostal"];
  // The town and the postal code share a row only when neither is Null and the postal code has
  // text; with one of them Null, the other prints alone if it has text.
  if (poblacion.IsNull()) {
    if (Relleno(postal)) f.poblacion = Campo(postal);
  } else if (postal.IsNull()) {
    if (Relleno(poblacion)) f.poblacion = Campo(poblacion);
  } else if (Relleno(postal)) {
    f.poblacion = Campo(poblacion) + "  " + Campo(postal);
  }
  if (Relleno(rs["provincia"])) f.provincia = Campo(rs["provincia"]);
  // The prepaid balance sits inside the points test: without TarjetaPuntos, or with Null points,
  // neither row prints. Each row also needs its own figure above 0.
  if (d.venta.TarjetaPuntos && !rs["Puntos"].IsNull()) {
    const double puntos = rs["Puntos"].AsDouble();
    if (puntos > 0) f.puntos = "Puntos Acumulados " + platform::CStr(puntos);
    const Variant& saldo = rs["SaldoActual"];
    if (!saldo.IsNull() && saldo.AsDouble() > 0) {
      f.saldo = "** Saldo tarjeta prepago  " + FormatoImporte(saldo.AsDouble()) + " ***";
    }
  }
  if (d.documentos.ImprimeObserva && HayObservaciones(rs["Observaciones"])) {
    f.observaciones = Campo(rs["Observaciones"]);
  }
  return f;
}

// "ddd dd/mmm/yyyy" of a "dd/mm/yy" date plus the days.
std::string Caducidad(const std::string& fecha, int16_t dias) {
  // Cut by position from "dd/mm/yy". The size tests keep substr from throwing on a short text; a
  // missing part reads as 0.
  const int dia = static_cast<int>(platform::Val(fecha.substr(0, 2)));
  const int mes = static_cast<int>(platform::Val(fecha.size() > 3 ? fecha.substr(3, 2) : ""));
  int anio = static_cast<int>(platform::Val(fecha.size() > 6 ? fecha.substr(6, 4) : ""));
  // substr(6, 4) takes a year of two or four digits: "24" becomes 2024, while "2024" is not under
  // 100 and stays. "05/03/24" with 30 days gives 4 April 2024.
  if (anio < 100) anio += 2000;
  return platform::FormatDate(platform::DateTime::FromCivil(anio, mes, dia).AddDays(dias),
                              "ddd dd/mmm/yyyy");
}

// The entrance tickets' day: the document's, the day before when it was
// made before the business day changed.
std::string DiaEntrada(ServiciosDocumento& servicios, const DocumentoImpresion& doc) {
  const int dia = static_cast<int>(platform::Val(doc.FechaDocumento.substr(0, 2)));
  const int mes = static_cast<int>(
      platform::Val(doc.FechaDocumento.size() > 3 ? doc.FechaDocumento.substr(3, 2) : ""));
  int anio = static_cast<int>(
      platform::Val(doc.FechaDocumento.size() > 6 ? doc.FechaDocumento.substr(6, 4) : ""));
  if (anio < 100) anio += 2000;
  platform::DateTime fecha = platform::DateTime::FromCivil(anio, mes, dia);
  // A document dated 05/03/24 whose time falls before the change of day gives entrance tickets for
  // 4 March.
  if (servicios.AntesCambioDia(doc.HoraDocumento)) fecha = fecha.AddDays(-1);
  return platform::FormatDate(fecha, "ddd dd MMM YYYY");
}

// The EAN-13 row of the document's barcode; the number is worked on a
// copy, so the document keeps its own.
TextoTicket Barras(DocumentoCliente& d, const std::string& tipo) {
  std::string numero = d.doc.NumeroDocumento;
  const std::string digitos =
      d.servicios->CodigoBarrasDocumento(tipo, d.mesa.SerieDocumentos(d.venta.Serie), numero);
  // GS k 2 is the printer's EAN-13 command, and its digits end at a NUL. The NUL is added as a
  // string of one character because a "\0" literal would be read as empty and the command would
  // have no end.
  return TextoTicket::Control(std::string{'\x1d', 'k', '\x02'} + digitos + std::string(1, '\0'));
}

// An invited line: free, its description beginning with the invitation
// prefix TInvitacion (never so while the prefix is empty).
bool Invitada(DocumentoCliente& d, const LineaPedido& l) {
  const std::string& prefijo = d.documentos.TInvitacion;
  // Every text starts with an empty prefix, so without the first test each free line would count
  // as invited while no prefix is set.
  return !prefijo.empty() && l.Precio == 0 && l.Descripcion.starts_with(prefijo);
}

// The column layout's output: composed rows over the usable width,
// direct rows as they are.
struct SalidaColumnas {
  // Holds references to the caller's document and job, so it must not outlive them.
  DocumentoCliente& d;
  EstadoSpooler& spooler;
  // Usable characters per row, the margin already taken off. It can come out as 0 or less when the
  // margin setting is as large as the width.
  int16_t ancho = 0;

  void Directa(const TextoTicket& t) const { EscribirLineaHibrido(spooler, t); }
  void Directa(const std::string& t) const { Directa(Plano(t)); }
  void Blanco() const { Directa(TextoTicket{}); }
  // A negative width passed to the string constructor would turn into a huge size and throw, so it
  // is taken as 0.
  void Regla() const { Directa(std::string(ancho > 0 ? ancho : 0, '-')); }
  // The three strings are parallel lists parted by "#", one entry per column: "Cant
  // Articulo##Punit#PVP" has four, the second empty, to go with "0#0#2#2". Adding a column to one
  // list means adding it to the others.
  void Compuesta(const std::string& textos, const std::string& alineaciones,
                 const std::string& estilos, Clase clase = Clase::kTexto) const {
    // Laid out in the letters the paper will print.
    Directa(ComponerLineaTicket(d.ajustes.arranque,
                                LetrasImpresora(textos, EuroEnLetras(d.ajustes.Bytes())),
                                alineaciones, ancho, estilos, clase));
  }
};

// Expandido wins when a text carries both flags.
const char* EstiloFila(const LineaCabeceraTicket& l) {
  if (l.Expandido) return "2";
  return l.Negrita ? "1" : "0";
}

// Blanks stored around the text are trimmed first; they would otherwise count as part of it and
// shift the centring.
void FilaCentrada(const SalidaColumnas& s, const LineaCabeceraTicket& l) {
  s.Compuesta(platform::Trim(l.Texto), "1", EstiloFila(l), Clase::kAcentos);
}

// A width setting that is no number reads 48, a margin 0.
int16_t NumeroAncho(const std::string& texto, int16_t si_no) {
  return platform::IsNumeric(texto) ? platform::CInt(texto) : si_no;
}

// The customer's rows; answers the balance the row holds (none when the
// table has no such column).
std::optional<double> ClienteColumnas(const SalidaColumnas& s) {
  // Only the opening rule is drawn here. CopiaTicketHibrido draws the next one whether or not
  // there is a customer, so a second rule here would double it.
  s.Regla();
  const ClienteCopia f = LeeCliente(s.d);
  // The balance still goes back, 0 or none, because the balance row further down depends on the
  // difference.
  if (!f.encontrado) return f.saldo_actual;
  s.Compuesta(f.nombre, "0", "0", Clase::kAcentos);
  if (f.identidad) s.Compuesta(*f.identidad, "0", "0");
  for (const auto* fila : {&f.direccion, &f.poblacion, &f.provincia}) {
    if (*fila) s.Compuesta(**fila, "0", "0", Clase::kAcentos);
  }
  for (const auto* fila : {&f.puntos, &f.saldo, &f.observaciones}) {
    if (*fila) s.Compuesta(**fila, "1", "0");
  }
  return f.saldo_actual;
}

// A line's quantity as the column layout prints it: a whole number
// plainly, another with two decimals (three in shop mode).
std::string TextoCantidad(DocumentoCliente& d, const LineaPedido& l) {
  // The cast cuts off the decimals, so only a whole quantity equals its own cut value: 2 prints
  // "2", while 0.5 goes through the formatting service.
  const double entera = static_cast<double>(static_cast<int64_t>(l.Cantidad));
  const std::string simple = platform::CStr(l.Cantidad);
  return l.Cantidad == entera ? simple
         : d.sistema.EsTienda ? d.servicios->TextoCantidad(simple)
                              : d.servicios->TextoImporte(simple);
}

// Runs over the lines twice: once to find the width of the quantities, then to print. It works on
// the document's own lines and changes the type of some of them, and those changes stay after
// printing.
void LineasColumnas(const SalidaColumnas& s, double& puntos) {
  DocumentoCliente& d = s.d;
  const std::string& concepto = d.tarifas.ConceptoTiempo;
  std::string operador;
  // The composed column is trimmed, so a quantity right-aligned by blanks
  // would lose them: every quantity is left-aligned in the width of the
  // document's longest one instead, so that every description starts in
  // one column, a half's "0,50" as a 2's.
  int ancho_cantidad = 1;
  const std::string euro = EuroEnLetras(d.ajustes.Bytes());
  for (size_t i = 1; i < d.doc.LineasImpresion.size(); ++i) {
    // With quantities 2 and 0.5 the longest text is "0,50", so the width is 4 and the 2 is padded
    // to "2   ". Lines that the second pass skips are measured as well.
    ancho_cantidad =
        std::max(ancho_cantidad, platform::Len(TextoCantidad(d, d.doc.LineasImpresion[i])));
  }
  for (size_t i = 1; i < d.doc.LineasImpresion.size(); ++i) {
    LineaPedido& l = d.doc.LineasImpresion[i];
    if (d.documentos.TickVerOpera) {
      // The first three letters of the trimmed name in capitals, with a blank on each side.
      // Without TickVerOpera the text stays empty and the rows need no other layout.
      const std::string nombre = platform::Trim(d.servicios->NombreCamarero(l.Operador));
      operador = " " + platform::UCase(platform::Left(nombre, 3)) + " ";
    }
    // A P line with a price, or any P line when ImprimirPlatosMenu is on, is retyped so that the
    // next test lets it through; the remaining P lines are dropped there.
    if (l.TipoArticulo == "P" && (l.Precio != 0 || d.cocina.ImprimirPlatosMenu)) {
      l.TipoArticulo = "PP";
    }
    // Skipped before the points are added, so these lines earn none on the copy.
    if (l.TipoArticulo == "P" || (l.TipoArticulo == "W" && l.Precio == 0)) continue;
    // The points each line earned, as the loader counted them.
    puntos += l.Puntos;
    const std::string cantidad = RellenaDerecha(TextoCantidad(d, l), ancho_cantidad);
    const std::string unitario = FormatoImporte(l.Punitario);
    if (l.TipoArticulo == "Z") {
      // Written directly as a blank and 38 characters, without quantity or price, whatever the
      // usable width.
      s.Directa(Plano(" ") + Acentuado(CampoImpresora(l.Descripcion, 38, euro)));
      continue;
    }
    if (l.TipoArticulo == "A") {
      // With a time concept set, it replaces the description and the invitation test is not made.
      if (!concepto.empty()) {
        s.Compuesta(
            cantidad + " " + operador + concepto + "##" + unitario + "#" + FormatoImporte(l.Precio),
            "0#0#2#2", "0#0#0#0", Clase::kAcentos);
        continue;
      }
      const bool invitada = Invitada(d, l);
      // An invited type A line shows the prefix itself as its description and 0 as its amount;
      // other invited lines, further down, are split differently.
      const std::string descripcion = invitada ? d.documentos.TInvitacion : l.Descripcion;
      const std::string importe = invitada ? "0" : platform::CStr(l.Precio);
      s.Compuesta(operador + cantidad + " " + operador + descripcion + "##" + unitario + "#" +
                      d.servicios->TextoImporte(importe),
                  "0#0#2#2", "0#0#0#0", Clase::kAcentos);
      continue;
    }
    // Lines with this code are sorted by their text: a leading "_" makes them O, which the next
    // test drops. The rest become Z but still print as a composed row here, since the Z branch has
    // already been passed.
    if (l.Codigo == "0098") l.TipoArticulo = l.Descripcion.starts_with("_") ? "O" : "Z";
    if (l.TipoArticulo == "O") continue;
    const bool invitada = Invitada(d, l);
    // The prefix moves from the description to the amount column: with the prefix "INV ", "INV
    // Cafe" prints as "Cafe" and "INV". Invitada has checked that the text starts with it, so the
    // cut stays in range.
    const std::string descripcion =
        invitada ? l.Descripcion.substr(d.documentos.TInvitacion.size()) : l.Descripcion;
    const std::string importe = invitada ? platform::Trim(d.documentos.TInvitacion)
                                         : d.servicios->TextoImporte(platform::CStr(l.Precio));
    s.Compuesta(operador + cantidad + " " + descripcion + "##" + unitario + "#" + importe,
                "0#0#2#2", "0#0#0#0", Clase::kAcentos);
  }
}

// Discount and total come from the table values, while the label in front of the percentage was
// derived from the document's own discount.
void TotalesColumnas(const SalidaColumnas& s, const std::string& etiqueta) {
  DocumentoCliente& d = s.d;
  const std::string& impuesto = d.documentos.TextoNombImpuesto;
  // Shared by both branches because its place differs: under the VAT breakdown when VAT is added,
  // directly above the total when prices include it.
  const auto descuento = [&] {
    if (d.mesa.PorcentajeDescuento() == 0) return;
    s.Compuesta(etiqueta + platform::CStr(d.mesa.PorcentajeDescuento()) + "% " +
                    FormatoImporte(-d.mesa.ImporteDescuentoMesa()),
                "2", "1");
  };
  const std::string total =
      "Total " + d.documentos.TextoImpuestos + "#" + FormatoImporte(d.mesa.TotalMesa()) + "€";
  // With VAT on top, the breakdown leads down to the total, so it comes first. With VAT included,
  // the total comes first and the table after it is only information.
  if (d.doc.IvaDocumento != 0) {
    for (size_t i = 1; i < d.tipos_iva.size(); ++i) {
      const TotalesIva& t = d.tipos_iva[i];
      if (!FilaIvaImprimible(t)) continue;
      s.Compuesta("Base#" + FormatoImporte(t.Base), "2#2", "1#1");
      s.Compuesta(impuesto + " " + platform::CStr(t.CodigoIva) + " %#" + FormatoImporte(t.Cuota),
                  "2#2", "1#1");
    }
    s.Compuesta(std::string(10, '_'), "2", "1");
    descuento();
    s.Compuesta(total, "1#2", "1#2");
    return;
  }
  descuento();
  s.Compuesta(total, "2#2", "1#2");
  s.Blanco();
  for (size_t i = 1; i < d.tipos_iva.size(); ++i) {
    const TotalesIva& t = d.tipos_iva[i];
    if (!FilaIvaImprimible(t)) continue;
    // Fixed fields of 9 and 11 make a table of 20 characters that does not stretch with the paper.
    s.Directa(RellenaDerecha("Base ", 9) + RellenaIzquierda(FormatoImporte(t.Base), 11));
    s.Directa(RellenaDerecha(impuesto + " " + platform::CStr(t.CodigoIva) + "%", 9) +
              RellenaIzquierda(FormatoImporte(t.Cuota), 11));
  }
  s.Blanco();
}

// The first pass looks for a positive surcharge, so the heading never prints without a row beneath
// it. Amounts of 0 or less are left out.
void RecargoColumnas(const SalidaColumnas& s) {
  bool hay = false;
  for (size_t i = 1; i < s.d.tipos_iva.size(); ++i) hay = hay || s.d.tipos_iva[i].CuotaRecargo > 0;
  if (!hay) return;
  s.Compuesta("Recargo equivalencia ", "0", "");
  for (size_t i = 1; i < s.d.tipos_iva.size(); ++i) {
    const TotalesIva& t = s.d.tipos_iva[i];
    if (t.CuotaRecargo <= 0) continue;
    s.Directa(RellenaDerecha(" " + platform::CStr(t.CodigoRecargo) + "%", 9) +
              RellenaIzquierda(FormatoImporte(t.CuotaRecargo), 11));
  }
}

// The guest Wi-Fi code at the foot of both layouts.
template <typename Escribe>
void Wifi(DocumentoCliente& d, const Escribe& escribe) {
  // The service is asked for a code only when a PincodeDireccion is set, and nothing is written
  // before the code is known to have text. The writer is a parameter so that each layout sends the
  // rows through its own output.
  if (platform::Trim(d.sistema.PincodeDireccion).empty()) return;
  const std::string codigo = d.servicios->CodigoInternet();
  if (codigo.empty()) return;
  escribe(TextoTicket{});
  escribe(Modo(8) + Plano(" Claves de acceso a la WIFI ") + Modo(0) + TextoTicket::Control("\r\n"));
  escribe(Plano(" ") + Acentuado(codigo));
}

// The end of the job: the fiscal identifier and QR under certified
// invoicing, the feed, the cut and the close.
void FinTrabajo(DocumentoCliente& d, TrabajoSpooler& trabajo) {
  d.servicios->FinTicketCertificado(d.doc, trabajo);
  // The blank rows come after the last printed matter and before the cut, to bring it clear of the
  // blade. A setting of 0 feeds nothing.
  for (int i = 0; i < d.impresion.LineasFinTicket; ++i) {
    EscribirLineaHibrido(trabajo.Estado(), TextoTicket{});
  }
  CortarPapelHibrido(trabajo.Estado());
  trabajo.Cerrar();
}

// The column layout's whole job (ImprimirCopiaTicketHibrido).
void CopiaTicketHibrido(DocumentoCliente& d, TrabajoSpooler& trabajo) {
  ServiciosDocumento& servicios = *d.servicios;
  DocumentoImpresion& doc = d.doc;
  // The type as recorded; the totals may print as an invoice's.
  const std::string tipo = doc.TipoDocumento;
  // The recorded type picks the width setting, not the type forced by ForzarTipoFactura; letters
  // other than A and F use the ticket port's width.
  const std::string& ajuste = tipo == "A"   ? d.impresion.ImpresoraAlbaranesW
                              : tipo == "F" ? d.impresion.ImpresoraFacturaW
                                            : d.impresion.PuertoTicketW;
  // A width of "48" with a margin of "2" leaves 46 characters.
  const int16_t ancho = static_cast<int16_t>(
      NumeroAncho(ajuste, 48) - NumeroAncho(d.ajustes.arranque.MargenIzquierdoTicket, 0));
  // Kept in the document as well, a lasting change to it, besides the copy that SalidaColumnas
  // uses.
  doc.AnchoUtilTicket = ancho;
  const SalidaColumnas s{d, trabajo.Estado(), ancho};
  const std::string etiqueta = EtiquetaDescuento(doc.DescuentoDocumento);
  // The copy's table values are the document's own: its place is the
  // place of the per-place lines.
  const std::string& lugar = d.mesa.LugarServicioMesa();

  // Puts the printer in its plain mode first, so a mode left over from an earlier job does not
  // carry into this one.
  s.Directa(Modo(0));
  if (d.impresion.ImprimeLogo) ImprimirLogoHibrido(s.spooler, tipo);
  // Texts 0 to 5 are the heading and 6 to 10 the foot, so the list has to hold at least 11
  // entries.
  for (int i = 0; i <= 5; ++i) {
    const LineaCabeceraTicket& l = d.textos.LineasCabeceraTicket[i];
    if (l.Mostrar) FilaCentrada(s, l);
  }
  if (d.textos.HayLineasCabeceraLugar) {
    for (const LineaCabeceraTicket& l : d.textos.LineasCabeceraLugar) {
      if (l.CodigoLugar == lugar) FilaCentrada(s, l);
    }
  }
  // Carried down to the balance row near the foot; it stays unset without a customer or when the
  // table has no balance column.
  std::optional<double> saldo_cliente;
  if (HayCliente(d)) saldo_cliente = ClienteColumnas(s);
  s.Regla();

  const std::string nombre = NombreTipo(d, tipo);
  if (!nombre.empty()) {
    // Val drops leading zeros from the number before it is composed with the series; the "#" sends
    // the date to the right-hand column.
    s.Compuesta(
        servicios.NumeroDocumento(nombre, Serie(servicios, doc),
                                  platform::CStr(platform::Val(doc.NumeroDocumento)), false) +
            "#" + Fecha(d),
        "0#2", "");
  }
  if (const std::string apertura = LineaApertura(doc); !apertura.empty()) {
    s.Compuesta(apertura, "2", "");
  }
  const std::string mesa = servicios.TextoMesaLugar(doc.MesaDocumento);
  // Val reads an empty count as 0, so a document without covers prints just its table.
  if (platform::Val(doc.ComensalesDocumento) > 1 && d.impresion.ImprimirComensales) {
    s.Compuesta(mesa + "#Comensales:" + doc.ComensalesDocumento, "0#2", "", Clase::kAcentos);
  } else {
    s.Compuesta(mesa, "0", "", Clase::kAcentos);
  }
  if (d.impresion.ImprimirAtendido) {
    s.Compuesta("Atendido por " + servicios.NombreCamarero(doc.OperadorDocumento), "0", "",
                Clase::kAcentos);
  }
  const std::string& anulado = doc.DocumentoAnulado;
  // Both "" and "0" mean that no document was cancelled. Type A documents never show the reference
  // in this layout.
  if (!anulado.empty() && anulado != "0" && tipo != "A") {
    s.Regla();
    s.Compuesta("Anulación Doc." + DocumentoAnuladoImpreso(servicios, anulado), "1", "0",
                Clase::kAcentos);
  }
  bool vale = false;
  if (HayLineaTipoDJ(doc.LineasImpresion)) {
    s.Regla();
    // For a type A document with such lines the validity text is left out when a gift-ticket line
    // is present, but `vale` is set either way, so the barcode near the foot still prints.
    if (tipo == "A") {
      if (!servicios.HayLineaTicketRegalo(doc.LineasImpresion)) {
        const int16_t dias = d.documentos.DevolucionesDias;
        // A setting of 0 days means a voucher without expiry, not one that ends on the day it was
        // made.
        s.Compuesta(dias != 0 ? "Este Vale caduca el " + Caducidad(doc.FechaDocumento, dias)
                              : std::string("Este Vale no tiene caducidad"),
                    "1", "3", Clase::kAcentos);
      }
      vale = true;
    }
  }
  s.Regla();
  // The column alignments have to match those LineasColumnas uses, or the headings would not stand
  // over their figures.
  s.Compuesta(
      d.documentos.TickVerOpera ? "Oper Cant   Articulo##Punit#PVP" : "Cant   Articulo##Punit#PVP",
      "0#0#2#2", "1#1#1#1");
  s.Regla();
  double puntos = 0;
  LineasColumnas(s, puntos);
  s.Regla();

  // A type A document shows its payments only with AlbaranPagoContado. Otherwise the form prints
  // as recorded, given ImprimirFCobro and a text that does not mention cash.
  const bool pagos = tipo != "A" || d.documentos.AlbaranPagoContado;
  if (pagos && doc.PagoMixto) {
    s.Directa(RellenaDerecha(servicios.DescripcionFormaPago(doc.FormaPagoVenta1), 16) +
              RellenaIzquierda(FormatoImporte(platform::CDbl(doc.ImportePago1)), 11));
    s.Directa(RellenaDerecha(servicios.DescripcionFormaPago(doc.FormaPagoVenta2), 16) +
              RellenaIzquierda(FormatoImporte(platform::CDbl(doc.ImportePago2)), 11));
  } else if (pagos) {
    s.Directa(RellenaDerecha(servicios.DescripcionFormaPago(doc.FormaPagoDocumento), 16));
  } else if (d.impresion.ImprimirFCobro && !MencionaContado(doc.FormaPagoDocumento)) {
    s.Directa(RellenaDerecha(doc.FormaPagoDocumento, 16));
  }
  const std::string efectivo = d.ajustes.arranque.ForzarTipoFactura ? "F" : tipo;
  // This row goes by the forced type while the payment rows above go by the recorded one.
  // IsNumeric has to come before CDbl, since the amount is held as text and may not be a number.
  if ((efectivo != "A" || d.documentos.AlbaranPagoContado) &&
      platform::IsNumeric(doc.ImporteEntregado) && platform::CDbl(doc.ImporteEntregado) > 0) {
    // The ó goes out as the byte A2, its place in code pages 437 and 850, marked as control bytes
    // so that it is sent as it stands.
    s.Directa(Plano("Pagado " + doc.ImporteEntregado + " Devoluci") + TextoTicket::Control("\xa2") +
              Plano("n " + doc.ImporteDevolucion));
  }
  TotalesColumnas(s, etiqueta);
  RecargoColumnas(s);
  s.Blanco();
  if (EsPagoCredito(doc.FormaPagoDocumento)) s.Directa("Forma de cobro CREDITO");
  if (puntos > 0 && d.venta.TarjetaPuntos) {
    s.Directa("Ha obtenido " + platform::CStr(puntos) + " Puntos");
  }
  if (HayCliente(d)) {
    // The separate lookup is made only when the customer table had no balance column; a balance of
    // 0 read from the row counts as an answer and is not asked for again.
    const double saldo = saldo_cliente ? *saldo_cliente : d.saldo_tarjeta.De(d.mesa.ClienteMesa());
    // Unlike the row in the customer block, this one also prints a negative balance and does not
    // depend on TarjetaPuntos.
    if (saldo != 0) {
      s.Blanco();
      s.Directa(" ** Saldo tarjeta prepago " + FormatoImporte(saldo) + " **");
    }
  }
  if (tipo == "A" && d.documentos.ImprimeFirmaAlb) {
    s.Compuesta("FIRMA", "1", "1");
    s.Regla();
    for (int i = 0; i < 4; ++i) s.Blanco();
    s.Regla();
  }

  s.Blanco();
  // The comparison is with the exact text: a document of own consumption goes without the foot
  // texts 6 to 10 and one blank row, but the texts per place and customer still print.
  if (doc.FormaPagoDocumento != "Forma de cobro CONSUMO PROPIO") {
    s.Blanco();
    for (int i = 6; i <= 10; ++i) {
      const LineaCabeceraTicket& l = d.textos.LineasCabeceraTicket[i];
      if (l.Mostrar) FilaCentrada(s, l);
    }
  }
  if (d.impresion.ImprimeEntradas && HayLineaTipoG(doc.LineasImpresion)) {
    s.Blanco();
    s.Regla();
    s.Blanco();
    // One G line is enough to start this block, and then the DescripcionTactil of every line
    // prints, not just that of the G lines.
    for (size_t i = 1; i < doc.LineasImpresion.size(); ++i) {
      s.Directa(Modo(32) + Acentuado(doc.LineasImpresion[i].DescripcionTactil) + Modo(0));
    }
    s.Blanco();
    s.Directa(Modo(32) + Plano("V A L I D O") + Modo(0));
    s.Directa(Modo(32) + Acentuado(DiaEntrada(servicios, doc)) + Modo(0));
    // A document numbered "0" has no number to encode, so its barcode is left out here and for the
    // voucher below.
    if (doc.NumeroDocumento != "0") s.Directa(Barras(d, tipo));
  }
  if (d.textos.HayLineasPieLugar) {
    for (const LineaCabeceraTicket& l : d.textos.LineasPieLugar) {
      // The place's code only has to be contained in CodigoLugar, so one text can serve several
      // places; the heading texts need an exact match.
      if (platform::InStr(l.CodigoLugar, lugar) > 0) FilaCentrada(s, l);
    }
  }
  if (HayCliente(d) && d.textos.HayLineasCliente) {
    // The last element of the list is not printed, and the i + 1 form keeps an empty list from
    // wrapping the unsigned size.
    for (size_t i = 0; i + 1 < d.textos.LineasCliente.size(); ++i) {
      const LineaCabeceraTicket& l = d.textos.LineasCliente[i];
      if (l.Expandido) {
        s.Directa(Modo(1) + Acentuado(l.Texto) + Modo(0));
      } else if (l.Negrita) {
        s.Directa(Modo(8) + Acentuado(l.Texto) + Modo(0));
      } else {
        s.Directa(Acentuado(l.Texto));
      }
    }
  }
  if (vale && doc.NumeroDocumento != "0") s.Directa(Barras(d, tipo));
  Wifi(d, [&s](const TextoTicket& t) { s.Directa(t); });
  FinTrabajo(d, trabajo);
}

}  // namespace
}  // namespace copia_hibrido

void ImprimirCopiaTicketHibrido(DocumentoCliente& d, TrabajoSpooler& trabajo,
                                const std::string& impresora) {
  // Only a platform::Error can have its text replaced; any other exception passes through
  // untouched.
  try {
    copia_hibrido::CopiaTicketHibrido(d, trabajo);
  } catch (const platform::Error& e) {
    // A queue that never opened took none of the job: the failure says
    // which printer is not there, in words the waiter is told as they stand.
    if (trabajo.Estado().HandleImpresora != 0) throw;
    // The original error number is kept, so a caller that tells failures apart by number still
    // can.
    throw ErrorLlano(e.number(), "La impresora " + impresora + " no esta reconocida O DISPONIBLE");
  }
}

namespace copia_hibrido {
namespace {

// The narrow layout's rows: 40 columns in font B.
struct SalidaEstrecha {
  // Holds references to the caller's document and job and must not outlive them.
  DocumentoCliente& d;
  EstadoSpooler& spooler;

  void Fila(const TextoTicket& t) const { EscribirLineaHibrido(spooler, t); }
  void Fila(const std::string& t) const { Fila(Plano(t)); }
  void Regla(int16_t ancho = 40) const { Fila(std::string(ancho, '_')); }
  void Pausa() const { d.servicios->Pausa(d.impresion.PausaImp); }
};

// Header and footer texts in the small font (ESC ! 29 / 9 / plain, back
// to ESC ! 1); `plana_pequena` wraps a plain text in ESC ! 1 too.
void FilaPequena(const SalidaEstrecha& s, const LineaCabeceraTicket& l, bool plana_pequena) {
  if (l.Expandido) {
    s.Fila(Modo(29) + Acentuado(l.Texto) + Modo(1));
  } else if (l.Negrita) {
    s.Fila(Modo(9) + Acentuado(l.Texto) + Modo(1));
  } else if (plana_pequena) {
    s.Fila(Modo(1) + Acentuado(l.Texto) + Modo(1));
  } else {
    s.Fila(Acentuado(l.Texto));
  }
}

// A table that is not found, or has no number, gives "", and the table row still prints with
// blanks in its place.
std::string TextoMesaEstrecha(DocumentoCliente& d) {
  const RegistroMesa* m = d.servicios->Mesa(d.doc.MesaDocumento);
  if (m == nullptr || m->NMesa.empty()) return "";
  return d.documentos.ImprimeLugar ? m->Descripcion + " en " + m->NombreLugar : m->Descripcion;
}

// Both rules are drawn here, with or without a customer row between them, whereas the column
// layout leaves the closing rule to its caller.
void ClienteEstrecho(const SalidaEstrecha& s) {
  s.Regla();
  const ClienteCopia f = LeeCliente(s.d);
  if (f.encontrado) {
    s.Fila(Plano("   ") + Modo(9) + Acentuado(f.nombre) + Modo(1));
    if (f.identidad) s.Fila(Modo(9) + Plano(*f.identidad) + Modo(1));
    if (f.direccion) s.Fila(Acentuado(*f.direccion));
    if (f.poblacion) s.Fila(*f.poblacion);
    if (f.provincia) s.Fila(Acentuado(*f.provincia));
    if (f.puntos) s.Fila(*f.puntos);
    if (f.saldo) s.Fila(*f.saldo);
    if (f.observaciones) s.Fila(Plano(*f.observaciones) + TextoTicket::Control("\r\n"));
  }
  s.Regla();
}

void CabeceraEstrecha(const SalidaEstrecha& s) {
  // 129 is underline (128) plus font B (1) in ESC !, and the row ends in plain font B again for
  // the rows after it.
  s.Fila(Modo(129) + Plano("Cant   Articulo                     PVP") + Modo(1));
}

// Every row here fits 40 columns: 3+1+29+1+6 for an article, 1+38 for a Z line.
void LineasEstrechas(const SalidaEstrecha& s, double& puntos) {
  DocumentoCliente& d = s.d;
  const std::string& concepto = d.tarifas.ConceptoTiempo;
  const std::string euro = EuroEnLetras(d.ajustes.Bytes());
  int16_t contadas = 0;
  for (size_t i = 1; i < d.doc.LineasImpresion.size(); ++i) {
    LineaPedido& l = d.doc.LineasImpresion[i];
    if (l.TipoArticulo == "W" && l.Precio == 0) continue;
    // The rounded quantity is written back into the document's line, not kept in a local, so
    // whatever reads the line later sees the rounded value.
    l.Cantidad = RedondeaImporte(l.Cantidad);
    const std::string q = RellenaIzquierda(platform::CStr(l.Cantidad), 3);
    // The points each line earned, as the loader counted them.
    puntos += l.Puntos;
    const auto fila = [&](const std::string& descripcion, const std::string& importe) {
      s.Fila(Plano(q + " ") + Acentuado(CampoImpresora(descripcion, 29, euro)) +
             Plano(" " + RellenaIzquierda(importe, 6)));
    };
    if (l.TipoArticulo == "Z") {
      s.Fila(Plano(" ") + Acentuado(CampoImpresora(l.Descripcion, 38, euro)));
    } else if (l.TipoArticulo == "A") {
      // Type A is tested before the invitation, so a free time line prints its concept or
      // description with its price and never the prefix.
      fila(concepto.empty() ? l.Descripcion : concepto, FormatoImporte(l.Precio));
    } else if (Invitada(d, l)) {
      fila(l.Descripcion.substr(d.documentos.TInvitacion.size()),
           platform::Left(d.documentos.TInvitacion, 6));
    } else {
      fila(l.Descripcion, FormatoImporte(l.Precio));
    }
    // Pauses after each 12 printed lines and starts counting again; skipped W lines do not count.
    // The caller pauses once more after the last line.
    if (++contadas == 12) {
      s.Pausa();
      contadas = 0;
    }
  }
}

// The VAT rows of 29 + 11, the surcharge rows and the rule of 10.
void IvaEstrecho(const SalidaEstrecha& s) {
  DocumentoCliente& d = s.d;
  for (size_t i = 1; i < d.tipos_iva.size(); ++i) {
    const TotalesIva& t = d.tipos_iva[i];
    if (!FilaIvaImprimible(t)) continue;
    s.Fila(RellenaIzquierda("Base     ", 29) + RellenaIzquierda(FormatoImporte(t.Base), 11));
    s.Fila(RellenaIzquierda(
               d.documentos.TextoNombImpuesto + " " + platform::CStr(t.CodigoIva) + " %  ", 29) +
           RellenaIzquierda(FormatoImporte(t.Cuota), 11));
  }
  for (size_t i = 1; i < d.tipos_iva.size(); ++i) {
    const TotalesIva& t = d.tipos_iva[i];
    // Only an amount of exactly 0 is skipped, so negative surcharges print in this layout.
    if (t.CuotaRecargo == 0) continue;
    s.Fila(RellenaIzquierda("Recargo " + platform::CStr(t.CodigoRecargo) + " %  ", 29) +
           RellenaIzquierda(FormatoImporte(t.CuotaRecargo), 11));
  }
  s.Fila(RellenaIzquierda(std::string(10, '_'), 40));
}

// `tipo` is the type after ForzarTipoFactura, so a forced ticket follows the invoice rules here.
// Letters other than F, T and A print no totals.
void TotalesEstrechos(const SalidaEstrecha& s, const std::string& tipo,
                      const std::string& etiqueta_descuento) {
  DocumentoCliente& d = s.d;
  const DocumentoImpresion& doc = d.doc;
  if (tipo != "F" && tipo != "T" && tipo != "A") return;
  const bool descuento = doc.DescuentoDocumento != 0;
  const bool sin_iva = doc.IvaDocumento == 0;
  const auto fila_descuento = [&] {
    if (!descuento) return;
    s.Fila(etiqueta_descuento + platform::CStr(doc.DescuentoDocumento) + "% " +
           FormatoImporte(-doc.ImporteDescuentoDocumento));
  };
  // Label 27, amount 11 and the euro sign make 39 of the 40 columns. Only the figure is
  // highlighted, and the row goes back to mode 1.
  const auto total = [&](const std::string& etiqueta, unsigned char realce) {
    s.Fila(Plano(RellenaIzquierda(etiqueta, 27)) + Modo(realce) +
           Plano(RellenaIzquierda(FormatoImporte(doc.ImporteDocumento), 11) + "€") + Modo(1));
  };
  const std::string incluido = "TOTAL " + d.documentos.TextoImpuestos + "    ";
  // An invoice whose prices include VAT has an order of its own, discount, total, then the VAT
  // table, and returns before the shared path so that no second breakdown prints.
  if (tipo == "F" && sin_iva) {
    fila_descuento();
    total(incluido, 17);
    s.Fila(TextoTicket{});
    for (size_t i = 1; i < d.tipos_iva.size(); ++i) {
      const TotalesIva& t = d.tipos_iva[i];
      if (!FilaIvaImprimible(t)) continue;
      s.Fila(RellenaDerecha("Base", 9) + RellenaIzquierda(FormatoImporte(t.Base), 11));
      s.Fila(RellenaDerecha(
                 d.documentos.TextoNombImpuesto + " " + platform::CStr(t.CodigoIva) + "%", 9) +
             RellenaIzquierda(FormatoImporte(t.Cuota), 11));
    }
    s.Fila(TextoTicket{});
    return;
  }
  // Of the cases left, only a ticket with VAT included goes without a breakdown.
  if (tipo != "T" || !sin_iva) IvaEstrecho(s);
  fila_descuento();
  std::string etiqueta = descuento ? "Total     " : "Total    ";
  // A ticket with VAT included says so in its label, but with a discount it takes the plain
  // "Total" with wider padding.
  if (tipo == "T" && sin_iva) etiqueta = descuento ? "Total                 " : incluido;
  total(etiqueta, tipo == "A" ? 9 : 17);
}

}  // namespace
}  // namespace copia_hibrido

void ImprimirCopiaTicketHibridoEstrecho(DocumentoCliente& d, TrabajoSpooler& trabajo) {
  using namespace copia_hibrido;
  ServiciosDocumento& servicios = *d.servicios;
  DocumentoImpresion& doc = d.doc;
  const SalidaEstrecha s{d, trabajo.Estado()};
  const std::string tipo = doc.TipoDocumento;
  const std::string etiqueta = EtiquetaDescuento(doc.DescuentoDocumento);
  const std::string mesa = TextoMesaEstrecha(d);
  const std::string& lugar = d.mesa.LugarServicioMesa();

  if (d.impresion.ImprimeLogo) ImprimirLogoHibrido(s.spooler, tipo);
  // Sent after the logo and before any text: the plain rows carry no mode of their own and count
  // on font B being set here.
  s.Fila(Modo(1));
  for (int i = 0; i <= 5; ++i) {
    const LineaCabeceraTicket& l = d.textos.LineasCabeceraTicket[i];
    if (l.Mostrar) FilaPequena(s, l, false);
  }
  if (d.textos.HayLineasCabeceraLugar) {
    for (const LineaCabeceraTicket& l : d.textos.LineasCabeceraLugar) {
      if (l.CodigoLugar == lugar) FilaPequena(s, l, false);
    }
  }
  if (HayCliente(d)) ClienteEstrecho(s);
  const std::string nombre = NombreTipo(d, tipo);
  if (!nombre.empty()) {
    // The name and number take 20 characters, then a blank and the date, so the date starts at
    // column 22.
    s.Fila(RellenaDerecha(
               servicios.NumeroDocumento(nombre, Serie(servicios, doc),
                                         platform::CStr(platform::Val(doc.NumeroDocumento)), false),
               20) +
           " " + Fecha(d));
  }
  if (const std::string apertura = LineaApertura(doc); !apertura.empty()) {
    // Right-aligned to end with the date above: 20 + 1 characters come before it, so a date of 8
    // makes a field of 29.
    s.Fila(Plano(RellenaIzquierda(apertura, static_cast<int16_t>(21 + platform::Len(Fecha(d))))));
  }
  std::string fila_mesa = RellenaDerecha(mesa, 20);
  if (platform::CDbl(doc.ComensalesDocumento) > 1 && d.impresion.ImprimirComensales) {
    fila_mesa += " Comensales:" + doc.ComensalesDocumento;
  }
  s.Fila(Acentuado(fila_mesa));
  if (d.impresion.ImprimirAtendido) {
    s.Fila(Plano(" Atendido por ") + Acentuado(doc.NombreOperadorDocumento));
  }
  const std::string& anulado = doc.DocumentoAnulado;
  // There is no test of the type here, so a type A document shows the reference too, unlike in the
  // column layout.
  if (!anulado.empty() && anulado != "0") {
    s.Regla();
    s.Fila(Modo(29) + TextoTicket::Control("Anulaci\xa2n Doc.") +
           Plano(DocumentoAnuladoImpreso(servicios, anulado)) + Modo(1));
    s.Regla();
    CabeceraEstrecha(s);
  }
  if (HayLineaTipoDJ(doc.LineasImpresion)) {
    s.Regla(42);
    if (tipo == "A" && !servicios.HayLineaTicketRegalo(doc.LineasImpresion)) {
      const int16_t dias = d.documentos.DevolucionesDias;
      s.Fila(dias != 0
                 ? Plano("Este Vale caduca el ") + Acentuado(Caducidad(doc.FechaDocumento, dias))
                 : Plano("Este Vale no tiene caducidad"));
    }
    s.Regla(42);
  }
  CabeceraEstrecha(s);
  double puntos = 0;
  LineasEstrechas(s, puntos);
  s.Pausa();
  s.Regla();

  if (doc.PagoMixto) {
    s.Fila(RellenaDerecha(servicios.DescripcionFormaPago(doc.FormaPagoVenta1), 16) +
           RellenaIzquierda(FormatoImporte(platform::CDbl(doc.ImportePago1)), 11));
    s.Fila(RellenaDerecha(servicios.DescripcionFormaPago(doc.FormaPagoVenta2), 16) +
           RellenaIzquierda(FormatoImporte(platform::CDbl(doc.ImportePago2)), 11));
  } else if (d.impresion.ImprimirFCobro) {
    s.Fila(RellenaDerecha(servicios.DescripcionFormaPago(doc.FormaPagoDocumento), 16));
  }
  // The totals, the signature block and the entrance barcode below go by this type; the name row,
  // the logo and the voucher text keep the recorded one.
  const std::string efectivo = d.ajustes.arranque.ForzarTipoFactura ? "F" : tipo;
  TotalesEstrechos(s, efectivo, etiqueta);
  s.Fila(TextoTicket{});
  if (EsPagoCredito(doc.FormaPagoDocumento)) s.Fila("Forma de cobro CREDITO");
  if (puntos > 0 && d.venta.TarjetaPuntos) {
    s.Fila("Ha obtenido " + platform::CStr(puntos) + " Puntos");
  }
  if (efectivo == "A" && d.documentos.ImprimeFirmaAlb) {
    s.Fila("FIRMA " + std::string(33, '_'));
    for (int i = 0; i < 4; ++i) s.Fila(TextoTicket{});
    s.Regla();
  }
  s.Pausa();
  s.Fila(TextoTicket{});

  for (int i = 6; i <= 10; ++i) {
    const LineaCabeceraTicket& l = d.textos.LineasCabeceraTicket[i];
    // Plain foot texts are wrapped in mode 1 because blocks between them, such as the entrance
    // tickets, end in mode 0.
    if (l.Mostrar) FilaPequena(s, l, true);
  }
  if (d.impresion.ImprimeEntradas && HayLineaTipoG(doc.LineasImpresion)) {
    s.Fila(TextoTicket{});
    s.Regla();
    s.Fila(TextoTicket{});
    for (size_t i = 1; i < doc.LineasImpresion.size(); ++i) {
      s.Fila(Modo(29) + Acentuado(doc.LineasImpresion[i].DescripcionTactil) + Modo(0));
    }
    s.Fila(TextoTicket{});
    s.Fila(TextoTicket{});
    s.Fila(Modo(29) + Plano("V A L I D O") + Modo(0));
    s.Fila(Modo(29) + Acentuado(DiaEntrada(servicios, doc)) + Modo(0));
    // The barcode of the entrance tickets needs ImprimeEntradasCod as well as a number other than
    // "0"; the column layout asks only for the number.
    if (doc.NumeroDocumento != "0" && d.documentos.ImprimeEntradasCod) {
      s.Fila(Barras(d, efectivo));
    }
  }
  if (d.textos.HayLineasPieLugar) {
    for (const LineaCabeceraTicket& l : d.textos.LineasPieLugar) {
      if (platform::InStr(l.CodigoLugar, lugar) > 0) FilaPequena(s, l, true);
    }
  }
  if (HayCliente(d) && d.textos.HayLineasCliente) {
    // The last element is left out as in the other layouts. These rows end in mode 0 instead of 1,
    // since no text that relies on font B follows them.
    for (size_t i = 0; i + 1 < d.textos.LineasCliente.size(); ++i) {
      const LineaCabeceraTicket& l = d.textos.LineasCliente[i];
      if (l.Expandido) {
        s.Fila(Modo(32) + Acentuado(l.Texto) + Modo(0));
      } else if (l.Negrita) {
        s.Fila(Modo(8) + Acentuado(l.Texto) + Modo(0));
      } else {
        s.Fila(Acentuado(l.Texto));
      }
    }
  }
  Wifi(d, [&s](const TextoTicket& t) { s.Fila(t); });
  // The feed has to come before the cut, and the job is closed last, when nothing more will be
  // written to it.
  for (int i = 0; i < d.impresion.LineasFinTicket; ++i) s.Fila(TextoTicket{});
  CortarPapelHibrido(s.spooler);
  trabajo.Cerrar();
}
