/*
 * Prints the footer of a ticket below its body, turning the rows designed in the layout into rows
 * on the paper. Totals, tax base and payment QR are prepared on the shared document first, because
 * the elements only read them. Each element is then placed relative to the topmost one and
 * printed, while the lowest row, the bottom and the leftmost column reached are recorded. The
 * fiscal identifier, the voucher text and the centred closing lines come afterwards in that order,
 * since each starts from where the previous one left that record.
 */
#include "documentos/pie_ticket.h"

#include <algorithm>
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
#include "documentos/pie_factura.h"
#include "documentos/primitivas_pagina.h"
#include "documentos/qr_certificado.h"
#include "documentos/servicios_documento.h"
#include "masterdata/definicion_ticket.h"
#include "masterdata/tipos_iva.h"
#include "platform/regional_dates.h"
#include "platform/regional_format.h"
#include "platform/regional_numbers.h"
#include "platform/regional_text.h"
#include "platform/sql_dialect_dates.h"
#include "salesrules/busquedas_memoria.h"
#include "salesrules/desglose_iva.h"
#include "salesrules/documento_impresion.h"
#include "salesrules/lineas_ticket.h"
#include "ticketprinter/qr_documento_grafico.h"

namespace {

// Centimetres between two consecutive rows; the row counting, the printing of rates and the
// voucher must share it or rows would overlap.
constexpr double kPasoFilaTicket = 0.5;
// Larger than a real column, so the first placing element replaces it through std::min. It is only
// assigned, never computed, which makes the later comparison with == exact.
constexpr double kSinColumnaTicket = 1e9;

// Elements that do not place the footer: pictures and footer lines.
bool ColocaPieTicket(const CampoFormato& campo) {
  // The picture kinds are compared in exact case, while "PIE" is looked for anywhere in the name
  // and in any case.
  const std::string& k = campo.TipoDato;
  return k != "QR" && k != "QR2" && k != "LOGO" &&
         platform::UCase(k).find("PIE") == std::string::npos;
}

// Exact capitals and four characters are required, so "Pie1" or "PIE12" does not match. Imprime
// and Filas both use this test, which keeps skipped elements from reserving a row.
bool EsPieNumerado(const std::string& k) {
  return k.size() == 4 && k.starts_with("PIE") && k[3] >= '1' && k[3] <= '5';
}

// Holds the running position of one footer. The rows start at 0 and are not reset by Imprime, so
// each footer needs its own object.
class PieTicket {
 public:
  PieTicket(DocumentoDisenado& d, platform::PagePrinter& impresora, bool IvaIncluido, bool Pre)
      : d_(d),
        impresora_(impresora),
        campos_(d.formatos.FormatoFacturaTicket.CamposPie),
        iva_(IvaIncluido),
        Pre_(Pre) {}

