// The start form's buttons: the cash drawer's drivers, remote support and
// the emergency database.

#include <string>

#include "config/ajustes_globales.h"
#include "config/emergencia_inicio.h"
#include "core/mensajes.h"
#include "core/preguntas.h"
#include "core/programa.h"
#include "core/registro.h"
#include "data/conexion.h"
#include "data/emergencia_sql.h"
#include "data/entorno_datos.h"
#include "data/servicios_inicio.h"
#include "data/usuarios.h"
#include "startup/apagar.h"
#include "startup/emergencia_local.h"
#include "startup/inicio.h"
#include "startup/inicio_botones.h"
#include "startup/inicio_estado.h"
#include "startup/inicio_soporte.h"
#include "startup/procesos.h"

namespace {

constexpr char kProgramaSoporte[] = "SoporteEstrix.exe";
constexpr int64_t kEsperaDriversMs = 5000;

// Either place is enough: the root of the local drive or the program folder. The root is joined
// without a separator, so RaizUnidadLocal has to end in a backslash.
bool HaySoporte(Programa& p) {
  return !ExisteFichero(p, RaizUnidadLocal(p) + kProgramaSoporte).empty() ||
         !ExisteFichero(p, RutaAplicacion(p) + "\\" + kProgramaSoporte).empty();
}

}  // namespace

// Both clicks run inside AtiendeInicio, so an error in any step below is logged and the form goes
// on waiting.
BotonesInicio::BotonesInicio(Programa& p, frmInicio& frm) : p_(p), frm_(frm) {
  frm_.fpBtn1.Click = [this] { AtiendeInicio(p_, "fpBtn1", [&] { PulsaFpBtn1(); }); };
  frm_.fpEmer.Click = [this] { AtiendeInicio(p_, "fpEmer", [&] { PulsaFpEmer(); }); };
}

// Only types "2" and "3" have a driver to restart. With any other type, such as the "1" given by
// ValoresIniciales, the click does no more than note the message.
void BotonesInicio::PulsaFpBtn1() {
  p_.Nucleo().TextoMensaje = "Reiniciando sistema, espere por favor ...";
  AnotaMensaje(p_);
  const std::string& tipo = p_.Parte<AjustesDispositivosGlobales>().CajonTipo;
  if (tipo == "2") {
    // Both processes are ended before the wait, and the driver is started again only after the
    // 5000 ms; type "3" starts its driver again with no wait.
    MatarProceso(p_, kDriverCashlogic);
    MatarProceso(p_, "cashlogyconnector.exe");
    // The whole program stands still meanwhile.
    p_.Reloj().Sleep(kEsperaDriversMs);
    ArrancarControlCashlogic(p_);
  } else if (tipo == "3") {
    MatarProceso(p_, kDriverCashguard);
    ArrancarControlCashguard(p_);
  }
}

// RespuestaMensaje carries the answer from one question to the next. Without the support program
// the first question is skipped and the emergency question comes at once.
void BotonesInicio::PulsaFpEmer() {
  EstadoNucleo& n = p_.Nucleo();
  if (HaySoporte(p_)) {
    n.RespuestaMensaje = PreguntaSiNo(p_, "¿Desea solicitar ayuda online?", true);
  } else {
    n.RespuestaMensaje = false;
  }
  if (n.RespuestaMensaje) {
    const auto& internet = p_.Parte<ServiciosArranque>().CompruebaInternet;
    // A check that no subsystem has set counts as no internet, so the person is asked instead of
    // being refused.
    if (!(internet && internet())) {
      n.RespuestaMensaje = PreguntaSiNo(p_,
                                        "No se ha detectado acceso a internet." + std::string(kCR) +
                                            "¿Desea intentar conectarse con soporte?",
                                        true);
    }
    if (n.RespuestaMensaje) p_.Parte<VentanaSoporte>().Frm().ShowModal();
    // Once help was asked for, the click ends here, even when the person then declines to connect
    // without internet; the emergency question is not reached.
    return;
  }
  if (PreguntaSiNo(p_, "¿Seguro que desea conectarse a la base de datos de EMERGENCIAS?", true)) {
    EntraEnEmergencias();
  }
}

void BotonesInicio::EntraEnEmergencias() {
  p_.Nucleo().TipoMensaje = 1;
  p_.Nucleo().TextoMensaje = "CONECTANDO CON LA BASE DE DATOS EMERGENCIA" + std::string(kCR) +
                             "Contacte con su proveedor para enlazar con la base original";
  AgregaMensajeLista(p_);
  const std::string prompt = "Clave Administrador o Avanzado para entrar en Emergencias";
  PideClave(p_, prompt);
  bool avanzada = false;
  try {
    avanzada = EsClaveAvanzadaBd(p_, prompt);
  } catch (...) {
    // A check that fails must not leave the code behind either; the error then goes on to the log
    // through AtiendeInicio.
    p_.Nucleo().ValorIntroducido.clear();
    throw;
  }
  // The code leaves the exchange record once it has been checked.
  p_.Nucleo().ValorIntroducido.clear();
  // There is a single attempt here, unlike the keypad's count of wrong codes: a refused code leads
  // straight to the shutdown form.
  if (avanzada) {
    EscribeLog(p_, "Conectamos Bd emergencia por peticion de usuario");
    ApuntaRutasEmergencias(p_);
    ConectaBaseEmergencias();
    return;
  }
  EscribeLog(p_, "Clave Conexion EMERGENCIAS Erronea (peticion de usuario)");
  AvisaImportante(p_, "No se puede conectar con emergencias " + std::string(kCR) + "CLAVE ERRONEA" +
                          kCR + kCR + "Se procede a apagar el equipo");
  MuestraApagado(p_, true);
}

void BotonesInicio::ConectaBaseEmergencias() {
  if (!p_.Parte<EstadoEmergenciasInicio>().EmergenciasActivo) {
    AvisaImportante(p_, "No tiene actalización para las emergencias.");
    return;
  }
  EscribeLog(p_, "Conectamos Bd emergencia");
  platform::Connection& c1 = DE(p_).Connection1();
  // Closed before the shared connection string is replaced and Connection1 is connected on it.
  if (c1.State() == 1) c1.Close();
  std::string& cadena = p_.Parte<EstadoConexion>().CadenaConexion;
  cadena = CadenaBaseEmergencias(p_);
  ConectarBaseDatos(p_, cadena);
  ApuntaRutasEmergencias(p_);
  p_.Parte<EstadoEmergencia>().ModoEmergencia = true;
  frm_.LBLemergencias.SetCaption("EMERGENCIAS");
  // The users in memory came from the former database. They are read again from the one just
  // connected, so that the keypad accepts the codes of its users.
  UsuariosGrupos& usuarios = p_.Parte<UsuariosGrupos>();
  usuarios.RsUsuariosGrupos() = DE(p_).Connection1().Execute(kConsultaUsuarios);
  CargaUsuarios(p_, usuarios.RsUsuariosGrupos());
}
