/*
 * Prints the cancellation ticket of a loaded document on the port set for cancellations, in a wide
 * or a narrow form. The public function rebuilds the document's context with the port swapped and
 * hands the body to EnPuerto as a callback. The body then goes down the paper in order: header,
 * customer, document and table rows, cancelled number, article lines, totals and footer. Amounts
 * are negated as they are written, so the loaded document keeps its own values.
 */
#include <string>

#include "config/ajustes_globales.h"
#include "config/ajustes_locales.h"
#include "core/formato.h"
#include "core/programa.h"
#include "data/sesion_venta.h"
#include "documentos/anulacion.h"
#include "documentos/ticket_puerto_secciones.h"
#include "masterdata/definicion_ticket.h"
#include "masterdata/tipos_iva.h"
#include "platform/regional.h"
#include "platform/regional_dates.h"
#include "salesrules/documento_impresion.h"
#include "salesrules/mesas_camareros.h"

namespace {

// Header and footer lines: wide ESC ! 32 / 8 / plain, narrow 29 / 9 /
// plain between ESC ! 1.
void FilaAnulacion(TicketEnCurso& t, const LineaCabeceraTicket& l) {
  if (!l.Mostrar) return;
  // Styled rows end by going back to the base mode, so a large or bold line does not run on into
  // the next row. Expandido wins when Negrita is set too.
  const unsigned char fin = t.Base();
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

// Gives "" when the cache lacks the table or its NMesa is empty; the caller's row still prints,
// blank in that place.
std::string TextoMesaAnulacion(const DocumentoCliente& d) {
  const RegistroMesa* m = MesaEnCache(d.p, d.doc.MesaDocumento);
  if (m == nullptr || m->NMesa.empty()) return "";
  return d.documentos.ImprimeLugar ? m->Descripcion + " en " + m->NombreLugar : m->Descripcion;
}

// Both rules print even when no customer record is found, so a missing customer leaves an empty
// block and the ticket goes on.
void ClienteAnulacion(TicketEnCurso& t) {
  const std::string regla = RepiteTexto("_", t.Ancho());
  t.Fila(regla);
  if (const std::optional<FichaCliente> f = LeeFichaCliente(t, "ImprimirAnulacionPuerto")) {
    t.Fila("   " + TextoCampo(f->Dni));
    t.Fila(T("   ") + A(TextoCampo(f->Nombre)));
    t.Fila(T("   ") + A(TextoCampo(f->Direccion)));
    t.Fila("   " + TextoCampo(f->CodigoPostal));
    t.Fila(T("   ") + A(TextoCampo(f->provincia)));
  }
  t.Fila(regla);
}

void TotalesAnulacion(TicketEnCurso& t) {
  const DocumentoImpresion& doc = t.d.doc;
  const std::string& tipo = doc.TipoDocumento;
  if (tipo != "F" && tipo != "T" && tipo != "A") return;
  // Label and amount fill the row together: 31 + 11 = 42 columns wide, 29 + 11 = 40 narrow.
  const int16_t ancho = t.estrecho ? 29 : 31;
  const auto plana = [&](const std::string& etiqueta, double importe) {
    t.Fila(RellenaIzquierda(etiqueta, ancho) + RellenaIzquierda(FormatoImporte(importe), 11));
  };
  const auto grande = [&](const std::string& etiqueta, double importe) {
    t.Fila(T(RellenaIzquierda(etiqueta, ancho)) + M(t.estrecho ? 17 : 24) +
           T(RellenaIzquierda(FormatoImporte(importe), 11)) + M(t.Base()));
  };
  const bool sin_iva = doc.IvaDocumento == 0;
  // A ticket with IvaDocumento 0 skips the tax rows and gets a total labelled with TextoImpuestos
  // instead; the other cases list base and tax per rate. The loop starts at 1, so slot 0 of
  // tipos_iva is passed over.
  if (tipo != "T" || !sin_iva) {
    for (size_t i = 1; i < t.d.tipos_iva.size(); ++i) {
      const TotalesIva& iva = t.d.tipos_iva[i];
      if (iva.Base == 0) continue;
      plana("Base     ", -iva.Base);
      plana(t.d.documentos.TextoNombImpuesto + " " + platform::CStr(iva.CodigoIva) + " %  ",
            -iva.Cuota);
    }
    if (tipo != "A") t.Fila(RellenaIzquierda(RepiteTexto("_", 10), t.Ancho()));
  }
  // What was recorded, negated: the amount before the discount, the
  // discount given back and the total.
  const double total = RedondeaImporte(doc.ImporteDocumento);
  // With a recorded total of 90 and a discount of 10 the rows read -100, 10 and -90: the discount
  // stays positive because it lowers what is given back.
  const double descuento = RedondeaImporte(doc.ImporteDescuentoDocumento);
  const std::string impuestos = t.d.documentos.TextoImpuestos;
  if (doc.DescuentoDocumento != 0) {
    const bool incluido = tipo == "T" && sin_iva;
    plana(incluido ? "SubTotal " + impuestos + " " : "SubTotal  ", -(total + descuento));
    plana(incluido ? "Descuento             " : "Descuento ", descuento);
    if (tipo == "F") {
      plana("Total     ", -total);
    } else {
      grande(incluido ? "Total                 " : "Total     ", -total);
    }
  } else if (tipo == "F") {
    grande("Total    ", -total);
  } else {
    grande(tipo == "T" && sin_iva ? "TOTAL " + impuestos + "    " : "Total     ", -total);
  }
}

void CuerpoAnulacion(TicketEnCurso& t) {
  const DocumentoCliente& d = t.d;
  const DocumentoImpresion& doc = d.doc;
  const bool estrecho = t.estrecho;
  const std::string mesa = TextoMesaAnulacion(d);
  const std::string regla = RepiteTexto("_", t.Ancho());
  // Entries 0 to 5 of LineasCabeceraTicket open the ticket; entries 6 to 10 close it as the
  // footer.
  for (int i = 0; i <= 5; ++i) FilaAnulacion(t, d.textos.LineasCabeceraTicket[i]);
  if (estrecho) t.Solo(M(1));
  t.Fila(regla);
  // An empty ClienteMesa and "0" both mean there is no customer to print.
  const std::string& cliente = d.mesa.ClienteMesa;
  if (cliente != "0" && !cliente.empty()) ClienteAnulacion(t);
  std::string fecha = doc.FechaDocumento;
  if (d.documentos.ImprimeHora) fecha += " " + platform::FormatDate(doc.HoraDocumento, "hh:mm");
  const std::string& tipo = doc.TipoDocumento;
  if (tipo == "T" || tipo == "F" || tipo == "A") {
    const std::string nombre = tipo == "T"   ? d.documentos.TextoDocT
                               : tipo == "F" ? d.documentos.TextoDocF
                                             : d.documentos.TextoDocA;
    // Going through a number drops leading zeros: "000123" prints as 123.
    const std::string numero = platform::CStr(platform::Val(doc.NumeroDocumento));
    t.Fila(RellenaDerecha((estrecho ? "" : " ") + nombre + ":" + numero, estrecho ? 25 : 27) + " " +
           fecha);
  }
  std::string fila_mesa = RellenaDerecha((estrecho ? "" : " ") + mesa, 27);
  if (platform::CDbl(doc.ComensalesDocumento) > 1 && d.impresion.ImprimirComensales) {
    fila_mesa += " Comensales:" + doc.ComensalesDocumento;
  }
  t.Fila(fila_mesa);
  if (d.impresion.ImprimirAtendido) {
    t.Fila(T(estrecho ? "Atendido por " : " Atendido por ") + A(doc.NombreOperadorDocumento));
  }
  t.Fila(regla);
  t.Fila(M(estrecho ? 29 : 32) + TextoTicket::Control("Anulaci\xa2n Doc.") +
         T(platform::CStr(platform::Val(doc.DocumentoAnulado))) + M(t.Base()));
  t.Fila(regla);
  if (estrecho) {
    t.Fila(M(129) + T("Cant   Articulo                     PVP") + M(1));
  } else {
    t.Fila(M(140) + T("Cant   Articulo                       PVP ") + M(0));
  }
  // The row adds up to the paper width: 3 + 1 + 31 + 1 + 6 = 42, or 40 with a description of 29.
  // The quantity keeps its sign and the price is negated; negating both would make their product
  // positive again.
  const int16_t w = estrecho ? 29 : 31;
  int16_t contadas = 0;
  for (size_t i = 1; i < doc.LineasImpresion.size(); ++i) {
    const LineaPedido& l = doc.LineasImpresion[i];
    t.Fila(T(RellenaIzquierda(platform::CStr(l.Cantidad), 3) + " ") +
           A(RellenaDerecha(platform::Left(l.Descripcion, w), w)) +
           T(" " + RellenaIzquierda(FormatoImporte(-l.Precio), 6)));
    // Thirty article lines pause after the 12th and the 24th, and once more after the loop for the
    // rest.
    if (estrecho && ++contadas == 12) {
      d.p.Reloj().Sleep(d.impresion.PausaImp);
      contadas = 0;
    }
  }
  if (estrecho) d.p.Reloj().Sleep(d.impresion.PausaImp);
  t.Fila(regla);
  TotalesAnulacion(t);
  t.Fila(TextoTicket{});
  if (estrecho) {
    if (doc.FormaPagoDocumento == "CRE") t.Fila("Forma de cobro CREDITO");
    d.p.Reloj().Sleep(d.impresion.PausaImp);
  }
  for (int i = 6; i <= 10; ++i) FilaAnulacion(t, d.textos.LineasCabeceraTicket[i]);
}

}  // namespace

bool ImprimirAnulacionPuerto(const DocumentoCliente& d, bool estrecho) {
  // The frame writes to the ticket port: here the cancellations' own.
  AjustesImpresion impresion = d.impresion;
  // The change is made on a local copy, so the caller's document keeps its own PuertoTicket.
  impresion.PuertoTicket = d.impresion.PuertoAnulacion;
  // The values are matched by position, so their order has to follow what DocumentoCliente
  // expects.
  const DocumentoCliente a{d.p,          d.doc,          d.mesa,       d.nucleo,  impresion,
                           d.venta,      d.sistema,      d.documentos, d.cocina,  d.tarifas,
                           d.fijados,    d.dispositivos, d.globales,   d.pedidos, d.certificada,
                           d.emergencia, d.textos,       d.tipos_iva};
  return EnPuerto(a, estrecho, false, d.doc.IvaDocumento == 0,
                  [](TicketEnCurso& t) { CuerpoAnulacion(t); });
}
