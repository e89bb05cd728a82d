// A close order (OrdenesImpresion type 2) carried out by the station, as
// its cycle runs it, on a till that already recorded N sales today, against
// the bare transaction that writes the same rows, in the same run: the
// sale's header and lines as the close recorded them (copied under another
// document code), the order marked and the table's header updated, in one
// transaction committed with the catalog's own sync, and a ticket of the
// same length written to a file as a durable printer writes it (synced,
// renamed, its folder synced). The goal: razon, the close over that
// transaction, within 2 and flat from 10 to 10,000 sales of the day.
//   limite_ms   the bare transaction
//   razon       the close over it

#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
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
#include "ordenes/ordenes_impresion.h"

namespace {

using Reloj = std::chrono::steady_clock;

double MsTranscurridos(Reloj::time_point inicio) {
  return std::chrono::duration<double, std::milli>(Reloj::now() - inicio).count();
}

const std::vector<LineaPedido>& LineasDeLaMesa() {
  static const std::vector<LineaPedido> lineas = {
      LineaCobro("101", 2, 8.5), LineaCobro("401", 2, 2), LineaCobro("101", 1, 8.5),
      LineaCobro("401", 3, 2)};
  return lineas;
}

// Writes `bytes` bytes to a new file of the folder as a durable printer
// publishes a document: synced under a temporary name, renamed, the folder
// synced.
void PublicaTicket(const std::string& carpeta, int numero, size_t bytes) {
  const std::string final = carpeta + "/" + std::to_string(numero) + ".txt";
  const std::string temporal = final + ".tmp";
  const int fd = ::open(temporal.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) throw std::runtime_error("cannot write " + temporal);
  const std::string texto(bytes, 'x');
  const bool bien =
      ::write(fd, texto.data(), texto.size()) == static_cast<ssize_t>(bytes) && ::fsync(fd) == 0;
  ::close(fd);
  if (!bien || ::rename(temporal.c_str(), final.c_str()) != 0) {
    throw std::runtime_error("cannot publish " + final);
  }
  const int dir = ::open(carpeta.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dir < 0 || ::fsync(dir) != 0) throw std::runtime_error("cannot sync " + carpeta);
  ::close(dir);
}

class CierresDelDia {
 public:
  explicit CierresDelDia(int ventas) {
    PreparaCajaCobro(m_);
    m_.p().Parte<AjustesVenta>().MesaDefecto = "15";
    // A first close, unmeasured: its sale is the pattern of the day's
    // earlier sales, copied under codes of another series.
    const std::string primero = Cierra();
    catalogo_ = std::make_unique<ConexionCatalogo>(m_.inst().Fichero());
    catalogo_->Ejecuta(
        "BEGIN IMMEDIATE;"
        "CREATE TEMP TABLE v AS SELECT * FROM VentasSinZeta WHERE Documento = '" +
        primero +
        "';"
        "CREATE TEMP TABLE l AS SELECT * FROM LineasVentasSinZeta WHERE Documento = '" +
        primero + "'");
    for (int i = 1; i <= ventas; ++i) {
      char codigo[32];
      std::snprintf(codigo, sizeof codigo, "TB%013d", i);
      const std::string c = codigo;
      catalogo_->Ejecuta("UPDATE v SET Documento = '" + c + "', Serie = 'B', Numero = " +
                         std::to_string(i) + "; UPDATE l SET Documento = '" + c +
                         "'; INSERT INTO VentasSinZeta SELECT * FROM v;"
                         "INSERT INTO LineasVentasSinZeta SELECT * FROM l");
    }
    catalogo_->Ejecuta("DROP TABLE v; DROP TABLE l; COMMIT");
  }

