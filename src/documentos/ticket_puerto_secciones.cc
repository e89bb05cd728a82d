/*
 * Provides the sections that port tickets share and the frame that runs them. EnPuerto opens the
 * port, makes one TicketEnCurso and hands it to the caller's cuerpo, which calls the sections in
 * the order it wants. Sections write straight to the port, so the order of calls is the order on
 * paper. They share that struct, which holds the width, the pre-bill flag and the points sum. A
 * std::exception raised in a section leaves the body at once, and EnPuerto turns it into a
 * message, a log entry and false.
 */
#include "documentos/ticket_puerto_secciones.h"

#include <exception>
#include <string>

#include "config/ajustes_globales.h"
#include "config/ajustes_locales.h"
#include "core/errores.h"
#include "core/formato.h"
#include "core/mensajes.h"
#include "core/registro.h"
#include "data/sesion_venta.h"
#include "documentos/impresion_documento.h"
#include "documentos/ticket_puerto.h"
#include "masterdata/definicion_ticket.h"
#include "platform/error.h"
#include "platform/regional.h"
#include "salesrules/mesas_camareros.h"
#include "ticketprinter/bytes_control.h"
#include "ticketprinter/fallo_impresion.h"
#include "ticketprinter/formas_impresora.h"
#include "ticketprinter/pagina_impresora.h"
#include "ticketprinter/qr_ticket_certificado.h"

namespace {

using platform::Variant;

// The plain digits of a number text ("0000057" is 57).
std::string Digitos(const std::string& texto) { return platform::CStr(platform::Val(texto)); }

// An unknown type gives an empty name, but LineaDocumento returns before asking for one.
std::string NombreDocumento(const TicketEnCurso& t) {
  const std::string& tipo = t.d.doc.TipoDocumento;
  if (tipo == "A") return t.d.documentos.TextoDocA;
  if (tipo == "T") return t.d.documentos.TextoDocT;
  if (tipo == "F") return t.d.documentos.TextoDocF;
  return "";
}

}  // namespace

std::string TextoCampo(const Variant& v) {
  if (v.IsNull()) return "";
  if (v.type() == platform::VariantType::kText) return v.AsText();
  return platform::CStr(v.AsDouble());
}

// Null, empty and all-space fields are blank; a numeric 0 becomes "0" and is not.
bool EnBlanco(const Variant& v) { return platform::Trim(TextoCampo(v)).empty(); }

std::optional<FichaCliente> LeeFichaCliente(TicketEnCurso& t, const std::string& quien) {
  platform::Recordset rs = t.d.clientes.Filas(t.d.mesa.ClienteMesa());
  std::optional<FichaCliente> ficha;
  // Eof is tested first because the Null test needs a current row.
  if (!rs.Eof() && !rs["Nombre"].IsNull()) {
    ficha = FichaCliente{rs["Nombre"],    rs["Dni"],       rs["Telefono"],
                         rs["Direccion"], rs["poblacion"], rs["CodigoPostal"],
                         rs["provincia"], rs["Puntos"],    rs["SaldoActual"]};
  }
  if (!ficha) t.d.servicios->Registra(quien + ": sin cliente " + t.d.mesa.ClienteMesa());
  return ficha;
}

// Expandido wins when a line is also Negrita. Each special mode is followed by the base mode, so
// the next row starts in the ticket's normal font. The wide plain row sends no mode bytes because
// it relies on that.
void CabeceraFija(TicketEnCurso& t) {
  for (int i = 0; i <= 5; ++i) {
    const LineaCabeceraTicket& l = t.d.textos.LineasCabeceraTicket[i];
    if (!l.Mostrar) continue;
    const unsigned char base = t.Base();
    if (l.Expandido) {
      t.Fila(M(t.estrecho ? 29 : 32) + A(l.Texto) + M(base));
    } else if (l.Negrita) {
      t.Fila(M(t.estrecho ? 9 : 8) + A(l.Texto) + M(base));
    } else if (t.estrecho) {
      t.Fila(M(1) + A(l.Texto) + M(1));
    } else {
      t.Fila(A(l.Texto));
    }
  }
}

