/*
 * Connects four keys of the sales window, diners, course groups, cash drawer and till closing, to
 * their actions on the current table and till. A click passes the operator guard before its own
 * dialog or drawer work, and a guard that fires ends it. Dialogs answer through shared fields of
 * EstadoNucleo such as ValorIntroducido and Cancelado, so these are set before a prompt and read
 * straight after it. Table and operator come from SesionVenta, and errors are trapped inside the
 * handlers.
 */
#include "tables/teclas_mesa.h"

#include <cstdint>
#include <exception>
#include <limits>
#include <string>

#include "config/ajustes_globales.h"
#include "config/ajustes_locales.h"
#include "core/dialogos.h"
#include "core/errores.h"
#include "core/estado_nucleo.h"
#include "core/preguntas.h"
#include "core/programa.h"
#include "core/registro.h"
#include "core/ventana_principal.h"
#include "data/compactacion.h"
#include "data/entorno_datos.h"
#include "data/lineas_mesa_sql.h"
#include "data/lugar_pedidos.h"
#include "data/sesion_venta.h"
#include "data/usuarios.h"
#include "mainwindow/auditoria.h"
#include "mainwindow/camaras_documentos.h"
#include "mainwindow/puerto_cocina.h"
#include "mainwindow/teclas_ventana.h"
#include "platform/error.h"
#include "platform/regional.h"
#include "startup/servicios_apagado.h"
#include "tables/operador.h"
#include "tables/sesion_caja.h"
#include "tables/trampa_mesa.h"
#include "ticketprinter/cajon_impresora.h"

namespace {

using platform::Variant;

constexpr int16_t kEventoAperturaCajon = 9;

void OcultaBotonTotal(FrmVentasTactilSuper& frm) {
  if (TeclasVentana* teclas = frm.Handler<TeclasVentana>()) teclas->MuestraBotonTotal(false);
}

}  // namespace

// The handlers capture this object, so it must live as long as the form's keys can be clicked.
TeclasMesa::TeclasMesa(Programa& p, FrmVentasTactilSuper& frm) : p_(p), frm_(frm) {
  frm.CmdPax.Click = [this] { CmdPax_Click(); };
  frm.CmdGrupos.Click = [this] { cmdgrupos_click(); };
  frm.CmdCaja.Click = [this] { CmdCaja_Click(); };
  frm.CmdCierre.Click = [this] { CmdCierre_Click(); };
}

// ValorIntroducido is preloaded with the present count, so an absent keypad, or one that leaves
// the field alone, stores the same count again. A typed "0" becomes "1", and an entry that CDbl
// refuses lands in the catch, which also stores "1". A failure of that second attempt is dropped.
void TeclasMesa::CmdPax_Click() {
  EstadoNucleo& n = p_.Nucleo();
  try {
    if (GuardiaOperador(p_)) return;
    OcultaBotonTotal(frm_);
    n.TextoMensaje = kPideComensales;
    n.ParametroDialogo = kModoComensales;
    n.ValorIntroducido = p_.Parte<SesionVenta>().ComensalesMesa();
    AnfitrionDialogos& dialogos = p_.Parte<AnfitrionDialogos>();
    if (dialogos.Existe(kTecladoComensales)) dialogos.MuestraModal(kTecladoComensales);
    std::string comensales = n.ValorIntroducido;
    if (platform::CDbl(comensales) == 0) comensales = "1";
    GuardaComensales(comensales);
  } catch (const std::exception&) {
    IgnoraError([this] { GuardaComensales("1"); });
  }
}

// The session takes the count before the table's row does, and the caption is read back from the
// session. If the update raises, the key keeps its old caption.
void TeclasMesa::GuardaComensales(const std::string& comensales) {
  SesionVenta& s = p_.Parte<SesionVenta>();
  s.ComensalesTecleados(comensales);
  DE(p_).Ejecuta(kCambioPax,
                 {ValorColumna(p_, comensales, TipoColumna::kEntero), Variant(s.MesaActual())});
  frm_.CmdPax.SetCaption(s.ComensalesMesa());
}

void TeclasMesa::cmdgrupos_click() {
  SesionVenta& s = p_.Parte<SesionVenta>();
  // Each step gets its own trap, so a failed one is logged and the next still runs.
  auto paso = [this](auto&& sentencia) { return ConRegistro(p_, "cmdgrupos_click", sentencia); };
  // A check that failed counts as fired: what it guards runs, and that is
  // the operator's identification, not the key.
  bool guardia = true;
  paso([&] { guardia = GuardiaOperador(p_); });
  if (guardia) return;
  paso([&] { OcultaBotonTotal(frm_); });
  paso([&] { s.ActivaGrupoPlatos(true); });
  paso([&] { frm_.CmdGrupos.SetBackColor(kGruposActivos); });
  paso([&] { p_.Parte<AnfitrionDialogos>().MuestraModal(kEligeGrupoPlatos); });
  // The group was activated before the dialog, so the active colour stays unless the group is off
  // by the time the dialog returns.
  paso([&] {
    if (!s.GrupoPlatosActivo()) frm_.CmdGrupos.SetBackColor(kGruposInactivos);
  });
}

