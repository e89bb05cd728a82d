// The real program killed right after "Cobrar" on its payment form, over
// and over, some microseconds after its sale's commit reaches the
// catalog's WAL (drawn by a seeded generator over the milliseconds in which
// its tickets go out), on a till with a series and on one without, the
// table whole and in two parts, then started again: every sale recorded
// has its ticket printed once, after the restart at the latest; a kill
// within the commit recorded and printed nothing. The one moment that
// prints a ticket once more is a kill after its paper and before its
// owed record's deletion, seen as such (the ticket out and still owed at
// the kill), and then it prints once more only. ZOV_MUERTES=<n> draws n
// moments instead of six.

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/inotify.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <map>
#include <memory>
#include <ostream>
#include <random>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "comun/sucesos_inotify.h"
#include "e2e/avisos_real.h"
#include "e2e/instalacion_real.h"
#include "e2e/puerta_web.h"

namespace {

using std::chrono::microseconds;
using std::chrono::seconds;

// The moments come from this seed, so a failing run can be told again;
// the real moments still depend on the machine's speed.
constexpr uint32_t kSemilla = 20261226;

struct Muerte {
  bool serie = true;
  int partes = 1;
  // After the sale's commit.
  int espera_us = 0;
};

void PrintTo(const Muerte& m, std::ostream* os) {
  *os << (m.serie ? "series A" : "no series") << ", " << m.partes << " part(s), killed "
      << m.espera_us << " us after the sale's commit";
}

// Moments that found a fault once, kept as they were, then the seeded
// ones: the four tills (series or none, whole or two parts) in turn, each
// killed some microseconds after its sale's commit, spread over the
// milliseconds in which its tickets go out under the sanitizers.
std::vector<Muerte> PlanDeMuertes() {
  std::vector<Muerte> plan = {
      // Between the commit and the paper: recorded, its ticket never
      // printed, when a ticket was owed only under certified invoicing.
      {true, 1, 881},
      // After a paper and before its record's deletion.
      {false, 2, 4773},
      {false, 1, 5515},
  };
  std::mt19937 azar(kSemilla);
  const int veces = std::getenv("ZOV_MUERTES") ? std::atoi(std::getenv("ZOV_MUERTES")) : 6;
  for (int k = 0; k < veces; ++k) {
    plan.push_back({k % 2 == 0, 1 + (k / 2) % 2, static_cast<int>(azar() % 9000)});
  }
  return plan;
}

// The document number each ticket job prints ("Ticket: A/3 " or "Ticket:
// T/3 " gives 3), counted; a job with none counts under 0.
std::map<int, int> TicketsPorNumero(const InstalacionReal& inst) {
  std::map<int, int> cuantos;
  for (const std::string& t : TrabajosTicket(inst)) {
    int numero = 0;
    const size_t donde = t.find("Ticket: ");
    if (donde != std::string::npos) {
      const size_t barra = t.find('/', donde);
      const size_t fin = t.find(' ', donde + 8);
      if (barra != std::string::npos && barra < fin) {
        numero = std::atoi(t.substr(barra + 1, fin - barra - 1).c_str());
      }
    }
    ++cuantos[numero];
  }
  return cuantos;
}

namespace fs = std::filesystem;

// The catalog's WAL watched through inotify, so the test wakes as the
// sale's transaction reaches it: its commit, the collection writing
// nothing to the catalog before it.
class Vigia {
 public:
  explicit Vigia(const InstalacionReal& inst) : fd_(inotify_init1(IN_NONBLOCK | IN_CLOEXEC)) {
    if (fd_ < 0) throw std::runtime_error("inotify_init1");
    catalogo_ = inotify_add_watch(fd_, fs::path(inst.BaseDatos()).parent_path().c_str(), IN_MODIFY);
    if (catalogo_ < 0) throw std::runtime_error("inotify_add_watch");
    wal_ = fs::path(inst.BaseDatos()).filename().string() + "-wal";
  }
  ~Vigia() { close(fd_); }
  Vigia(const Vigia&) = delete;
  Vigia& operator=(const Vigia&) = delete;

  // Waits for the WAL's first write since the watch began, at most
  // `plazo`: whether it came.
  bool EsperaWal(std::chrono::milliseconds plazo) {
    return EsperaSucesosInotify(
        fd_, [this] { return wal_visto_; }, plazo,
        [this](const inotify_event& e) {
          if (e.wd == catalogo_ && e.len > 0 && e.name == wal_) wal_visto_ = true;
        });
  }

