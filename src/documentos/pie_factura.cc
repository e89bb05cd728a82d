/*
 * Prints the footer of a designed document on the page where its body ended, for the invoice set
 * or the e-mail set. The two entry points at the end build a Pie over the set's loaded footer
 * elements and run it once. That run settles the document's totals, asks for the payment QR, gives
 * each element its final row and only then draws, because later steps read what earlier ones left.
 * The rows counted for an element must match the rows drawn for it, or the elements below would
 * overlap it or leave gaps.
 */
#include "documentos/pie_factura.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "config/ajustes_globales.h"
#include "core/formato.h"
#include "core/registro.h"
#include "data/sesion_venta.h"
#include "documentos/diseno_formatos.h"
#include "documentos/documento_disenado.h"
#include "documentos/filas_pie.h"
#include "documentos/primitivas_pagina.h"
#include "documentos/qr_certificado.h"
#include "fiscal/qr_ticketbai.h"
#include "masterdata/tipos_iva.h"
#include "platform/regional_format.h"
#include "platform/regional_numbers.h"
#include "platform/regional_text.h"
#include "salesrules/busquedas_memoria.h"
#include "salesrules/desglose_iva.h"
#include "salesrules/documento_impresion.h"
#include "salesrules/mesas_camareros.h"
#include "ticketprinter/qr_documento.h"
#include "ticketprinter/qr_documento_grafico.h"

namespace {

// In centimetres: the distance between the rows of one multi-row element, and the height of a row
// when elements are pushed down.
constexpr double kPasoFilaPie = 0.5;
// Larger than any column on paper, so the first real column wins the minimum; finding it unchanged
// means that no element was counted.
constexpr double kSinColumna = 1e9;
// Rows of a layout are sums of tenths of a centimetre: two that differ by
// less are one row.
constexpr double kMismaFilaPie = 1e-6;

bool MismaFila(double a, double b) { return std::abs(a - b) < kMismaFilaPie; }
bool EsCaja(const std::string& k) { return k == "CUADRADO" || k == "CUADRADORELLENO"; }
// Text is whatever is not a shape or a picture, so an unknown TipoDato counts as text too.
bool EsTextoPie(const std::string& k) {
  return k != "LINEA" && !EsCaja(k) && k != "LOGO" && k != "QR" && k != "QR2";
}

// The set's elements of a section, none when it was never loaded.
std::span<const CampoFormato> ElementosDe(const CamposFormato& campos) {
  if (!campos.Cargada()) return {};
  return campos.Elementos();
}

// One printing of a footer. It keeps references to the document, the printer and the loaded
// layout, so it must not outlive them; both entry points use it as a temporary.
class Pie {
 public:
  Pie(DocumentoDisenado& d, platform::PagePrinter& impresora, CamposFormato& campos, bool email,
      bool IvaIncluido, bool Pre)
      : d_(d),
        impresora_(impresora),
        campos_(campos),
        email_(email),
        iva_(IvaIncluido),
        Pre_(Pre) {}

