#include "tables/instalacion.h"

#include "core/programa.h"
#include "mainwindow/servicios_ventana.h"
#include "tables/carga_mesa.h"
#include "tables/cierre_mesa.h"
#include "tables/mesa_actual.h"
#include "tables/preticket_pedidos.h"
#include "tables/total_mesa.h"

void InstalaMesas(Programa& p) {
  // Making a table current, loading it and the emptiness check.
  ServiciosVentanaVentas& servicios = p.Parte<ServiciosVentanaVentas>();
  servicios.cambiomesa = [&p](const std::string& mesa) { cambiomesa(p, mesa); };
  servicios.AbrirMesa = [&p](const std::string& mesa) { AbrirMesa(p, mesa); };
  servicios.CargarMesa = [&p](const std::string& mesa) { CargarMesa(p, mesa); };
  servicios.TavaciaMesa = [&p](const std::string& mesa) { return TavaciaMesa(p, mesa); };
  // The total, the customer display and the closing, for the reloads of the
  // ticket grid and the line click.
  servicios.DameTotalMesa = [&p](const std::string&) { return DameTotalMesa(p); };
  servicios.ImprimeMensajeTotales = [&p](const std::string& tecla, const std::string& total,
                                         const std::string& segunda) {
    ImprimeMensajeTotales(p, tecla, total, segunda);
  };
  servicios.ImprimeVisorTotales = [&p](const std::string& tecla, const std::string& total,
                                       const std::string& segunda) {
    ImprimeVisorTotales(p, tecla, total, segunda);
  };
  servicios.CierraMesa = [&p](const std::string& mesa) { CierraMesa(p, mesa); };

  // The pre-bill of customer orders: the members of the forms it addresses.
  p.Registra<DatosPreticketPedidos>();
}