 private:
  const int fd_;
  int catalogo_ = -1;
  std::string wal_;
  bool wal_visto_ = false;
};

class TicketMatado : public ::testing::TestWithParam<Muerte> {};

TEST_P(TicketMatado, EverySaleRecordedPrintsItsTicketOnceAfterTheRestartAtTheLatest) {
  const Muerte m = GetParam();
  InstalacionReal inst;
  if (!m.serie) inst.SinSerie();
  std::unique_ptr<PuertaWeb> web = ArrancaHastaVentana(inst);
  MesaConCana(*web);
  Json estado = AbreFormaCobroPorLaPuerta(*web);
  ASSERT_TRUE(PuertaWeb::Visible(estado, kFormaCobro)) << estado.dump();
  for (int k = 1; k < m.partes; ++k) web->Pulsa(kFormaCobro, "CmdPartes");
  Vigia vigia(inst);
  PuertaWeb& puerta = *web;
  std::thread cobra([&puerta] { puerta.Pulsa(kFormaCobro, "CmdAceptar"); });
  const bool grabada = vigia.EsperaWal(std::chrono::milliseconds(20000));
  std::this_thread::sleep_for(microseconds(m.espera_us));
  kill(web->programa().pid(), SIGKILL);
  cobra.join();
  ASSERT_TRUE(grabada) << RegistroTexto(inst);
  web->programa().Espera(10);
  // What the kill left: the tickets out and the documents still owed.
  const std::map<int, int> antes = TicketsPorNumero(inst);
  std::map<int, int> debidos;
  for (const std::vector<std::string>& f :
       FilasSql(inst.Sql("SELECT v.Numero FROM ImpresionesPendientes i JOIN VentasSinZeta v ON "
                         "v.Documento = i.Documento"))) {
    ++debidos[std::stoi(f.at(0))];
  }

  // Started again: a few cycles print what is owed.
  web = ArrancaHastaVentana(inst);
  EXPECT_TRUE(EsperaHasta(
      [&] {
        CicloEstacion(*web);
        return inst.Sql("SELECT count(*) FROM ImpresionesPendientes") == "0\n";
      },
      seconds(40)))
      << RegistroTexto(inst);
  CicloEstacion(*web);
  const std::map<int, int> tickets = TicketsPorNumero(inst);
  const std::vector<std::vector<std::string>> ventas =
      FilasSql(inst.Sql("SELECT Numero FROM VentasSinZeta ORDER BY Documento"));
  if (ventas.empty()) {
    // Killed within the commit: nothing recorded, nothing printed.
    EXPECT_TRUE(tickets.empty()) << "a ticket of no sale";
    EXPECT_EQ(inst.Sql("SELECT count(*) FROM mesas WHERE CODIGO = '401'"), "1\n");
  } else {
    EXPECT_EQ(ventas.size(), static_cast<size_t>(m.partes));
    // Each sale's ticket once: the one out before the kill, or the one
    // the restart printed. A kill that fell after a ticket went out and
    // before its record's deletion (its ticket out, still owed) is the
    // one moment that prints it once more, and then only once more.
    std::map<int, int> esperados;
    int repetidos = 0;
    for (const std::vector<std::string>& v : ventas) {
      const int n = std::stoi(v.at(0));
      const bool repetido = antes.count(n) > 0 && debidos.count(n) > 0;
      esperados[n] = repetido ? 2 : 1;
      repetidos += repetido;
    }
    EXPECT_EQ(tickets, esperados) << RegistroTexto(inst);
    RecordProperty("repetidos", repetidos);
    std::cout << "Ventas " << ventas.size() << ", impresas antes de la muerte " << antes.size()
              << ", debidas " << debidos.size() << ", repetidas " << repetidos << "\n";
  }
  ASSERT_EQ(kill(web->programa().pid(), SIGTERM), 0);
  EXPECT_EQ(web->programa().Espera(30).codigo, 0);
}

INSTANTIATE_TEST_SUITE_P(Muertes, TicketMatado, ::testing::ValuesIn(PlanDeMuertes()),
                         [](const ::testing::TestParamInfo<Muerte>& i) {
                           const Muerte& m = i.param;
                           return "M" + std::to_string(i.index) + "_" +
                                  (m.serie ? "Serie" : "SinSerie") +
                                  (m.partes > 1 ? "DosPartes" : "Entera") + "_" +
                                  std::to_string(m.espera_us) + "us";
                         });

}  // namespace
