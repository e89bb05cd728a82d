#include "kitchen/instalacion.h"

#include "core/programa.h"
#include "core/ventana_principal.h"
#include "kitchen/envio_cocina.h"
#include "kitchen/estado_envio.h"
#include "mainwindow/servicios_ventana.h"

void InstalaCocina(Programa& p) {
  // The working state of the kitchen send.
  p.Registra<EstadoEnvioCocina>();
  // The kitchen send for the other roads (the table plan, the options'
  // re-send, parking) and the automatic send of the exit, operator, close
  // and bill actions; the kitchen key on the main window.
  ServiciosVentanaVentas& servicios = p.Parte<ServiciosVentanaVentas>();
  servicios.CmdCocina_Click = [&p] { CmdCocina_Click(p); };
  servicios.Autococina = [&p] { Autococina(p); };
  p.Parte<VentanaPrincipal>().acopladores.push_back([](Programa& q, FrmVentasTactilSuper& frm) {
    frm.CmdCocina.Click = [&q] { CmdCocina_Click(q); };
  });
}
