/*
 * Prints the cancellation ticket of a loaded document by two roads that share one body: a ticket
 * port, or a raw spooler job that the caller has opened. SalidaAnulacion carries the document, the
 * paper width and the writing functions, so the body writes rows without knowing where they go and
 * asks for hibrido just where the two tickets differ. The port road swaps in the cancellations'
 * port on a copy of the context and runs inside EnPuerto. The spooler road works on the caller's
 * own document, then feeds and cuts the paper.
 */
#include <functional>
#include <string>

#include "config/ajustes_globales.h"
#include "config/ajustes_locales.h"
#include "core/formato.h"
#include "data/sesion_venta.h"
#include "documentos/anulacion.h"
#include "documentos/impresion_documento.h"
#include "documentos/ticket_puerto_secciones.h"
#include "masterdata/codigos_forma_pago.h"
#include "masterdata/definicion_ticket.h"
#include "masterdata/tipos_iva.h"
#include "platform/regional.h"
#include "platform/regional_dates.h"
#include "platform/variant.h"
#include "salesrules/claves_documento.h"
#include "salesrules/desglose_iva.h"
#include "salesrules/documento_impresion.h"
#include "salesrules/lineas_ticket.h"
#include "salesrules/mesas_camareros.h"
#include "ticketprinter/bytes_control.h"
#include "ticketprinter/formas_impresora.h"
#include "ticketprinter/pagina_impresora.h"
#include "ticketprinter/rutas_impresora.h"
#include "ticketprinter/salidas_impresora.h"

namespace {

// Where the cancellation ticket goes: the port's ticket, or a raw spooler
// job with its own differences (hibrido).
struct SalidaAnulacion {
  // Held by reference: the document has to outlive this object, and the body can change it through
  // here.
  DocumentoCliente& d;
  bool estrecho = false;
  bool hibrido = false;
  std::function<void(const TextoTicket&)> escribe;
  // A control sequence without a line end; the spooler writes it as a line.
  std::function<void(const TextoTicket&)> solo;
  // The spooler's state, for its logo; null on the port.
  EstadoSpooler* spooler = nullptr;

