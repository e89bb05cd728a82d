#ifndef ZOV_BENCH_VENTAS_DEL_DIA_H_
#define ZOV_BENCH_VENTAS_DEL_DIA_H_

#include <chrono>
#include <cstddef>
#include <string>
#include <vector>

class Programa;

#include "catalogo_banco.h"
#include "comun/carpeta_temporal.h"
#include "data/linea_pedido.h"

// What the money roads' benchmarks share: a till's day filled with earlier
// sales, and the bare work a sale must do at the least, written by hand.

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

// The SQL that copies the lines of `documento` under the code `copia`
// (inside a transaction the caller opened).
std::string CopiaLineasDeVenta(const std::string& documento, const std::string& copia);

// The program's ticket printer made a folder printer of the raw spooler, as
// the demo's is, so that the sale's ticket lands on the disk durably (its
// bytes synced, renamed, the folder synced), as the limit writes its own.
class TicketsEnDisco {
 public:
  // The printer's name, the demo's ticket printer's.
  static constexpr char kImpresora[] = "TICKET CAJA";

  explicit TicketsEnDisco(Programa& p);
  // The bytes of the newest ticket; raises std::runtime_error when none was
  // printed since the last call.
  size_t Nuevo();

 private:
  CarpetaTemporal carpeta_{"zov_banco_impresoras_"};
  size_t vistos_ = 0;
};

#endif  // ZOV_BENCH_VENTAS_DEL_DIA_H_
