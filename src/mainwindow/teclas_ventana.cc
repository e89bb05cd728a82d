/*
 * Handles the sales window's keys, buttons and small timers: the constructor binds the controls to
 * methods, which work through ports, modal dialogs and data queries. With LlaveDallas on, key
 * presses gather in CodigoOperadorLeido until Enter or the exit key has GuardiaOperador look for
 * an operator sequence in them. Timers take the total button away, refresh the reservation and
 * parking counts and blink the notice button. Ticks that reach data or the customer display run
 * under ConRegistro, so an error there is logged and does not leave the tick.
 */
#include "mainwindow/teclas_ventana.h"
#include "mainwindow/bandeja_ventana.h"
#include "mainwindow/puerto_mesas.h"
#include "mainwindow/puerto_teclado.h"
#include "mainwindow/temporizadores_ventana.h"

#include <string>

#include "config/ajustes_locales.h"
#include "core/dialogos.h"
#include "core/errores.h"
#include "core/estado_nucleo.h"
#include "core/mensajes.h"
#include "core/preguntas.h"
#include "core/programa.h"
#include "core/registro.h"
#include "core/ventana_principal.h"
#include "data/conexion.h"
#include "data/consultas.h"
#include "data/entorno_datos.h"
#include "data/linea_pedido.h"
#include "data/sesion_venta.h"
#include "data/usuarios.h"
#include "mainwindow/auditoria.h"
#include "mainwindow/contadores_aparcados.h"
#include "mainwindow/lectores_serie.h"
#include "mainwindow/panel_estacion.h"
#include "mainwindow/puerto_dialogos.h"
#include "mainwindow/puerto_documentos.h"
#include "mainwindow/ventana_ventas.h"
#include "platform/cp1252.h"
#include "platform/regional.h"
#include "salesrules/textos_venta.h"
#include "startup/inicio_estado.h"

namespace {

constexpr int16_t kTeclaEnter = 13;
constexpr int16_t kTeclaF2 = 113;

// The old runtime's Chr of a key code: the ANSI character; a code above 255
// is an invalid call.
std::string CaracterTecla(int16_t codigo) {
  // Checked before the cast, which would otherwise fold a larger code into a wrong character: 65
  // gives "A", while 256 raises.
  if (codigo < 0 || codigo > 255) platform::Raise(platform::kInvalidProcedureCall);
  return platform::FromCp1252(std::string(1, static_cast<char>(codigo)));
}

}  // namespace

TeclasVentana::TeclasVentana(Programa& p, FrmVentasTactilSuper& frm, PanelEstacion& panel,
                             VentanaVentas& ventas)
    : p_(p), frm_(frm), panel_(panel), ventas_(ventas) {
  p_.Parte<EstadoTeclasVentana>();
  frm.OnActivate = [this] { Form_Activate(); };
  frm.OnKeyDown = [this](int16_t& KeyCode, int16_t Shift) { Form_KeyDown(KeyCode, Shift); };
  frm.fpBtn1.Click = [this] { fpBtn1_Click(); };
  frm.FpbTotal.Click = [this] { FpbTotal_Click(); };
  frm.Timer2.Timer = [this] { Timer2_Timer(); };
  frm.Timer3.Timer = [this] { Timer3_Timer(); };
  frm.Timer4.Timer = [this] { Timer4_Timer(); };
  frm.lblclock.Click = [this] { lblclock_Click(); };
  // The reservations caption shares the clock's handler, so a click on either opens the
  // reservations window.
  frm.Label5.Click = [this] { lblclock_Click(); };
  frm.SonicClickUltra2.Click = [this] { SonicClickUltra2_Click(); };
  frm.SonicClickUltra3.Click = [this] { SonicClickUltra3_Click(); };
  frm.fpBtn3.Click = [this] { fpBtn3_Click(); };
  frm.fpBtn4.Click = [this] { fpBtn4_Click(); };
  frm.Timer5.Timer = [this] { Timer5_Timer(); };
  frm.Timer6.Timer = [this] { Timer6_Timer(); };
  frm.SonicClickUltra1.Click = [this] { SonicClickUltra1_Click(); };
  frm.Command8.Click = [this] { Command8_Click(); };
}

