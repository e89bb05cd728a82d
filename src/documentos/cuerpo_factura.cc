/*
 * Prints the line rows of a designed document, on paper or into the e-mailed PDF. Imprime walks
 * the print copy, picks a drawing method by article type and, after each line drawn, lets
 * SaltoPagina choose between the next row and a new page; Grupos closes the body. The row position
 * and the running totals live in the shared DocumentoDisenado, so each step relies on the ones
 * before it. The amount font and the carried total's element are picked up while ordinary lines
 * are drawn and used later by Grupos and SaltoPagina. Article types are rewritten in the line list
 * itself.
 */
#include "documentos/cuerpo_factura.h"

#include <optional>
#include <string>
#include <vector>

#include "config/ajustes_globales.h"
#include "core/formato.h"
#include "data/linea_pedido.h"
#include "documentos/cabecera_factura.h"
#include "documentos/diseno_formatos.h"
#include "documentos/documento_disenado.h"
#include "documentos/primitivas_pagina.h"
#include "masterdata/definicion_ticket.h"
#include "platform/regional_format.h"
#include "platform/regional_text.h"
#include "salesrules/documento_impresion.h"
#include "salesrules/tarifas.h"

namespace {

// The rows are sums of halves from the header's height: a bound that is
// not a whole number of halves, or a header height with a fraction the
// binary sum cannot hold exactly, is still reached.
constexpr double kToleranciaFila = 1e-6;
constexpr double kPasoFilaCuerpo = 0.5;

// How a line was drawn. SaltoPagina needs it only for the PDF, where an ordinary line is the one
// that leads to NewPage.
enum class Clase { kOrdinaria, kPlato, kZeta };

class Cuerpo {
 public:
  Cuerpo(DocumentoDisenado& d, platform::PagePrinter& impresora, const CamposFormato& campos,
         bool email, bool Pre, bool SinSaltoPagina)
      : d_(d),
        impresora_(impresora),
        campos_(campos),
        email_(email),
        Pre_(Pre),
        sin_salto_(SinSaltoPagina) {}

  void Imprime() {
    // The PDF's lines start below the PDF's own header: the invoice set's
    // may be a slip printer's, counted in lines, not centimetres.
    if (email_) d_.CabeceraAltoDocumento = Dimensiones().CabeceraAlto;
    // Must follow the e-mail assignment above, because the first row is taken from the header
    // height.
    d_.PosicionFilaDocumento = d_.CabeceraAltoDocumento;
    d_.TotalDescuentosDocumento = 0;
    d_.TotalArrastradoDocumento = 0;
    std::vector<LineaPedido>& lineas = d_.doc.LineasImpresion;
    // Element 0 is never printed, so a list holding only that one gives n = 0 and no rows. A list
    // without even element 0 raises here, before size() - 1 could wrap around to a huge number.
    if (lineas.empty()) platform::Raise(platform::kSubscriptOutOfRange);
    const size_t n = lineas.size() - 1;
    // Settled before the first line, since Ordinaria needs the answer for the description and the
    // unit price even when the discount column comes after them in the layout's order.
    for (const CampoFormato& campo : campos_.Elementos()) {
      if (campo.TipoDato == "DTO_UNITARIO") columna_descuento_ = true;
    }
    for (size_t i = 1; i <= n; ++i) {
      LineaPedido& l = lineas[i];
      if (l.TipoArticulo == "W" && l.Precio == 0) continue;
      // The new type is stored in the list, so later readers of the print copy see "PP". The test
      // below then fails and the line goes to the ordinary branch, where its price counts towards
      // the carried total.
      if (l.TipoArticulo == "P" && l.Precio != 0) l.TipoArticulo = "PP";
      Clase clase = Clase::kOrdinaria;
      if (l.TipoArticulo == "P") {
        // A skipped line leaves the loop here: it takes no row and makes no page test.
        if (!d_.ImprimirPlatosMenu) continue;
        clase = Clase::kPlato;
        Plato(l);
      } else if (l.TipoArticulo == "Z") {
        clase = Clase::kZeta;
        Zeta(l);
      } else {
        bool imprime = true;
        // The branch is already chosen at this point, so a line marked "Z" now is still drawn by
        // Ordinaria on this pass, and its price still enters the carried total.
        if (!email_ && l.Codigo == "0098") {
          l.TipoArticulo = l.Descripcion.starts_with("_") ? "O" : "Z";
          imprime = l.TipoArticulo != "O";
        }
        if (imprime) Ordinaria(l);
        d_.TotalArrastradoDocumento += l.Precio;
      }
      // When SaltoPagina returns true it has already placed the row on the new page; advancing
      // again would leave a gap at the top.
      if (!SaltoPagina(clase, i == n)) d_.PosicionFilaDocumento += kPasoFilaCuerpo;
    }
    Grupos(n);
  }

