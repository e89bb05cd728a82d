/*
 * Prints the header section of four document variants through one shared routine; the public
 * Imprimir functions only pick the element list and the variant. The routine settles the customer
 * first, then prints the pictures (except on copies) and the ticket's centred header lines, and
 * last walks the elements, choosing a text or shape by keyword. State in DocumentoDisenado changes
 * on the way: the customer lookup writes the discount, the cancelled reference is reset outside
 * tickets, and the ticket header leaves the height its body starts from.
 */
#include "documentos/cabecera_factura.h"

#include <string>

#include "config/ajustes_globales.h"
#include "core/formato.h"
#include "data/consultas.h"
#include "data/sesion_venta.h"
#include "documentos/diseno_formatos.h"
#include "documentos/documento_disenado.h"
#include "documentos/primitivas_pagina.h"
#include "documentos/servicios_documento.h"
#include "masterdata/definicion_ticket.h"
#include "platform/regional_dates.h"
#include "platform/regional_format.h"
#include "platform/regional_numbers.h"
#include "platform/regional_text.h"
#include "platform/sql_dialect_dates.h"
#include "salesrules/claves_documento.h"
#include "salesrules/documento_impresion.h"
#include "salesrules/lineas_ticket.h"
#include "salesrules/mesas_camareros.h"

