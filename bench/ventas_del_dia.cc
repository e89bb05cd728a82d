/*
 * Builds a busy day around a timed sale and measures what that sale leaves on disk. One stored
 * sale is cloned many times in the database, while earlier tickets are plain filler files in the
 * printer's folder. TicketsEnDisco puts a wrapper around the folder spooler, and the wrapped jobs
 * stamp a time point that Publicado reads later. Nuevo detects a ticket by counting files against
 * the count left by LlenaDia or by its own previous call, so the day is filled before the measured
 * sale and Nuevo is called after it.
 */
#include "ventas_del_dia.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cstddef>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string_view>
#include <utility>

#include "cobro/caja_cobro_prueba.h"
#include "core/programa.h"
#include "platform/raw_spooler.h"
#include "ticketprinter/salidas_impresora.h"

// Takes its own copy because the partial sort reorders the values. For {4, 1, 3, 2} mitad is 2,
// index 2 receives 3, the greatest value before it is 2, and the result is 2.5. An empty list
// gives 0.
double Mediana(std::vector<double> ms) {
  if (ms.empty()) return 0;
  const size_t mitad = ms.size() / 2;
  std::nth_element(ms.begin(), ms.begin() + static_cast<std::ptrdiff_t>(mitad), ms.end());
  if (ms.size() % 2 == 1) return ms[mitad];
  const double alto = ms[mitad];
  return (*std::max_element(ms.begin(), ms.begin() + static_cast<std::ptrdiff_t>(mitad)) + alto) /
         2;
}

double MsTranscurridos(RelojBanco::time_point inicio) {
  return std::chrono::duration<double, std::milli>(RelojBanco::now() - inicio).count();
}

const std::vector<LineaPedido>& LineasDeLaVenta() {
  // Built on the first call and kept until the program ends, so callers may hold the reference.
  static const std::vector<LineaPedido> lineas = {
      LineaCobro("101", 2, 8.5), LineaCobro("401", 2, 2), LineaCobro("101", 1, 8.5),
      LineaCobro("401", 3, 2)};
  return lineas;
}

void LlenaDiaDeVentas(ConexionCatalogo& catalogo, const std::string& documento, int ventas) {
  // The write lock is taken at the start, and the sale is copied to temporary tables so that the
  // renaming below never touches the original rows.
  catalogo.Ejecuta(
      "BEGIN IMMEDIATE;"
      "CREATE TEMP TABLE v AS SELECT * FROM VentasSinZeta WHERE Documento = '" +
      documento +
      "';"
      "CREATE TEMP TABLE l AS SELECT * FROM LineasVentasSinZeta WHERE Documento = '" +
      documento + "'");
  for (int i = 1; i <= ventas; ++i) {
    char codigo[32];
    // Sale 7 becomes TB0000000000007, fifteen characters.
    std::snprintf(codigo, sizeof codigo, "TB%013d", i);
    const std::string c = codigo;
    // The same temporary rows are renamed on every pass before being inserted; header and lines
    // must receive the same code or the copy's lines would belong to no sale.
    catalogo.Ejecuta("UPDATE v SET Documento = '" + c + "', Serie = 'B', Numero = " +
                     std::to_string(i) + "; UPDATE l SET Documento = '" + c +
                     "'; INSERT INTO VentasSinZeta SELECT * FROM v;"
                     "INSERT INTO LineasVentasSinZeta SELECT * FROM l");
  }
  catalogo.Ejecuta("DROP TABLE v; DROP TABLE l; COMMIT");
}

void PublicaTicket(const std::string& carpeta, int numero, size_t bytes) {
  const std::string final = carpeta + "/" + std::to_string(numero) + ".txt";
  const std::string temporal = final + ".tmp";
  const int fd = ::open(temporal.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) throw std::runtime_error("cannot write " + temporal);
  const std::string texto(bytes, 'x');
  // A short write counts as a failure, and the bytes are synced before the rename so that the
  // final name never points to content still missing from the disk.
  const bool bien =
      ::write(fd, texto.data(), texto.size()) == static_cast<ssize_t>(bytes) && ::fsync(fd) == 0;
  ::close(fd);
  if (!bien || ::rename(temporal.c_str(), final.c_str()) != 0) {
    throw std::runtime_error("cannot publish " + final);
  }
  // The rename is an entry of the folder, so the folder needs its own sync for the new name to
  // survive a power cut.
  const int dir = ::open(carpeta.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dir < 0 || ::fsync(dir) != 0) throw std::runtime_error("cannot sync " + carpeta);
  ::close(dir);
}

