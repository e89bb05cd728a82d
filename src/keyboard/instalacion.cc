#include "keyboard/instalacion.h"

#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>

#include "core/programa.h"
#include "core/ventana_principal.h"
#include "keyboard/clic_linea.h"
#include "keyboard/graba_linea.h"
#include "keyboard/modifica_linea.h"
#include "keyboard/paginas_articulos.h"
#include "keyboard/paginas_familias.h"
#include "keyboard/platos_menu.h"
#include "keyboard/rejilla_lineas.h"
#include "keyboard/tarjeta_cliente.h"
#include "keyboard/teclas_articulos.h"
#include "keyboard/teclas_familias.h"
#include "keyboard/teclas_laterales.h"
#include "mainwindow/puerto_teclado.h"

void InstalaTeclado(Programa& p) {
  // The ticket grid: its layout, rebuilds and cursor for the earlier
  // folders' roads, its keys and the line click on the main window.
  p.Registra<DatosModificarLinea>();
  PuertoTeclado& puerto = p.Parte<PuertoTeclado>();
  puerto.DimensionarGrid.Llena("keyboard", [&p] { DimensionarGrid(p); });
  puerto.Cargagrid.Llena("keyboard", [&p] { Cargagrid(p); });
  puerto.cargagrid2.Llena("keyboard", [&p] { cargagrid2(p); });
  puerto.Colocacursor.Llena("keyboard", [&p] { Colocacursor(p); });
  p.Parte<VentanaPrincipal>().acopladores.push_back([](Programa& q, FrmVentasTactilSuper& frm) {
    frm.Attach(std::make_unique<RejillaLineas>(q, frm));
    frm.Attach(std::make_unique<ClicLinea>(q, frm));
  });
  // The keyboard's side keys on the main window, the weekend flag they
  // renew, and the members of the forms the line writer's prepaid-card
  // and voucher questions hand over to.
  p.Registra<FinSemanaTarifas>();
  p.Registra<DatosRecargaTarjeta>();
  p.Registra<DatosCrearBono>();
  p.Parte<VentanaPrincipal>().acopladores.push_back([](Programa& q, FrmVentasTactilSuper& frm) {
    frm.Attach(std::make_unique<TeclasLaterales>(q, frm));
  });
  // The menu slot arrays, their staging for the line editor and the
  // line-modify key.
  p.Registra<PlatosMenu>();
  p.Parte<VentanaPrincipal>().acopladores.push_back([](Programa& q, FrmVentasTactilSuper& frm) {
    frm.Attach(std::make_unique<ModificaLinea>(q, frm));
  });
  // The article keys' pages, their page keys and presses, and the property
  // of the article-maintenance window a long press opens.
  p.Registra<PaginasArticulos>();
  p.Registra<DatosEdicionArticulo>();
  p.Parte<VentanaPrincipal>().acopladores.push_back([](Programa& q, FrmVentasTactilSuper& frm) {
    frm.Attach(std::make_unique<TeclasArticulos>(q, frm));
  });
  // The family pages and keys: shown at the window's load, the family
  // press for the entry roads and the article keys, the quick products
  // for the housekeeping timer.
  p.Registra<PaginasFamilias>();
  puerto.PreparaTeclado.Llena("keyboard", [&p] { PreparaTeclado(p); });
  puerto.CargandoRapidos.Llena("keyboard",
                               [&p] { return p.Parte<PaginasFamilias>().CargandoRapidos; });
  puerto.MuestraArticulosRapidos.Llena("keyboard", [&p] { MuestraArticulosRapidos(p); });
  p.Parte<VentanaPrincipal>().acopladores.push_back([](Programa& q, FrmVentasTactilSuper& frm) {
    frm.Attach(std::make_unique<TeclasFamilias>(q, frm));
  });
  // The line writer and the family pages for the brought documents and the
  // options menu of the tables.
  puerto.GrabaLineaMesa.Llena("keyboard", [&p] { GrabaLineaMesa(p); });
  puerto.CargaTodasFamilias.Llena("keyboard", [&p] { CargaTodasFamilias(p); });
  puerto.MuestraPrimeraPaginaFamilias.Llena(
      "keyboard", [&p](bool barra) { MuestraPrimeraPaginaFamilias(p, barra); });
}
