/*
 * Prepares the next entry from the side keys: the tariff key steps through the configured tariffs,
 * and the quantity keys write into txtCantidad. The tariff makes a round trip through SesionVenta:
 * the key stores its choice there, and PonTextoTarifa reads it back after setting the caption.
 * NumeroTarifa keeps the numbers used as an index into MultiTextos within range. The ticket total
 * and the weekend flag are free calculations that stand apart from the keys.
 */
#include "keyboard/teclas_laterales.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <exception>

#include "config/ajustes_globales.h"
#include "config/ajustes_locales.h"
#include "core/errores.h"
#include "core/formato.h"
#include "core/programa.h"
#include "core/registro.h"
#include "core/ventana_principal.h"
#include "data/sesion_venta.h"
#include "mainwindow/teclas_ventana.h"
#include "masterdata/vigencia.h"
#include "platform/regional_dates.h"
#include "platform/regional_numbers.h"
#include "platform/regional_text.h"
#include "salesrules/textos_venta.h"

namespace {

constexpr int32_t kBlancoLaterales = 0xFFFFFF;
constexpr uint8_t kPrimeraTarifa = 1;
constexpr uint8_t kUltimaTarifa = 10;

}  // namespace

int32_t ColorCodigoTarifa(const std::string& codigo) {
  static constexpr int32_t kColores[] = {0xFF,     0xFF00,   0xFFFF,   0xFF0000, 0x80FF80, 0x80C0FF,
                                         0xFFC0C0, 0xFFC0FF, 0xC000C0, 0x40C0,   0x8080FF};
  for (size_t i = 0; i < std::size(kColores); ++i) {
    if (codigo == std::to_string(i + 1)) return kColores[i];
  }
  return kBlancoLaterales;
}

uint8_t NumeroTarifa(const std::string& texto) {
  if (!platform::IsNumeric(texto)) return kPrimeraTarifa;
  const double n = std::nearbyint(platform::CDbl(texto));
  // Clamped while still a double, since casting a value outside uint8_t is undefined. nearbyint by
  // default takes halves to the even number: 2.5 gives 2 and 3.5 gives 4, while 0 ends as 1 and 12
  // as 10.
  return static_cast<uint8_t>(std::clamp<double>(n, kPrimeraTarifa, kUltimaTarifa));
}

std::string TotalTicketTexto(const std::vector<LineaPedido>& lineas, bool precios_con_iva) {
  double total = 0;
  for (size_t i = 1; i < lineas.size(); ++i) {
    const LineaPedido& l = lineas[i];
    // Precio goes in as it stands, not multiplied by a quantity.
    total += precios_con_iva ? l.Precio : l.Precio + l.IvaArticulo / 100 * l.Precio;
  }
  return FormatoImporte(total);
}

void SigueFinSemana(Programa& p) {
  FinSemanaTarifas& fin = p.Parte<FinSemanaTarifas>();
  std::string letra;
  // The weekday is read only while the flag is on; otherwise, or when the reading fails, the test
  // below runs on an empty letra.
  if (fin.HoyFinSemana) {
    ConRegistro(p, "SigueFinSemana", [&] { letra = LetraDia(p.Reloj().Now()); });
  }
  // A test that cannot be made keeps the weekend tariffs on.
  if (!ConRegistro(p, "SigueFinSemana",
                   [&] { fin.HoyFinSemana = ContieneCaracter(letra, fin.DiasFinSemana); })) {
    fin.HoyFinSemana = true;
  }
}

TeclasLaterales::TeclasLaterales(Programa& p, FrmVentasTactilSuper& frm) : p_(p), frm_(frm) {
  frm.FpbTarifas.Click = [this] { FpbTarifas_Click(); };
  for (int16_t indice : {0, 2, 3, 4, 5}) {
    frm.Numeros[indice].Click = [this, indice] { Numeros_Click(indice); };
  }
  frm.LblUltimaVenta.Click = [this] { LblUltimaVenta_Click(); };
}

void TeclasLaterales::FpbTarifas_Click() {
  if (GuardiaOperador(p_)) return;
  SesionVenta& s = p_.Parte<SesionVenta>();
  const uint8_t ultima =
      NumeroTarifa(std::to_string(p_.Parte<AjustesTarifasArticulos>().MultiNTarifa));
  // With three tariffs the key goes 1, 2, 3, 1; the >= also brings back a choice that lies above
  // the last one.
  s.EligeTarifa(s.TarifaElegida() >= ultima ? kPrimeraTarifa
                                            : static_cast<uint8_t>(s.TarifaElegida() + 1));
  // Must come before PonTextoTarifa, which reloads the chosen tariff from TarifaMesa and would
  // otherwise undo the step.
  s.TarifaElegidaAMano(std::to_string(s.TarifaElegida()));
  PonTextoTarifa(s.TarifaMesa());
}

void TeclasLaterales::PonTextoTarifa(const std::string& tarifa) {
  const std::string& entrada =
      p_.Parte<AjustesTarifasArticulos>().MultiTextos[NumeroTarifa(tarifa)];
  // InStr counts from 1 and gives 0 for no match: "Sala&4" gives 5, hence the caption "Sala" and
  // the code "4".
  const int posicion = platform::InStr(entrada, "&");
  const std::string caption = posicion > 0 ? platform::Left(entrada, posicion - 1) : entrada;
  const std::string codigo = posicion > 0 ? platform::Mid(entrada, posicion + 1) : "0";
  frm_.FpbTarifas.SetCaption(caption);
  SesionVenta& s = p_.Parte<SesionVenta>();
  // Taken from TarifaMesa, not from the argument: a different tariff passed in changes only the
  // caption and its colour.
  s.EligeTarifa(NumeroTarifa(s.TarifaMesa()));
  frm_.FpbTarifas.SetForeColor(ColorCodigoTarifa(codigo));
}

void TeclasLaterales::Numeros_Click(int16_t indice) {
  // Starts false, unlike in the family page keys: a guard that fails lets the quantity through.
  bool guardia = false;
  IgnoraError([&] { guardia = GuardiaOperador(p_); });
  if (guardia) return;
  IgnoraError([&] {
    if (indice == 0) {
      EstadoNucleo& n = p_.Nucleo();
      n.ValorIntroducido = "1";
      n.TextoMensaje = "Nueva cantidad";
      n.ParametroDialogo.clear();
      frm_.txtCantidad.SetText("1");
    } else if (indice >= 2 && indice <= 5) {
      frm_.txtCantidad.SetText(std::to_string(indice));
    }
  });
}

void TeclasLaterales::LblUltimaVenta_Click() { frm_.txtCantidad.SetText("1"); }