namespace {

// The three headers differ in a few keywords only.
enum class Cabecera { kFactura, kEmail, kCopia, kTicket };

// The ticket set's top row over these elements: not pictures, not the
// ticket's header lines.
bool EnBloqueTicket(const CampoFormato& campo) {
  return campo.TipoDato != "LOGO" &&
         platform::UCase(campo.TipoDato).find("CABECERA") == std::string::npos;
}

// The cancellation text of DOCANULA: the reference is consumed by the
// first element; a voucher line turns it into the voucher's text.
std::string TextoDocAnula(DocumentoDisenado& d, std::string texto) {
  DocumentoImpresion& doc = d.doc;
  if (doc.DocumentoAnulado.empty()) doc.DocumentoAnulado = "0";
  // When the reference is already "0", texto stays as the caller passed it, so a second DOCANULA
  // element in the same header repeats the text of the first.
  if (doc.DocumentoAnulado != "0") {
    texto = "Anulación Doc." + DocumentoAnuladoImpreso(*d.servicios, doc.DocumentoAnulado);
  }
  // A later header call finds "0" here and prints no reference, unless it has been set again
  // meanwhile.
  doc.DocumentoAnulado = "0";
  if (HayLineaTipoDJ(doc.LineasImpresion)) {
    texto = "VALE";
    if (doc.TipoDocumento == "A") {
      const int16_t dias = d.documentos.DevolucionesDias;
      if (dias != 0) {
        // The date is held as text and must be parsed before days can be added: the 10th with 15
        // days expires on the 25th. Text that is no date raises a type mismatch, which ends the
        // header at this element.
        const auto fecha = platform::ParseDateText(doc.FechaDocumento, {.two_digit_pivot = 30});
        if (!fecha) platform::Raise(platform::kTypeMismatch);
        texto +=
            " Este Vale caduca el " + platform::FormatDate(fecha->AddDays(dias), "ddd dd/mmm/yyyy");
      } else {
        texto += "Este Vale no tiene caducidad";
      }
    }
  }
  return texto;
}

void TextoCabecera(DocumentoDisenado& d, platform::PagePrinter& impresora,
                   const CampoFormato& campo, double fila, const std::string& texto,
                   const std::string& color) {
  // Everything else about the text comes from the element; row and colour are the caller's, which
  // lets tickets shift the row and some keywords fix the colour.
  TextoPosicion t = TextoDeCampo(campo);
  t.Fila = fila;
  t.Texto = texto;
  t.Color = color;
  d.servicios->ImprimeTexto(impresora, t);
}

// The emergency notice above a type element.
void AvisoEmergencia(DocumentoDisenado& d, platform::PagePrinter& impresora,
                     const CampoFormato& campo, double fila) {
  // For an element on row 6 the two lines land on rows 5 and 5.5, so the layout needs free space
  // above that element.
  for (const auto& [texto, arriba] :
       {std::pair<const char*, double>{"Por problemas informaticos este documento", 1},
        {"carece de Valor como Factura", 0.5}}) {
    TextoPosicion t = TextoDeCampo(campo);
    t.Fila = fila - arriba;
    t.Negrita = true;
    t.Ancho = 0;
    t.Tamano = campo.Tamano - 1;
    t.Texto = texto;
    d.servicios->ImprimeTexto(impresora, t);
  }
}

// Only the row is the caller's choice, so boxes and lines move together with the ticket block.
void FiguraCabecera(platform::PagePrinter& impresora, const CampoFormato& campo, double fila,
                    bool linea, const std::string& relleno) {
  ImprimirFigura(impresora, linea, campo.Columna, fila, campo.Tamano, campo.Alto, campo.Color,
                 relleno);
}

void ImprimeCabecera(DocumentoDisenado& d, platform::PagePrinter& impresora,
                     const CamposFormato& campos, Cabecera cual, bool Pre) {
  CabeceraMesa& mesa = d.mesa;
  DocumentoImpresion& doc = d.doc;
  const bool ticket = cual == Cabecera::kTicket;
  // The ticket set stacks its block under the pictures and header lines:
  // each element keeps its distance below the block's topmost one.
  double desplazamiento = 0;
  if (ticket) {
    // Cleared for tickets alone; code that turns this flag on for the document has to run after
    // the header.
    doc.ImprimirCodigoBarrasVale = false;
    // A start value below any real row on the page, so the first block element replaces it.
    double arriba = 9999999;
    for (const CampoFormato& campo : campos.Elementos()) {
      if (EnBloqueTicket(campo) && campo.Fila < arriba) arriba = campo.Fila;
    }
    desplazamiento = arriba - 1;
  }
  ClienteCabecera cliente;
  // This has to come before any element prints: the call settles ClienteMesa, and the lookup
  // writes the discount that a copy's DESCUENTO shows. With no customer the lookup is skipped and
  // the texts stay empty.
  if (cual == Cabecera::kCopia) {
    mesa.ClienteDeCopia();
    if (!mesa.ClienteMesa().empty()) cliente = BuscaClienteCabecera(d, mesa.ClienteDocumento());
  } else {
    mesa.ClienteDeCabecera();
    if (!mesa.ClienteMesa().empty()) cliente = BuscaClienteCabecera(d, mesa.ClienteMesa());
  }
  double y = 0;
  // Pictures get a pass of their own so that texts and shapes are drawn after them; on a copy they
  // wait for their turn in the main loop.
  if (cual != Cabecera::kCopia) {
    for (const CampoFormato& campo : campos.Elementos()) {
      if (campo.TipoDato == "LOGO") {
        d.servicios->ImprimeGrafico(impresora, ticket ? 0 : campo.Columna, campo.Fila, campo.Tamano,
                                    campo.Alto, campo.Texto);
        // Each picture overwrites this, so the last one in element order decides where the
        // ticket's header lines begin; without pictures they begin at 0.
        y = campo.Tamano;
      }
    }
  }
  if (ticket) {
    // The ticket's header lines, centred one below the other; a line
    // without text leaves its element out.
    for (int k = 1; k <= 6; ++k) {
      // Keywords count from 1 and the array from 0: CABECERA1 depends on index 0.
      if (d.textos.LineasCabeceraTicket[static_cast<size_t>(k - 1)].Texto.empty()) continue;
      const std::string clave = "CABECERA" + std::to_string(k);
      for (const CampoFormato& campo : campos.Elementos()) {
        if (campo.TipoDato != clave) continue;
        TextoPosicion t = TextoDeCampo(campo);
        t.Fila = y;
        t.Centrar = true;
        d.servicios->ImprimeTexto(impresora, t);
        // The height is that of the text just printed, so this must follow ImprimeTexto; read
        // earlier, it would space the line by its predecessor.
        y += DivideEntre412(d.servicios->AltoUltimoCampo());
        // Only the first element with this keyword prints; a duplicate is passed over.
        break;
      }
    }
    // Together with the 1 kept back in desplazamiento, this places the block's topmost element 0.5
    // below the row reached here.
    y -= 0.5;
  }
  double mas_baja = 0;
  const std::string tipo = NombreTipoDocumento(d);
  // Pre has an effect only when numbers are given at collection; otherwise a pre-bill prints like
  // a numbered document.
  const bool sin_numero = Pre && d.NumerarAlCobrar;
  const std::string serie = SerieImpresa(*d.servicios, doc.CodigoDocumento);
  // Held as a value so that its sign can be tested; leading zeros are lost, and "00123" goes on as
  // 123.
  const double numero = platform::Val(doc.NumeroDocumento);
  std::string anula;
  for (const CampoFormato& campo : campos.Elementos()) {
    const std::string& k = campo.TipoDato;
    const std::string& T = campo.Texto;
    const std::string& propio = campo.Color;
    // With the topmost block element at row 7, desplazamiento is 6; if y is 3.5, that element
    // prints at 7 - 6 + 3.5 = 4.5. One designed at 8.2 prints at 5.7, still 1.2 lower.
    const double fila = ticket ? campo.Fila - desplazamiento + y : campo.Fila;
    if (ticket && fila > mas_baja) mas_baja = fila;
    if (k == "LOGO") {
      // The other headers have already printed their pictures and would print them twice.
      if (cual == Cabecera::kCopia) {
        d.servicios->ImprimeGrafico(impresora, campo.Columna, campo.Fila, campo.Tamano, campo.Alto,
                                    T);
      }
    } else if (k == "TEXTO") {
      TextoCabecera(d, impresora, campo, fila, T, propio);
    } else if (k == "CODIGOPOSTAL") {
      TextoCabecera(d, impresora, campo, fila, T + " " + cliente.CodigoPostal, propio);
    } else if (k == "COMENSALES") {
      TextoCabecera(d, impresora, campo, fila, T + " " + doc.ComensalesDocumento, propio);
    } else if (k == "DESCUENTO") {
      // A copy shows the percentage alone, even when it is 0; the other headers need a document
      // discount and add its amount. The minus before the amount is literal text, so the amount is
      // expected to be positive.
      if (cual == Cabecera::kCopia) {
        TextoCabecera(d, impresora, campo, fila,
                      T + " " + platform::CStr(mesa.PorcentajeDescuento()), propio);
      } else if (doc.DescuentoDocumento != 0) {
        TextoCabecera(d, impresora, campo, fila,
                      T + " " + platform::CStr(doc.DescuentoDocumento) + "%  -" +
                          FormatoImporte(doc.ImporteDescuentoDocumento) + " " +
                          d.documentos.SimboloMoneda,
                      propio);
      }
    } else if (k == "OBSERVACIONES") {
      // The label is dropped along with the value here, whereas the other customer fields print
      // their label even without a customer.
      if (!cliente.Observaciones.empty()) {
        TextoCabecera(d, impresora, campo, fila, T + " " + cliente.Observaciones, "4");
      }
    } else if (k == "DIRECCION") {
      TextoCabecera(d, impresora, campo, fila, T + " " + cliente.Direccion, "4");
    } else if (k == "DNI") {
      TextoCabecera(d, impresora, campo, fila, T + " " + cliente.Dni, "4");
    } else if (k == "FECHA") {
      std::string fecha = T + " " + doc.FechaDocumento;
      // In these patterns "nn" means minutes, since "mm" belongs to the month.
      if (d.documentos.ImprimeHora) {
        fecha += " " + (ticket ? platform::FormatDate(doc.HoraDocumento, "hh:nn")
                               : platform::GeneralDate(doc.HoraDocumento));
      }
      TextoCabecera(d, impresora, campo, fila, fecha, "4");
      // The table's opening on the line under the date.
      if (const std::string apertura = LineaApertura(doc); !apertura.empty()) {
        // Measured from the date just printed, so a taller date pushes the opening further down.
        TextoCabecera(d, impresora, campo, fila + DivideEntre412(d.servicios->AltoUltimoCampo()),
                      apertura, "4");
      }
    } else if (k == "NDOCUMENTO") {
      if (cual == Cabecera::kFactura || ticket) {
        // The pre-bill text replaces label and number together. NumeroDocumento builds the printed
        // form here, while the e-mail and copy branches join the parts themselves.
        TextoCabecera(d, impresora, campo, fila,
                      sin_numero ? d.documentos.TextoPreticket
                                 : T + " " +
                                       d.servicios->NumeroDocumento(tipo, serie,
                                                                    platform::CStr(numero), false),
                      "4");
      } else if (cual == Cabecera::kEmail) {
        if (!sin_numero)
          TextoCabecera(d, impresora, campo, fila, T + " " + serie + platform::CStr(numero), "4");
      } else {
        // A negative number brings its own minus, which takes the place of the blank: series A
        // gives "A 123" or "A-123".
        const std::string signo = numero < 0 ? "" : " ";
        TextoCabecera(d, impresora, campo, fila,
                      T + " " + tipo + " " + serie + signo + platform::CStr(numero), "4");
      }
    } else if (k == "NMESA") {
      TextoCabecera(d, impresora, campo, fila, d.servicios->TextoMesaLugar(doc.MesaDocumento), "4");
    } else if (k == "NOMBRE") {
      TextoCabecera(d, impresora, campo, fila, T + " " + cliente.Nombre, "4");
    } else if (k == "POBLACION") {
      const std::string provincia = platform::Trim(cliente.provincia);
      std::string poblacion = cliente.poblacion;
      // The trimmed copy serves the test only; the province prints as stored.
      if (!provincia.empty() && provincia != "-") {
        poblacion += " (" + cliente.provincia + ")";
      }
      TextoCabecera(d, impresora, campo, fila, T + " " + poblacion, "4");
    } else if (k == "TELEFONO") {
      TextoCabecera(d, impresora, campo, fila, T + " " + cliente.Telefono, "4");
    } else if (k == "OPERADOR") {
      TextoCabecera(d, impresora, campo, fila, T + " " + doc.NombreOperadorDocumento, propio);
    } else if (k == "DOCANULA" && ticket) {
      // The ticket keeps the reference, and has no voucher text here.
      if (doc.DocumentoAnulado.empty()) doc.DocumentoAnulado = "0";
      if (doc.DocumentoAnulado != "0") {
        TextoPosicion t = TextoDeCampo(campo);
        t.Fila = fila;
        t.Ancho = 0;
        t.Texto = "Anulación Doc." + DocumentoAnuladoImpreso(*d.servicios, doc.DocumentoAnulado);
        d.servicios->ImprimeTexto(impresora, t);
      }
    } else if (k == "DOCANULA") {
      anula = TextoDocAnula(d, anula);
      TextoCabecera(d, impresora, campo, fila, anula, cual == Cabecera::kCopia ? "4" : propio);
    } else if (k == "TIPODOCUMENTO") {
      if (ticket) {
        if (sin_numero) {
          TextoCabecera(d, impresora, campo, fila, d.documentos.TextoPreticket, propio);
        } else if (d.ModoEmergencia) {
          AvisoEmergencia(d, impresora, campo, fila);
        }
      } else if (cual == Cabecera::kCopia) {
        if (d.ModoEmergencia) AvisoEmergencia(d, impresora, campo, fila);
      } else if (!(cual == Cabecera::kEmail && sin_numero)) {
        // Unlike tickets and copies, the e-mail header prints the type's name as well as the
        // notice. The invoice header comes here even for a pre-bill without a number.
        if (cual == Cabecera::kEmail && d.ModoEmergencia)
          AvisoEmergencia(d, impresora, campo, fila);
        TextoCabecera(d, impresora, campo, fila, tipo, propio);
      }
    } else if (k == "CUADRADO") {
      FiguraCabecera(impresora, campo, fila, false, cual == Cabecera::kCopia ? T : "SinRelleno");
    } else if (k == "CUADRADORELLENO") {
      FiguraCabecera(impresora, campo, fila, false, "");
    } else if (k == "LINEA") {
      FiguraCabecera(impresora, campo, fila, true, T);
    }
  }
  // A lowest row of 5.7 gives 6.2. The other headers leave this value alone.
  if (ticket) d.CabeceraAltoDocumento = mas_baja + 0.5;
}

}  // namespace

