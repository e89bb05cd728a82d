#include "entry/instalacion.h"

#include <memory>
#include <string>

#include "core/programa.h"
#include "core/ventana_principal.h"
#include "entry/cajas_entrada.h"
#include "entry/dia_tarifa.h"
#include "mainwindow/servicios_ventana.h"

void InstalaEntrada(Programa& p) {
  // The entry boxes on the main window, and the tariff in force for the
  // window's load, its housekeeping timer and its public method.
  ServiciosVentanaVentas& ventana = p.Parte<ServiciosVentanaVentas>();
  ventana.AsignacionDearifa = [&p] { AsignacionDearifa(p); };
  ventana.CalculoTarifa = [&p] { CalculoTarifa(p); };
  ventana.DameLaTarifaToca = [&p](const std::string& ALblTarifa, const std::string& ATarifa,
                                  const std::string& ATarifaFinsemana,
                                  const std::string& ATarifaNocturna,
                                  const std::string& ATarifaFestivo) {
    return DameLaTarifaToca(p, ALblTarifa, ATarifa, ATarifaFinsemana, ATarifaNocturna,
                            ATarifaFestivo);
  };
  p.Parte<VentanaPrincipal>().acopladores.push_back([](Programa& q, FrmVentasTactilSuper& frm) {
    frm.Attach(std::make_unique<CajasEntrada>(q, frm));
  });
}
