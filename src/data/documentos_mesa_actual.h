#ifndef ZOV_DATA_DOCUMENTOS_MESA_ACTUAL_H_
#define ZOV_DATA_DOCUMENTOS_MESA_ACTUAL_H_

#include <string>

// The document numbers of a table's header (CabeceraMesa, and so
// SesionVenta for the current table): its ticket, invoice and
// delivery-note numbers, empty when it has none. Anyone reads them; only
// the operations below write them, one for each road that changes them.
class DocumentosMesaActual {
 public:
  // --- Reading -----------------------------------------------------------
  const std::string& NumeroDocumentoMesa() const { return documento_; }
  const std::string& NumeroFacturaMesa() const { return factura_; }
  const std::string& NumeroAlbaranMesa() const { return albaran_; }

  // --- Writing -----------------------------------------------------------
  // The table's load: no number until its printed row names one.
  void QuitaNumeros() {
    documento_.clear();
    factura_.clear();
    albaran_.clear();
  }
  // The table's load: the number its printed row names, under its kind
  // ("T" ticket, "F" invoice, "A" delivery note); the others none.
  void CargaNumeros(const std::string& tipo, const std::string& numero);
  // The bill or the orders' pre-bill took its document number.
  void CuentaNumerada(const std::string& numero) { documento_ = numero; }
  // The reprinted document's number.
  void NumeroDeDocumento(const std::string& numero) { documento_ = numero; }

 private:
  std::string documento_;
  std::string factura_;
  std::string albaran_;
};

#endif  // ZOV_DATA_DOCUMENTOS_MESA_ACTUAL_H_