  void Fila(const TextoTicket& t) const { escribe(t); }
  void Fila(const std::string& t) const { escribe(TextoTicket::Texto(t)); }
  void Solo(const TextoTicket& t) const { solo(t); }
  // The print mode that styled rows return to: 1 on narrow paper, 0 on wide.
  unsigned char Base() const { return estrecho ? 1 : 0; }
  int16_t Ancho() const { return estrecho ? 40 : 42; }
};

// The amount negated; a zero stays a plain zero, never "-0,00".
double Negado(double x) { return x == 0 ? 0 : -x; }

// Header and footer lines: wide ESC ! 32 / 8 / plain, narrow 29 / 9 /
// plain between ESC ! 1.
void FilaAnulacion(const SalidaAnulacion& t, const LineaCabeceraTicket& l) {
  if (!l.Mostrar) return;
  const unsigned char fin = t.Base();
  // Expandido is tested first, so a line marked both ways prints large, not bold.
  if (l.Expandido) {
    t.Fila(M(t.estrecho ? 29 : 32) + A(l.Texto) + M(fin));
  } else if (l.Negrita) {
    t.Fila(M(t.estrecho ? 9 : 8) + A(l.Texto) + M(fin));
  } else if (t.estrecho) {
    t.Fila(M(1) + A(l.Texto) + M(1));
  } else {
    t.Fila(A(l.Texto));
  }
}

std::string TextoMesaAnulacion(DocumentoCliente& d) {
  // An unknown table or an empty NMesa gives "", and the table row is then printed with blanks.
  const RegistroMesa* m = d.servicios->Mesa(d.doc.MesaDocumento);
  if (m == nullptr || m->NMesa.empty()) return "";
  return d.documentos.ImprimeLugar ? m->Descripcion + " en " + m->NombreLugar : m->Descripcion;
}

void ClienteAnulacion(const SalidaAnulacion& t) {
  const std::string regla = RepiteTexto("_", t.Ancho());
  t.Fila(regla);
  platform::Recordset rs = t.d.clientes.Filas(t.d.mesa.ClienteMesa());
  // Without a matching customer the block shrinks to its two rules and the ticket goes on.
  if (!rs.Eof()) {
    t.Fila("   " + TextoCampo(rs["Dni"]));
    t.Fila(T("   ") + A(TextoCampo(rs["Nombre"])));
    t.Fila(T("   ") + A(TextoCampo(rs["Direccion"])));
    t.Fila("   " + TextoCampo(rs["CodigoPostal"]));
    t.Fila(T("   ") + A(TextoCampo(rs["provincia"])));
  }
  t.Fila(regla);
}

// The "dd/mm/yy" date text plus the days, as "ddd dd/mmm/yyyy".
std::string CaducidadVale(const std::string& fecha, int16_t dias) {
  // "28/02/24" with 7 days gives day 28, month 2 and year 24, raised to 2024; 2024 is a leap year,
  // so the result is 6 March 2024.
  const int dia = static_cast<int>(platform::Val(fecha.substr(0, 2)));
  // The size checks keep substr from throwing on a short text; a missing part is read as 0.
  const int mes = static_cast<int>(platform::Val(fecha.size() > 3 ? fecha.substr(3, 2) : ""));
  int anio = static_cast<int>(platform::Val(fecha.size() > 6 ? fecha.substr(6, 4) : ""));
  // A year written with four digits is already past 100 and stays as it is.
  if (anio < 100) anio += 2000;
  return platform::FormatDate(platform::DateTime::FromCivil(anio, mes, dia).AddDays(dias),
                              "ddd dd/mmm/yyyy");
}

// The voucher block of a document with a "D" or "J" line; true when the
// delivery note is a voucher (its barcode follows the footer).
bool ValeAnulacion(const SalidaAnulacion& t) {
  const DocumentoImpresion& doc = t.d.doc;
  // Without such a line nothing is printed, not even the rules. With one, an invoice or a ticket
  // gets the two rules with no text between them.
  if (!HayLineaTipoDJ(doc.LineasImpresion)) return false;
  const std::string regla = RepiteTexto("_", t.Ancho());
  t.Fila(regla);
  bool vale = false;
  if (doc.TipoDocumento == "A") {
    // A gift ticket line suppresses the expiry text, but the delivery note still counts as a
    // voucher below.
    if (!t.d.servicios->HayLineaTicketRegalo(doc.LineasImpresion)) {
      const int16_t dias = t.d.documentos.DevolucionesDias;
      t.Fila(dias != 0 ? T("Este Vale caduca el ") + A(CaducidadVale(doc.FechaDocumento, dias))
                       : T("Este Vale no tiene caducidad"));
    }
    // The barcode belongs to the wide ticket, so the narrow one answers false even for a voucher.
    vale = !t.estrecho;
  }
  t.Fila(regla);
  return vale;
}

void TotalesAnulacion(const SalidaAnulacion& t) {
  const DocumentoImpresion& doc = t.d.doc;
  const std::string& tipo = doc.TipoDocumento;
  if (tipo != "F" && tipo != "T" && tipo != "A") return;
  // Label and amount share the row: 31 + 11 = 42 columns wide, 29 + 11 = 40 narrow, matching
  // Ancho().
  const int16_t ancho = t.estrecho ? 29 : 31;
  const auto plana = [&](const std::string& etiqueta, double importe) {
    t.Fila(RellenaIzquierda(etiqueta, ancho) + RellenaIzquierda(FormatoImporte(importe), 11));
  };
  const auto grande = [&](const std::string& etiqueta, double importe) {
    t.Fila(T(RellenaIzquierda(etiqueta, ancho)) + M(t.estrecho ? 17 : 24) +
           T(RellenaIzquierda(FormatoImporte(importe), 11)) + M(t.Base()));
  };
  const bool sin_iva = doc.IvaDocumento == 0;
  // A ticket with IvaDocumento 0 has its tax inside the price: it skips these rows and its total
  // is labelled with TextoImpuestos. Slot 0 of tipos_iva is passed over.
  if (tipo != "T" || !sin_iva) {
    for (size_t i = 1; i < t.d.tipos_iva.size(); ++i) {
      const TotalesIva& iva = t.d.tipos_iva[i];
      if (!FilaIvaImprimible(iva)) continue;
      plana("Base     ", Negado(iva.Base));
      plana(t.d.documentos.TextoNombImpuesto + " " + platform::CStr(iva.CodigoIva) + " %  ",
            Negado(iva.Cuota));
    }
    if (tipo != "A") t.Fila(RellenaIzquierda(RepiteTexto("_", 10), t.Ancho()));
  }
  // What was recorded, negated: the amount before the discount, the
  // discount given back and the total.
  const double total = RedondeaImporte(doc.ImporteDocumento);
  // A recorded total of 45 with a discount of 5 prints -50, 5 and -45. The discount keeps its
  // positive sign because it lowers the amount given back.
  const double descuento = RedondeaImporte(doc.ImporteDescuentoDocumento);
  const std::string impuestos = t.d.documentos.TextoImpuestos;
  if (doc.DescuentoDocumento != 0) {
    const bool incluido = tipo == "T" && sin_iva;
    plana(incluido ? "SubTotal " + impuestos + " " : "SubTotal  ", Negado(total + descuento));
    plana(incluido ? "Descuento             " : "Descuento ", descuento);
    if (tipo == "F") {
      plana("Total     ", Negado(total));
    } else {
      grande(incluido ? "Total                 " : "Total     ", Negado(total));
    }
  } else if (tipo == "F") {
    grande("Total    ", Negado(total));
  } else {
    grande(tipo == "T" && sin_iva ? "TOTAL " + impuestos + "    " : "Total     ", Negado(total));
  }
}

void CuerpoAnulacion(const SalidaAnulacion& t) {
  DocumentoCliente& d = t.d;
  DocumentoImpresion& doc = d.doc;
  const bool estrecho = t.estrecho;
  const std::string mesa = TextoMesaAnulacion(d);
  const std::string regla = RepiteTexto("_", t.Ancho());
  // The spooler pointer is null on the port; testing hibrido first is what keeps it from being
  // followed there.
  if (t.hibrido && d.impresion.ImprimeLogo) ImprimirLogoHibrido(*t.spooler, doc.TipoDocumento);
  for (int i = 0; i <= 5; ++i) FilaAnulacion(t, d.textos.LineasCabeceraTicket[i]);
  // Sets the small font even when every header line is hidden and none of them has left it on.
  if (estrecho) t.Solo(M(1));
  t.Fila(regla);
  const std::string& cliente = d.mesa.ClienteMesa();
  if (cliente != "0" && !cliente.empty()) ClienteAnulacion(t);
  std::string fecha = doc.FechaDocumento;
  if (d.documentos.ImprimeHora) fecha += " " + platform::FormatDate(doc.HoraDocumento, "hh:mm");
  const std::string& tipo = doc.TipoDocumento;
  if (tipo == "T" || tipo == "F" || tipo == "A") {
    const std::string nombre = tipo == "T"   ? d.documentos.TextoDocT
                               : tipo == "F" ? d.documentos.TextoDocF
                                             : d.documentos.TextoDocA;
    // Going through a number drops leading zeros: "000123" becomes "123".
    const std::string numero = platform::CStr(platform::Val(doc.NumeroDocumento));
    const std::string serie = SerieImpresa(*d.servicios, doc.CodigoDocumento);
    const std::string texto =
        t.hibrido ? d.servicios->NumeroDocumento(nombre, serie, numero, true)
                  : nombre + ":" + NumeroImpreso(*d.servicios, doc.CodigoDocumento, numero);
    // With a "dd/mm/yy" date and the hour the row is exactly full: 27 + 1 + 8 + 6 = 42 wide, 25 +
    // 1 + 8 + 6 = 40 narrow.
    t.Fila(RellenaDerecha((estrecho ? "" : " ") + texto, estrecho ? 25 : 27) + " " + fecha);
  }
  std::string fila_mesa = RellenaDerecha((estrecho ? "" : " ") + mesa, 27);
  if (platform::CDbl(doc.ComensalesDocumento) > 1 && d.impresion.ImprimirComensales) {
    fila_mesa += " Comensales:" + doc.ComensalesDocumento;
  }
  t.Fila(fila_mesa);
  if (d.impresion.ImprimirAtendido) {
    t.Fila(T(estrecho ? "Atendido por " : " Atendido por ") + A(doc.NombreOperadorDocumento));
  }
  // The spooler's ticket names the cancelled document only when there is one.
  if (!t.hibrido || (doc.DocumentoAnulado != "0" && !doc.DocumentoAnulado.empty())) {
    t.Fila(regla);
    t.Fila(M(estrecho ? 29 : 32) + TextoTicket::Control("Anulaci\xa2n Doc.") +
           T(DocumentoAnuladoImpreso(*d.servicios, doc.DocumentoAnulado)) + M(t.Base()));
    t.Fila(regla);
  }
  // Kept as a function because the voucher block goes before these headings on wide paper and
  // after them on narrow.
  const auto cabecera = [&] {
    if (estrecho) {
      t.Fila(M(129) + T("Cant   Articulo                     PVP") + M(1));
    } else {
      t.Fila(M(140) + T("Cant   Articulo                       PVP ") + M(0));
    }
  };
  bool vale = false;
  if (t.hibrido && !estrecho) vale = ValeAnulacion(t);
  cabecera();
  // The result can be dropped here: on narrow paper it is false in any case.
  if (t.hibrido && estrecho) ValeAnulacion(t);
  const int16_t w = estrecho ? 29 : 31;
  const std::string euro = EuroEnLetras(d.ajustes.Bytes());
  int16_t contadas = 0;
  for (size_t i = 1; i < doc.LineasImpresion.size(); ++i) {
    LineaPedido& l = doc.LineasImpresion[i];
    if (t.hibrido && !estrecho) {
      // The spooler's wide ticket leaves out the menu dishes and the
      // comments without a price.
      if (l.TipoArticulo == "P" && l.Precio != 0) l.TipoArticulo = "PP";
      // A "P" with a price was renamed just above and so gets past this test. The line is a
      // reference, so the new type stays in the loaded document after printing.
      if (l.TipoArticulo == "P" || (l.TipoArticulo == "W" && l.Precio == 0)) continue;
    }
    // The columns add up to the paper width: 3 + 1 + 31 + 1 + 6 = 42, or 40 with a description of
    // 29. The quantity keeps its sign, since negating it together with the price would make their
    // product positive.
    t.Fila(T(RellenaIzquierda(platform::CStr(l.Cantidad), 3) + " ") +
           A(CampoImpresora(l.Descripcion, w, euro)) +
           T(" " + RellenaIzquierda(FormatoImporte(Negado(l.Precio)), 6)));
    // Thirty lines pause after the 12th and the 24th, and the pause after the loop covers the
    // remaining six.
    if (estrecho && ++contadas == 12) {
      d.servicios->Pausa(d.impresion.PausaImp);
      contadas = 0;
    }
  }
  if (estrecho) d.servicios->Pausa(d.impresion.PausaImp);
  t.Fila(regla);
  TotalesAnulacion(t);
  t.Fila(TextoTicket{});
  if (estrecho) {
    if (EsPagoCredito(doc.FormaPagoDocumento)) t.Fila("Forma de cobro CREDITO");
    d.servicios->Pausa(d.impresion.PausaImp);
  }
  // The footer shares the header's array: entries 0 to 5 open the ticket, 6 to 10 close it.
  for (int i = 6; i <= 10; ++i) FilaAnulacion(t, d.textos.LineasCabeceraTicket[i]);
  if (vale && doc.NumeroDocumento != "0") {
    // The number is worked on a copy: the document keeps its own.
    std::string numero = doc.NumeroDocumento;
    const std::string digitos =
        d.servicios->CodigoBarrasDocumento(doc.TipoDocumento, d.venta.Serie, numero);
    // GS k 2 is the ESC/POS barcode command for EAN-13 in the form that ends with a NUL. The NUL
    // is added as a one-character string because appending "\0" as a literal would add nothing.
    t.Fila(TextoTicket::Control(std::string{'\x1d', 'k', '\x02'} + digitos + std::string(1, '\0')));
  }
}

}  // namespace

