// A collection of a table as the sales screen's payment form carries it
// out once the waiter accepts it ("Cobrar" on FrmCobro, the click the web
// door hands the form), to its ticket printed and the table freed, on a
// till that already recorded N sales today (their N tickets still in the
// printer's folder, N documents in the limit's), against the bare transaction
// that writes the same rows, in the same run (LimiteDeVenta): the
// document's number, the sale's header and lines as the collection recorded
// them (copied under another document code), its owed print, the table's
// stored lines deleted and its header updated, in one transaction committed
// with the catalog's own sync on a handle opened just before, and a ticket
// of the same length written to a file as a durable printer writes it
// (synced, renamed, its folder synced). The program prints its own ticket
// on a folder printer, which writes it as durably. The goal: razon, the
// collection over that transaction, within 1.5 and flat from 10 to 10,000
// sales of the day, both days measured in the same run
// (MideVentaContraLimite).

#include <benchmark/benchmark.h>

#include <chrono>
#include <exception>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "catalogo_banco.h"
#include "cobro/caja_cobro_prueba.h"
#include "cobro/cobro_parcial.h"
#include "cobro/formularios_cobro.h"
#include "comun/carpeta_temporal.h"
#include "comun/mesa_en_pantalla.h"
#include "config/ajustes_locales.h"
#include "masterdata/esquema_articulos_mesas.h"
#include "platform/screen.h"
#include "ventas_del_dia.h"

namespace {

class CobrosDelDia {
 public:
  explicit CobrosDelDia(int ventas) {
    PreparaCajaCobro(m_);
    // The columns every start adds to a catalog that lacks them.
    ActualizarEsquemaArticulosMesas(m_.p());
    m_.p().Parte<AjustesVenta>().MesaDefecto = "15";
    m_.p().Parte<AjustesImpresion>().PuertoTicket = TicketsEnDisco::kImpresora;
    // Every line stays chosen; cash, the exact amount.
    platform::ScriptedUser& user = m_.p().Pantalla().user();
    user.Whenever("FrmSeleccionLineasCobro", [](platform::Form& f) {
      dynamic_cast<FrmSeleccionLineasCobro&>(f).CmdAceptar.Click();
    });
    user.Whenever("FrmCobro", [this](platform::Form& f) {
      inicio_ = RelojBanco::now();
      dynamic_cast<FrmCobro&>(f).CmdAceptar.Click();
    });
    // The day's tickets are in the printer's folder before the first
    // ticket: the program, which printed them, reads the folder once a
    // run, not once a ticket, and that once is not a close's.
    impresas_.LlenaDia(ventas);
    // A first collection, unmeasured: its sale is the pattern of the day's
    // earlier sales, copied under codes of another series.
    const std::string primero = Cobra();
    m_.inst().DejaDeAnotar();
    catalogo_ = std::make_unique<ConexionCatalogo>(m_.inst().Fichero());
    LlenaDiaDeVentas(*catalogo_, primero, ventas);
    // As many documents in the limit's folder as the printer's holds.
    LlenaCarpetaDelDia(tickets_.ruta(), "antes-", ".txt", ventas);
  }

  // One collection of table 12 with its lines; the document it recorded.
  std::string Cobra(double* ms = nullptr) {
    m_.Abre("12", LineasDeLaVenta());
    m_.inst().Olvida();
    const std::string antes = m_.Valor("SELECT count(*) FROM VentasSinZeta");
    inicio_ = RelojBanco::time_point();
    CmdParcial_Click(m_.p());
    if (ms != nullptr) *ms = MsTranscurridos(inicio_);
    try {
      bytes_ticket_ = impresas_.Nuevo();
    } catch (const std::runtime_error& e) {
      throw FalloConRegistro(e.what(), m_.Log());
    }
    m_.ComoLaDejaLaEstacion();
    if (inicio_ == RelojBanco::time_point() || m_.inst().CuentaLineas("12") != 0 ||
        m_.Valor("SELECT count(*) FROM VentasSinZeta") == antes) {
      throw FalloConRegistro("the collection recorded no sale:", m_.Log());
    }
    const std::string documento =
        m_.Valor("SELECT max(Documento) FROM VentasSinZeta WHERE Documento LIKE 'TA%'");
    m_.ComoLaDejaLaEstacion();
    return documento;
  }

  // The bare transaction of the collection that recorded `documento`: the
  // table's lines it deletes are stored again beforehand, untimed.
  double Limite(const std::string& documento) {
    const std::string copia = "TL" + std::to_string(++copias_);
    for (const LineaPedido& linea : LineasDeLaVenta()) m_.Guarda("99", linea);
    m_.ComoLaDejaLaEstacion();
    return LimiteDeVenta(m_.inst().Fichero(), documento, copia,
                         "DELETE FROM mesas WHERE nmesa = '99';", tickets_.ruta(), copias_,
                         bytes_ticket_);
  }

 private:
  MesaEnPantalla m_;
  std::unique_ptr<ConexionCatalogo> catalogo_;
  TicketsEnDisco impresas_{m_.p()};
  size_t bytes_ticket_ = 0;
  CarpetaTemporal tickets_{"zov_banco_tickets_"};
  RelojBanco::time_point inicio_;
  int copias_ = 0;
};

void BM_CobroPorLaPuerta(benchmark::State& state) {
  MideVentaContraLimite(state, &CobrosDelDia::Cobra);
}
BENCHMARK(BM_CobroPorLaPuerta)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(40);

}  // namespace