  void Imprime() {
    DocumentoImpresion& doc = d_.doc;
    // Only the invoice set stores the zeros; in the e-mail set ImporteTexto still reads an empty
    // amount as 0.
    if (!email_) {
      if (doc.ImporteEntregado.empty()) doc.ImporteEntregado = "0";
      if (doc.ImporteDevolucion.empty()) doc.ImporteDevolucion = "0";
    }
    // Set before anything reads it: the payment QR needs a positive total, and SUBTOTAL works back
    // from this amount.
    doc.ImporteDocumento = d_.mesa.TotalMesa();
    BaseIvaDelDesglose(d_);
    PideQrPago(d_);
    const int n = campos_.UltimoIndice();
    const ConjuntoFormato& conjunto =
        email_ ? d_.formatos.FormatoFacturaEmail : d_.formatos.FormatoFactura;
    // A repeated document's header prints the discount's percentage alone.
    const std::optional<DescuentoSinElemento> descuento = DescuentoSinElementoDe(
        doc, d_.documentos.SimboloMoneda, ElementosDe(conjunto.CamposCabecera),
        !email_ && d_.PaginasDeCopia, campos_.Elementos(), kPasoFilaPie, iva_,
        d_.PosicionFilaDocumento + kPasoFilaPie, 1);
    std::vector<CampoFormato*> campos;
    std::vector<FilaElementoPie> elementos;
    // The loaded elements are numbered from 1. The vectors campos and elementos must grow
    // together, because the same index later pairs an element with its row count and its placed
    // row.
    for (int k = 1; k <= n; ++k) {
      CampoFormato& c = campos_.Elemento(k);
      campos.push_back(&c);
      elementos.push_back(
          {.Fila = descuento ? descuento->Fila(c.Fila, kPasoFilaPie) : c.Fila, .Filas = Filas(c)});
    }
    // Declared outside the condition because campos keeps its address until the footer is
    // finished.
    CampoFormato campo_descuento;
    if (descuento) {
      campo_descuento = descuento->campo;
      campos.push_back(&campo_descuento);
      elementos.push_back({.Fila = campo_descuento.Fila, .Filas = 1});
    }
    // All rows are placed before the first is drawn, since an element's position depends on how
    // many rows those above it take.
    const std::vector<double> filas = ColocaFilasPie(elementos, kPasoFilaPie);
    AvisaSinSitio(elementos, filas);
    for (size_t i = 0; i < campos.size(); ++i) {
      CampoFormato& campo = *campos[i];
      // The placed row goes into a copy so that the loaded layout keeps its designed one; writing
      // it back would make the next document start from rows already moved.
      CampoFormato colocado = campo;
      colocado.Fila = filas[i];
      Elemento(colocado);
      // A VAT row widens the loaded element itself.
      campo.Alto = colocado.Alto;
    }
    if (d_.FacturacionCertificada && !Pre_) HuellaSinElemento(campos, elementos, filas);
  }

 private:
  bool CondicionesQr() const { return CondicionesQrPago(d_); }

  int TiposImprimibles() const { return TiposIvaImprimibles(d_.tipos_iva); }

  // How many rows the element prints: one per rate for the rate rows.
  int Filas(const CampoFormato& campo) const {
    // This has to agree with what Elemento and OpcionCliente draw, because ColocaFilasPie makes
    // room from this count. A new multi-row kind needs its case here as well as there.
    const std::string& k = campo.TipoDato;
    if (k == "IVA" || k == "BASE") return TiposImprimibles();
    if (k == "RECARGO") return TiposConRecargo(d_.tipos_iva);
    if (k == "OPCCLIENTE") {
      const std::string& cliente = d_.mesa.ClienteDocumento();
      // Without a customer the element draws nothing, so it takes no room.
      if (cliente.empty() || cliente == "0") return 0;
      if (campo.Texto == "*BASE") return TiposImprimibles();
      if (campo.Texto == "*IVA") {
        // With iva_ off OpcionCliente draws a row for every rate, even those FilaIvaImprimible
        // rejects. Entry 0 is unused, so a breakdown of four entries gives three rows.
        return iva_ ? TiposImprimibles() : static_cast<int>(d_.tipos_iva.size()) - 1;
      }
    }
    // These keep their row even when nothing is printed in it, such as a DESCUENTO element on a
    // document without discount.
    return 1;
  }

  // The footer's rows moved past the page's footer: they print all the
  // same, and the log says the layout has no room for them.
  void AvisaSinSitio(const std::vector<FilaElementoPie>& elementos,
                     const std::vector<double>& filas) {
    const DimensionesFormato& dim = email_ ? d_.formatos.FormatoFacturaEmail.Dimensiones
                                           : d_.formatos.FormatoFactura.Dimensiones;
    const double fondo = dim.CabeceraAlto + dim.CuerpoAlto + dim.PieAlto;
    bool movido = false;
    for (size_t i = 0; i < elementos.size(); ++i) movido |= filas[i] != elementos[i].Fila;
    // Both conditions count: a layout designed taller than its page is not reported while no row
    // has moved.
    if (movido && UltimaFilaPie(elementos, filas, kPasoFilaPie, fondo) > fondo) {
      d_.servicios->Registra(kPieSinSitio);
    }
  }

