/*
 * Turns a filled DocumentoTicketBai into the text of its XML, without touching the database.
 * EscribeXmlTicketBai writes the prologue and root and then calls one function per section,
 * subjects, invoice and chain data, all appending to the same TextoTicketBai. The order of the
 * calls is the order of the elements, which the schema fixes, so moving a line changes the
 * document's validity. The date and time functions at the end give the document's reader texts in
 * the form these elements take.
 */
#include "fiscal/escritor_ticketbai.h"

#include <cstdio>
#include <optional>
#include <string>

#include "fiscal/ticketbai_utiles.h"
#include "platform/datetime.h"
#include "platform/error.h"
#include "platform/regional.h"
#include "platform/sql_dialect_dates.h"

namespace {

// The document text as it grows: tags written directly, one after another.
class TextoTicketBai {
 public:
  // Nothing keeps track of open elements: every Abre needs its Cierra, in reverse order, or the
  // document is not well formed.
  void Abre(const char* etiqueta) {
    texto_ += '<';
    texto_ += etiqueta;
    texto_ += '>';
  }
  void Cierra(const char* etiqueta) {
    texto_ += "</";
    texto_ += etiqueta;
    texto_ += '>';
  }
  // An element whose content is already in its final form: only the
  // writer's own constants and formatted numbers; every text that comes
  // from data goes through Texto, so no customer's NIF or postcode can
  // add markup to the declared document.
  void Elemento(const char* etiqueta, const std::string& contenido) {
    Abre(etiqueta);
    texto_ += contenido;
    Cierra(etiqueta);
  }
  void Texto(const char* etiqueta, const std::string& texto) {
    Elemento(etiqueta, EscapaTextoXml(texto));
  }
  void Importe(const char* etiqueta, double valor) {
    // The formatted amount may carry the regional decimal comma, while XML decimals need a point:
    // "12,50" goes out as "12.50". Quantities and VAT rates use this form as well.
    Elemento(etiqueta, ConPuntoDecimal(FormateaImporte(valor)));
  }
  void Precio(const char* etiqueta, double valor) {
    Elemento(etiqueta, ConPuntoDecimal(FormateaPrecioUnitario(valor)));
  }
  // Gives write access so that the prologue and root, which have attributes, can be added as they
  // are, and so that the finished text can be moved out.
  std::string& texto() { return texto_; }

