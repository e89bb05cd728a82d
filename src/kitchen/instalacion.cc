#include "kitchen/instalacion.h"

#include "core/programa.h"
#include "core/ventana_principal.h"
#include "kitchen/envio_cocina.h"
#include "kitchen/estado_envio.h"
#include "mainwindow/puerto_cocina.h"

void InstalaCocina(Programa& p) {
  // The working state of the kitchen send.
  p.Registra<EstadoEnvioCocina>();
  // The kitchen send for the other roads (the table plan, the options'
  // re-send, parking) and the automatic send of the exit, operator, close
  // and bill actions; the kitchen key on the main window.
  PuertoCocina& puerto = p.Parte<PuertoCocina>();
  puerto.CmdCocina_Click.Llena("kitchen", [&p] { CmdCocina_Click(p); });
  puerto.Autococina.Llena("kitchen", [&p] { Autococina(p); });
  p.Parte<VentanaPrincipal>().acopladores.push_back([](Programa& q, FrmVentasTactilSuper& frm) {
    frm.CmdCocina.Click = [&q] { CmdCocina_Click(q); };
  });
}