  // A layout with no "QR" element still prints the fiscal identifier and
  // its QR: below the footer's lowest element, at its leftmost column, and
  // on a page of their own when the layout's page has no room left, so
  // they never print over an element nor off the paper.
  void HuellaSinElemento(const std::vector<CampoFormato*>& campos,
                         const std::vector<FilaElementoPie>& elementos,
                         const std::vector<double>& filas) {
    double fondo_pie = 0;
    double columna = kSinColumna;
    for (size_t i = 0; i < campos.size(); ++i) {
      const CampoFormato& c = *campos[i];
      // Elemento has already dealt with the identifier at its designed place, so a second one must
      // not follow.
      if (c.TipoDato == "QR") return;
      // An element without rows left nothing on the paper, so neither its bottom nor its column
      // counts.
      if (elementos[i].Filas == 0) continue;
      fondo_pie = std::max(fondo_pie, FondoCampoPie(c, filas[i], elementos[i].Filas, kPasoFilaPie));
      columna = std::min(columna, c.Columna);
    }
    const std::string& codigo = CodigoHuella();
    if (codigo.empty()) return;
    // Huella is read only after PreparaHuella has worked on this document. Both empty cases leave
    // before the page break below, so no blank page comes out for a document without identifier.
    d_.servicios->PreparaHuella(d_.doc, codigo);
    if (d_.servicios->Huella().empty()) return;
    const DimensionesFormato& dim = email_ ? d_.formatos.FormatoFacturaEmail.Dimensiones
                                           : d_.formatos.FormatoFactura.Dimensiones;
    const double fondo_pagina = dim.CabeceraAlto + dim.CuerpoAlto + dim.PieAlto;
    double fila = fondo_pie + kPasoFilaPie;
    // A set whose dimensions add up to 0 gives no page height to compare with, so no new page is
    // started. Otherwise an element ending at 6.0 puts the identifier at 6.5, and the page must
    // still hold kAltoHuellaSinElemento below that.
    if (fondo_pagina > 0 && fila + kAltoHuellaSinElemento > fondo_pagina) {
      impresora_.NewPage();
      fila = kPasoFilaPie;
    }
    if (columna == kSinColumna) columna = 1;
    d_.servicios->ImprimeHuellaPie(d_.doc, impresora_, CampoHuellaSinElemento(columna), fila,
                                   codigo);
  }

  void Escribe(const CampoFormato& campo, const std::string& texto, double desplazamiento = 0) {
    TextoPosicion t = TextoDeCampo(campo);
    t.Fila = campo.Fila + desplazamiento;
    t.Texto = texto;
    d_.servicios->ImprimeTexto(impresora_, t);
  }

  // A VAT or surcharge row: the element widened so that no row is cut.
  void FilaImpuesto(CampoFormato& campo, const std::string& importe, double tasa,
                    const std::string& prefijo, double desplazamiento) {
    TextoPosicion t = TextoDeCampo(campo);
    // The order matters: composing the text may raise campo.Alto, and the width on the next line
    // must be the raised one.
    t.Texto = TextoFilaImpuesto(campo, prefijo, importe, tasa);
    t.Ancho = campo.Alto;
    t.Fila = campo.Fila + desplazamiento;
    // The text already joins a formatted amount and a rate, so it is not passed on as a number.
    t.EsNumero = false;
    t.FormatoDecimal = false;
    d_.servicios->ImprimeTexto(impresora_, t);
  }

  std::string TextoDescuento(const CampoFormato& campo) const {
    const DocumentoImpresion& doc = d_.doc;
    // Texto changes role between the two forms. In a supplement with VAT included it closes the
    // row as the currency sign, as in "Suplemento -5%   0,50 €"; in the other form it opens the
    // row as the label, as in "Dto 10%  -1,00 €", and the currency comes from the settings.
    if (iva_ && doc.DescuentoDocumento < 0) {
      return "Suplemento " + platform::CStr(doc.DescuentoDocumento) + "%   " +
             FormatoImporte(doc.ImporteDescuentoDocumento) + " " + campo.Texto;
    }
    return campo.Texto + " " + platform::CStr(doc.DescuentoDocumento) + "%  -" +
           FormatoImporte(doc.ImporteDescuentoDocumento) + " " + d_.documentos.SimboloMoneda;
  }