  void Imprime() {
    DocumentoImpresion& doc = d_.doc;
    // Stored before anything else because SUBTOTAL later rebuilds the amount before the discount
    // from it.
    doc.ImporteDocumento = d_.mesa.TotalMesa();
    BaseIvaDelDesglose(d_);
    // Has to precede the elements: the QR and QR2 branches only look for the picture file on disk.
    PideQrPago(d_);
    const int n = campos_.UltimoIndice();
    std::vector<CampoFormato*> campos;
    // The layout's elements count from 1. Pointers are kept rather than copies, so the layout must
    // not gain or lose elements until the loop below ends.
    for (int k = 1; k <= n; ++k) campos.push_back(&campos_.Elemento(k));
    // A discount the layout has no place for takes the total's (a document
    // without prices shows none).
    std::optional<DescuentoSinElemento> descuento;
    if (ConPrecios()) {
      descuento =
          DescuentoSinElementoDe(doc, d_.documentos.SimboloMoneda,
                                 d_.formatos.FormatoFacturaTicket.CamposCabecera.Cargada()
                                     ? d_.formatos.FormatoFacturaTicket.CamposCabecera.Elementos()
                                     : std::span<const CampoFormato>(),
                                 false, campos_.Elementos(), kPasoFilaTicket, iva_, 0, 0.5);
    }
    // Declared outside the condition because its address goes into campos and has to stay valid
    // until the last element is printed.
    CampoFormato campo_descuento;
    if (descuento) {
      campo_descuento = descuento->campo;
      campos.push_back(&campo_descuento);
    }
    // The layout's rows, the rows from the discount's down one row lower.
    const auto fila_de = [&](const CampoFormato* c) {
      // The added discount keeps its own row; the layout's elements go through Fila, which makes
      // room for it. Without a discount the rows stay as designed.
      return descuento && c != &campo_descuento ? descuento->Fila(c->Fila, kPasoFilaTicket)
                                                : c->Fila;
    };
    // Starts above every expected row so that the first placing element wins. The rows compared
    // are the designed ones, before the discount or the rates push anything down.
    double arriba = 9999999;
    for (const CampoFormato* campo : campos) {
      if (ColocaPieTicket(*campo) && campo->Fila < arriba) arriba = campo->Fila;
    }
    // Example: with the topmost element designed at row 3 the offset is 2. If the body ended at
    // 12, that element prints at 3 - 2 + 12 = 13, and one designed at row 4 prints at 14.
    desplazamiento_ = arriba - 1;
    // The rows of one element per rate push the elements below them down.
    std::vector<FilaElementoPie> elementos;
    // elementos is built in the order of campos, and filas is read with the same index below, so
    // the three must stay parallel.
    for (const CampoFormato* c : campos) {
      elementos.push_back({.Fila = fila_de(c), .Filas = Filas(*c)});
    }
    const std::vector<double> filas = ColocaFilasPie(elementos, kPasoFilaTicket);
    for (size_t i = 0; i < campos.size(); ++i) {
      CampoFormato& campo = *campos[i];
      const FilaElementoPie& e = elementos[i];
      double y = filas[i] - desplazamiento_ + d_.PosicionFilaDocumento;
      // In the mode with tax included these lines are left to LineasPie; skipping them here also
      // keeps their designed rows out of fila_.
      if (iva_ && EsPieNumerado(campo.TipoDato)) continue;
      // Elemento may move y down, so the starting row is kept for measuring the element's bottom.
      const double fila = y;
      Elemento(campo, y);
      // y is the first row of the element; three rates starting at 13 end at 13 + 2 * 0.5 = 14.
      // The lines printed after the loop start from the largest of these values.
      const double ultima = y + (e.Filas > 1 ? (e.Filas - 1) * kPasoFilaTicket : 0);
      if (ultima > fila_) fila_ = ultima;
      // Elements without rows and pictures do not count, so an omitted rate block cannot push the
      // fiscal identifier down or decide its column.
      if (e.Filas > 0 && ColocaPieTicket(campo)) {
        fondo_ = std::max(fondo_, FondoCampoPie(campo, fila, e.Filas, kPasoFilaTicket));
        columna_ = std::min(columna_, campo.Columna);
      }
    }
    // Runs after the loop because it needs the final fondo_ and columna_, and before Vale because
    // it can move fila_.
    if (d_.FacturacionCertificada && !Pre_) HuellaSinElemento();
    Vale();
    LineasPie();
    // Cleared last, since both the row counts and the elements consult it; the next document then
    // prints its prices unless it is set again.
    d_.ImprimirSinPrecios = false;
  }

 private:
  bool ConPrecios() const { return !d_.ImprimirSinPrecios; }

