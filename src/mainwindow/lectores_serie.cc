/*
 * Gathers what two serial readers send, one buffer and one timer each, and hands the finished
 * reading to the window in front. A receive event appends to the buffer and sets the timer's
 * interval; when the timer fires, the reading is routed by the active form's name, the buffer is
 * emptied and the interval goes back to 0. Scanner readings go to article entry or the voucher
 * search, wristband readings to the operator code dialog, and a reading that finds another window
 * in front is dropped. Without a connection the timers return early and keep the buffer.
 */
#include "mainwindow/lectores_serie.h"

#include <exception>
#include <string>

#include "config/ajustes_globales.h"
#include "config/ajustes_locales.h"
#include "core/clave.h"
#include "core/errores.h"
#include "core/mensajes.h"
#include "core/programa.h"
#include "core/registro.h"
#include "core/ventana_principal.h"
#include "platform/regional.h"
#include "salesrules/mesas_camareros.h"

namespace {

constexpr int32_t PxLectores(int32_t pixeles) { return pixeles * platform::kTwipsPerPixel; }

// 9600 baud, no parity, 8 data bits, 1 stop bit.
constexpr char kAjustesLector[] = "9600,n,8,1";

}  // namespace

LectoresSerie::LectoresSerie(Programa& p, FrmVentasTactilSuper& frm)
    : MSTarjetas(p, &frm, "MSTarjetas"),
      MSPulseraOperador(p, &frm, "MSPulseraOperador"),
      TimerTarjetas2(&frm, "TimerTarjetas2"),
      TimerTarjetas(&frm, "TimerTarjetas"),
      p_(p),
      frm_(frm) {
  // The ports have no place of their own.
  for (PuertoCom* puerto : {&MSTarjetas, &MSPulseraOperador}) {
    puerto->Move(0, 0, PxLectores(32), PxLectores(32));
    puerto->SetVisible(false);
  }
  MSTarjetas.OnComm = [this] { MSTarjetas_OnComm(); };
  MSPulseraOperador.OnComm = [this] { MSPulseraOperador_OnComm(); };
  TimerTarjetas2.Timer = [this] { TimerTarjetas2_Timer(); };
  TimerTarjetas.Timer = [this] { TimerTarjetas_Timer(); };

  // The window is loaded right after its handlers are attached; its ports
  // open after that, since the load starts every control from its design.
  std::weak_ptr<bool> vivo = vivo_;
  // The posted call holds a bare `this`, so it tests the weak pointer before touching a member;
  // vivo_ dies with the handler.
  p.Bucle().Post([this, vivo] {
    if (vivo.expired()) return;
    const AjustesDispositivos& ajustes = p_.Parte<AjustesDispositivos>();
    if (!platform::Trim(ajustes.PuertoScaner).empty()) AbrePuertoScaner();
    if (!platform::Trim(ajustes.PuertoPulseraOper).empty()) AbrePuertoPulsera();
  });
}

LectoresSerie::~LectoresSerie() = default;

// The port is closed first because its number cannot change while it is open, and it is opened
// last, once fully set. Several steps may fail in one call, and each failure reaches `fallo`.
void LectoresSerie::AbrePuerto(PuertoCom& puerto, const std::string& numero,
                               const std::function<void(const std::exception&)>& fallo) {
  auto paso = [&](auto&& sentencia) {
    try {
      sentencia();
    } catch (const std::exception& e) {
      fallo(e);
    }
  };
  paso([&] {
    if (puerto.PortOpen()) {
      puerto.SetPortOpen(false);
      p_.Bucle().DoEvents();
    }
  });
  paso([&] { puerto.SetCommPort(platform::CInt(numero)); });
  paso([&] { puerto.SetSettings(kAjustesLector); });
  paso([&] { puerto.SetInputLen(1); });
  // A threshold of 0 would raise no receive event at all.
  paso([&] { puerto.SetRThreshold(1); });
  paso([&] { puerto.SetPortOpen(true); });
}

void LectoresSerie::AbrePuertoScaner() {
  AbrePuerto(MSTarjetas, p_.Parte<AjustesDispositivos>().PuertoScaner,
             [this](const std::exception& e) {
               p_.Nucleo().TipoMensaje = 1;
               EscribeLog(p_, "Fallo con el scaner. " + DescripcionError(e));
               p_.Nucleo().TextoMensaje = "Fallo con el scaner. " + MotivoLlano(e);
               // This runs inside the catch of a step, so an error escaping from here would skip
               // the steps still to come.
               IgnoraError([&] { AgregaMensajeLista(p_); });
             });
}

void LectoresSerie::AbrePuertoPulsera() {
  AbrePuerto(
      MSPulseraOperador, p_.Parte<AjustesDispositivos>().PuertoPulseraOper,
      [this](const std::exception& e) { EscribeLog(p_, "Mspulseras " + DescripcionError(e)); });
}

void LectoresSerie::MSTarjetas_OnComm() {
  ConRegistro(p_, "MSTarjetas_OnComm ", [&] {
    if (MSTarjetas.CommEvent() != comEvReceive) return;
    BufferScaner += MSTarjetas.Input();
    // The whole buffer is compared after each arrival, so the match comes with the final carriage
    // return, and only if the reading began on an empty buffer. The timer is still set, but
    // article entry stops at an empty code.
    if (BufferScaner == kLecturaDescartada) BufferScaner.clear();
    TimerTarjetas2.SetInterval(p_.Parte<AjustesDispositivosGlobales>().TiempoRespScaner);
  });
}