  // One close of table 12 with its lines; the document it recorded.
  std::string Cierra(double* ms = nullptr) {
    m_.Abre("12", LineasDeLaMesa());
    // The screen moves on: the station never takes over the table on it.
    m_.Abre("15");
    m_.Sql(
        "insert into ordenesimpresion (Nmesa, Impreso, Tipo, Caja, operador, Formapago, "
        "FormaPago1, FormaPago2, Tipodocumento, Lineas, Clientes) values (12, 0, 2, 3, '1', "
        "'CON', 'CON', '', 'T', '', '7')");
    m_.ComoLaDejaLaEstacion();
    m_.inst().Olvida();
    const std::string antes = m_.Valor("SELECT count(*) FROM VentasSinZeta");
    const auto inicio = Reloj::now();
    EjecutaOrdenesImpresion(m_.p(), RutasOrdenImpresionDe(m_.p()));
    if (ms != nullptr) *ms = MsTranscurridos(inicio);
    m_.ComoLaDejaLaEstacion();
    if (m_.Valor("select count(*) from ordenesimpresion where impreso = 0") != "0" ||
        m_.Valor("SELECT count(*) FROM VentasSinZeta") == antes) {
      std::string registro;
      for (const std::string& linea : m_.Log()) registro += "\n" + linea;
      throw std::runtime_error("the close order recorded no sale:" + registro);
    }
    const std::string documento = m_.Valor(
        "SELECT max(Documento) FROM VentasSinZeta WHERE "
        "Documento LIKE 'TA%'");
    m_.ComoLaDejaLaEstacion();
    return documento;
  }

  // The bare transaction of the close that recorded `documento`.
  double Limite(const std::string& documento) {
    const std::string copia = "TL" + std::to_string(++copias_);
    const std::string sql =
        "BEGIN IMMEDIATE;"
        "INSERT INTO VentasSinZeta SELECT * FROM VentasSinZeta WHERE Documento = '" +
        documento +
        "';"
        "UPDATE VentasSinZeta SET Documento = '" +
        copia + "' WHERE rowid = last_insert_rowid();" + CopiaLineas(documento, copia) +
        "UPDATE ordenesimpresion SET Impreso = 1 WHERE nlinea = (SELECT max(nlinea) FROM "
        "ordenesimpresion);"
        "UPDATE DefMesas SET Norden = Norden WHERE nMesa = 12;"
        "COMMIT";
    const auto inicio = Reloj::now();
    catalogo_->Ejecuta(sql);
    PublicaTicket(tickets_.ruta(), copias_, 2048);
    return MsTranscurridos(inicio);
  }

 private:
  static std::string CopiaLineas(const std::string& documento, const std::string& copia) {
    return "CREATE TEMP TABLE IF NOT EXISTS l AS SELECT * FROM LineasVentasSinZeta WHERE 0;"
           "DELETE FROM l;"
           "INSERT INTO l SELECT * FROM LineasVentasSinZeta WHERE Documento = '" +
           documento + "';UPDATE l SET Documento = '" + copia +
           "';INSERT INTO LineasVentasSinZeta SELECT * FROM l;";
  }

  MesaEnPantalla m_;
  std::unique_ptr<ConexionCatalogo> catalogo_;
  CarpetaTemporal tickets_{"zov_banco_tickets_"};
  int copias_ = 0;
};

void BM_OrdenCierre(benchmark::State& state) {
  try {
    CierresDelDia dia(static_cast<int>(state.range(0)));
    double cierres = 0;
    double limites = 0;
    for (auto _ : state) {
      double ms = 0;
      const std::string documento = dia.Cierra(&ms);
      state.SetIterationTime(ms / 1000);
      cierres += ms;
      limites += dia.Limite(documento);
    }
    state.counters["limite_ms"] = limites / static_cast<double>(state.iterations());
    state.counters["razon"] = cierres / limites;
  } catch (const std::exception& e) {
    state.SkipWithError(e.what());
  }
}
BENCHMARK(BM_OrdenCierre)
    ->Arg(10)
    ->Arg(10'000)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(20);

}  // namespace