  // How many rows the element prints: one per rate for the rate rows, none
  // for what this document leaves out.
  int Filas(const CampoFormato& campo) const {
    // The conditions here mirror those in Elemento. If one side changes alone, the space reserved
    // no longer fits the rows printed.
    const std::string& k = campo.TipoDato;
    if (iva_ && EsPieNumerado(k)) return 0;
    const bool por_tipo = k == "BASE" || k == "IVA" || k == "RECARGO" || k == "OPCCLIENTE";
    // Anything that is not a rate block counts as one row, even when Elemento prints nothing for
    // it, such as a TOTAL on a document without prices.
    if (!por_tipo) return 1;
    if (!ConPrecios()) return 0;
    if (k == "RECARGO") return TiposConRecargo(d_.tipos_iva);
    if (k == "OPCCLIENTE") {
      const std::string& cliente = d_.mesa.ClienteDocumento();
      if (cliente.empty() || cliente == "0") return 0;
      // Only these two texts give a row per rate; "*TOTAL" or a fixed text takes a single one.
      return campo.Texto == "*BASE" || campo.Texto == "*IVA" ? TiposIvaImprimibles(d_.tipos_iva)
                                                             : 1;
    }
    return TiposIvaImprimibles(d_.tipos_iva);
  }

  // Takes font, column and width from the layout but replaces its row and text. With plano the
  // number flags are cleared, for texts already composed that must not be aligned or reformatted
  // as amounts.
  void Escribe(const CampoFormato& campo, double y, const std::string& texto, bool plano = false) {
    TextoPosicion t = TextoDeCampo(campo);
    t.Fila = y;
    t.Texto = texto;
    if (plano) {
      t.EsNumero = false;
      t.FormatoDecimal = false;
    }
    d_.servicios->ImprimeTexto(impresora_, t);
  }
  void SinDecimales(const CampoFormato& campo, double y, const std::string& texto) {
    // Changes a copy: the element belongs to the layout, which must keep its own decimal setting.
    CampoFormato c = campo;
    c.FormatoDecimal = false;
    Escribe(c, y, texto);
  }
  void Imagen(const CampoFormato& campo, double y, const std::string& ruta) {
    d_.servicios->ImprimeGrafico(impresora_, campo.Columna, y, campo.Tamano, campo.Alto, ruta);
  }

  // One row per rate whose base is not 0, half a centimetre apart.
  template <class F>
  void PorTipo(F&& fila) {
    // The callback returns whether it printed, and only then does the offset grow, so skipped
    // rates leave no gap. If the first and third rates print and the second does not, they get
    // offsets 0 and 0.5. Entry 0 of the rates is not visited.
    double k = 0;
    for (size_t i = 1; i < d_.tipos_iva.size(); ++i) {
      if (fila(d_.tipos_iva[i], k)) k += kPasoFilaTicket;
    }
  }
  // Shared by the IVA element and the "*IVA" customer option. It does not look at
  // ImprimirSinPrecios, so callers must check that first.
  void FilasIva(CampoFormato& campo, double y) {
    PorTipo([&](const TotalesIva& t, double k) {
      if (!FilaIvaImprimible(t)) return false;
      const std::string texto = TextoFilaImpuesto(campo, "", FormatoImporte(t.Cuota), t.CodigoIva);
      Escribe(campo, y + k, texto, true);
      return true;
    });
  }
  std::string TextoTotal() const {
    return d_.servicios->TextoImporte(platform::CStr(d_.mesa.TotalMesa()));
  }

