/*
 * Moves the till from one table to another. A click settles the current table, checks who is
 * asking, gets the next table from a modal plan or a two-table toggle, and then switches to it.
 * Dialogs answer through the shared core state, Cancelado and ValorIntroducido, so these are
 * prepared before a plan is shown and read straight after it. The free click function reaches the
 * handler through the main window's form.
 */
#include "tables/plano_mesas.h"

#include <exception>
#include <string>

#include "config/ajustes_globales.h"
#include "config/ajustes_locales.h"
#include "core/dialogos.h"
#include "core/errores.h"
#include "core/estado_nucleo.h"
#include "core/preguntas.h"
#include "core/programa.h"
#include "core/ventana_principal.h"
#include "data/linea_pedido.h"
#include "data/lugar_pedidos.h"
#include "data/sesion_venta.h"
#include "data/usuarios.h"
#include "mainwindow/puerto_aparcados.h"
#include "mainwindow/puerto_cocina.h"
#include "mainwindow/teclas_ventana.h"
#include "mainwindow/temporizadores_ventana.h"
#include "platform/screen.h"
#include "tables/cierre_mesa.h"
#include "tables/mesa_actual.h"
#include "tables/operador.h"
#include "ticketprinter/bytes_control.h"

const char* PlanoMesasElegido(Programa& p) {
  const AjustesAspectoVentas& aspecto = p.Parte<AjustesAspectoVentas>();
  if (aspecto.PlaningNumero) return kPlanoNumero;
  if (aspecto.PlaningGrafico) return kPlanoGrafico;
  return kPlanoLista;
}

bool EligeMesaPlano(Programa& p, std::string& mesa, const std::string& registro) {
  EstadoNucleo& n = p.Nucleo();
  const char* plano = PlanoMesasElegido(p);
  n.ValorIntroducido = mesa;
  n.Cancelado = true;
  p.Pantalla().SetMousePointer(platform::kPointerHourglass);
  if (!ConRegistro(p, registro, [&] { p.Parte<AnfitrionDialogos>().MuestraModal(plano); })) {
    return false;
  }
  if (n.Cancelado) return false;
  mesa = n.ValorIntroducido;
  return true;
}

void CmdPlaning_Click(Programa& p) {
  VentanaPrincipal& ventana = p.Parte<VentanaPrincipal>();
  if (!ventana.Existe()) return;
  if (PlanoMesas* plano = ventana.Frm().Handler<PlanoMesas>()) plano->CmdPlaning_Click();
}

// The click captures this, so the handler has to live as long as the key can fire it.
PlanoMesas::PlanoMesas(Programa& p, FrmVentasTactilSuper& frm) : p_(p), frm_(frm) {
  frm.CmdPlaning.Click = [this] { CmdPlaning_Click(); };
}

void PlanoMesas::CmdPlaning_Click() {
  ConRegistro(p_, kRegistroPlaning, [this] { Planing(); });
}

void PlanoMesas::Planing() {
  EstadoNucleo& n = p_.Nucleo();
  SesionVenta& s = p_.Parte<SesionVenta>();
  NoHaceNada();
  NoHaceNada();
  if (p_.Parte<AjustesGlobalesDatos>().PedidosActivos &&
      s.MesaActual() == p_.Parte<AjustesPedidos>().PedidosMesa) {
    p_.Parte<PuertoCocina>().CmdCocina_Click();
  }
  p_.Parte<PuertoCocina>().Autococina();
  // Settling the table comes before the guard, so it has already happened when the guard ends the
  // click.
  if (TavaciaMesa(p_, s.MesaActual())) CierraMesa(p_, s.MesaActual());
  if (GuardiaOperador(p_)) return;

  bool sigue = true;
  if (p_.Parte<AjustesVenta>().ClaveAbrirMesa) {
    PideClave(p_, kPideClave, ComprobacionUsuarioAvanzado(p_));
    // The code must not outlive its check: a later prompt could read it.
    const std::string codigo = n.ValorIntroducido;
    n.ValorIntroducido.clear();
    // Cancelado is tested first, so a cancelled prompt is not looked up as a user code.
    sigue = !n.Cancelado && EsUsuarioAvanzado(p_, codigo);
  }
  if (sigue) {
    if (TeclasVentana* teclas = frm_.Handler<TeclasVentana>()) teclas->MarcaMesaModificada();
    const AjustesModosTrabajo& modos = p_.Parte<AjustesModosTrabajo>();
    bool elegida = false;
    if (modos.EsHospital || modos.EsPeluqueria) {
      ModoMesaAlterna = !ModoMesaAlterna;
      if (modos.EsPeluqueria) {
        // Only the text colour: the key keeps its background.
        frm_.CmdPlaning.SetForeColor(ModoMesaAlterna ? kColorAlterna : kColorNormal);
      }
      s.MesaElegida(ModoMesaAlterna ? "1" : "0");
      // No plan is shown in this mode, so a Cancelado left over from an earlier dialog is cleared
      // here.
      n.Cancelado = false;
      elegida = true;
    } else {
      std::string mesa = s.MesaActual();
      elegida = EligeMesaPlano(p_, mesa);
      // Runs for an abandoned plan too; mesa is then still the current table's code.
      s.MesaElegida(mesa);
    }
    if (elegida) {
      if (p_.Parte<AjustesAspectoVentas>().Salvapantallas < 30 &&
          p_.Parte<EstadoTemporizadores>().ContadorInactividad > 4) {
        // Comes before cambiomesa, while the table being left is still the current one.
        p_.Parte<PuertoAparcados>().CambiaOperadorAparcando();
      }
      cambiomesa(p_, s.MesaCambio());
      n.Cancelado = false;
      std::string& leido = p_.Parte<EstadoTeclasVentana>().CodigoOperadorLeido;
      if (leido == kSecuenciaOperador) {
        // Emptied first because CmdOperador_click runs pending events, and a plan click handled
        // there would find the sequence again. The call follows cambiomesa since it writes the
        // operator onto the current table.
        leido.clear();
        CmdOperador_click(p_);
      }
    }
    frm_.TmrTarifa.SetEnabled(true);
  }
  // Undoes the hourglass that EligeMesaPlano sets and leaves.
  p_.Pantalla().SetMousePointer(platform::kPointerDefault);
}