 private:
  TextoPosicion EnFila(const CampoFormato& campo, const std::string& texto) const {
    TextoPosicion t = TextoDeCampo(campo);
    t.Fila = d_.PosicionFilaDocumento;
    t.Texto = texto;
    return t;
  }
  void Escribe(const TextoPosicion& t) { d_.servicios->ImprimeTexto(impresora_, t); }

  void Ordinaria(const LineaPedido& l) {
    for (const CampoFormato& campo : campos_.Elementos()) {
      const std::string& k = campo.TipoDato;
      if (k == "TEXTO") {
        Escribe(EnFila(campo, campo.Texto));
      } else if (k == "CANTIDAD") {
        TextoPosicion t = EnFila(campo, platform::CStr(l.Cantidad) + (email_ ? "" : campo.Texto));
        t.EsCantidad = d_.EsTienda;
        Escribe(t);
      } else if (k == "CODIGO") {
        Escribe(EnFila(campo, l.Codigo));
      } else if (k == "DESCRIPCION") {
        Escribe(EnFila(campo,
                       columna_descuento_ ? QuitaPrefijoDescuento(l.Descripcion) : l.Descripcion));
      } else if (k == "IMPORTE") {
        // With prices off the amount font is not recorded either, so Grupos falls back to the
        // description's font.
        if (d_.ImprimirSinPrecios) continue;
        Escribe(EnFila(campo, FormatoImporte(l.Precio)));
        fuente_importe_ = campo.Fuente;
      } else if (k == "PUNITARIO") {
        if (d_.ImprimirSinPrecios) continue;
        double precio = l.Punitario;
        if (columna_descuento_) {
          const double porcentaje = DamePorcentajeDescuento(l.Descripcion);
          if (porcentaje != 0) {
            precio = DamePrecioSinDescuento(porcentaje, l.Punitario);
            // The discount added is that of one unit, whatever the quantity: three units at 9
            // whose price before discount is 10 add 1, not 3.
            d_.TotalDescuentosDocumento += precio - l.Punitario;
          }
        }
        Escribe(EnFila(campo, platform::CStr(precio)));
      } else if (k == "DTO_UNITARIO") {
        const double porcentaje = DamePorcentajeDescuento(l.Descripcion);
        if (porcentaje != 0) Escribe(EnFila(campo, platform::CStr(porcentaje)));
      } else if (k == "SUMAYSIGUE") {
        // Kept as a copy until a page ends. Only ordinary lines pass here, so a page that ends
        // before the first of them prints no carried total.
        suma_y_sigue_ = campo;
      }
    }
  }

  void Plato(const LineaPedido& l) {
    for (const CampoFormato& campo : campos_.Elementos()) {
      const std::string& k = campo.TipoDato;
      if (k == "TEXTO") {
        Escribe(EnFila(campo, campo.Texto));
      } else if (k == "CANTIDAD") {
        Escribe(EnFila(campo, platform::CStr(l.Cantidad)));
      } else if (k == "CODIGO") {
        Escribe(EnFila(campo, l.Codigo));
      } else if (k == "DESCRIPCION") {
        Escribe(EnFila(campo, l.Descripcion));
      }
    }
  }

  void Zeta(const LineaPedido& l) {
    for (const CampoFormato& campo : campos_.Elementos()) {
      if (campo.TipoDato != "DESCRIPCION") continue;
      TextoPosicion t = EnFila(campo, l.Descripcion + (email_ ? "" : campo.Texto));
      t.Negrita = true;
      Escribe(t);
    }
  }

  // The measures of the set the body belongs to for its page: the e-mail
  // set's for the PDF, the invoice set's for every paper set.
  const DimensionesFormato& Dimensiones() const {
    return email_ ? d_.formatos.FormatoFacturaEmail.Dimensiones
                  : d_.formatos.FormatoFactura.Dimensiones;
  }