ClienteCabecera BuscaClienteCabecera(DocumentoDisenado& d, const std::string& cliente) {
  ClienteCabecera c;
  // Reset first, so that a customer with no row, no Descuento column or a Null in it does not keep
  // an earlier customer's discount.
  d.mesa.DescuentoDelCliente(0);
  platform::Recordset rs = d.clientes.Filas(cliente);
  if (!rs.Eof()) {
    // A column the installation's table lacks reads as a Null one.
    auto columna = [&](const char* nombre) -> const platform::Variant* {
      // Names are compared without regard to case; the pointer returned leads into rs and must not
      // outlive it.
      for (int i = 0; i < rs.FieldCount(); ++i) {
        if (platform::UCase(rs.FieldName(i)) == platform::UCase(nombre)) return &rs.Field(i);
      }
      return nullptr;
    };
    auto texto = [&](const char* nombre, std::string& destino) {
      const platform::Variant* v = columna(nombre);
      // A missing column and a Null end alike, with destino left as it was.
      if (v != nullptr && !v->IsNull()) destino = v->AsText();
    };
    const platform::Variant* descuento = columna("Descuento");
    if (descuento != nullptr && !descuento->IsNull()) {
      d.mesa.DescuentoDelCliente(descuento->AsDouble());
    }
    texto("Nombre", c.Nombre);
    texto("CodigoPostal", c.CodigoPostal);
    texto("Direccion", c.Direccion);
    texto("poblacion", c.poblacion);
    texto("Telefono", c.Telefono);
    texto("provincia", c.provincia);
    texto("Observaciones", c.Observaciones);
    // The stock phrase counts as no remarks; clearing it makes the OBSERVACIONES element drop out.
    if (platform::UCase(c.Observaciones) == "SIN OBSERVACIONES") c.Observaciones.clear();
    texto("Dni", c.Dni);
  }
  return c;
}

