// A close order (OrdenesImpresion type 2) carried out by the station, as
// its cycle runs it, on a till that already recorded N sales today (their N
// tickets still in the printer's folder, N documents in the limit's), against
// the bare transaction that writes the same rows, in the same run
// (LimiteDeVenta): the document's number, the sale's header and lines as the
// close recorded them (copied under another document code), its owed print,
// the order marked, the table's lines deleted and its header updated, in one
// transaction committed with the catalog's own sync on a handle opened just
// before, as the cycle's is, and a ticket of the same length written to a
// file as a durable printer writes it (synced, renamed, its folder synced).
// The program prints its own ticket on a folder printer, which writes it as
// durably. The goal: razon, the close over that transaction, within 1.5 and
// flat from 10 to 10,000 sales of the day, both days measured in the same
// run (MideVentaContraLimite).

#include <benchmark/benchmark.h>

#include <chrono>
#include <exception>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "catalogo_banco.h"
#include "cobro/caja_cobro_prueba.h"
#include "comun/carpeta_temporal.h"
#include "comun/mesa_en_pantalla.h"
#include "config/ajustes_locales.h"
#include "data/conexion.h"
#include "masterdata/esquema_articulos_mesas.h"
#include "ordenes/ordenes_impresion.h"
#include "startup/inicio_estado.h"
#include "ventas_del_dia.h"

namespace {

class CierresDelDia {
 public:
  explicit CierresDelDia(int ventas) {
    PreparaCajaCobro(m_);
    // The columns every start adds to a catalog that lacks them.
    ActualizarEsquemaArticulosMesas(m_.p());
    m_.p().Parte<AjustesVenta>().MesaDefecto = "15";
    m_.p().Parte<AjustesImpresion>().PuertoTicket = TicketsEnDisco::kImpresora;
    // The ticket printer a table without a printer profile prints on, as the
    // start-up keeps it.
    m_.p().Parte<VariablesArranque>().ImpresoraTicketDefecto = TicketsEnDisco::kImpresora;
    // The day's tickets are in the printer's folder before the first
    // ticket: the program, which printed them, reads the folder once a
    // run, not once a ticket, and that once is not a close's.
    impresas_.LlenaDia(ventas);
    // A first close, unmeasured: its sale is the pattern of the day's
    // earlier sales, copied under codes of another series.
    const std::string primero = Cierra();
    m_.inst().DejaDeAnotar();
    catalogo_ = std::make_unique<ConexionCatalogo>(m_.inst().Fichero());
    LlenaDiaDeVentas(*catalogo_, primero, ventas);
    // As many documents in the limit's folder as the printer's holds.
    LlenaCarpetaDelDia(tickets_.ruta(), "antes-", ".txt", ventas);
  }

  // One close of table 12 with its lines; the document it recorded.
  std::string Cierra(double* ms = nullptr) {
    m_.Abre("12", LineasDeLaVenta());
    // The screen moves on: the station never takes over the table on it.
    m_.Abre("15");
    m_.Sql(
        "insert into ordenesimpresion (Nmesa, Impreso, Tipo, Caja, operador, Formapago, "
        "FormaPago1, FormaPago2, Tipodocumento, Lineas, Clientes) values (12, 0, 2, 3, '1', "
        "'CON', 'CON', '', 'T', '', '7')");
    m_.ComoLaDejaLaEstacion();
    m_.inst().Olvida();
    const std::string antes = m_.Valor("SELECT count(*) FROM VentasSinZeta");
    // The cycle reaches its orders with the catalog's handle open again (its
    // start reconnects, and its notices are read on it): that reopening is
    // the cycle's, measured by its own benchmark, not the close's.
    ReconectarConservando(m_.p());
    const auto inicio = RelojBanco::now();
    EjecutaOrdenesImpresion(m_.p(), RutasOrdenImpresionDe(m_.p()));
    if (ms != nullptr) *ms = MsTranscurridos(inicio);
    try {
      bytes_ticket_ = impresas_.Nuevo();
    } catch (const std::runtime_error& e) {
      throw FalloConRegistro(e.what(), m_.Log());
    }
    m_.ComoLaDejaLaEstacion();
    if (m_.Valor("select count(*) from ordenesimpresion where impreso = 0") != "0" ||
        m_.Valor("SELECT count(*) FROM VentasSinZeta") == antes) {
      throw FalloConRegistro("the close order recorded no sale:", m_.Log());
    }
    const std::string documento = m_.Valor(
        "SELECT max(Documento) FROM VentasSinZeta WHERE "
        "Documento LIKE 'TA%'");
    m_.ComoLaDejaLaEstacion();
    return documento;
  }

  // The bare transaction of the close that recorded `documento`: the
  // table's lines it deletes are stored again beforehand, untimed.
  double Limite(const std::string& documento) {
    const std::string copia = "TL" + std::to_string(++copias_);
    for (const LineaPedido& linea : LineasDeLaVenta()) m_.Guarda("99", linea);
    m_.ComoLaDejaLaEstacion();
    return LimiteDeVenta(
        m_.inst().Fichero(), documento, copia,
        "UPDATE ordenesimpresion SET Impreso = 1 WHERE nlinea = (SELECT max(nlinea) FROM "
        "ordenesimpresion);DELETE FROM mesas WHERE nmesa = '99';",
        tickets_.ruta(), copias_, bytes_ticket_);
  }

 private:
  MesaEnPantalla m_;
  std::unique_ptr<ConexionCatalogo> catalogo_;
  TicketsEnDisco impresas_{m_.p()};
  size_t bytes_ticket_ = 0;
  CarpetaTemporal tickets_{"zov_banco_tickets_"};
  int copias_ = 0;
};

void BM_OrdenCierre(benchmark::State& state) {
  MideVentaContraLimite(state, &CierresDelDia::Cierra);
}
BENCHMARK(BM_OrdenCierre)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(40);

}  // namespace
