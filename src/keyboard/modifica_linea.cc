#include "keyboard/modifica_linea.h"

#include <cstddef>
#include <exception>
#include <string>
#include <vector>

#include "config/ajustes_locales.h"
#include "core/dialogos.h"
#include "core/errores.h"
#include "core/estado_nucleo.h"
#include "core/mensajes.h"
#include "core/programa.h"
#include "core/registro.h"
#include "core/ventana_principal.h"
#include "data/consultas.h"
#include "data/linea_pedido.h"
#include "data/lineas_mesa.h"
#include "data/sesion_venta.h"
#include "keyboard/clic_linea.h"
#include "keyboard/linea_entrada.h"
#include "keyboard/platos_menu.h"
#include "keyboard/rejilla_lineas.h"
#include "mainwindow/teclas_ventana.h"
#include "mainwindow/ventana_ventas.h"
#include "platform/error.h"
#include "platform/screen.h"
#include "salesrules/textos_venta.h"
#include "tables/carga_mesa.h"
#include "tables/cierre_mesa.h"
#include "tables/mesa_actual.h"

namespace {

int32_t UltimaLineaModifica(const SesionVenta& s) {
  return s.LineasMesa.empty() ? 0 : static_cast<int32_t>(s.LineasMesa.size()) - 1;
}

const LineaPedido& LineaModifica(const SesionVenta& s, int32_t fila) {
  if (fila < 0 || fila > UltimaLineaModifica(s)) platform::Raise(platform::kSubscriptOutOfRange);
  return s.LineasMesa[static_cast<size_t>(fila)];
}

bool EsMenuModifica(const std::string& tipo) { return tipo == "F" || tipo == "M"; }

}  // namespace

ModificaLinea::ModificaLinea(Programa& p, FrmVentasTactilSuper& frm) : p_(p), frm_(frm) {
  frm.Command7.Click = [this] { Command7_Click(); };
}

void ModificaLinea::Command7_Click() {
  if (ConRegistro(p_, kTextoError, [this] { Modifica(); })) return;
  IgnoraError([this] { p_.Pantalla().SetMousePointer(platform::kPointerDefault); });
  // The housekeeping tick must not stay off after a failed edit: nothing
  // else of the window would start it again.
  IgnoraError([this] { frm_.TmrTarifa.SetEnabled(true); });
}

void ModificaLinea::Modifica() {
  SesionVenta& s = p_.Parte<SesionVenta>();
  EstadoNucleo& nucleo = p_.Nucleo();
  TeclasVentana* teclas = frm_.Handler<TeclasVentana>();
  if (teclas) teclas->ReiniciaInactividad();
  // A table whose lines sum to nothing (the collection's hook for an empty
  // table does nothing).
  if (TavaciaMesa(p_, s.MesaActual())) return;
  if (GuardiaOperador(p_)) return;
  if (teclas) teclas->MuestraBotonTotal(false);
  frm_.TmrTarifa.SetEnabled(false);

  // The row the cursor marks is the one edited, for every kind of line.
  const int32_t fila = s.LineaActualGrid();
  EntregaComunEditor(p_, frm_.Prueba, fila);
  EntregaCompletaEditor(p_, fila);
  p_.Parte<DatosModificarLinea>().ElTipoArticulo = s.TipoArticuloActual();
  const LineaPedido& linea = LineaModifica(s, fila);
  const std::string tipo = linea.TipoArticulo;
  if (linea.Nlinea.empty()) {
    nucleo.TipoMensaje = 1;
    nucleo.TextoMensaje = kNadaQueModificar;
    AgregaMensajeLista(p_);
  } else {
    PreparaDocumentoEditor(p_);
    PreparaCopiaEditor(p_, true);
    nucleo.TextoMensaje = MarcadorTipoLinea(tipo);
    if (EsMenuModifica(tipo)) PreparaComponentesMenu(p_, fila, tipo);
    MuestraEditor();
    if (s.MesaImpresa() && s.MesaCambiada()) {
      MarcarMesaModificada(p_, "-1", s.MesaActual());
      if (auto* ventana = frm_.Handler<VentanaVentas>()) ventana->ActivaModificacion();
    }
    if (!EsMenuModifica(tipo) && tipo != "W" && nucleo.ValorIntroducido == kCalificadores) {
      CambiaCalificadores();
    }
    AbrirMesa(p_, s.MesaActual());
    CargarMesa(p_, s.MesaActual());
    Cargagrid(p_);
    s.CursorTrasUltima();
    Colocacursor(p_);
  }
  if (UltimaLineaModifica(s) == 0) CierraMesa(p_, s.MesaActual());
  frm_.TmrTarifa.SetEnabled(true);
  p_.Pantalla().SetMousePointer(platform::kPointerDefault);
}

void ModificaLinea::MuestraEditor() {
  EstadoNucleo& nucleo = p_.Nucleo();
  nucleo.ValorIntroducido.clear();
  nucleo.Cancelado = false;
  try {
    p_.Parte<AnfitrionDialogos>().MuestraModal(kModificarLinea);
  } catch (const std::exception& e) {
    EscribeLog(p_, kTextoError + DescripcionError(e));
  }
}

void ModificaLinea::CambiaCalificadores() {
  AnadeCalificadores2(p_);
  SesionVenta& s = p_.Parte<SesionVenta>();
  const LineaPedido& l = LineaModifica(s, s.LineaActualGrid());
  // The re-read that follows takes the line from the store: the codes are
  // written there too, or the editor's answer would be lost.
  CambiosLineaMesa cambios;
  cambios.Calificador = {std::to_string(l.Calificador1), std::to_string(l.Calificador2),
                         std::to_string(l.Calificador3), std::to_string(l.Calificador4),
                         std::to_string(l.Calificador5)};
  // A line taken elsewhere meanwhile keeps them nowhere: the reload that
  // follows shows the table without it.
  static_cast<void>(ModificarLineaMesa(p_, s.MesaActual(), cambios, l.Nlinea));
}
