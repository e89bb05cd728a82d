/*
 * Plugs the collection into the rest of the program: its state goes into the program's registry,
 * its two forms into the dialog host by name, its operations into the collection port, and its
 * keys onto the sales window. Nothing is charged here; forms and key handlers are built later,
 * when the lambdas run.
 */
#include "cobro/instalacion.h"

#include <memory>
#include <string>

#include "cobro/cobro_mesa.h"
#include "cobro/cobro_parcial.h"
#include "cobro/estado_cobro.h"
#include "cobro/formularios_cobro.h"
#include "cobro/hotel.h"
#include "cobro/por_imprimir.h"
#include "core/dialogos.h"
#include "core/programa.h"
#include "core/ventana_principal.h"
#include "mainwindow/puerto_cobro.h"
#include "platform/form.h"

namespace {

// The sales screen's collection keys.
class TeclasCobro final : public platform::FormHandler {
 public:
  // The click closures hold the program by reference, not this object, so the program must outlive
  // them.
  TeclasCobro(Programa& p, FrmVentasTactilSuper& frm) {
    frm.CmdParcial.Click = [&p] { CmdParcial_Click(p); };
    frm.CmdF12.Click = [&p] { CmdF12_Click(p); };
  }
};

}  // namespace

void InstalaCobro(Programa& p) {
  p.Registra<EstadoCobro>();
  p.Registra<EstadoImpresionesPendientes>();
  p.Registra<EstadoCargosHabitacion>();
  AnfitrionDialogos& anfitrion = p.Parte<AnfitrionDialogos>();
  anfitrion.Registra("FrmCobro", [](Programa& q) { return std::make_unique<FrmCobro>(q); });
  anfitrion.Registra("FrmSeleccionLineasCobro",
                     [](Programa& q) { return std::make_unique<FrmSeleccionLineasCobro>(q); });
  p.Parte<PuertoCobro>().CobraMesaCredito.Llena(
      "cobro", [&p](const std::string& fecha, const std::string& hora) {
        CobraMesaCredito(p, fecha, hora);
      });
  p.Parte<PuertoCobro>().ImprimeDocumentoPendiente.Llena(
      "cobro", [&p](const std::string& codigo) { ImprimeDocumentoPendiente(p, codigo); });
  p.Parte<VentanaPrincipal>().acopladores.push_back([](Programa& q, FrmVentasTactilSuper& frm) {
    // The form takes ownership of the handler, whose constructor has already wired both keys.
    frm.Attach(std::make_unique<TeclasCobro>(q, frm));
  });
}
