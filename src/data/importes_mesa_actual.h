#ifndef ZOV_DATA_IMPORTES_MESA_ACTUAL_H_
#define ZOV_DATA_IMPORTES_MESA_ACTUAL_H_

#include <string>

// The amounts of a table's header (CabeceraMesa, and so SesionVenta for the
// current table): its discount percentage (negative for a surcharge), the
// amount it takes off, the total with VAT, and the total and VAT amount of
// the table or document as last worked out, as texts in the regional
// format. Anyone reads them; only the operations below write them, one for
// each road that changes them.
class ImportesMesaActual {
 public:
  // --- Reading -----------------------------------------------------------
  double PorcentajeDescuento() const { return porcentaje_descuento_; }
  double ImporteDescuentoMesa() const { return importe_descuento_; }
  double TotalMesa() const { return total_; }
  // The sale writers and the pole display read the total text back; the
  // VAT text is "0" while the prices include VAT.
  const std::string& TotalTexto() const { return total_texto_; }
  const std::string& CuotaIvaTexto() const { return cuota_texto_; }

  // --- Writing: the discount ---------------------------------------------
  // The table's load: the discount of its row, 0 when it names none.
  void CargaDescuento(double porcentaje) { porcentaje_descuento_ = porcentaje; }
  // A customer chosen brings its discount: the parked orders' list, a
  // designed document's header (0 while it looks the customer up), the
  // document grid's customer.
  void DescuentoDelCliente(double porcentaje) { porcentaje_descuento_ = porcentaje; }
  // A parked order taken back with the discount it was parked with.
  void DescuentoDeAparcado(double porcentaje) { porcentaje_descuento_ = porcentaje; }
  // The table is left without a discount: the table emptied, an order
  // parked, a room's delivery note.
  void QuitaDescuento() { porcentaje_descuento_ = 0; }
  // The offers pass: the global discount offer raises a lower discount.
  void SubeADescuentoGlobal(double global);

  // --- Writing: the totals -----------------------------------------------
  // The amount the discount takes off, as the road works it out: the
  // offers pass, the bills, the collection and its parts, a customer's
  // order confirmed.
  void DescuentoCalculado(double importe) { importe_descuento_ = importe; }
  // The VAT breakdown worked out: the document's total with VAT (the F1
  // bill, the collection, the partial collection's split).
  void TotalCalculado(double total) { total_ = total; }
  // The totals worked out, as texts: the offers pass, the orders'
  // pre-bill, the collection and its VAT split, the menu's document, the
  // reprinted document, a close order's customer part.
  void TotalesEnTexto(const std::string& total, const std::string& cuota);
  // The total as a road shows it: the bills take the window's total before
  // the discount (and the orders' pre-bill that total less its discount),
  // the offers pass the total after its offers.
  void TotalMostrado(const std::string& total) { total_texto_ = total; }
  // The F1 bill: the VAT amount of its lines.
  void CuotaDeCuenta(const std::string& cuota) { cuota_texto_ = cuota; }
  // The partial collection: an empty VAT text is "0".
  void CobroSinCuotaVacia() {
    if (cuota_texto_.empty()) cuota_texto_ = "0";
  }
  // A sale's record: with a discount, its amount is rounded to the cent.
  void VentaConDescuentoRedondeado();
  // A document's own discount and total: the reprinted document's.
  void ImportesDeDocumento(double porcentaje, double descuento, double total);
  // One part of a sale split in equal parts: its own document's header
  // takes the part's total and its share of the discount.
  void ImportesDeParte(double total, double descuento) {
    total_ = total;
    importe_descuento_ = descuento;
  }

 private:
  double porcentaje_descuento_ = 0;
  double importe_descuento_ = 0;
  double total_ = 0;
  std::string total_texto_;
  std::string cuota_texto_ = "0";
};

#endif  // ZOV_DATA_IMPORTES_MESA_ACTUAL_H_