 private:
  std::string texto_;
};

void EscribeSujetosTicketBai(TextoTicketBai& x, const DocumentoTicketBai& d) {
  x.Abre("Sujetos");
  x.Abre("Emisor");
  x.Texto("NIF", d.NifEmisor);
  x.Texto("ApellidosNombreRazonSocial", d.NombreEmisor);
  x.Cierra("Emisor");
  // Without a tax identifier the whole recipient block is left out, name and address included, as
  // for a sale without a customer.
  if (d.Destinatario && !d.Destinatario->Dni.empty()) {
    const DestinatarioTicketBai& r = *d.Destinatario;
    x.Abre("Destinatarios");
    x.Abre("IDDestinatario");
    // One the schema cannot take is refused before its sale is recorded;
    // were it written, it would go as text, as typed.
    const IdFiscalTicketBai id = IdFiscalDeclarado(r.Dni);
    if (!id.admitido) {
      x.Texto("NIF", r.Dni);
    } else if (id.nif) {
      // Written in its plain form, not as typed: "12.345.678-Z" goes out as "12345678Z".
      x.Texto("NIF", id.id);
    } else {
      // An identifier that is admitted but is not a NIF has its own element, which states its type
      // before the number.
      x.Abre("IDOtro");
      x.Elemento("IDType", "02");
      x.Texto("ID", id.id);
      x.Cierra("IDOtro");
    }
    x.Texto("ApellidosNombreRazonSocial", r.Nombre);
    x.Texto("CodigoPostal", r.CodigoPostal);
    x.Texto("Direccion", r.Direccion);
    x.Cierra("IDDestinatario");
    x.Cierra("Destinatarios");
  }
  x.Cierra("Sujetos");
}

void EscribeFacturaTicketBai(TextoTicketBai& x, const DocumentoTicketBai& d) {
  x.Abre("Factura");
  x.Abre("CabeceraFactura");
  x.Texto("SerieFactura", d.Serie);
  x.Texto("NumFactura", d.Numero);
  // Must stay ahead of the corrected document's date further down, which has the same tag:
  // ElementoTicketBai takes the first one as this document's own.
  x.Texto("FechaExpedicionFactura", d.Fecha);
  x.Texto("HoraExpedicionFactura", d.Hora);
  x.Elemento("FacturaSimplificada", d.Simplificada ? "S" : "N");
  if (d.Rectificada) {
    const RectificadaTicketBai& r = *d.Rectificada;
    x.Abre("FacturaRectificativa");
    // Codigo and Tipo are constants chosen by LeeDocumentoTicketBai, so they need no escaping; the
    // series, number and date below derive from stored data and go through Texto.
    x.Elemento("Codigo", r.Codigo);
    x.Elemento("Tipo", r.Tipo);
    x.Cierra("FacturaRectificativa");
    x.Abre("FacturasRectificadasSustituidas");
    x.Abre("IDFacturaRectificadaSustituida");
    x.Texto("SerieFactura", r.Serie);
    x.Texto("NumFactura", r.Numero);
    x.Texto("FechaExpedicionFactura", r.Fecha);
    x.Cierra("IDFacturaRectificadaSustituida");
    x.Cierra("FacturasRectificadasSustituidas");
  }
  x.Cierra("CabeceraFactura");
  x.Abre("DatosFactura");
  x.Texto("DescripcionFactura", d.Descripcion);
  x.Abre("DetallesFactura");
  for (const DetalleTicketBai& l : d.Detalles) {
    x.Abre("IDDetalleFactura");
    x.Texto("DescripcionDetalle", l.Descripcion);
    x.Importe("Cantidad", l.Cantidad);
    // The unit price is without VAT and the line total with it, so they do not multiply out: 2
    // units at 10.00 with 21 % show a total of 24.20.
    x.Precio("ImporteUnitario", l.ImporteUnitario);
    x.Importe("ImporteTotal", l.ImporteTotal);
    x.Cierra("IDDetalleFactura");
  }
  x.Cierra("DetallesFactura");
  // The total recorded in the sale's header, not a sum of the details written above.
  x.Importe("ImporteTotalFactura", d.ImporteTotalFactura);
  x.Abre("Claves");
  x.Abre("IDClave");
  x.Elemento("ClaveRegimenIvaOpTrascendencia", "01");
  x.Cierra("IDClave");
  x.Cierra("Claves");
  x.Cierra("DatosFactura");
  x.Abre("TipoDesglose");
  x.Abre("DesgloseFactura");
  x.Abre("Sujeta");
  x.Abre("NoExenta");
  x.Abre("DetalleNoExenta");
  x.Elemento("TipoNoExenta", "S1");
  x.Abre("DesgloseIVA");
  // All the rates go inside this single non-exempt block, one DetalleIVA for each entry of the
  // breakdown.
  for (const DetalleIvaTicketBai& t : d.DesgloseIva) {
    x.Abre("DetalleIVA");
    x.Importe("BaseImponible", t.BaseImponible);
    x.Importe("TipoImpositivo", t.TipoImpositivo);
    x.Importe("CuotaImpuesto", t.CuotaImpuesto);
    x.Elemento("OperacionEnRecargoDeEquivalenciaORegimenSimplificado", "N");
    x.Cierra("DetalleIVA");
  }
  x.Cierra("DesgloseIVA");
  x.Cierra("DetalleNoExenta");
  x.Cierra("NoExenta");
  x.Cierra("Sujeta");
  x.Cierra("DesgloseFactura");
  x.Cierra("TipoDesglose");
  x.Cierra("Factura");
}

void EscribeHuellaTicketBai(TextoTicketBai& x, const DocumentoTicketBai& d) {
  x.Abre("HuellaTBAI");
  // The first document of a series has no predecessor, and the element is then absent rather than
  // empty.
  if (d.Anterior) {
    x.Abre("EncadenamientoFacturaAnterior");
    x.Texto("SerieFacturaAnterior", d.Anterior->Serie);
    x.Texto("NumFacturaAnterior", d.Anterior->Numero);
    x.Texto("FechaExpedicionFacturaAnterior", d.Anterior->Fecha);
    // The link carries just the start of the previous signature: of one with 344 characters the
    // first 100 are written, and a shorter one goes whole.
    x.Texto("SignatureValueFirmaFacturaAnterior", platform::Left(d.Anterior->Firma, 100));
    x.Cierra("EncadenamientoFacturaAnterior");
  }
  x.Abre("Software");
  x.Texto("LicenciaTBAI", d.Software.Licencia);
  x.Abre("EntidadDesarrolladora");
  x.Texto("NIF", d.Software.NifDesarrollador);
  x.Cierra("EntidadDesarrolladora");
  x.Texto("Nombre", d.Software.Nombre);
  x.Elemento("Version", kVersionSoftwareTicketBai);
  x.Cierra("Software");
  x.Cierra("HuellaTBAI");
}

platform::DateTime FechaHoraTicketBai(const platform::Variant& valor) {
  // A missing date raises instead of becoming some default day, which would be declared as if it
  // were real. A value that is neither a date nor text, such as a number, raises as well.
  if (valor.IsNull()) platform::Raise(platform::kInvalidUseOfNull);
  if (valor.type() == platform::VariantType::kDate) return valor.AsDateTime();
  if (valor.type() != platform::VariantType::kText) platform::Raise(platform::kTypeMismatch);
  // A fixed cut-off, as the server reads a two-digit year: the document's
  // date never depends on the day it is written.
  platform::DateTextRules reglas;
  // With the cut-off at 50, a year typed as 24 is read as 2024 and one typed as 75 as 1975.
  reglas.two_digit_pivot = 50;
  const std::optional<platform::DateTime> leida = platform::ParseDateText(valor.AsText(), reglas);
  if (!leida) platform::Raise(platform::kTypeMismatch);
  return *leida;
}

std::string DosCifrasTicketBai(int n) {
  char texto[8];
  // Pads to two digits, 5 giving "05", as the date and time elements have fixed widths.
  std::snprintf(texto, sizeof texto, "%02d", n);
  return texto;
}

}  // namespace