bool ImprimirAnulacionPuerto(DocumentoCliente& d, bool estrecho) {
  // The frame writes to the ticket port: here the cancellations' own.
  ImpresorasDocumento impresoras = ImpresorasDelDocumento(d);
  // Just the ticket's printer is replaced; the other entries stay as ImpresorasDelDocumento gave
  // them.
  impresoras.Ticket = d.impresion.PuertoAnulacion;
  DocumentoCliente a = d;
  a.impresoras = impresoras;
  return EnPuerto(a, estrecho, false, d.doc.IvaDocumento == 0, [&](TicketEnCurso& t) {
    // The writers hold t by reference, which is valid because the body runs to its end inside this
    // callback.
    const SalidaAnulacion s{a,
                            estrecho,
                            false,
                            [&t](const TextoTicket& x) { t.Fila(x); },
                            [&t](const TextoTicket& x) { t.Solo(x); },
                            nullptr};
    CuerpoAnulacion(s);
  });
}

void ImprimirAnulacionHibrido(DocumentoCliente& d, TrabajoSpooler& trabajo, bool estrecho) {
  EstadoSpooler& spooler = trabajo.Estado();
  // One function serves as both escribe and solo, so on the spooler a bare control sequence is
  // written as a line too.
  const auto escribe = [&spooler](const TextoTicket& x) { EscribirLineaHibrido(spooler, x); };
  CuerpoAnulacion(SalidaAnulacion{d, estrecho, true, escribe, escribe, &spooler});
  // An error in the body skips the feed and the cut; a LineasFinTicket of 0 feeds nothing and
  // still cuts.
  for (int i = 0; i < d.impresion.LineasFinTicket; ++i)
    EscribirLineaHibrido(spooler, TextoTicket{});
  CortarPapelHibrido(spooler);
}