// Returns the sentence to show the user, whatever the outcome. Only the reading of the last code
// is trapped; an error while repeating or auditing reaches the caller. The audit entry is written
// only after a repeat that succeeded.
std::string RepiteUltimoDocumento(Programa& p, const std::string& registro) {
  const PuertoDocumentos& puerto = p.Parte<PuertoDocumentos>();
  std::string codigo;
  if (!ConRegistro(p, registro, [&] { codigo = puerto.UltimoDocumentoCaja(); })) {
    return "No se pueden leer los documentos";
  }
  if (codigo.empty()) return "No hay documentos que repetir";
  if (!puerto.REpiteUltimoDoc(codigo)) return "No se ha podido repetir " + codigo;
  GrabaAuditoria(p, codigo, "Repite doc ");
  return "Documento repetido " + codigo;
}

void TeclasVentana::Command8_Click() {
  AvisaYRegistra(p_, "Repetir doc ", RepiteUltimoDocumento(p_, "Repetir doc "));
}

void TeclasVentana::Form_Activate() {
  if (MinimizaVentana(p_, frm_)) frm_.Hide();
}

// True means the gathered keys held an operator sequence and the operator choice has been run, so
// the caller must drop its own action, as the full exit does. Without a sequence the text is kept,
// and later keys are added to it.
bool GuardiaOperador(Programa& p) {
  if (!p.Parte<AjustesDispositivos>().LlaveDallas) return false;
  std::string& leido = p.Parte<EstadoTeclasVentana>().CodigoOperadorLeido;
  if (!ContieneSecuenciaOperador(leido)) return false;
  // Cleared before the call, so the same sequence cannot start a second operator choice, even if
  // CmdOperador raises.
  leido.clear();
  p.Parte<PuertoMesas>().CmdOperador();
  return true;
}

void TeclasVentana::Form_KeyDown(int16_t& KeyCode, int16_t /*Shift*/) {
  if (KeyCode == kTeclaEnter) {
    GuardiaOperador(p_);
    return;
  }
  if (KeyCode == kTeclaF2) {
    p_.Pantalla().SetMousePointer(platform::kPointerHourglass);
    // A zeroed KeyCode swallows F2, so no control handles it after the search.
    KeyCode = 0;
    BuscaArticulo();
    return;
  }
  if (p_.Parte<AjustesDispositivos>().LlaveDallas) {
    p_.Parte<EstadoTeclasVentana>().CodigoOperadorLeido += CaracterTecla(KeyCode);
  }
}

// Shared by F2 and fpBtn1. The dialog is modal, so Cancelado and TxtCodigo are read only once it
// has closed: a cancelled search empties the code box, a blank code does nothing, and any other
// goes to the VerificaCodigo slot when that is filled.
void TeclasVentana::BuscaArticulo() {
  p_.Parte<EstadoTeclasVentana>().EstamosBuscarArticulos = false;
  p_.Parte<AnfitrionDialogos>().MuestraModal(kBuscadorArticulos);
  if (p_.Nucleo().Cancelado) {
    frm_.TxtCodigo.SetText("");
  } else if (!platform::Trim(frm_.TxtCodigo.Text()).empty()) {
    if (auto& verifica = p_.Parte<ServiciosLectores>().VerificaCodigo) verifica();
  }
}

void TeclasVentana::fpBtn1_Click() { BuscaArticulo(); }

// Showing the button also arms Timer2, whose first tick hides it again; hiding it disarms the
// timer.
void TeclasVentana::MuestraBotonTotal(bool mostrar) {
  frm_.FpbTotal.SetVisible(mostrar);
  frm_.Timer2.SetInterval(mostrar ? kIntervaloTotal : 0);
  frm_.Timer2.SetEnabled(mostrar);
}

void TeclasVentana::FpbTotal_Click() {
  frm_.FpbTotal.SetVisible(false);
  ventas_.BorraVisor();
}

void TeclasVentana::Timer2_Timer() {
  ConRegistro(p_, "Error Timer1", [&] {
    frm_.FpbTotal.SetVisible(false);
    // The interval drops to 0 ahead of BorraVisor, so an error on the display does not leave the
    // old interval set.
    frm_.Timer2.SetInterval(0);
    ventas_.BorraVisor();
    frm_.Timer2.SetEnabled(false);
  });
}

void TeclasVentana::Timer3_Timer() {
  ConRegistro(p_, "Error timer4 en ventas", [&] {
    frm_.Timer3.SetInterval(0);
    frm_.Timer3.SetEnabled(false);
  });
}

// Keeps ticks from working while another window is in front. The name is compared in upper case,
// and no active window counts as false.
bool TeclasVentana::EsVentanaActiva() const {
  const platform::Form* activa = p_.Pantalla().ActiveForm();
  return activa != nullptr && platform::UCase(activa->Name()) == "FRMVENTASTACTILSUPER";
}