  // True when the page ended and the row was set for the next page.
  bool SaltoPagina(Clase clase, bool ultima) {
    if (sin_salto_ || ultima) return false;
    const DimensionesFormato& dim = Dimensiones();
    // The row tested is the one just printed, not the next. With a header of 8 and a body of 10
    // the first page holds rows 8 to 18, which is 21 rows; later pages start at 8.5 and hold 20.
    if (d_.PosicionFilaDocumento < d_.CabeceraAltoDocumento + dim.CuerpoAlto - kToleranciaFila) {
      return false;
    }
    if (email_ && clase == Clase::kOrdinaria) {
      impresora_.NewPage();
    } else {
      impresora_.EndDoc();
    }
    if (email_) {
      ImprimirCabeceraFacturaEmail(d_, impresora_, Pre_);
    } else if (d_.PaginasDeCopia) {
      ImprimirCabeceraCopiaFactura(d_, impresora_);
    } else {
      ImprimirCabeceraFactura(d_, impresora_, Pre_);
    }
    // Imprime adds the line's price before it calls this method, so the total includes the line
    // that ended the page: after lines of 10 and 5.50 it reads 15,50.
    if (suma_y_sigue_ && suma_y_sigue_->Columna != 0 && suma_y_sigue_->Fila != 0 &&
        !d_.ImprimirSinPrecios) {
      TextoPosicion t = TextoDeCampo(*suma_y_sigue_);
      t.Texto = suma_y_sigue_->Texto + " " + FormatoImporte(d_.TotalArrastradoDocumento);
      Escribe(t);
    }
    d_.PosicionFilaDocumento = d_.CabeceraAltoDocumento + kPasoFilaCuerpo;
    return true;
  }

  void Grupos(size_t n) {
    // n counts the lines of the list, including those that were skipped and printed nothing.
    if (n < 2 || !d_.documentos.ImprimirGrupo || d_.doc.PartesDocumento != 1) return;
    d_.PosicionFilaDocumento += kPasoFilaCuerpo;
    const CampoFormato* descripcion = nullptr;
    for (const CampoFormato& campo : campos_.Elementos()) {
      if (campo.TipoDato == "DESCRIPCION") {
        descripcion = &campo;
        break;
      }
    }
    for (size_t g = 1; g < d_.grupos.size(); ++g) {
      const LineaPedido& grupo = d_.grupos[g];
      // A group without quantity takes no row, so the printed groups stay together.
      if (grupo.Cantidad <= 0 || descripcion == nullptr) continue;
      // Filled once, by the first group printed when no amount was drawn before; the following
      // groups then share that font.
      if (fuente_importe_.empty()) fuente_importe_ = descripcion->Fuente;
      TextoPosicion t =
          EnFila(*descripcion, platform::Left(RellenaDerecha(grupo.Descripcion, 20), 20) +
                                   FormatoImporte(grupo.Precio));
      t.Negrita = true;
      t.Fuente = fuente_importe_;
      Escribe(t);
      d_.PosicionFilaDocumento += kPasoFilaCuerpo;
    }
  }

  // The object lives for a single call, so these references need to stay valid only until Imprime
  // returns.
  DocumentoDisenado& d_;
  platform::PagePrinter& impresora_;
  const CamposFormato& campos_;
  const bool email_;
  const bool Pre_;
  const bool sin_salto_;
  bool columna_descuento_ = false;
  std::string fuente_importe_;
  std::optional<CampoFormato> suma_y_sigue_;
};

}  // namespace

void ImprimirCuerpoFactura(DocumentoDisenado& d, platform::PagePrinter& impresora,
                           const CamposFormato& campos, bool Pre, bool SinSaltoPagina) {
  // A new Cuerpo for each call, so the amount font, the discount column and the carried total's
  // element never pass from one printing to the next.
  Cuerpo(d, impresora, campos, false, Pre, SinSaltoPagina).Imprime();
}

void ImprimirCuerpoFacturaEmail(DocumentoDisenado& d, platform::PagePrinter& impresora, bool Pre) {
  Cuerpo(d, impresora, d.formatos.FormatoFacturaEmail.CamposCuerpo, true, Pre, false).Imprime();
}