void LectoresSerie::MSPulseraOperador_OnComm() {
  ConRegistro(p_, "MSPulseraOperador_OnComm ", [&] {
    // Sounds while nothing is gathered yet, so once at the start of a reading and not for each
    // character. It comes before the event test, so other events on an empty buffer sound too.
    if (BufferPulsera.empty()) p_.Pantalla().Beep();
    if (MSPulseraOperador.CommEvent() != comEvReceive) return;
    BufferPulsera += MSPulseraOperador.Input();
    if (BufferPulsera == kLecturaDescartada) BufferPulsera.clear();
    const int16_t largo = p_.Parte<CamarerosMemoria>().LongitudCodigoOperador;
    // With a code length of 8, the eighth character sets the interval to 10; a carriage return
    // after it makes the length 9 and brings back TiempoRespScaner.
    TimerTarjetas.SetInterval(platform::Len(BufferPulsera) == largo
                                  ? kIntervaloCodigoCompleto
                                  : p_.Parte<AjustesDispositivosGlobales>().TiempoRespScaner);
  });
}

std::string LectoresSerie::VentanaDelante() const {
  const platform::Form* delante = p_.Pantalla().ActiveForm();
  return delante == nullptr ? std::string() : platform::UCase(delante->Name());
}

void LectoresSerie::EntraCodigoArticulo() {
  // The cut comes before the trim, so leading spaces use up part of the 30 characters. The code
  // stays in TxtCodigo, where VerificaCodigo takes it from.
  frm_.TxtCodigo.SetText(platform::Left(BufferScaner, kLargoCodigoArticulo));
  frm_.TxtCodigo.SetText(platform::Trim(frm_.TxtCodigo.Text()));
  const std::string codigo = frm_.TxtCodigo.Text();
  if (codigo.empty()) return;
  ServiciosLectores& servicios = p_.Parte<ServiciosLectores>();
  if (!p_.Parte<AjustesSistema>().EsTienda) {
    if (servicios.VerificaCodigo) servicios.VerificaCodigo();
    return;
  }
  EntraCodigoTactil(p_, codigo);
}

// An empty Descripcion is the only sign that nothing was found, and `articulo` starts that way, so
// a missing label reader also ends in the refusal. The message shows the code as it was received,
// not the trimmed copy.
bool EntraCodigoTactil(Programa& p, const std::string& codigo) {
  ServiciosLectores& servicios = p.Parte<ServiciosLectores>();
  BotonArticulo articulo;
  // A copy: the label reader trims its code in place.
  std::string leido = codigo;
  if (servicios.LeeEtiquetaBalanza) servicios.LeeEtiquetaBalanza(leido, articulo);
  if (articulo.Descripcion.empty()) {
    p.Nucleo().TipoMensaje = 1;
    p.Nucleo().TextoMensaje = "No se encuentro el articulo. " + codigo;
    AgregaMensajeLista(p);
    return false;
  }
  // The box gets the article's own code, which may differ from the label or barcode read, before
  // the entry runs.
  p.Parte<VentanaPrincipal>().Frm().TxtCodigo.SetText(articulo.Codigo);
  if (servicios.VerificaCodigoTactil) servicios.VerificaCodigoTactil(articulo);
  return true;
}

void LectoresSerie::TimerTarjetas2_Timer() {
  // Buffer and interval are left alone, so the timer keeps firing and the reading waits for the
  // connection; characters read meanwhile join it.
  if (!p_.Nucleo().HayConexion) return;
  try {
    const std::string delante = VentanaDelante();
    if (delante == platform::UCase(frm_.Name())) {
      EntraCodigoArticulo();
    } else if (delante == "FRMBUSCACODIGOBONO") {
      p_.Pantalla().ActiveForm()->Get<platform::TextBox>("Text1").SetText(
          platform::Left(BufferScaner, kLargoCodigoBono));
    }
  } catch (const std::exception& e) {
    // Stopped before logging, so an error while writing the log cannot leave the timer running.
    // The reading is then cleared below and not tried again.
    TimerTarjetas2.SetInterval(0);
    EscribeLog(p_, "timertarjetas2" + DescripcionError(e));
  }
  BufferScaner.clear();
  TimerTarjetas2.SetInterval(0);
}

void LectoresSerie::TimerTarjetas_Timer() {
  if (!p_.Nucleo().HayConexion) return;
  try {
    if (VentanaDelante() == "FRMCLAVE") {
      platform::Form* delante = p_.Pantalla().ActiveForm();
      std::string codigo = BufferPulsera;
      // One final carriage return is dropped, from the copy only.
      if (!codigo.empty() && codigo.back() == '\r') codigo.pop_back();
      delante->Get<platform::TextBox>("txtCantidad").SetText(codigo);
      auto* clave = dynamic_cast<FrmClave*>(delante);
      // The name alone does not prove the type; a form called FRMCLAVE of another class ends in
      // the log, with its text box already filled.
      if (clave == nullptr) platform::Raise(platform::kObjectRequired);
      clave->MarcaOperadorTarjetas();
    }
  } catch (const std::exception& e) {
    TimerTarjetas.SetInterval(0);
    EscribeLog(p_, "timertarjetas" + DescripcionError(e));
  }
  BufferPulsera.clear();
  TimerTarjetas.SetInterval(0);
}
