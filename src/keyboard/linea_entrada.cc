/*
 * Keeps the entry line in step between the window's controls, SesionVenta and TarifaVigente.
 * Chosen modifiers either wait for the next line or go straight into the line at the grid cursor.
 * The price lookup joins the article's prices with the place's schedules, the day type and the
 * hand-picked tariff; an error it leaves in TarifaVigente makes the later check refuse and abandon
 * the entry.
 */
#include "keyboard/linea_entrada.h"

#include <cstddef>
#include <string>

#include "core/errores.h"
#include "core/mensajes.h"
#include "core/programa.h"
#include "core/registro.h"
#include "core/ventana_principal.h"
#include "data/sesion_venta.h"
#include "masterdata/boton_articulo.h"
#include "platform/error.h"
#include "platform/regional_format.h"

void borrarlinea(Programa& p) {
  FrmVentasTactilSuper& frm = p.Parte<VentanaPrincipal>().Frm();
  ConRegistro(p, "borrarlinea", [&] { frm.TxtDescripcion.SetCaption(""); });
  ConRegistro(p, "borrarlinea", [&] { frm.txtCantidad.SetText(""); });
  ConRegistro(p, "borrarlinea", [&] { frm.txtPrecio.SetText(""); });
  SesionVenta& sesion = p.Parte<SesionVenta>();
  sesion.SinCalificadoresPendientes();
  p.Parte<TarifaVigente>().ErrorPrecio.clear();
}

void anadecalificadores(Programa& p) {
  SesionVenta& sesion = p.Parte<SesionVenta>();
  ConRegistro(p, "añadecalificadores", [&] { sesion.EsperanCalificadoresElegidos(); });
}

void AnadeCalificadores2(Programa& p) {
  SesionVenta& sesion = p.Parte<SesionVenta>();
  for (size_t i = 1; i <= 5; ++i) {
    ConRegistro(p, "AñadeCalificadores2", [&] {
      // With five elements in LineasMesa, row 4 passes and row 5 raises.
      const int32_t fila = sesion.LineaActualGrid();
      // Entry 0 is no line: a cursor there is out of range like one past
      // the end.
      if (fila < 1 || static_cast<size_t>(fila) >= sesion.LineasMesa.size()) {
        platform::Raise(platform::kSubscriptOutOfRange);
      }
      sesion.LineasMesa.Cambia(static_cast<size_t>(fila), [&](LineaPedido& linea) {
        // The array counts from 0 and the chosen codes from 1: pass i = 1 copies entry 1 into
        // slots[0], Calificador1.
        int16_t* const slots[] = {&linea.Calificador1, &linea.Calificador2, &linea.Calificador3,
                                  &linea.Calificador4, &linea.Calificador5};
        *slots[i - 1] = sesion.CalificadoresElegidos()[i];
      });
    });
  }
}

PreciosTarifa PreciosDe(const BotonArticulo& a) {
  return {platform::CStr(a.Pvp1), platform::CStr(a.Pvp2), platform::CStr(a.Pvp3),
          platform::CStr(a.Pvp4), platform::CStr(a.Pvp5), platform::CStr(a.Pvp6),
          platform::CStr(a.Pvp7), platform::CStr(a.Pvp8), platform::CStr(a.Pvp9),
          platform::CStr(a.Pvp10)};
}

std::string PrecioTarifaEntrada(Programa& p, const PreciosTarifa& pvp) {
  const SesionVenta& sesion = p.Parte<SesionVenta>();
  const HorariosLugar horarios{sesion.TarifaMesa(), sesion.TarifaFinsemanaMesa(),
                               sesion.TarifaNocturnaMesa(), sesion.TarifaFestivoMesa()};
  // The caption is an input of the price, not just display: rewording it changes what the lookup
  // receives.
  const std::string tipo_dia = p.Parte<VentanaPrincipal>().Frm().LblTarifa.Caption();
  return damepreciotarifa(p, sesion.TarifaElegida(), tipo_dia, horarios, pvp);
}

// The price is compared as text: after a failed lookup left "0", a retyped "0" is still refused,
// while "0,00" counts as typed and passes.
bool RechazaEntradaSinPrecio(Programa& p) {
  TarifaVigente& vigente = p.Parte<TarifaVigente>();
  if (vigente.ErrorPrecio.empty()) return false;
  FrmVentasTactilSuper& frm = p.Parte<VentanaPrincipal>().Frm();
  // A price typed after the lookup failed is the person's own.
  if (frm.txtPrecio.Text() != vigente.PrecioTarifaActual) return false;
  // The message and the log entry must precede borrarlinea, which empties the caption and the
  // error they quote.
  const std::string texto = "No se graba " + frm.TxtDescripcion.Caption() +
                            ": no se puede calcular su precio en la mesa " +
                            p.Parte<SesionVenta>().MesaActual();
  // The lookup's own error is for the log; the waiter is told what is wrong.
  EscribeLog(p, texto + " (" + vigente.ErrorPrecio + ")");
  // A failing message list must not stop the entry from being abandoned and reported as refused.
  IgnoraError([&] { Avisa(p, texto + " (su zona no tiene un horario de tarifas válido)"); });
  borrarlinea(p);
  return true;
}