  // The element at its row y; the fiscal QR moves y below what it printed.
  void Elemento(CampoFormato& campo, double& y) {
    // Compares the kind in exact case and prints nothing for one it does not know, which is how
    // the "PIE" elements pass through without output.
    const DocumentoImpresion& doc = d_.doc;
    const std::string& k = campo.TipoDato;
    const std::string& T = campo.Texto;
    if (k == "TEXTO") {
      Escribe(campo, y, T);
    } else if (k == "TOTAL") {
      if (ConPrecios()) Escribe(campo, y, TextoTotal() + " " + T);
    } else if (k == "SUBTOTAL") {
      if (!iva_ || !ConPrecios()) return;
      const double dto = doc.DescuentoDocumento;
      if (dto == 0) {
        Escribe(campo, y, FormatoImporte(doc.ImporteDocumento));
      } else {
        // Undoes the discount to show the amount before it. A total of 90 with a positive
        // percentage and an amount of 10 gives 100; a negative percentage is a surcharge, so a
        // total of 110 with an amount of 10 also gives 100.
        Escribe(campo, y,
                FormatoImporte(dto > 0 ? doc.ImporteDocumento + doc.ImporteDescuentoDocumento
                                       : doc.ImporteDocumento - doc.ImporteDescuentoDocumento) +
                    " " + T);
      }
    } else if (k == "DESCUENTO") {
      if (!ConPrecios() || doc.DescuentoDocumento == 0) return;
      const std::string porcentaje = platform::CStr(doc.DescuentoDocumento);
      const std::string importe = FormatoImporte(doc.ImporteDescuentoDocumento);
      if (iva_ && doc.DescuentoDocumento < 0) {
        SinDecimales(campo, y, "Suplemento " + porcentaje + "%   " + importe + " " + T);
      } else {
        const std::string texto =
            T + " " + porcentaje + "%  -" + importe + " " + d_.documentos.SimboloMoneda;
        // With tax included the decimal flag is dropped because the amounts inside the text are
        // already formatted.
        iva_ ? SinDecimales(campo, y, texto) : Escribe(campo, y, texto);
      }
    } else if (k == "DTO_UNITARIO") {
      if (iva_ && d_.TotalDescuentosDocumento != 0) {
        SinDecimales(campo, y, T + " " + FormatoImporte(d_.TotalDescuentosDocumento));
      }
    } else if (k == "BASE") {
      if (!ConPrecios()) return;
      PorTipo([&](const TotalesIva& t, double fila) {
        if (!FilaIvaImprimible(t)) return false;
        Escribe(
            campo, y + fila,
            (iva_ ? FormatoImporte(t.Base) : d_.servicios->TextoImporte(platform::CStr(t.Base))) +
                " " + T);
        return true;
      });
    } else if (k == "IVA") {
      if (ConPrecios()) FilasIva(campo, y);
    } else if (k == "RECARGO") {
      if (!ConPrecios()) return;
      PorTipo([&](const TotalesIva& t, double fila) {
        // Tests the surcharge total rather than the base, so a rate without surcharge takes no row
        // here although it may have one under BASE and IVA.
        if (t.TotalConRecargo == 0) return false;
        Escribe(
            campo, y + fila,
            TextoFilaImpuesto(campo, "Recargo ", FormatoImporte(t.CuotaRecargo), t.CodigoRecargo),
            true);
        return true;
      });
    } else if (k == "OPCCLIENTE") {
      const std::string& cliente = d_.mesa.ClienteDocumento();
      // An empty code and "0" both mean that the document has no customer; Filas makes the same
      // test.
      if (!ConPrecios() || cliente.empty() || cliente == "0") return;
      if (T == "*BASE") {
        PorTipo([&](const TotalesIva& t, double fila) {
          if (!FilaIvaImprimible(t)) return false;
          Escribe(campo, y + fila,
                  iva_ ? d_.servicios->TextoImporte(platform::CStr(t.Base)) + " " + T
                       : FormatoImporte(t.Base));
          return true;
        });
      } else if (T == "*TOTAL") {
        Escribe(campo, y, iva_ ? TextoTotal() + " " + T : TextoTotal());
      } else if (T == "*IVA") {
        FilasIva(campo, y);
      } else {
        Escribe(campo, y, T);
      }
    } else if (k == "FORMAPAGO") {
      const std::string& forma = doc.FormaPagoDocumento;
      if (!iva_) {
        if (!forma.empty()) Escribe(campo, y, forma);
      } else if (doc.TipoDocumento == "A") {
        if (!forma.empty()) Escribe(campo, y, "Albaran");
      } else if (Pre_) {
        Escribe(campo, y, "Pendiente de pago");
      } else if (!forma.empty()) {
        Escribe(campo, y, d_.servicios->DescripcionFormaPago(forma));
      }
    } else if (k == "ENTREGADO") {
      if (!ConPrecios()) return;
      const double entregado = ImporteTexto(doc.ImporteEntregado);
      const double devolucion = ImporteTexto(doc.ImporteDevolucion);
      if (iva_) {
        if (entregado == 0) return;
        Escribe(campo, y,
                "Entregado " + FormatoImporte(entregado) + " " + T +
                    " Devolución : " + FormatoImporte(devolucion) + " " + T);
      } else {
        Escribe(campo, y,
                "Entregado " + d_.servicios->TextoImporte(platform::CStr(entregado)) + " " + T +
                    " Devolución : " + d_.servicios->TextoImporte(platform::CStr(devolucion)) +
                    " " + T);
      }
    } else if (k == "LINEA") {
      // For shapes the element's Tamano is passed as the height and its Alto as the width. For a
      // line that makes Alto the column where it ends.
      ImprimirFigura(impresora_, true, campo.Columna, y, campo.Tamano, campo.Alto, campo.Color, T);
    } else if (k == "CUADRADO" || k == "CUADRADORELLENO") {
      if (!iva_) return;
      ImprimirFigura(impresora_, false, campo.Columna, y, campo.Tamano, campo.Alto, campo.Color,
                     k == "CUADRADO" ? "SinRelleno" : "");
    } else if (k == "QR" && d_.FacturacionCertificada) {
      // A reprint's identifier is its original's, in the excluded mode the
      // document's own, each falling back on the other.
      const std::string& propio = doc.CodigoDocumento;
      const std::string& original = doc.CodigoDocumentoOriginal;
      const std::string& codigo =
          iva_ ? (original.empty() ? propio : original) : (propio.empty() ? original : propio);
      // The new y returns to Imprime through the reference and raises fila_, so what follows
      // prints below the identifier and its QR.
      y = d_.servicios->ImprimeHuellaPie(d_.doc, impresora_, campo, y, codigo);
    } else if (k == "QR" || k == "QR2") {
      // The payment QR.
      const bool pago = k == "QR" ? !d_.FacturacionCertificada : d_.FacturacionCertificada;
      const std::string ruta = d_.servicios->RutaAplicacion() + "\\qr\\qr.bmp";
      if (pago && CondicionesQrPago(d_) && !d_.servicios->ExisteFichero(ruta).empty()) {
        Imagen(campo, y, ruta);
      }
    } else if (k == "LOGO") {
      if (!iva_) return;
      if (platform::UCase(T) == "LOGOZAZARE") {
        const std::string ruta = d_.servicios->RutaAplicacion() + "\\LOGOZAZARE.bmp";
        if (CondicionesQrPago(d_) && !d_.servicios->ExisteFichero(ruta).empty())
          Imagen(campo, y, ruta);
      } else {
        // Uses the designed row instead of y, so this picture keeps its place on the paper however
        // long the body is.
        Imagen(campo, campo.Fila, T);
      }
    }
  }