std::string EscribeXmlTicketBai(const DocumentoTicketBai& documento) {
  TextoTicketBai x;
  // The text starts with the UTF-8 byte order mark, ahead of the declaration. This is an
  // assignment, so it must come before anything is appended.
  x.texto() = "\xEF\xBB\xBF<?xml version='1.0' encoding='UTF-8' standalone='no'?>";
  x.texto() +=
      "<T:TicketBai xmlns:T='urn:ticketbai:emision' "
      "xmlns:xsi='http://www.w3.org/2001/XMLSchema-instance' "
      "xsi:schemaLocation='urn:ticketbai:emision ticketBaiV12.xsd'>";
  x.Abre("Cabecera");
  x.Elemento("IDVersionTBAI", "1.2");
  x.Cierra("Cabecera");
  EscribeSujetosTicketBai(x, documento);
  EscribeFacturaTicketBai(x, documento);
  EscribeHuellaTicketBai(x, documento);
  x.texto() += "</T:TicketBai>";
  // texto() returns a reference, so without the move the whole document would be copied.
  return std::move(x.texto());
}

std::string FechaTicketBai(const platform::Variant& valor) {
  // Built by hand so that regional settings have no say in it: 5 March 2024 is "05-03-2024" on any
  // machine.
  const platform::DateTime f = FechaHoraTicketBai(valor);
  return DosCifrasTicketBai(f.Day()) + "-" + DosCifrasTicketBai(f.Month()) + "-" +
         std::to_string(f.Year());
}

std::string HoraTicketBai(const platform::Variant& valor) {
  const platform::DateTime h = FechaHoraTicketBai(valor);
  return DosCifrasTicketBai(h.Hour()) + ":" + DosCifrasTicketBai(h.Minute()) + ":" +
         DosCifrasTicketBai(h.Second());
}

platform::DateTime InstanteTicketBai(const platform::Variant& fecha,
                                     const platform::Variant& hora) {
  // Takes the day from one value and the clock time from the other, ignoring the rest of both: a
  // date at midnight and an hour of 21:15:00 stored with some other day give 21:15:00 on the first
  // value's day. A Null in either raises.
  const platform::DateTime d = FechaHoraTicketBai(fecha);
  const platform::DateTime h = FechaHoraTicketBai(hora);
  return platform::DateTime::FromCivil(d.Year(), d.Month(), d.Day(), h.Hour(), h.Minute(),
                                       h.Second());
}