void TeclasVentana::lblclock_Click() {
  // Each step goes on after an error of the one before.
  const std::string registro = "lblclock_click";
  ConRegistro(p_, registro, [&] { p_.Parte<PuertoDialogos>().MuestraReservas(); });
  // Brings the caption up to date at once instead of at the next tick.
  ConRegistro(p_, registro, [&] { Timer4_Timer(); });
}

// Builds the caption in steps: with 3 reservations today and 1 within the limit it reads "Reservas
// hoy 3 en 1 hora hay 1". Without a connection, or with another window in front, the old caption
// stays.
void TeclasVentana::Timer4_Timer() {
  ConRegistro(p_, "Error timer4 en ventas reservas ", [&] {
    if (!p_.Nucleo().HayConexion || !EsVentanaActiva()) return;
    frm_.Label5.SetCaption("Reservas");
    const int32_t hoy = ReservasDeHoy(p_).RecordCount();
    if (hoy > 0) frm_.Label5.SetCaption("Reservas hoy " + std::to_string(hoy));
    DataEnvironment1& de = DE(p_);
    de.Comando(kMirarReservasPHora);
    platform::Recordset& rs = de.Rs(kMirarReservasPHora.Nombre);
    if (rs.State() != 0) rs.Close();
    // The present time as "HH:MM", one hour on: past 23:00 it wraps.
    const platform::DateTime ahora = p_.Reloj().Now();
    // Day zero of the OLE date scale leaves a bare time of day; at 21:40 the limit is "22:40".
    const std::string limite = platform::FormatDate(
        platform::DateTime::FromCivil(1899, 12, 30, (ahora.Hour() + 1) % 24, ahora.Minute(), 0),
        "hh:mm");
    const int32_t en_una_hora = ReservasDeHoyAntesDe(p_, limite).RecordCount();
    if (en_una_hora > 0) {
      frm_.Label5.SetCaption(frm_.Label5.Caption() + " en 1 hora hay " +
                             std::to_string(en_una_hora));
    }
  });
}

// Marks the table only when its bill was printed and the table changed as well; either one alone
// leaves no mark.
void TeclasVentana::MarcaMesaModificada() {
  if (p_.Parte<SesionVenta>().MesaImpresa() && p_.Parte<SesionVenta>().MesaCambiada()) {
    MarcarMesaModificada(p_, "-1", p_.Parte<SesionVenta>().MesaActual());
  }
}

void TeclasVentana::ReiniciaContadorReloj() { p_.Parte<SesionVenta>().ReiniciaCiclosTimer1(); }

void TeclasVentana::ReiniciaInactividad() {
  if (TemporizadoresVentana* t = frm_.Handler<TemporizadoresVentana>()) t->ReiniciaInactividad();
}

// Only the first and last colours count: Color1 is the text, Color4 the background. Widening keeps
// the sign, so a negative value stays negative.
void TeclasVentana::PonColoresBoton(int16_t Color1, int16_t /*Color2*/, int16_t /*Color3*/,
                                    int16_t Color4, platform::CommandButton& Boton) {
  Boton.SetBackColor(static_cast<int32_t>(Color4));
  Boton.SetForeColor(static_cast<int32_t>(Color1));
}

void TeclasVentana::SonicClickUltra2_Click() {
  EstadoNucleo& nucleo = p_.Nucleo();
  PideClave(p_,
            "Introduzca la clave de Administrador o usuario Avanzado para desactivar control de "
            "cajon",
            ComprobacionUsuarioAvanzado(p_));
  const std::string codigo = nucleo.ValorIntroducido;
  // The code leaves the shared record before it is checked, so it does not linger there on any of
  // the ways out below.
  nucleo.ValorIntroducido.clear();
  if (!EsUsuarioAvanzado(p_, codigo)) return;
  if (!PreguntaSiNo(p_, "¿Desea desactivar el control de la apertura de cajon? ")) return;
  // Saved first: if this raises, the button, the flag and the drawer timer all stay as they were.
  GrabaDesactivaControlCajon(p_);
  frm_.FpCerrarCajon.SetVisible(false);
  p_.Parte<AjustesDispositivos>().CajonControl = false;
  frm_.TmrEstadoCajon.SetInterval(0);
  frm_.TmrEstadoCajon.SetEnabled(false);
  EscribeLog(p_, "Desactivamos control cajon a peticion operador");
}

void TeclasVentana::SonicClickUltra3_Click() {
  panel_.PausaEstacion();
  Reconectar(p_);
  // The window may be missing from this installation; the station must
  // resume and the connection close all the same.
  ConRegistro(p_, "SonicClickUltra3_Click ",
              [&] { p_.Parte<AnfitrionDialogos>().MuestraModal(kVentanaVersion); });
  LiberaConexion(p_);
  panel_.ReanudaEstacion();
  ventas_.CompruebaEstadoEstacion();
}