  // A layout with no "QR" element still prints the fiscal identifier and
  // its QR, below the footer's lowest element: the paper grows with them.
  void HuellaSinElemento() {
    // One "QR" element in the layout is enough to stop here, because Elemento has already printed
    // the identifier in its place.
    for (const CampoFormato& campo : campos_.Elementos()) {
      if (campo.TipoDato == "QR") return;
    }
    const DocumentoImpresion& doc = d_.doc;
    const std::string& propio = doc.CodigoDocumento;
    const std::string& original = doc.CodigoDocumentoOriginal;
    const std::string& codigo =
        iva_ ? (original.empty() ? propio : original) : (propio.empty() ? original : propio);
    // The body's last row is the lower limit for a footer whose elements printed nothing. With the
    // body ending at 12 and the lowest bottom at 15.2, the identifier starts at 15.7.
    const double fila = std::max(fondo_, d_.PosicionFilaDocumento) + kPasoFilaTicket;
    const double columna = columna_ == kSinColumnaTicket ? 0.5 : columna_;
    const double debajo = d_.servicios->ImprimeHuellaPie(
        doc, impresora_, CampoHuellaSinElemento(columna), fila, codigo);
    // An unchanged row leaves fila_ as it was; otherwise the voucher and closing lines continue
    // below the returned row.
    if (debajo != fila) fila_ = debajo;
  }

