#ifndef ZOV_DOCUMENTOS_PIE_FACTURA_H_
#define ZOV_DOCUMENTOS_PIE_FACTURA_H_

#include <optional>
#include <span>
#include <string>
#include <vector>

#include "documentos/diseno_formatos.h"
#include "platform/page_printer.h"

struct DocumentoDisenado;
struct DocumentoImpresion;
struct TotalesIva;

// The footer of the invoice set and of the e-mail set: every element at its
// own place on the page on which the body ended. It does not end the
// document: the document's scope does (documento_disenado.h).
//
// First the document's totals: ImporteDocumento is TotalMesa;
// BaseImponibleDocumento and IvaDocumento are the sums of the document's
// own VAT breakdown (every rate), rounded to cents. Then, for a document
// other than a delivery note with a positive total while GeneradorQrActivo
// is on, the payment QR is asked of the QR generator (which waits for its
// picture on the program's clock). Then the elements, by TipoDato (exact):
//   TEXTO the Texto; TOTAL "<total> T"; SUBTOTAL the total before the
//   document's discount (after a supplement), and " T" when there is one;
//   DESCUENTO "T 10%  -1,00 €", or "Suplemento -5%   0,50 T" for a
//   supplement (IvaIncluido clear: the discount form for both);
//   DTO_UNITARIO "T <sum of the unit discounts>" when not 0; OPCCLIENTE,
//   only with a customer, by its Texto: "*BASE" one row per rate in use,
//   "*TOTAL" the total, "*IVA" one VAT row per rate, any other the Texto;
//   IVA one row per rate in use, "  2,73 al 10%" (the element's Alto is
//   widened in the loaded layout so that no row is cut); RECARGO one row
//   per rate with surcharge, "Recargo   0,52 al 5,2%"; BASE one row per
//   rate in use, "<base> T"; FORMAPAGO the payment form ("Albaran" on a
//   delivery note; nothing on a pre-bill); ENTREGADO "Entregado 20,00 T
//   Devolución : 7,50 T" when something was tendered (an empty or
//   non-numeric amount reads as 0); DEVOLUCION nothing; LOGO the picture
//   its Texto names, or with "LOGOZAZARE" the mobile-payment logo under
//   the payment QR's conditions; LINEA, CUADRADO, CUADRADORELLENO the
//   shapes; QR, QR2 the payment QR picture under its conditions (QR with
//   certified invoicing off, QR2 with it on); QR with certified invoicing
//   on the fiscal identifier and its QR (ImprimeHuellaPie, qr_certificado.h)
//   of CodigoDocumento, else CodigoDocumentoOriginal, and nothing on a
//   pre-bill; in the e-mail set of CodigoDocumentoOriginal first. Rows of
//   a multi-row element
//   are 0.5 cm apart, and the elements below a multi-row element move
//   down by the rows it adds (ColocaFilasPie, filas_pie.h), so none prints
//   on another; when they then run past the set's footer (CabeceraAlto +
//   CuerpoAlto + PieAlto) they print all the same and the daily log says
//   so (kPieSinSitio). IvaIncluido clear: SUBTOTAL, DTO_UNITARIO, LOGO and
//   the two boxes print nothing, as the prices do not include VAT.
//   With certified invoicing on, a footer without a QR element still
//   prints the identifier and its QR (CampoHuellaSinElemento) half a
//   centimetre below the bottom of its lowest element (FondoCampoPie), at
//   its leftmost column (1 cm without elements); when they would pass the
//   set's footer (kAltoHuellaSinElemento below that row), at 0.5 cm on a
//   new page. Never on a pre-bill nor for a document without identifier.
// A discounted document whose layout has no DESCUENTO element prints its
// discount row all the same (DescuentoSinElementoDe), above the total.
// Traps nothing: a failure ends the footer and reaches the caller.

// The invoice set's footer (FormatoFactura). The invoice footer also turns
// an empty ImporteEntregado or ImporteDevolucion into "0".
void ImprimirPieFactura(DocumentoDisenado& d, platform::PagePrinter& impresora, bool IvaIncluido,
                        bool Pre);

// The e-mail set's footer (FormatoFacturaEmail); no pre-bill case.
void ImprimirPieFacturaEmail(DocumentoDisenado& d, platform::PagePrinter& impresora,
                             bool IvaIncluido);

// What the footers of every set share.

// An amount the payment forms left as text: empty or no number reads as 0.
double ImporteTexto(const std::string& texto);
// A VAT or surcharge row, "<prefijo>  2,73 al 10%": the amount right-aligned
// in 6 characters, the rate in 3. The element's Alto is widened in the
// loaded layout to the row's length and one, so that no row is cut.
std::string TextoFilaImpuesto(CampoFormato& campo, const std::string& prefijo,
                              const std::string& importe, double tasa);
// BaseImponibleDocumento and IvaDocumento from the document's own VAT
// breakdown (entries 1 on), every rate, rounded to cents.
// How many rates of a document's breakdown (index 0 unused) print a VAT
// row (FilaIvaImprimible), and how many a surcharge row: the rows of a
// footer's per-rate elements.
int TiposIvaImprimibles(const std::vector<TotalesIva>& tipos_iva);
int TiposConRecargo(const std::vector<TotalesIva>& tipos_iva);

void BaseIvaDelDesglose(const std::vector<TotalesIva>& tipos_iva, DocumentoImpresion& doc);

// The discount row of a document with a discount or supplement
// (DescuentoDocumento not 0) whose layout gives it no place: neither its
// footer nor its header holds a DESCUENTO element (a header that prints
// the percentage alone, `cabecera_sin_importe`, does not count). So the
// lines, the discount and the total on the paper add up, on a page or in
// a text grid. The row prints as a DESCUENTO element whose Texto is "Dto"
// ("Suplemento" in the excluded mode, the currency sign in the included
// one, for a supplement), in the font of the total's label, not bold, at
// the leftmost column of the footer's TOTAL row; it takes the top row of
// the total (the TOTAL element, the elements on its row and a box around
// it), which with every row below it moves down one row (`paso`). A
// footer without a TOTAL element prints it a row below its lowest element
// (below its bottom when that is lower), at its leftmost column; one
// without elements at `fila_sin_pie`, column `columna_sin_pie`. nullopt
// when the document has no discount or its layout has a place for it.
struct DescuentoSinElemento {
  CampoFormato campo;
  // The layout rows from here down move one row down.
  double desde = 0;

  // Where the footer's element of layout row `fila` goes.
  double Fila(double fila, double paso) const;
};
std::optional<DescuentoSinElemento> DescuentoSinElementoDe(
    const DocumentoImpresion& doc, const std::string& SimboloMoneda,
    std::span<const CampoFormato> cabecera, bool cabecera_sin_importe,
    std::span<const CampoFormato> pie, double paso, bool IvaIncluido, double fila_sin_pie,
    double columna_sin_pie);
void BaseIvaDelDesglose(DocumentoDisenado& d);
// The payment QR's conditions: not a delivery note, the QR generator on,
// a positive total (ImporteDocumento).
bool CondicionesQrPago(const DocumentoDisenado& d);
// Under them, asks the QR generator for the document's payment QR and
// waits for its picture (generaDAtosFicheroQr, which first removes a
// picture left from before).
void PideQrPago(DocumentoDisenado& d);

#endif  // ZOV_DOCUMENTOS_PIE_FACTURA_H_