std::string NombreTipoDocumento(const DocumentoDisenado& d) {
  const std::string& tipo = d.doc.TipoDocumento;
  // The comparison is exact, so a lower-case "t" gets no name.
  if (tipo == "T") return d.documentos.TextoDocT;
  if (tipo == "F") return d.documentos.TextoDocF;
  if (tipo == "A") return d.documentos.TextoDocA;
  return "";
}

void ImprimirCabeceraFactura(DocumentoDisenado& d, platform::PagePrinter& impresora, bool Pre) {
  ImprimeCabecera(d, impresora, d.formatos.FormatoFactura.CamposCabecera, Cabecera::kFactura, Pre);
}

void ImprimirCabeceraFacturaEmail(DocumentoDisenado& d, platform::PagePrinter& impresora,
                                  bool Pre) {
  ImprimeCabecera(d, impresora, d.formatos.FormatoFacturaEmail.CamposCabecera, Cabecera::kEmail,
                  Pre);
}

void ImprimirCabeceraFacturaTicket(DocumentoDisenado& d, platform::PagePrinter& impresora,
                                   bool Pre) {
  ImprimeCabecera(d, impresora, d.formatos.FormatoFacturaTicket.CamposCabecera, Cabecera::kTicket,
                  Pre);
}

void ImprimirCabeceraCopiaFactura(DocumentoDisenado& d, platform::PagePrinter& impresora) {
  // Set before printing, so the mark stays even if the header raises. Pre is fixed to false below,
  // so a copy prints its number even with NumerarAlCobrar on.
  d.PaginasDeCopia = true;
  ImprimeCabecera(d, impresora, d.formatos.FormatoFactura.CamposCabecera, Cabecera::kCopia, false);
}
