#include "entry/varios_operadores.h"

#include <cmath>
#include <string>

#include "core/formato.h"
#include "core/programa.h"
#include "core/ventana_principal.h"
#include "platform/regional.h"

std::string ParteOperador(Programa& p, const ContextoMulti& ctx, double x) {
  return FormatoImporteBd(p, x / ctx.Operadores);
}

void RepartirCantidad(Programa& p, ContextoMulti& ctx, bool con_formato_importe) {
  platform::TextBox& caja = p.Parte<VentanaPrincipal>().Frm().txtCantidad;
  if (caja.Text().empty()) {
    caja.SetText(con_formato_importe ? FormatoImporte(1.0 / ctx.Operadores)
                                     : ParteOperador(p, ctx, 1));
  } else if (!ctx.CantidadRepartida) {
    caja.SetText(ParteOperador(p, ctx, platform::CDbl(caja.Text())));
  }
  ctx.CantidadRepartida = true;
}

void CorrigeRestoUltimo(Programa& p, const ContextoMulti& ctx) {
  if (!ctx.EsUltimo()) return;
  platform::TextBox& caja = p.Parte<VentanaPrincipal>().Frm().txtCantidad;
  const double cantidad = platform::CDbl(caja.Text());
  if (cantidad * ctx.Operadores != ctx.Total) {
    caja.SetText(platform::CStr(ctx.Total - cantidad * ctx.Operadores + cantidad));
  }
}

int32_t PuntosOperador(const ContextoMulti& ctx, double puntos) {
  return static_cast<int32_t>(std::floor(puntos / ctx.Operadores));
}

int32_t PuntosOperadorV(const ContextoMulti& ctx, double puntos) {
  return platform::CLng(FormatoImporte(puntos / ctx.Operadores));
}