  void OpcionCliente(CampoFormato& campo) {
    const std::string& cliente = d_.mesa.ClienteDocumento();
    if (cliente.empty() || cliente == "0") return;
    const std::string& T = campo.Texto;
    const double total = d_.mesa.TotalMesa();
    double fila = 0;
    if (T == "*BASE") {
      for (size_t i = 1; i < d_.tipos_iva.size(); ++i) {
        if (!FilaIvaImprimible(d_.tipos_iva[i])) continue;
        const double base = d_.tipos_iva[i].Base;
        Escribe(campo,
                iva_ ? d_.servicios->TextoImporte(platform::CStr(base)) + " " + T
                     : platform::CStr(base),
                fila);
        fila += kPasoFilaPie;
      }
    } else if (T == "*TOTAL") {
      const std::string texto = d_.servicios->TextoImporte(platform::CStr(total));
      Escribe(campo, iva_ ? texto + " " + T : texto);
    } else if (T == "*IVA") {
      for (size_t i = 1; i < d_.tipos_iva.size(); ++i) {
        const TotalesIva& tipo = d_.tipos_iva[i];
        // The filter applies only with VAT included, the same choice Filas makes when it counts
        // these rows.
        if (iva_ && !FilaIvaImprimible(tipo)) continue;
        FilaImpuesto(campo, FormatoImporte(tipo.Cuota), tipo.CodigoIva, "", fila);
        fila += kPasoFilaPie;
      }
    } else {
      Escribe(campo, T);
    }
  }

  void Imagen(const CampoFormato& campo, const std::string& ruta) {
    d_.servicios->ImprimeGrafico(impresora_, campo.Columna, campo.Fila, campo.Tamano, campo.Alto,
                                 ruta);
  }

  // The document whose fiscal identifier the footer prints: the invoice
  // set's own code, the e-mail set's original one, each falling back on
  // the other.
  const std::string& CodigoHuella() const {
    const std::string& propio = d_.doc.CodigoDocumento;
    const std::string& original = d_.doc.CodigoDocumentoOriginal;
    if (email_) return original.empty() ? propio : original;
    return propio.empty() ? original : propio;
  }

