#include "mainwindow/salida_ventana.h"
#include "mainwindow/puerto_mesas.h"
#include "mainwindow/teclas_ventana.h"
#include "salesrules/textos_venta.h"

#include <algorithm>
#include <string>
#include <vector>

#include "config/ajustes_globales.h"
#include "config/ajustes_locales.h"
#include "core/cerrando_sesion.h"
#include "core/conexiones_programa.h"
#include "core/errores.h"
#include "core/mensajes.h"
#include "core/preguntas.h"
#include "core/programa.h"
#include "core/registro.h"
#include "core/ventana_principal.h"
#include "core/visor.h"
#include "data/lugar_pedidos.h"
#include "data/sesion_venta.h"
#include "data/usuarios.h"
#include "mainwindow/bandeja_ventana.h"
#include "mainwindow/camaras_documentos.h"
#include "mainwindow/puerto_cocina.h"
#include "mainwindow/puerto_dialogos.h"
#include "mainwindow/visor_cliente.h"
#include "salesrules/estado_caja_email.h"
#include "startup/apagar.h"
#include "startup/salir.h"
#include "startup/servicios_apagado.h"

namespace {

constexpr char kPreguntaApagar[] = "¿Desea Apagar el equipo?";
constexpr char kClaveWindows[] =
    "Introduzca clave de Administrador o usuario Avanzado para salir a Windows";
constexpr char kClaveErronea[] = "Clave erronea";
constexpr char kCerrandoAplicacion[] = "Cerrando aplicacion ...";
constexpr char kTrampaCerrarTodo[] = "ApagandoCerrandoTodo";
// The till event of the CCTV feed for a till leaving to Windows.
constexpr int16_t kEventoApagado = 11;
constexpr int64_t kEsperaCamarasMs = 3000;

bool CamarasActivas(Programa& p) { return p.Parte<InterruptoresServicios>().CamarasActivas; }

// The camera programs' end, after the message list tells the person why the
// screen waits. Errors reach the caller.
void CierraCamarasSalida(Programa& p) {
  p.Bucle().DoEvents();
  p.Nucleo().TextoMensaje = kCerrandoAplicacion;
  AnotaMensaje(p);
  p.Bucle().DoEvents();
  p.Reloj().Sleep(kEsperaCamarasMs);
  CierraCamaras(p);
}

// The loaded windows but the main one, as they are now; each is unloaded
// only while it is still loaded, since unloading one may take others.
std::vector<platform::Form*> OtrasVentanas(Programa& p) {
  VentanaPrincipal& ventana = p.Parte<VentanaPrincipal>();
  const platform::Form* principal = ventana.Existe() ? &ventana.Frm() : nullptr;
  std::vector<platform::Form*> otras;
  for (platform::Form* f : p.Pantalla().Forms()) {
    if (f != principal) otras.push_back(f);
  }
  return otras;
}

bool SigueCargada(Programa& p, const platform::Form* f) {
  const std::vector<platform::Form*>& cargadas = p.Pantalla().Forms();
  return std::find(cargadas.begin(), cargadas.end(), f) != cargadas.end();
}

}  // namespace

void CierraConexionesSalida(Programa& p) {
  auto& conexiones = p.Parte<ConexionesPrograma>().Conexion;
  for (int i : {1, 2, 3, 4}) {
    ConexionRegistrada& c = conexiones[i];
    if (c.State && c.State() == 1) c.Close();
  }
}

void DespedidaVisor(Programa& p) {
  if (!p.Parte<AjustesVisor>().VisorActivo) return;
  EscribeVisor(p, RepiteTextoVisor(" ", kCaracteresVisorCliente));
  EscribeVisor(p, RepiteTextoVisor(" ", 35) + "ADIOS");
  EscribeVisor(p, std::string(kCaracteresVisorCliente, '*'));
}

void ApagandoCerrandoTodo(Programa& p) {
  auto& conexiones = p.Parte<ConexionesPrograma>().Conexion;
  for (int i : {1, 2, 3, 4}) {
    ConRegistro(p, kTrampaCerrarTodo, [&] {
      ConexionRegistrada& c = conexiones[i];
      if (c.State && c.State() == 1) c.Close();
    });
  }
  ConRegistro(p, kTrampaCerrarTodo, [&] {
    if (CamarasActivas(p)) CierraCamarasSalida(p);
  });
  for (platform::Form* f : OtrasVentanas(p)) {
    ConRegistro(p, kTrampaCerrarTodo, [&] {
      if (SigueCargada(p, f)) f->Unload();
    });
  }
}

