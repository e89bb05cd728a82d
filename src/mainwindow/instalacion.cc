#include "mainwindow/instalacion.h"

#include <memory>

#include "core/programa.h"
#include "core/ventana_principal.h"
#include "mainwindow/bandeja_ventana.h"
#include "mainwindow/config_cajon.h"
#include "mainwindow/estado_venta.h"
#include "mainwindow/servicios_ventana.h"
#include "mainwindow/ventana_ventas.h"

void InstalaVentanaVentas(Programa& p) {
  p.Registra<EstadoVenta>();
  p.Registra<BandejaSistema>();
  p.Registra<UltimaConfigCajon>();
  p.Registra<ServiciosVentanaVentas>();
  p.Parte<VentanaPrincipal>().fabrica = [](Programa& q) -> std::unique_ptr<FrmVentasTactilSuper> {
    return std::make_unique<FrmVentasTactilSuperCompleta>(q);
  };
}