void LineaDocumento(TicketEnCurso& t, bool con_hora) {
  const DocumentoImpresion& doc = t.d.doc;
  std::string fecha = doc.FechaDocumento;
  if (con_hora && t.d.documentos.ImprimeHora) {
    fecha += " " + platform::FormatDate(doc.HoraDocumento, "hh:mm");
  }
  // Any other type prints neither this row nor the opening below it.
  if (doc.TipoDocumento != "A" && doc.TipoDocumento != "T" && doc.TipoDocumento != "F") return;
  const std::string nombre = NombreDocumento(t);
  const std::string numero =
      NumeroImpreso(*t.d.servicios, doc.CodigoDocumento, Digitos(doc.NumeroDocumento));
  std::string etiqueta;
  if (t.estrecho) {
    etiqueta = RellenaDerecha(nombre + (doc.TipoDocumento == "T" ? ": " : ":") + numero, 20);
  } else {
    etiqueta = RellenaDerecha(" " + nombre + ":" + numero, 27);
  }
  // Only the label is underlined: the base mode returns before the date. 129 is the underline bit
  // 128 plus the small font's 1, so the narrow ticket keeps its font.
  if (t.Pre) {
    t.Fila(M(t.estrecho ? 129 : 128) + T(etiqueta) + M(t.Base()) + T(" " + fecha));
  } else {
    t.Fila(etiqueta + " " + fecha);
  }
  // The table's opening under the date, on a line of its own, ending
  // where the date ends.
  if (const std::string apertura = LineaApertura(doc); !apertura.empty()) {
    // The width is the label, one space and the date: 27 + 1 + 10 = 38 on a wide ticket with a
    // ten-character date, which right-aligns the opening with it.
    t.Fila(RellenaIzquierda(
        apertura, static_cast<int16_t>(platform::Len(etiqueta) + 1 + platform::Len(fecha))));
  }
}

// The diners text is converted before ImprimirComensales is looked at, so it must be a number even
// when the count is not printed. A single diner is never shown.
void LineaMesaCamarero(TicketEnCurso& t) {
  const DocumentoImpresion& doc = t.d.doc;
  const std::string mesa = t.d.servicios->TextoMesaLugar(doc.MesaDocumento);
  std::string linea = t.estrecho ? RellenaDerecha(mesa, 20) : RellenaDerecha(" " + mesa, 27);
  // A diners text that is no number stops the ticket, as reading it does.
  if (platform::CDbl(doc.ComensalesDocumento) > 1 && t.d.impresion.ImprimirComensales) {
    linea += " Comensales:" + doc.ComensalesDocumento;
  }
  t.Fila(linea);
  if (t.d.impresion.ImprimirAtendido) {
    t.Fila(T(t.estrecho ? "Atendido por " : " Atendido por ") +
           A(t.d.servicios->NombreCamarero(doc.OperadorDocumento)));
  }
}

// Each row fills the paper exactly: the description gives up whatever the quantity or amount needs
// beyond its usual field. Amounts are divided by partes only when cobro is set.
void FilasLineas(TicketEnCurso& t, bool precio_unitario, int16_t partes, bool cobro) {
  ServiciosDocumento& s = *t.d.servicios;
  std::vector<LineaPedido>& lineas = t.d.doc.LineasImpresion;
  const std::string euro = EuroEnLetras(t.puerto.Ajustes());
  int16_t contadas = 0;
  // Element 0 is not a printed line; the lines start at 1.
  for (size_t i = 1; i < lineas.size(); ++i) {
    LineaPedido& l = lineas[i];
    // Points count even for a line that is not printed below.
    if (!cobro) t.PuntosTicket += l.Puntos;
    // l refers into the document, so the new type stays there after the ticket.
    if (l.TipoArticulo == "P" && l.Precio != 0) l.TipoArticulo = "O";
    const bool imprime = l.Precio != 0 || t.d.cocina.ImprimirPlatosMenu;
    if (imprime) {
      // Judged on the whole line, not the share: 1200 split in 4 prints 300, still in the
      // nine-column field.
      const bool grande = l.Precio >= 1000;
      // The collection ticket and the narrow one round the share of every
      // line; the wide one only below a thousand.
      const bool redondea = partes > 1 && (cobro || t.estrecho || !grande);
      const double cantidad = cobro && partes > 1 ? l.Cantidad / partes : l.Cantidad;
      std::string q = platform::CStr(redondea ? RedondeaImporte(cantidad) : cantidad);
      // Short decimals such as "0,5" stay as they are, and so do long whole numbers such as
      // "1000"; only a decimal of four or more characters is rewritten as an amount.
      if (platform::Len(q) >= 4 && TieneSeparadorDecimal(q)) q = s.TextoImporte(q);
      const int16_t largo = static_cast<int16_t>(platform::Len(q));
      const bool corta = largo <= 3;
      int16_t ancho_desc = 0;
      int16_t ancho_importe = 6;
      if (precio_unitario) {
        // 56 columns: quantity 3, space, description 31, space, unit price 6, space, amount 13. A
        // five-character quantity leaves 34 - 5 = 29 for the description.
        ancho_desc = corta ? 31 : 34 - largo;
        ancho_importe = 13;
      } else {
        // Wide: 3 + 1 + 31 + 1 + 6 = 42; narrow: 3 + 1 + 29 + 1 + 6 = 40. From 1000 up, three
        // columns move from description to amount, and a five-character quantity takes two more.
        const int16_t base = t.estrecho ? 29 : 31;
        ancho_desc = static_cast<int16_t>(grande ? base - 3 : base);
        if (!corta) ancho_desc = static_cast<int16_t>(ancho_desc + 3 - largo);
        ancho_importe = grande ? 9 : 6;
      }
      // Lines of type "A" carry the configured ConceptoTiempo instead of their own text, except on
      // the collection ticket.
      const std::string& origen =
          !cobro && l.TipoArticulo == "A" && !t.d.tarifas.ConceptoTiempo.empty()
              ? t.d.tarifas.ConceptoTiempo
              : l.Descripcion;
      // Its field holds the letters the paper will print.
      const std::string descripcion = CampoImpresora(origen, ancho_desc, euro);
      const double importe = cobro ? l.Precio / partes : l.Precio;
      TextoTicket fila = T((corta ? RellenaIzquierda(q, 3) : q) + " ") + A(descripcion) + T(" ");
      if (precio_unitario) fila += T(RellenaIzquierda(FormatoImporte(l.Punitario), 6) + " ");
      fila += T(RellenaIzquierda(FormatoImporte(importe), ancho_importe));
      if (precio_unitario) {
        // The small font surrounds this row alone, so the rest of the wide ticket stays in mode 0.
        t.Solo(M(1));
        t.Fila(fila);
        t.Solo(M(0));
      } else {
        t.Fila(fila);
      }
    }
    // Lines skipped above count too. With 20 lines the pause comes after the twelfth and the
    // remaining 8 earn another below; with 19 the remaining 7 do not.
    if (t.estrecho && ++contadas == 12) {
      s.Pausa(t.d.impresion.PausaImp);
      contadas = 0;
    }
  }
  if (t.estrecho && contadas > 7) s.Pausa(t.d.impresion.PausaImp);
}

