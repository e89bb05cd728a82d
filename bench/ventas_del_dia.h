#ifndef ZOV_BENCH_VENTAS_DEL_DIA_H_
#define ZOV_BENCH_VENTAS_DEL_DIA_H_

#include <chrono>
#include <cstddef>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "catalogo_banco.h"
#include "comun/carpeta_temporal.h"
#include "data/linea_pedido.h"

class Programa;

// What the money roads' benchmark needs around its roads: a till's day
// filled with earlier sales and their tickets, and a ticket published as a
// durable printer publishes it.

using RelojBanco = std::chrono::steady_clock;

// Milliseconds since `inicio`.
double MsTranscurridos(RelojBanco::time_point inicio);

// The four lines of the table a measured sale collects or closes.
const std::vector<LineaPedido>& LineasDeLaVenta();

// Copies the sale `documento` (its header and lines) `ventas` times under
// the codes TB0000000000001 on (series B), in one transaction.
void LlenaDiaDeVentas(ConexionCatalogo& catalogo, const std::string& documento, int ventas);

// Writes `bytes` bytes to a new file of the folder as a durable printer
// publishes a document: synced under a temporary name, renamed, the folder
// synced.
void PublicaTicket(const std::string& carpeta, int numero, size_t bytes);

// Writes `cuantos` earlier documents of a ticket's size into `carpeta`,
// named `prefijo` followed by their number from 1 on (four digits at
// least) and `extension`, as a day leaves them in a printer's folder.
void LlenaCarpetaDelDia(const std::string& carpeta, const std::string& prefijo,
                        const std::string& extension, int cuantos);

// `fallo` followed by the daily log's lines, for a benchmark that must
// stop.
std::runtime_error FalloConRegistro(const std::string& fallo,
                                    const std::vector<std::string>& registro);

// The program's ticket printer made a folder printer of the raw spooler, as
// the demo's is, so that the sale's ticket lands on the disk durably (its
// bytes synced, renamed, the folder synced), as the limit writes its own.
class TicketsEnDisco {
 public:
  // The printer's name, the demo's ticket printer's.
  static constexpr char kImpresora[] = "TICKET CAJA";

  explicit TicketsEnDisco(Programa& p);
  // Fills the printer's folder with `tickets` earlier tickets, as the
  // printer names them.
  void LlenaDia(int tickets);
  // The bytes of the newest ticket; raises std::runtime_error when none was
  // printed since the last call.
  size_t Nuevo();
  // When the printer's last job was published in its folder.
  RelojBanco::time_point Publicado() const { return *publicado_; }

 private:
  CarpetaTemporal carpeta_{"zov_banco_impresoras_"};
  size_t vistos_ = 0;
  std::shared_ptr<RelojBanco::time_point> publicado_ = std::make_shared<RelojBanco::time_point>();
};

// The middle value of `ms` (the mean of the two middle ones when even).
double Mediana(std::vector<double> ms);

#endif  // ZOV_BENCH_VENTAS_DEL_DIA_H_
