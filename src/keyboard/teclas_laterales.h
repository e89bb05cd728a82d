#ifndef ZOV_KEYBOARD_TECLAS_LATERALES_H_
#define ZOV_KEYBOARD_TECLAS_LATERALES_H_

#include <cstdint>
#include <string>
#include <vector>

#include "data/linea_pedido.h"
#include "platform/forms.h"

class Programa;
class FrmVentasTactilSuper;

// The small keys beside the article keyboard that prepare the next article
// entry: the tariff key FpbTarifas, the quantity keys Numeros and the label
// LblUltimaVenta; and two calculations of the sales screen that no key
// calls, the lines' total text and the weekend flag's renewal.

// Whether today counts as a weekend day for the tariffs,
// p.Parte<FinSemanaTarifas>(). The start-up's rule is SigueFinSemana's, and
// the flag starts off, so it stays off unless a road sets it.
struct FinSemanaTarifas {
  explicit FinSemanaTarifas(Programa&) {}

  bool HoyFinSemana = false;
  // The weekday letters ("D", "L", "M", "X", "J", "V", "S") that count as
  // weekend; no setting fills it.
  std::string DiasFinSemana;
};

// The caption colour of a tariff colour code (the text after the "&" of a
// MultiTextos entry; "0" when there is none): "1" to "11" give red
// (0xFF), green (0xFF00), yellow (0xFFFF), blue (0xFF0000), 0x80FF80,
// 0x80C0FF, 0xFFC0C0, 0xFFC0FF, 0xC000C0, 0x40C0, 0x8080FF; any other
// text white (0xFFFFFF). Compared as text: " 4" or "04" is white.
int32_t ColorCodigoTarifa(const std::string& codigo);

// The tariff number a text names, as the tariff key uses it: a number is
// rounded to a whole one and held within 1 to 10; a text that is no number
// is tariff 1.
uint8_t NumeroTarifa(const std::string& texto);

// The sum of Precio over LineasMesa's elements 1 and up, VAT added per line
// (Precio + IvaArticulo / 100 x Precio) unless the prices include it, with
// no rounding per line, formatted by FormatoImporte ("23,10"). Element 0 is
// not a line.
// Only tests call it: no key of this program shows the ticket's total this way.
std::string TotalTicketTexto(const std::vector<LineaPedido>& lineas, bool precios_con_iva);

// Renews HoyFinSemana: when on, today's weekday letter (from its Spanish
// name in capitals; a name it does not know stays whole) must be one of
// the characters of DiasFinSemana for it to stay on; when off it stays off.
// A failing statement is logged as "SigueFinSemana" and its description;
// when the final test fails the flag is set on.
void SigueFinSemana(Programa& p);

// The side keys on the main window. The tariff and quantity keys first
// pass the operator-key guard: with LlaveDallas on and the operator sequence in
// CodigoOperadorLeido, the buffer is emptied and the waiter key
// (CmdOperador) runs instead.
class TeclasLaterales final : public platform::FormHandler {
 public:
  TeclasLaterales(Programa& p, FrmVentasTactilSuper& frm);

  // The tariff key: TarifaElegida steps to the next tariff, back to 1 after
  // the last of MultiNTarifa (held within 1 to 10, so a setting outside
  // it never picks a name that does not exist); TarifaMesa takes it, and
  // PonTextoTarifa shows it. No trap of its own.
  void FpbTarifas_Click();
  // The caption of FpbTarifas becomes MultiTextos[NumeroTarifa(tarifa)] up
  // to its first "&", in the colour of the code after it (white without
  // one); then TarifaElegida is reloaded from TarifaMesa (NumeroTarifa).
  // No trap of its own.
  void PonTextoTarifa(const std::string& tarifa);
  // The quantity keys: index 0 presets 1 (and leaves ValorIntroducido "1",
  // TextoMensaje "Nueva cantidad" and ParametroDialogo empty for the
  // quantity prompt), 2 to 5 preset their own quantity in txtCantidad.
  // Every error is ignored.
  void Numeros_Click(int16_t indice);
  // The quantity back to 1. No trap of its own.
  void LblUltimaVenta_Click();

 private:
  Programa& p_;
  FrmVentasTactilSuper& frm_;
};

#endif  // ZOV_KEYBOARD_TECLAS_LATERALES_H_