  void Elemento(CampoFormato& campo) {
    const DocumentoImpresion& doc = d_.doc;
    const std::string& k = campo.TipoDato;
    const std::string& T = campo.Texto;
    if (k == "TEXTO") {
      Escribe(campo, T);
    } else if (k == "TOTAL") {
      Escribe(campo, d_.servicios->TextoImporte(platform::CStr(d_.mesa.TotalMesa())) + " " + T);
    } else if (k == "OPCCLIENTE") {
      OpcionCliente(campo);
    } else if (k == "SUBTOTAL") {
      if (!iva_) return;
      const double d = doc.DescuentoDocumento;
      if (d == 0) {
        Escribe(campo, FormatoImporte(doc.ImporteDocumento));
      } else {
        // The discount amount carries no sign of its own here, so the percentage's sign decides. A
        // total of 9,00 after a discount of 1,00 gives 10,00, and a total of 10,50 after a
        // supplement of 0,50 gives 10,00 as well.
        const double antes = d > 0 ? doc.ImporteDocumento + doc.ImporteDescuentoDocumento
                                   : doc.ImporteDocumento - doc.ImporteDescuentoDocumento;
        Escribe(campo, FormatoImporte(antes) + " " + T);
      }
    } else if (k == "DESCUENTO") {
      if (doc.DescuentoDocumento == 0) return;
      // A copy, so that switching the decimal format off for this composed text does not change
      // the loaded element.
      CampoFormato sin_decimales = campo;
      if (iva_) sin_decimales.FormatoDecimal = false;
      Escribe(sin_decimales, TextoDescuento(campo));
    } else if (k == "DTO_UNITARIO") {
      if (!iva_ || d_.TotalDescuentosDocumento == 0) return;
      CampoFormato sin_decimales = campo;
      sin_decimales.FormatoDecimal = false;
      Escribe(sin_decimales, T + " " + FormatoImporte(d_.TotalDescuentosDocumento));
    } else if (k == "IVA" || k == "RECARGO" || k == "BASE") {
      double fila = 0;
      // Entry 0 of the breakdown is unused. The offset grows only after a printed row, so a rate
      // that is skipped leaves no gap between its neighbours.
      for (size_t i = 1; i < d_.tipos_iva.size(); ++i) {
        const TotalesIva& tipo = d_.tipos_iva[i];
        if (k == "RECARGO") {
          if (tipo.TotalConRecargo == 0) continue;
          FilaImpuesto(campo, FormatoImporte(tipo.CuotaRecargo), tipo.CodigoRecargo, "Recargo ",
                       fila);
        } else if (!FilaIvaImprimible(tipo)) {
          continue;
        } else if (k == "IVA") {
          FilaImpuesto(campo, FormatoImporte(tipo.Cuota), tipo.CodigoIva, "", fila);
        } else {
          Escribe(campo,
                  (iva_ ? FormatoImporte(tipo.Base)
                        : d_.servicios->TextoImporte(platform::CStr(tipo.Base))) +
                      " " + T,
                  fila);
        }
        fila += kPasoFilaPie;
      }
    } else if (k == "FORMAPAGO") {
      if (doc.FormaPagoDocumento.empty()) return;
      // With VAT excluded the stored payment form prints as it is, on a pre-bill too; the
      // description and the pre-bill's silence belong to the included mode.
      if (!iva_) {
        Escribe(campo, doc.FormaPagoDocumento);
      } else if (!Pre_) {
        Escribe(campo, doc.TipoDocumento == "A"
                           ? "Albaran"
                           : d_.servicios->DescripcionFormaPago(doc.FormaPagoDocumento));
      }
    } else if (k == "ENTREGADO") {
      const double entregado = ImporteTexto(doc.ImporteEntregado);
      const double devolucion = ImporteTexto(doc.ImporteDevolucion);
      const std::string completo =
          "Entregado " + d_.servicios->TextoImporte(platform::CStr(entregado)) + " " + T +
          " Devolución : " + d_.servicios->TextoImporte(platform::CStr(devolucion)) + " " + T;
      // The invoice set with VAT excluded prints the bare amount even when it is 0. The other
      // combinations print the full sentence, and only when something was tendered.
      if (!iva_ && !email_) {
        Escribe(campo, platform::CStr(entregado) + " " + T);
      } else if (entregado != 0) {
        Escribe(campo, completo);
      }
    } else if (k == "LOGO") {
      if (!iva_) return;
      if (platform::UCase(T) == "LOGOZAZARE") {
        const std::string ruta = d_.servicios->RutaAplicacion() + "\\LOGOZAZARE.bmp";
        if (CondicionesQr() && !d_.servicios->ExisteFichero(ruta).empty()) Imagen(campo, ruta);
      } else {
        Imagen(campo, T);
      }
    } else if (k == "LINEA") {
      ImprimirFigura(impresora_, true, campo.Columna, campo.Fila, campo.Tamano, campo.Alto,
                     campo.Color, T);
    } else if (k == "CUADRADO" || k == "CUADRADORELLENO") {
      // For shapes Tamano is the height and Alto the width, unlike text, where Tamano is the font
      // size and Alto the width in characters.
      if (!iva_) return;
      ImprimirFigura(impresora_, false, campo.Columna, campo.Fila, campo.Tamano, campo.Alto,
                     campo.Color, k == "CUADRADO" ? "SinRelleno" : "");
    } else if (k == "QR" && d_.FacturacionCertificada) {
      if (!Pre_)
        d_.servicios->ImprimeHuellaPie(d_.doc, impresora_, campo, campo.Fila, CodigoHuella());
    } else if (k == "QR" || k == "QR2") {
      // The payment QR.
      const bool pago = k == "QR" ? !d_.FacturacionCertificada : d_.FacturacionCertificada;
      const std::string ruta = d_.servicios->RutaAplicacion() + "\\qr\\qr.bmp";
      // The picture was requested at the start of Imprime. If the file is not there, the place
      // stays empty and the footer goes on.
      if (pago && CondicionesQr() && !d_.servicios->ExisteFichero(ruta).empty())
        Imagen(campo, ruta);
    }
  }

