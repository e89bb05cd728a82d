#include "entry/instalacion.h"

#include <memory>
#include <string>

#include "core/programa.h"
#include "core/ventana_principal.h"
#include "entry/caja_codigo.h"
#include "entry/verifica_codigo.h"
#include "mainwindow/lectores_serie.h"
#include "mainwindow/servicios_ventana.h"

void InstalaEntrada(Programa& p) {
  // The typed-code road: its blocks of later letters, the readers' and
  // the window's calls into it, and the code box's keys.
  p.Registra<BloquesVerificaCodigo>();
  p.Parte<ServiciosLectores>().VerificaCodigo = [&p] { VerificaCodigo(p); };
  p.Parte<ServiciosVentanaVentas>().PasameElcodigoARticulo = [&p](const std::string& Cod) {
    PasameElcodigoARticulo(p, Cod);
  };
  p.Parte<VentanaPrincipal>().acopladores.push_back([](Programa& q, FrmVentasTactilSuper& frm) {
    frm.Attach(std::make_unique<CajaCodigo>(q, frm));
  });
}