void TeclasMesa::CmdCaja_Click() {
  ConRegistro(p_, "Error apertura caja ", [this] { AbreCajon(); });
}

void TeclasMesa::AbreCajon() {
  EstadoNucleo& n = p_.Nucleo();
  SesionVenta& s = p_.Parte<SesionVenta>();
  const bool pedir_operador = p_.Parte<AjustesVenta>().PedirOperadorCaja;
  PonerBloqueo(p_);
  if (GuardiaOperador(p_)) return;
  if (p_.Parte<AjustesDispositivosGlobales>().CajonAutomaticoActivo) {
    // This inner trap lets the lines after it run even when the dialog fails.
    ConRegistro(p_, "Error apertura caja ",
                [this] { p_.Parte<AnfitrionDialogos>().MuestraModal(kCajonAutomatico); });
    n.Cancelado = false;
  } else {
    // Preset so that a prompt which leaves the flag alone counts as refused.
    n.Cancelado = true;
    if (TeclasVentana* teclas = frm_.Handler<TeclasVentana>()) teclas->ReiniciaInactividad();
    bool abre = true;
    if (p_.Parte<AjustesVenta>().ClaveCajon) {
      PideClave(p_, kPideClaveCajon, ComprobacionAcceso(p_, kClaveCajon));
      // The code must not outlive its check: a later prompt could read it.
      const std::string codigo = n.ValorIntroducido;
      n.ValorIntroducido.clear();
      // A cancelled prompt never reaches the code check.
      abre = !n.Cancelado && VerificaClaveAcceso(p_, kClaveCajon, codigo);
      if (abre) {
        s.ConcedeBorrado();
      } else {
        EscribeLog(p_, "Apertura Cajon fallo.");
      }
    }
    if (abre) {
      // Identification precedes the opening because the count below is kept under the session's
      // operator at that moment.
      if (pedir_operador) CmdOperador_click(p_);
      AbrirCajon(p_);
      GrabaAperturaCajon(p_);
      CuentaAperturaCajon();
      if (p_.Parte<InterruptoresServicios>().CamarasActivas) {
        const std::string& caja = p_.Parte<AjustesPedidos>().CajaDefecto;
        EnviaEventoCamaras(p_, kEventoAperturaCajon, "0", "0", "0", "0", "Aper.Cajon",
                           s.NombreOperadorActual(), s.MesaActual(), s.MesaActual(), caja,
                           "Apertura Cajon");
      }
      // CuentaAperturaCajon leaves its query open, and it is closed here; State 1 means open.
      platform::Recordset& rs = DE(p_).Rs(kDevuelveAperturasCajon.Nombre);
      if (rs.State() == 1) rs.Close();
    }
    if (pedir_operador) CmdOperador_click(p_);
  }
  QuitarBloqueo(p_);
}

// Keeps one counter per till and operator under z "0". Without a row it inserts 1; otherwise a
// stored 4 becomes 5. At 2147483647 it raises overflow before writing, so the stored value never
// leaves the 32-bit range.
void TeclasMesa::CuentaAperturaCajon() {
  DataEnvironment1& de = DE(p_);
  const SesionVenta& s = p_.Parte<SesionVenta>();
  const Variant caja(p_.Parte<AjustesPedidos>().CajaDefecto);
  const Variant operador(s.OperadorMesa());
  const Variant z("0");
  de.Ejecuta(kDevuelveAperturasCajon, {caja, z, operador});
  const platform::Recordset& rs = de.Rs(kDevuelveAperturasCajon.Nombre);
  if (rs.Eof()) {
    de.Ejecuta(kAnadeCamarCajon,
               {caja, operador, Variant(s.NombreOperadorActual()), Variant(int64_t{1}), z});
    return;
  }
  const int64_t veces = Columna(rs, "Veces").AsInt();
  if (veces >= std::numeric_limits<int32_t>::max()) platform::Raise(platform::kOverflow);
  de.Ejecuta(kModificaCamarCajon, {Variant(veces + 1), caja, operador, z});
}

void TeclasMesa::CmdCierre_Click() {
  ConRegistro(p_, "Error en caja ", [this] {
    // Read once, so the steps at both ends of the handler follow the same value even if the
    // setting changes meanwhile.
    const bool compacta = p_.Parte<AjustesSistema>().PermiteCompactar;
    p_.Parte<PuertoCocina>().Autococina();
    if (!compacta) CompactarTemporizada(p_);
    if (GuardiaOperador(p_)) return;
    OcultaBotonTotal(frm_);
    ConRegistro(p_, "Error en caja ",
                [this] { p_.Parte<AnfitrionDialogos>().MuestraModal(kCierreCaja); });
    p_.Nucleo().Cancelado = true;
    // Returns at once while the session is open. For a closed one it may unload the main window,
    // so nothing after it should touch frm_.
    CalculaestadoSesionSalir(p_);
    if (!compacta) QuitarBloqueo(p_);
  });
}