// Together with fpBtn4_Click this keeps UnTimerActivo in step with UnTimer; changing the timer
// alone would leave the flag wrong.
void TeclasVentana::fpBtn3_Click() {
  frm_.UnTimer.SetInterval(kIntervaloUnTimer);
  frm_.UnTimer.SetEnabled(true);
  p_.Parte<VariablesArranque>().UnTimerActivo = true;
}

void TeclasVentana::fpBtn4_Click() {
  frm_.UnTimer.SetInterval(0);
  frm_.UnTimer.SetEnabled(false);
  p_.Parte<VariablesArranque>().UnTimerActivo = false;
}

// Zero blanks the label, which Timer5_Timer reads as nothing parked. The first matching range
// wins: 5 is green, 6 to 10 yellow, 11 red.
void TeclasVentana::MuestraContador(platform::Label& etiqueta, int32_t n) {
  if (n == 0) {
    etiqueta.SetCaption("");
    return;
  }
  etiqueta.SetForeColor(n >= 1 && n <= 5 ? kVerde : n >= 1 && n <= 10 ? kAmarillo : kRojo);
  etiqueta.SetCaption(std::to_string(n));
}

// Resets only what the screen shows, and only when the current table is empty, so a ticket in
// progress is left alone.
void TeclasVentana::VaciaTicketSiMesaVacia() {
  if (!p_.Parte<PuertoMesas>().TavaciaMesa(p_.Parte<SesionVenta>().MesaActual())) return;
  frm_.Prueba.Clear();
  p_.Parte<PuertoTeclado>().DimensionarGrid();
  frm_.LblTotal.SetCaption("0,00");
}

// The active window is tested again before each part, so a part is skipped if another window has
// come to the front meanwhile.
void TeclasVentana::Timer5_Timer() {
  ConRegistro(p_, "Error timer5 ", [&] {
    if (EsVentanaActiva()) {
      MuestraContador(frm_.Label3, HayAlgoEnParkingPedidos(p_));
      if (frm_.Label3.Caption().empty()) frm_.Command3.SetEnabled(false);
    }
    // Read at every tick, so a notice flagged while the till runs is picked up; a missing setting
    // counts as "NO".
    if (EsVentanaActiva() &&
        p_.Ajustes().GetSetting("ZupRestaurantes", "ValoresDefecto", "ALGO_ZAZARE", "NO") == "SI") {
      frm_.SonicClickUltra1.SetVisible(true);
      VaciaTicketSiMesaVacia();
      frm_.Timer6.SetInterval(kIntervaloParpadeo);
      frm_.Timer6.SetEnabled(true);
    }
    if (EsVentanaActiva()) {
      MuestraContador(frm_.Label4, HayAlgoEnParking(p_));
    }
  });
}

// Alternates red with the button's own colour, which is saved just before each change to red. If
// blinking stops on red, parpadeo_ stays true, so the next tick with the button visible restores
// the colour.
void TeclasVentana::Timer6_Timer() {
  if (!frm_.SonicClickUltra1.Visible()) return;
  if (!parpadeo_) color_app_ = frm_.SonicClickUltra1.BackColor();
  parpadeo_ = !parpadeo_;
  frm_.SonicClickUltra1.SetBackColor(parpadeo_ ? kRojo : color_app_);
}

// The notices window is modal, so the button goes and the blinking stops only after it closes.
// Timer5_Timer shows the button again while ALGO_ZAZARE is still "SI".
void TeclasVentana::SonicClickUltra1_Click() {
  p_.Parte<PuertoDocumentos>().MuestraAvisosZazare();
  frm_.SonicClickUltra1.SetVisible(false);
  frm_.Timer6.SetInterval(0);
  frm_.Timer6.SetEnabled(false);
  VaciaTicketSiMesaVacia();
}

// Can be called with no main window or no key handler, and then does nothing. A visible fpBtn4 is
// the condition for stopping UnTimer, through the same path as a click.
void DetieneTemporizadorVentana(Programa& p) {
  VentanaPrincipal& ventana = p.Parte<VentanaPrincipal>();
  if (!ventana.Existe()) return;
  FrmVentasTactilSuper& frm = ventana.Frm();
  TeclasVentana* teclas = frm.Handler<TeclasVentana>();
  if (teclas != nullptr && frm.fpBtn4.Visible()) teclas->fpBtn4_Click();
}
