#include "entry/instalacion.h"

#include <memory>
#include <string>

#include "core/programa.h"
#include "core/ventana_principal.h"
#include "entry/caja_codigo.h"
#include "entry/cajas_entrada.h"
#include "entry/combinados.h"
#include "entry/comida_rapida.h"
#include "entry/etiqueta_balanza.h"
#include "entry/licores.h"
#include "entry/menus.h"
#include "entry/varios_operadores.h"
#include "entry/verifica_codigo.h"
#include "entry/verifica_tactil.h"
#include "mainwindow/lectores_serie.h"
#include "mainwindow/puerto_entrada.h"

void InstalaEntrada(Programa& p) {
  // The typed-code road: the readers' and the window's calls into it, and
  // the code box's keys.
  p.Parte<ServiciosLectores>().VerificaCodigo = [&p] { VerificaCodigo(p); };
  p.Parte<PuertoEntrada>().PasameElcodigoARticulo.Llena(
      "entry", [&p](const std::string& Cod) { PasameElcodigoARticulo(p, Cod); });
  p.Parte<VentanaPrincipal>().acopladores.push_back([](Programa& q, FrmVentasTactilSuper& frm) {
    frm.Attach(std::make_unique<CajaCodigo>(q, frm));
  });
  // The touch entry and the code look-up of shop mode.
  p.Registra<EstadoEntradaTactil>();
  ServiciosLectores& lectores = p.Parte<ServiciosLectores>();
  lectores.VerificaCodigoTactil = [&p](BotonArticulo& articulo) {
    VerificaCodigoTactil(p, articulo);
  };
  lectores.LeeEtiquetaBalanza = [&p](std::string& codigo, BotonArticulo& articulo) {
    LeeEtiquetaBalanza(p, codigo, articulo);
  };
  // The entry boxes on the main window.
  p.Parte<VentanaPrincipal>().acopladores.push_back([](Programa& q, FrmVentasTactilSuper& frm) {
    frm.Attach(std::make_unique<CajasEntrada>(q, frm));
  });
  // The entry for several operators and the orders key that chooses the
  // operators.
  p.Parte<ServiciosLectores>().VerificaCodigoTactilMulti = [&p](BotonArticulo& articulo) {
    VerificaCodigoTactilMulti(p, articulo);
  };
  p.Parte<VentanaPrincipal>().acopladores.push_back([](Programa& q, FrmVentasTactilSuper& frm) {
    frm.Attach(std::make_unique<TeclaPedidos>(q, frm));
  });
  // What the dialogs of the menus with courses, the combinations, the
  // liquors and the fast-food menus are given.
  p.Registra<DialogoMenu>();
  p.Registra<SeleccionCombinado>();
  p.Registra<ServiciosLicores>();
  p.Registra<DialogoComidaRapida>();
}