// Exceptions that are not platform::Error carry no number to compare, so they count as ordinary
// failures.
bool PuertoNoEncontrado(const std::exception& e) {
  const auto* error = dynamic_cast<const platform::Error*>(&e);
  if (error == nullptr) return false;
  switch (error->number()) {
    case platform::kBadFileNameOrNumber:
    case platform::kFileNotFound:
    case platform::kPathNotFound:
    case platform::kDeviceUnavailable:
      return true;
    default:
      return false;
  }
}

bool EnPuerto(DocumentoCliente& d, bool estrecho, bool Pre, bool IvaIncluido,
              const std::function<void(TicketEnCurso&)>& cuerpo, AvisoPuerto aviso) {
  try {
    // The port is owned inside the try block, so unwinding destroys it before the handler reports
    // anything.
    const std::unique_ptr<TrabajoPuerto> abierto =
        d.servicios->AbrePuerto(ImpresoraDelTipo(d, "T"));
    TrabajoPuerto& puerto = *abierto;
    TicketEnCurso t{d, puerto, estrecho, Pre, IvaIncluido, false, "", 0};
    cuerpo(t);
    // Under certified invoicing the identifier and the QR, as the
    // printer's own raster picture, end every ticket on a port.
    // At the port ticket's own width: the raw layouts' width is not this
    // document's.
    const FinCertificado fin = d.servicios->FinCertificadoDe(d.doc, t.Ancho(), Pre);
    for (const std::string& fila : fin.filas) puerto.EscribeLinea(TextoTicket::Texto(fila));
    // The picture is raw printer bytes, so it goes out without the CR LF that EscribeLinea adds.
    if (!fin.raster.empty()) puerto.Escribe(TextoTicket::Control(fin.raster));
    for (int i = 0; i < d.impresion.LineasFinTicket; ++i) puerto.EscribeLinea(TextoTicket{});
    CortarPapelPuerto(puerto);
    // Closing is part of the attempt: an error raised here also makes the ticket a failure.
    puerto.Cerrar();
    return true;
  } catch (const std::exception& e) {
    // What was written went out with the port's closing; the paper failing
    // never stops the road that prints.
    const bool no_encontrada = aviso == AvisoPuerto::kNoEncontrada && PuertoNoEncontrado(e);
    // The caller's choice of aviso and the kind of error must both agree before the text names the
    // printer.
    d.fallo = no_encontrada ? "No se encuentra la impresora " + ImpresoraDelTipo(d, "T")
                            : AvisoFalloImpresion(e);
    // A failure while showing the message is swallowed so that the log entry is still written.
    IgnoraError([&] { d.servicios->Avisa(d.fallo); });
    d.servicios->Registra(no_encontrada ? d.fallo : kFalloAlImprimir + DescripcionError(e));
    return false;
  }
}

bool TieneSeparadorDecimal(const std::string& texto) {
  return texto.find_first_of(",.") != std::string::npos;
}