  DocumentoDisenado& d_;
  platform::PagePrinter& impresora_;
  // Not const, because tax rows widen the loaded elements themselves.
  CamposFormato& campos_;
  const bool email_;
  // Whether the document prints its prices with VAT included; several elements print nothing or
  // use another wording without it.
  const bool iva_;
  const bool Pre_;
};

}  // namespace

double ImporteTexto(const std::string& texto) {
  return platform::IsNumeric(texto) ? platform::CDbl(texto) : 0;
}

std::string TextoFilaImpuesto(CampoFormato& campo, const std::string& prefijo,
                              const std::string& importe, double tasa) {
  const std::string cuota = prefijo + RellenaIzquierda(importe, 6) + " al ";
  // Measured with a blank after the rate: "  2,73 al 10%" has 13 characters and measures 14, so an
  // Alto of 12 becomes 14. It is never narrowed, and a widened element stays wide for later
  // documents.
  const int medida = platform::Len(cuota + RellenaIzquierda(platform::CStr(tasa) + "% ", 3));
  if (medida > campo.Alto) campo.Alto = medida;
  return cuota + RellenaIzquierda(platform::CStr(tasa) + "%", 3);
}

int TiposIvaImprimibles(const std::vector<TotalesIva>& tipos_iva) {
  int n = 0;
  for (size_t i = 1; i < tipos_iva.size(); ++i) n += FilaIvaImprimible(tipos_iva[i]);
  return n;
}

int TiposConRecargo(const std::vector<TotalesIva>& tipos_iva) {
  int n = 0;
  for (size_t i = 1; i < tipos_iva.size(); ++i) n += tipos_iva[i].TotalConRecargo != 0;
  return n;
}

void BaseIvaDelDesglose(const std::vector<TotalesIva>& tipos_iva, DocumentoImpresion& doc) {
  // The sums are rounded once, at the end. Two bases of 1.004 give 2.01, while rounding each first
  // would give 2.00. Rates that print no row are included too.
  double base = 0, cuota = 0;
  for (size_t i = 1; i < tipos_iva.size(); ++i) {
    base += tipos_iva[i].Base;
    cuota += tipos_iva[i].Cuota;
  }
  doc.BaseImponibleDocumento = RedondeaImporte(base);
  doc.IvaDocumento = RedondeaImporte(cuota);
}

void BaseIvaDelDesglose(DocumentoDisenado& d) { BaseIvaDelDesglose(d.tipos_iva, d.doc); }

double DescuentoSinElemento::Fila(double fila, double paso) const {
  // The tolerance makes the row at desde itself move even when the two sums of tenths differ in
  // their last digits, as 0.3 and 0.1 + 0.2 do. With desde at 3.0 and a step of 0.5, row 3.0 goes
  // to 3.5 and row 2.5 stays.
  return fila > desde - kMismaFilaPie ? fila + paso : fila;
}

