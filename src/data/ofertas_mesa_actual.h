#ifndef ZOV_DATA_OFERTAS_MESA_ACTUAL_H_
#define ZOV_DATA_OFERTAS_MESA_ACTUAL_H_

#include <string>

// The offers' state of a table's header (CabeceraMesa, and so SesionVenta
// for the current table): whether the last offers pass applied an offer,
// the voucher or customer card applied to the table and the table's
// customer card. Anyone reads them; only the operations below write them,
// one for each road that changes them.
class OfertasMesaActual {
 public:
  // --- Reading -----------------------------------------------------------
  // Whether the last pass applied an offer (the lines before it are kept
  // by LineasMesa.GuardaAntesDeOfertas).
  bool OfertaAplicada() const { return oferta_aplicada_; }
  // The voucher or customer card applied to the table; "0" for none. The
  // bill roads run the customer offers pass while it holds another code.
  const std::string& BonoCliente() const { return bono_; }
  // The table's customer card number; "0" for none.
  const std::string& TarjetaClienteMesa() const { return tarjeta_; }

  // --- Writing -----------------------------------------------------------
  // An offers pass starts: no offer is applied yet.
  void EmpiezaPasoOfertas() { oferta_aplicada_ = false; }
  // The offers pass: whether it applied an offer.
  void OfertasDelPaso(bool aplicada) { oferta_aplicada_ = aplicada; }
  // A voucher or customer card applied to the table. No key of this screen
  // applies one yet; the customer offers pass is ready for it.
  void BonoAplicado(const std::string& codigo) { bono_ = codigo; }
  // The sale's lines recorded: the voucher is used up.
  void BonoGastado() { bono_ = "0"; }
  // A customer card read for the table. No reader of this screen gives one
  // yet; a refused recharge takes it back.
  void TarjetaLeida(const std::string& numero) { tarjeta_ = numero; }
  // A customer card's recharge refused: the table keeps no card.
  void TarjetaRechazada() { tarjeta_ = "0"; }

 private:
  bool oferta_aplicada_ = false;
  std::string bono_ = "0";
  std::string tarjeta_ = "0";
};

#endif  // ZOV_DATA_OFERTAS_MESA_ACTUAL_H_