SalidaVentana::SalidaVentana(Programa& p, FrmVentasTactilSuper& frm) : p_(p), frm_(frm) {
  frm.Command1.Click = [this] { Command1_Click(); };
}

void SalidaVentana::Command1_Click() {
  if (p_.Parte<AjustesSistema>().SalirModoTablet) {
    SalidaTablet();
  } else {
    SalidaCompleta();
  }
}

void SalidaVentana::SalidaTablet() {
  p_.Parte<PuertoCocina>().Autococina();
  if (BandejaVentana* bandeja = frm_.Handler<BandejaVentana>()) bandeja->QuitaIconoBandeja();
  if (!PreguntaSiNo(p_, kPreguntaApagar)) return;
  CierraConexionesSalida(p_);
  DescargaOtrasVentanas();
  FrmCerrandoSesion cerrando(p_);
  cerrando.ShowModal();
}

void SalidaVentana::SalidaCompleta() {
  p_.Parte<PuertoCocina>().Autococina();
  // An operator key read as keystrokes just before the exit key meant the
  // operator choice, not the exit.
  if (GuardiaOperador(p_)) return;
  if (TeclasVentana* teclas = frm_.Handler<TeclasVentana>()) teclas->MarcaMesaModificada();
  const bool cancelado = MuestraSalir(p_);
  if (BandejaVentana* bandeja = frm_.Handler<BandejaVentana>()) bandeja->QuitaIconoBandeja();
  if (cancelado) return;
  if (PreguntaSiNo(p_, kPreguntaApagar)) {
    Apagado();
  } else {
    SalidaWindows();
  }
}

void SalidaVentana::Apagado() {
  DespedidaVisor(p_);
  EstadoSalida& salida = p_.Parte<EstadoSalida>();
  salida.ZCiegaPendiente = p_.Parte<AjustesCierreDia>().ZCiegaAuto &&
                           EstaEnHorarioZetaCiega(p_, p_.Parte<AjustesSistema>().ZCiegaAutoHorario);
  if (salida.ZCiegaPendiente) {
    EscribeLog(p_, "Zeta ciega auto");
    salida.ZCiegaCancelada = false;
    // Without the closing's dialog no blind Z can be made here, and the
    // shutdown goes on as on a till without it.
    p_.Parte<PuertoDialogos>().MuestraZetaCiega();
    if (salida.ZCiegaCancelada) {
      salida.ZCiegaPendiente = false;
      p_.Parte<PuertoMesas>().CalculaestadoSesionSalir();
      return;
    }
  }
  EscribeLog(p_, "apagado");
  MuestraApagado(p_, false);
}

void SalidaVentana::SalidaWindows() {
  // Only a valid code leads out; giving up at the keypad (its accept key
  // with nothing typed) goes back to the sales screen, so a till whose
  // advanced users are unknown is not caught in the question for ever. A
  // wrong code is said, and asked again.
  while (true) {
    PideClave(p_, kClaveWindows, ComprobacionUsuarioAvanzado(p_, ClaveComprobada::kDevuelta));
    EscribeLog(p_, "salida");
    std::string& codigo = p_.Nucleo().ValorIntroducido;
    if (codigo.empty()) return;
    const bool avanzado =
        p_.Parte<UsuariosGrupos>().Dimensionado() && EsUsuarioAvanzado(p_, codigo);
    // The code leaves the exchange record once it has been checked.
    codigo.clear();
    if (avanzado) break;
    Avisa(p_, kClaveErronea);
  }
  if (CamarasActivas(p_)) {
    EnviaEventoCamaras(p_, kEventoApagado, "0", "0", "0", "0", "APAGADO",
                       p_.Parte<SesionVenta>().OperadorMesa(), "0", "0",
                       p_.Parte<AjustesPedidos>().CajaDefecto, "SalidaSistema");
  }
  CierraConexionesSalida(p_);
  if (CamarasActivas(p_)) CierraCamarasSalida(p_);
  DescargaOtrasVentanas();
  DespedidaVisor(p_);
  // The automatic drawer's window would be unloaded here; this program has
  // none to unload (CajonAutomaticoActivo changes nothing).
  frm_.Unload();
  p_.Terminar(0, "salida");
}

void SalidaVentana::DescargaOtrasVentanas() {
  for (platform::Form* f : OtrasVentanas(p_)) {
    if (SigueCargada(p_, f)) f->Unload();
  }
}