void LlenaCarpetaDelDia(const std::string& carpeta, const std::string& prefijo,
                        const std::string& extension, int cuantos) {
  const std::string texto(600, 'x');
  for (int i = 1; i <= cuantos; ++i) {
    char numero[16];
    // Four digits is a minimum: 7 gives 0007 but 12345 keeps five digits, which is why Nuevo
    // compares name lengths first.
    std::snprintf(numero, sizeof numero, "%04d", i);
    const std::string ruta = carpeta + "/" + prefijo + numero + extension;
    std::FILE* f = std::fopen(ruta.c_str(), "wb");
    if (f == nullptr) throw std::runtime_error("cannot write " + ruta);
    const bool bien = std::fwrite(texto.data(), 1, texto.size(), f) == texto.size();
    // fclose flushes the buffered bytes, so its result matters too; it is tested first so that the
    // file is closed even after a short fwrite.
    if (std::fclose(f) != 0 || !bien) throw std::runtime_error("cannot write " + ruta);
  }
}

std::runtime_error FalloConRegistro(const std::string& fallo,
                                    const std::vector<std::string>& registro) {
  std::string texto = fallo;
  for (const std::string& linea : registro) texto += "\n" + linea;
  return std::runtime_error(texto);
}

namespace {

// The folder printer, noting when each job is out in its folder.
class TrabajoQueAnota final : public platform::RawJob {
 public:
  TrabajoQueAnota(std::unique_ptr<platform::RawJob> real,
                  std::shared_ptr<RelojBanco::time_point> publicado)
      : real_(std::move(real)), publicado_(std::move(publicado)) {}
  void Write(std::string_view bytes) override { real_->Write(bytes); }
  int32_t Close() override {
    // The clock is read only after the real job has closed, so the stamp includes the publishing;
    // a Close that raises leaves the previous stamp.
    const int32_t n = real_->Close();
    *publicado_ = RelojBanco::now();
    return n;
  }

 private:
  std::unique_ptr<platform::RawJob> real_;
  std::shared_ptr<RelojBanco::time_point> publicado_;
};

class ColaQueAnota final : public platform::RawSpooler {
 public:
  ColaQueAnota(std::unique_ptr<platform::RawSpooler> real,
               std::shared_ptr<RelojBanco::time_point> publicado)
      : real_(std::move(real)), publicado_(std::move(publicado)) {}
  std::unique_ptr<platform::RawJob> Open(const std::string& queue,
                                         const std::string& title) override {
    return std::make_unique<TrabajoQueAnota>(real_->Open(queue, title), publicado_);
  }

 private:
  std::unique_ptr<platform::RawSpooler> real_;
  std::shared_ptr<RelojBanco::time_point> publicado_;
};

}  // namespace

TicketsEnDisco::TicketsEnDisco(Programa& p) {
  // Created ahead so that Nuevo can list the folder even when nothing was printed.
  std::filesystem::create_directories(carpeta_.ruta() + "/" + kImpresora);
  p.Parte<MapaImpresoras>().spooler =
      std::make_unique<ColaQueAnota>(platform::NewFolderRawSpooler(carpeta_.ruta()), publicado_);
}

void TicketsEnDisco::LlenaDia(int tickets) {
  LlenaCarpetaDelDia(carpeta_.ruta() + "/" + kImpresora, "TICKET-", ".prn", tickets);
  // Sets the baseline instead of adding to it, so the folder is expected to be empty before the
  // fill.
  vistos_ = static_cast<size_t>(tickets);
}

size_t TicketsEnDisco::Nuevo() {
  size_t tickets = 0;
  std::filesystem::path ultimo;
  // The newest has the highest number: the longest name, then the
  // greatest.
  const auto antes = [](const std::string& a, const std::string& b) {
    // TICKET-10000.prn must beat TICKET-9999.prn, though plain text order would put the 9 last.
    return a.size() != b.size() ? a.size() < b.size() : a < b;
  };
  for (const auto& e : std::filesystem::directory_iterator(carpeta_.ruta() + "/" + kImpresora)) {
    if (e.path().extension() != ".prn") continue;
    ++tickets;
    if (ultimo.empty() || antes(ultimo.filename().string(), e.path().filename().string())) {
      ultimo = e.path();
    }
  }
  // Several tickets since the last call also pass, and only the newest one's size is returned.
  if (tickets == vistos_) throw std::runtime_error("the sale printed no ticket");
  vistos_ = tickets;
  return static_cast<size_t>(std::filesystem::file_size(ultimo));
}
