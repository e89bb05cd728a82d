#include "mainwindow/instalacion.h"

#include <memory>
#include <stdexcept>
#include <string>
#include <typeinfo>
#include <vector>

#include "config/conexion_inicio.h"
#include "core/programa.h"
#include "core/ventana_principal.h"
#include "core/visor.h"
#include "data/sesion_venta.h"
#include "mainwindow/auditoria.h"
#include "mainwindow/balanza.h"
#include "mainwindow/bandeja_ventana.h"
#include "mainwindow/camaras_documentos.h"
#include "mainwindow/config_cajon.h"
#include "mainwindow/fin_dia.h"
#include "mainwindow/lectores_serie.h"
#include "mainwindow/panel_estacion.h"
#include "mainwindow/procesos_companeros.h"
#include "mainwindow/puerto_aparcados.h"
#include "mainwindow/puerto_cobro.h"
#include "mainwindow/puerto_cocina.h"
#include "mainwindow/puerto_comunicaciones.h"
#include "mainwindow/puerto_dialogos.h"
#include "mainwindow/puerto_documentos.h"
#include "mainwindow/puerto_entrada.h"
#include "mainwindow/puerto_mesas.h"
#include "mainwindow/puerto_teclado.h"
#include "mainwindow/salida_ventana.h"
#include "mainwindow/teclas_ventana.h"
#include "mainwindow/temporizadores_ventana.h"
#include "mainwindow/ventana_ventas.h"
#include "mainwindow/visor_cliente.h"
#include "startup/servicios_apagado.h"

namespace {

// A handler the window must already have; its absence is an attacher
// appended out of order.
template <class H>
H& Acoplado(FrmVentasTactilSuper& frm) {
  H* manejador = frm.Handler<H>();
  if (manejador == nullptr) {
    throw std::logic_error(std::string("FrmVentasTactilSuper sin ") + typeid(H).name());
  }
  return *manejador;
}

}  // namespace

void InstalaVentanaVentas(Programa& p) {
  p.Registra<BandejaSistema>();
  p.Registra<UltimaConfigCajon>();
  // The ports of the customer documents, the parked orders and the
  // collection, which those folders fill.
  p.Registra<PuertoDocumentos>();
  p.Registra<PuertoAparcados>();
  p.Registra<PuertoCobro>();
  // The doors to the tables, the article keyboard, the article entry, the
  // kitchen, the communications and the dialogs, which those folders fill.
  p.Registra<PuertoMesas>();
  p.Registra<PuertoTeclado>();
  p.Registra<PuertoEntrada>();
  p.Registra<PuertoCocina>();
  p.Registra<PuertoComunicaciones>();
  p.Registra<PuertoDialogos>();
  // The companion programs, the internet check and the camera feed.
  p.Registra<RedPrograma>();
  p.Registra<EstadoCamaras>();
  InstalaProcesosCompaneros(p);
  // The audit rows and the day-end jobs.
  p.Registra<EstadoFinDia>();
  // Their callers: the start form's connection step and the shutdown form.
  p.Parte<ServiciosPasoInicio>().SincronizaHoraServidor = [&p](const std::string& carpeta) {
    SincronizaHoraServidor(p, carpeta);
  };
  p.Parte<ServiciosApagado>().ProgramaEnvioDatos = [&p] { ProgramaEnvioDatos(p); };
  std::vector<VentanaPrincipal::Acoplador>& acopladores = p.Parte<VentanaPrincipal>().acopladores;
  acopladores.push_back([](Programa& q, FrmVentasTactilSuper& frm) {
    frm.Attach(std::make_unique<PanelEstacion>(q, frm));
  });
  acopladores.push_back([](Programa& q, FrmVentasTactilSuper& frm) {
    frm.Attach(std::make_unique<BandejaVentana>(q, frm));
  });
  acopladores.push_back([](Programa& q, FrmVentasTactilSuper& frm) {
    frm.Attach(std::make_unique<VentanaVentas>(q, frm, Acoplado<PanelEstacion>(frm),
                                               Acoplado<BandejaVentana>(frm)));
  });
  // The end of the desktop session.
  p.Registra<EstadoFinSesion>();
  // The serial readers and the scale.
  p.Registra<ServiciosLectores>();
  p.Registra<EstadoBalanza>();
  p.Parte<AjustesVisor>().Escritor = [&p](const std::string& texto) {
    EscribeVisor(p.Parte<AjustesVisor>(), p.Ajustes(), p.Rutas(), texto);
  };
  acopladores.push_back([](Programa& q, FrmVentasTactilSuper& frm) {
    frm.Attach(std::make_unique<LectoresSerie>(q, frm));
  });
  acopladores.push_back([](Programa& q, FrmVentasTactilSuper& frm) {
    frm.Attach(std::make_unique<Balanza>(q, frm));
  });
  // The exit key and the housekeeping, idle, camera, drawer and long-press
  // timers.
  p.Registra<EstadoSalida>();
  p.Registra<EstadoTemporizadores>();
  acopladores.push_back([](Programa& q, FrmVentasTactilSuper& frm) {
    frm.Attach(std::make_unique<SalidaVentana>(q, frm));
  });
  acopladores.push_back([](Programa& q, FrmVentasTactilSuper& frm) {
    frm.Attach(std::make_unique<TemporizadoresVentana>(q, frm));
  });
  // The window's own keys, labels and small timers.
  p.Registra<EstadoTeclasVentana>();
  acopladores.push_back([](Programa& q, FrmVentasTactilSuper& frm) {
    frm.Attach(std::make_unique<TeclasVentana>(q, frm, Acoplado<PanelEstacion>(frm),
                                               Acoplado<VentanaVentas>(frm)));
  });
}