  // Prints at fila_, ignoring the element's designed row, and does not advance it: the caller
  // does, since the spacing differs. Without an element a plain black Arial of 9 points is used.
  void Centrada(const CampoFormato* campo, const std::string& texto) {
    TextoPosicion t;
    if (campo != nullptr) t = TextoDeCampo(*campo);
    if (campo == nullptr) {
      t.Color = "0";
      t.Fuente = "Arial";
      t.Tamano = 9;
    }
    t.Fila = fila_;
    t.Texto = texto;
    t.Centrar = true;
    d_.servicios->ImprimeTexto(impresora_, t);
  }

  // Moves fila_ only when it prints the expiry line; the gift-ticket case just asks for the
  // barcode and leaves the rows alone.
  void Vale() {
    DocumentoImpresion& doc = d_.doc;
    if (!HayLineaTipoDJ(doc.LineasImpresion) || doc.TipoDocumento != "A") return;
    if (d_.servicios->HayLineaTicketRegalo(doc.LineasImpresion)) {
      doc.ImprimirCodigoBarrasVale = true;
      return;
    }
    std::string texto = "Este Vale no tiene caducidad";
    // 0 days means that the voucher does not expire, and the document's date is then not even
    // read.
    if (const int16_t dias = d_.documentos.DevolucionesDias; dias != 0) {
      // The days count from the document's date, not from the day of printing, so a reprint shows
      // the same expiry: 15 March with 30 days gives 14 April. A date that cannot be read raises
      // an error to the caller instead of printing a wrong one.
      const auto fecha = platform::ParseDateText(doc.FechaDocumento, {.two_digit_pivot = 30});
      if (!fecha) platform::Raise(platform::kTypeMismatch);
      texto =
          "Este Vale caduca el " + platform::FormatDate(fecha->AddDays(dias), "ddd dd/mmm/yyyy");
    }
    fila_ += kPasoFilaTicket;
    Centrada(nullptr, texto);
    doc.ImprimirCodigoBarrasVale = true;
    // Leaves the expiry line's own row behind, so that the first closing line does not print over
    // it.
    fila_ += kPasoFilaTicket;
  }

  // The ticket text only decides whether line k prints; the words come from the layout's element.
  // Texts count from 0 and the "PIE" names from 1, hence k - 1.
  void LineasPie() {
    for (int k = 1; k <= 6; ++k) {
      if (d_.textos.LineasCabeceraTicket[static_cast<size_t>(k - 1)].Texto.empty()) continue;
      const std::string clave = "PIE" + std::to_string(k);
      for (const CampoFormato& campo : campos_.Elementos()) {
        if (campo.TipoDato != clave) continue;
        Centrada(&campo, campo.Texto);
        // The height belongs to the last text printed, so it has to be read before another one
        // prints. A taller font therefore moves the next line further down.
        fila_ += DivideEntre412(d_.servicios->AltoUltimoCampo());
        // Only the first element with this name prints; duplicates in the layout are ignored.
        break;
      }
    }
  }

  DocumentoDisenado& d_;
  platform::PagePrinter& impresora_;
  CamposFormato& campos_;
  const bool iva_;
  const bool Pre_;
  // What is taken from every designed row to bring the topmost placing element one centimetre
  // below the body.
  double desplazamiento_ = 0;
  // The bottom of the lowest element printed and the leftmost column: the
  // fiscal identifier of a layout without its element goes below there.
  double fondo_ = 0;
  double columna_ = kSinColumnaTicket;
  // The lowest element row so far: the voucher and footer lines go there.
  double fila_ = 0;
};

}  // namespace

// A fresh object per call makes the offset, bottom, column and lowest row start over for each
// document.
void ImprimirPieFacturaTicket(DocumentoDisenado& d, platform::PagePrinter& impresora,
                              bool IvaIncluido, bool Pre) {
  PieTicket(d, impresora, IvaIncluido, Pre).Imprime();
}