std::optional<DescuentoSinElemento> DescuentoSinElementoDe(
    const DocumentoImpresion& doc, const std::string& SimboloMoneda,
    std::span<const CampoFormato> cabecera, bool cabecera_sin_importe,
    std::span<const CampoFormato> pie, double paso, bool IvaIncluido, double fila_sin_pie,
    double columna_sin_pie) {
  const double porcentaje = doc.DescuentoDocumento;
  if (porcentaje == 0) return std::nullopt;
  const auto con_elemento = [](std::span<const CampoFormato> campos) {
    return std::any_of(campos.begin(), campos.end(),
                       [](const CampoFormato& c) { return c.TipoDato == "DESCUENTO"; });
  };
  // A header element counts as a place only when it prints the amount as well; the percentage
  // alone would leave the paper's lines and total not adding up.
  if (con_elemento(pie) || (!cabecera_sin_importe && con_elemento(cabecera))) return std::nullopt;
  DescuentoSinElemento r;
  CampoFormato& c = r.campo;
  c.TipoDato = "DESCUENTO";
  // Chosen to fit TextoDescuento, which puts Texto last for a supplement with VAT included and
  // first in the other cases.
  c.Texto = porcentaje > 0 ? "Dto" : IvaIncluido ? SimboloMoneda : "Suplemento";
  c.Fuente = "Arial";
  c.Tamano = 9;
  // Infinity moves no row; it stays so when the footer has no TOTAL element, because the discount
  // then goes below everything.
  r.desde = std::numeric_limits<double>::infinity();
  const auto total = std::find_if(pie.begin(), pie.end(),
                                  [](const CampoFormato& e) { return e.TipoDato == "TOTAL"; });
  if (total != pie.end()) {
    // The total's label: the leftmost text on its row. Its rows: that row,
    // and a box drawn around the total from above it.
    const CampoFormato* etiqueta = &*total;
    r.desde = total->Fila;
    for (const CampoFormato& e : pie) {
      if (MismaFila(e.Fila, total->Fila)) {
        if (EsTextoPie(e.TipoDato) && e.Columna < etiqueta->Columna) etiqueta = &e;
      } else if (EsCaja(e.TipoDato) && e.Fila < total->Fila && e.Fila + e.Tamano > total->Fila &&
                 e.Columna <= total->Columna && total->Columna <= e.Columna + e.Alto) {
        // A box that starts above the total and encloses it must move with it, or the discount
        // would print inside. With a step of 0.5, a box at 4.8 of height 1 around a total at 5.0
        // gives the discount row 4.8, the box 5.3 and the total 5.5.
        r.desde = std::min(r.desde, e.Fila);
      }
    }
    c.Fila = r.desde;
    c.Columna = etiqueta->Columna;
    c.Fuente = etiqueta->Fuente;
    c.Tamano = etiqueta->Tamano;
    c.Color = etiqueta->Color;
  } else if (!pie.empty()) {
    c.Fila = 0;
    c.Columna = kSinColumna;
    for (const CampoFormato& e : pie) {
      // The larger of one step below the element's row and its real bottom, so a tall picture or
      // box is cleared too. An element at 3.0 that ends at 3.2 gives 3.5, and one that ends at 4.0
      // gives 4.0.
      c.Fila = std::max({c.Fila, e.Fila + paso, FondoCampoPie(e, e.Fila, 1, paso)});
      c.Columna = std::min(c.Columna, e.Columna);
    }
  } else {
    // No element gives a reference, so the caller decides; Imprime passes the row after the body's
    // last one.
    c.Fila = fila_sin_pie;
    c.Columna = columna_sin_pie;
  }
  return r;
}

void PideQrPago(DocumentoDisenado& d) {
  const DocumentoImpresion& doc = d.doc;
  if (!CondicionesQrPago(d)) return;
  // Uses the total just stored in the document, so calling this before ImporteDocumento is set
  // would ask for a stale amount or for nothing.
  d.servicios->GeneraDatosQr(doc.CodigoDocumento, platform::CStr(doc.ImporteDocumento),
                             doc.MesaDocumento, d.servicios->NombreCamarero(doc.OperadorDocumento));
}

bool CondicionesQrPago(const DocumentoDisenado& d) {
  // Read again when the logo and the QR picture are drawn, so the total must not change between
  // the request and the drawing.
  return d.doc.TipoDocumento != "A" && d.GeneradorQrActivo && d.doc.ImporteDocumento > 0;
}

void ImprimirPieFactura(DocumentoDisenado& d, platform::PagePrinter& impresora, bool IvaIncluido,
                        bool Pre) {
  Pie(d, impresora, d.formatos.FormatoFactura.CamposPie, false, IvaIncluido, Pre).Imprime();
}

void ImprimirPieFacturaEmail(DocumentoDisenado& d, platform::PagePrinter& impresora,
                             bool IvaIncluido) {
  // The last argument is Pre: the e-mail set is never treated as a pre-bill, so under certified
  // invoicing it goes on to the fiscal identifier.
  Pie(d, impresora, d.formatos.FormatoFacturaEmail.CamposPie, true, IvaIncluido, false).Imprime();
}
