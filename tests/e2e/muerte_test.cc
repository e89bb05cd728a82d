// The station killed outright (SIGKILL) at many moments while notices keep
// arriving, some of them for both printers, and started again each time:
// at the end every notice came out on each of its printers, a slip came
// out again only whole and on the printer it was printing, no temporary
// file is left in a printer's folder and the database is intact.

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/inotify.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <iterator>
#include <map>
#include <random>
#include <set>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "comun/sucesos_inotify.h"
#include "e2e/avisos_real.h"

namespace {

namespace fs = std::filesystem;
using std::chrono::milliseconds;
using std::chrono::seconds;

// The kill moments come from this seed, so a failing run can be told
// again; the real moments still depend on the machine's speed.
constexpr uint32_t kSemilla = 20261219;

// The orders the waves share: each wave brings two lines per printer and
// one for both printers to eight of them, so an order gets new lines while
// an earlier slip of it may still be unmarked.
constexpr int kPedidos = 12;
constexpr int kAvisosPorPedido = 5;
constexpr int kPedidosPorOla = 8;
// The orders of a wave that are in the queue before the cycle starts; the
// rest arrive while it prints (or while the station is down).
constexpr int kPedidosAntes = 5;

struct AvisoEnviado {
  int pedido = 0;
  // The places, "#"-joined.
  std::string lugar;

  bool Va(const std::string& impresora) const {
    return ("#" + lugar + "#").find("#" + impresora + "#") != std::string::npos;
  }
};

// Each notice carries "Aviso <n>" as its modifier, which the slip prints
// as the line "> Aviso <n>": the notices' own lines, told apart.
const std::string kMarca = "> Aviso ";

enum class MomentoMuerte {
  kArrancando,   // a delay after the start: start-up or countdown
  kTrasComanda,  // microseconds after the n-th slip of the run was renamed into place
  kMarcando,     // at the k-th write to the catalog's WAL after the n-th slip's rename
  kImprimiendo,  // milliseconds after the run's first slip
  kEnEscritura,  // microseconds after the n-th temporary file of the run was made
};

struct Muerte {
  MomentoMuerte momento;
  int espera = 0;     // milliseconds for kArrancando and kImprimiendo, else microseconds
  int veces = 1;      // kTrasComanda, kMarcando, kEnEscritura
  int escritura = 1;  // kMarcando
};

std::string Describe(const Muerte& m) {
  const std::string espera = std::to_string(m.espera);
  const std::string veces = std::to_string(m.veces);
  switch (m.momento) {
    case MomentoMuerte::kArrancando:
      return espera + " ms after the start";
    case MomentoMuerte::kTrasComanda:
      return espera + " us after slip " + veces + " of the run was renamed into place";
    case MomentoMuerte::kMarcando:
      return "at write " + std::to_string(m.escritura) + " to the catalog's WAL after slip " +
             veces + " of the run";
    case MomentoMuerte::kImprimiendo:
      return espera + " ms after the run's first slip";
    case MomentoMuerte::kEnEscritura:
      return espera + " us after temporary file " + veces + " of the run was made";
  }
  return "";
}

// The station's tick in this test: the countdown to each run's first cycle
// is three ticks.
constexpr int kTickMs = 100;

// Ten kills, in a seeded order: three during start-up or the countdown,
// seven once the cycle prints. A run reaches its first cycle after start-up
// and a countdown of three ticks (a tenth of a second each here, kTickMs);
// the cycle then puts out a slip every 12 ms or so, and marks its rows in
// the catalog a few milliseconds after its rename, so most kills come just
// after a rename: before the marking, in the middle of it (at its second
// or third write to the WAL, where rows marked one transaction each would
// leave some marked already; a transaction's first write seldom ends it)
// or after it.
std::vector<Muerte> PlanDeMuertes() {
  std::mt19937 azar(kSemilla);
  auto hasta = [&](int n) { return static_cast<int>(azar() % static_cast<uint32_t>(n)); };
  std::vector<Muerte> plan;
  for (int i = 0; i < 3; ++i) plan.push_back({MomentoMuerte::kArrancando, hasta(kTickMs * 3 / 2)});
  plan.push_back({MomentoMuerte::kTrasComanda, hasta(5000), 1 + hasta(4)});
  for (int i = 0; i < 3; ++i)
    plan.push_back({MomentoMuerte::kMarcando, 0, 1 + hasta(4), 2 + hasta(2)});
  plan.push_back({MomentoMuerte::kImprimiendo, hasta(60)});
  for (int i = 0; i < 2; ++i)
    plan.push_back({MomentoMuerte::kEnEscritura, hasta(1000), 1 + hasta(4)});
  for (size_t i = plan.size() - 1; i > 0; --i) {
    std::swap(plan[i], plan[static_cast<size_t>(hasta(static_cast<int>(i) + 1))]);
  }
  return plan;
}

std::string Carpeta(const InstalacionReal& inst, const std::string& impresora) {
  return inst.carpeta() + "/impresoras/" + impresora;
}

// The slips in the printer folders now.
size_t ComandasImpresas(const InstalacionReal& inst) {
  size_t n = 0;
  for (const char* impresora : kImpresoras) n += Comandas(inst, impresora).size();
  return n;
}

bool HayTemporal(const InstalacionReal& inst) {
  for (const char* impresora : kImpresoras) {
    for (const auto& e : fs::directory_iterator(Carpeta(inst, impresora))) {
      if (e.path().filename().string()[0] == '.') return true;
    }
  }
  return false;
}

// What the test sees happen in the printer folders and the catalog's
// folder.
enum class Suceso {
  kComanda,   // a slip renamed into place
  kTemporal,  // a temporary file made
  kCatalogo,  // a write to the catalog's WAL
};

// The printer folders and the catalog's folder watched through inotify
// from its creation on, the events kept in order, so the test wakes as a
// slip is renamed into place, a temporary file is made or the catalog is
// written: the moments that matter last milliseconds.
class Vigia {
 public:
  explicit Vigia(const InstalacionReal& inst) : fd_(inotify_init1(IN_NONBLOCK | IN_CLOEXEC)) {
    if (fd_ < 0) throw std::runtime_error("inotify_init1");
    for (const char* impresora : kImpresoras)
      Vigila(Carpeta(inst, impresora), IN_CREATE | IN_MOVED_TO);
    catalogo_ = Vigila(fs::path(inst.BaseDatos()).parent_path().string(), IN_MODIFY);
    wal_ = fs::path(inst.BaseDatos()).filename().string() + "-wal";
  }
  ~Vigia() { close(fd_); }
  Vigia(const Vigia&) = delete;
  Vigia& operator=(const Vigia&) = delete;

  // How many times the event came since the watch began.
  int Veces(Suceso suceso) const {
    return static_cast<int>(std::count(sucesos_.begin(), sucesos_.end(), suceso));
  }

  // Whether `despues` came k times after the n-th `antes`. Identical
  // events that follow each other unread count once.
  bool Tras(Suceso antes, int n, Suceso despues, int k) const {
    int vistos = 0;
    for (Suceso s : sucesos_) {
      if (vistos >= n && s == despues && --k == 0) return true;
      vistos += s == antes;
    }
    return false;
  }

  // Waits until the condition on the events holds (true) or the time is
  // up (false).
  bool Espera(const std::function<bool(const Vigia&)>& condicion, milliseconds plazo) {
    return EsperaSucesosInotify(
        fd_, [&] { return condicion(*this); }, plazo, [this](const inotify_event& e) { Anota(e); });
  }

 private:
  int Vigila(const std::string& carpeta, uint32_t mascara) {
    const int w = inotify_add_watch(fd_, carpeta.c_str(), mascara);
    if (w < 0) throw std::runtime_error("inotify_add_watch " + carpeta);
    return w;
  }

  void Anota(const inotify_event& e) {
    const std::string nombre = e.len > 0 ? e.name : "";
    if (e.wd == catalogo_) {
      if (nombre == wal_) sucesos_.push_back(Suceso::kCatalogo);
    } else if ((e.mask & IN_MOVED_TO) && fs::path(nombre).extension() == ".pdf") {
      sucesos_.push_back(Suceso::kComanda);
    } else if ((e.mask & IN_CREATE) && nombre.rfind('.', 0) == 0) {
      sucesos_.push_back(Suceso::kTemporal);
    }
  }

  const int fd_;
  int catalogo_ = -1;
  std::string wal_;
  std::vector<Suceso> sucesos_;
};

// The notices of wave `ola` as SQL statements, each its own transaction,
// so the station may read an order in part; numbered on from `enviados`.
struct Ola {
  std::string antes;  // the orders queued before the cycle
  std::string luego;  // the orders that arrive while it prints
};
Ola NuevaOla(int ola, std::vector<AvisoEnviado>& enviados) {
  Ola sql;
  for (int k = 0; k < kPedidosPorOla; ++k) {
    const int pedido = 800 + (ola * 3 + k) % kPedidos;
    // The shared line between the kitchen's and the bar's own.
    for (const char* lugar : {"COCINA", "COCINA", "COCINA#BARRA", "BARRA", "BARRA"}) {
      enviados.push_back({pedido, lugar});
      const bool cocina = std::string(lugar) != "BARRA";
      const Aviso a{.mesa = 1 + pedido % 15,
                    .articulo = cocina ? "Ensalada" : "Caña",
                    .cantidad = 1,
                    .lugar = lugar,
                    .pedido = pedido,
                    .codigo = cocina ? "101" : "401",
                    .calificador1 = "Aviso " + std::to_string(enviados.size())};
      (k < kPedidosAntes ? sql.antes : sql.luego) += std::string("INSERT INTO avisococina (") +
                                                     kColumnasAviso + ") VALUES " +
                                                     ValoresAviso(a) + ";\n";
    }
  }
  return sql;
}

// The notice numbers of a slip's "> Aviso <n>" lines, in order.
std::vector<int> AvisosDe(const std::string& texto) {
  std::vector<int> avisos;
  for (const std::string& l : LineasDe(texto)) {
    if (l.rfind(kMarca, 0) == 0) avisos.push_back(std::stoi(l.substr(kMarca.size())));
  }
  return avisos;
}

// Reads a printer's slips in printing order and checks each: it belongs
// to the printer and holds notices of one order of it, each once. A slip
// that holds notices printed before holds all the notices of one earlier
// slip of its order and no other notice printed before: that slip came out
// but a kill came before its rows were marked, so they were all pending
// again, and printed together with any of the order that came in since (a
// later slip of the order with only new notices repeats nothing). A slip
// that repeats only part of an earlier one means the rows of a slip were
// marked apart. Every notice of the printer must have come out. Adds the
// slips that repeated an earlier one to `repetidas`.
void CompruebaComandas(const InstalacionReal& inst, const std::string& impresora,
                       const std::vector<AvisoEnviado>& enviados, int& repetidas) {
  const std::vector<fs::path> pdfs = Comandas(inst, impresora);
  const std::vector<std::string> textos = TextosPdf(pdfs);
  EXPECT_EQ(textos.size(), pdfs.size()) << "a slip of " << impresora << " is not one page";
  std::set<int> impresos;
  std::map<int, std::vector<std::set<int>>> comandas_de_pedido;
  for (size_t j = 0; j < textos.size(); ++j) {
    SCOPED_TRACE(impresora + " " + pdfs[j].filename().string() + ":\n" + textos[j]);
    const std::vector<std::string> lineas = LineasDe(textos[j]);
    ASSERT_FALSE(lineas.empty());
    EXPECT_EQ(lineas[0], impresora);
    const std::vector<int> lista = AvisosDe(textos[j]);
    const std::set<int> avisos(lista.begin(), lista.end());
    ASSERT_FALSE(avisos.empty());
    EXPECT_EQ(avisos.size(), lista.size()) << "a notice twice on one slip";
    std::set<int> pedidos;
    for (int n : avisos) {
      ASSERT_GE(n, 1);
      ASSERT_LE(static_cast<size_t>(n), enviados.size());
      EXPECT_TRUE(enviados[n - 1].Va(impresora)) << "Aviso " << n;
      pedidos.insert(enviados[n - 1].pedido);
    }
    ASSERT_EQ(pedidos.size(), 1u) << "notices of several orders on one slip";
    std::set<int> ya_impresos;
    std::set_intersection(avisos.begin(), avisos.end(), impresos.begin(), impresos.end(),
                          std::inserter(ya_impresos, ya_impresos.end()));
    std::vector<std::set<int>>& anteriores = comandas_de_pedido[*pedidos.begin()];
    if (!ya_impresos.empty()) {
      ++repetidas;
      EXPECT_NE(std::find(anteriores.begin(), anteriores.end(), ya_impresos), anteriores.end())
          << "it prints again " << ::testing::PrintToString(ya_impresos)
          << ", which is no earlier slip of its order: " << ::testing::PrintToString(anteriores);
    }
    impresos.insert(avisos.begin(), avisos.end());
    anteriores.push_back(avisos);
  }
  for (size_t n = 1; n <= enviados.size(); ++n) {
    if (enviados[n - 1].Va(impresora)) {
      EXPECT_TRUE(impresos.count(static_cast<int>(n))) << "Aviso " << n << " never printed";
    }
  }
}

TEST(MuerteReal, KilledAtManyMomentsWhileNoticesArriveItPrintsEveryNoticeAndRepeatsOnlyWholeSlips) {
  InstalacionReal inst;
  inst.Ajusta("IntervaloEstacionMs", std::to_string(kTickMs));
  ASSERT_EQ(inst.Sql("SELECT count(*) FROM avisococina"), "0\n");
  const std::vector<Muerte> plan = PlanDeMuertes();
  std::vector<AvisoEnviado> enviados;
  // Kills that came while a cycle was printing (it had put out a slip and
  // rows it had read were still unmarked), and those that left a temporary
  // file.
  int en_plena_impresion = 0;
  int con_temporal = 0;
  std::string historia = "seed " + std::to_string(kSemilla) + "\n";

  for (size_t r = 0; r < plan.size(); ++r) {
    const Muerte& m = plan[r];
    historia += "kill " + std::to_string(r + 1) + ": " + Describe(m);
    SCOPED_TRACE(historia);
    const size_t antes = ComandasImpresas(inst);
    Vigia vigia(inst);
    ProcesoHijo estacion = inst.Inicia({});
    ProcesoHijo cliente = inst.SqlInteractivo();
    const Ola ola = NuevaOla(static_cast<int>(r), enviados);
    cliente.Escribe(ola.antes);
    // The rows queued before this run's first cycle.
    const size_t leidas = enviados.size() - (kPedidosPorOla - kPedidosAntes) * kAvisosPorPedido;
    if (m.momento == MomentoMuerte::kArrancando) {
      cliente.Escribe(ola.luego);
      std::this_thread::sleep_for(milliseconds(m.espera));
    } else {
      const std::function<bool(const Vigia&)> llega = [&](const Vigia& v) {
        switch (m.momento) {
          case MomentoMuerte::kMarcando:
            return v.Tras(Suceso::kComanda, m.veces, Suceso::kCatalogo, m.escritura);
          case MomentoMuerte::kEnEscritura:
            return v.Veces(Suceso::kTemporal) >= m.veces;
          default:
            return v.Veces(Suceso::kComanda) >= m.veces;
        }
      };
      ASSERT_TRUE(vigia.Espera(llega, seconds(60))) << estacion.Espera(1).texto;
      if (m.momento == MomentoMuerte::kImprimiendo) {
        // The rest of the wave arrives while the cycle prints.
        cliente.Escribe(ola.luego);
        std::this_thread::sleep_for(milliseconds(m.espera));
      } else {
        std::this_thread::sleep_for(std::chrono::microseconds(m.espera));
      }
    }
    ASSERT_TRUE(estacion.Vivo()) << estacion.Espera(1).texto;
    kill(estacion.pid(), SIGKILL);
    estacion.Espera(10);
    const bool temporal = HayTemporal(inst);
    // Otherwise the rest of the wave arrives while the station is down.
    if (m.momento != MomentoMuerte::kArrancando && m.momento != MomentoMuerte::kImprimiendo) {
      cliente.Escribe(ola.luego);
    }
    cliente.CierraEntrada();
    const SalidaPrograma insertados = cliente.Espera(30);
    ASSERT_EQ(insertados.codigo, 0) << insertados.texto;
    const bool a_medias = ComandasImpresas(inst) > antes &&
                          inst.Sql("SELECT count(*) FROM avisococina WHERE Impreso = 0 AND Id <= " +
                                   std::to_string(leidas)) != "0\n";
    en_plena_impresion += a_medias;
    con_temporal += temporal;
    historia += std::string(temporal ? ", a temporary file left" : "") +
                (a_medias ? ", in the middle of printing" : "") + "\n";
  }
  SCOPED_TRACE(historia);

  // A last run, into which a last wave comes, until every row is printed.
  ProcesoHijo estacion = inst.Inicia({});
  ProcesoHijo cliente = inst.SqlInteractivo();
  const Ola ola = NuevaOla(static_cast<int>(plan.size()), enviados);
  cliente.Escribe(ola.antes + ola.luego);
  cliente.CierraEntrada();
  const SalidaPrograma insertados = cliente.Espera(30);
  ASSERT_EQ(insertados.codigo, 0) << insertados.texto;
  const std::string todos = std::to_string(enviados.size());
  ASSERT_TRUE(EsperaHasta(
      [&] {
        return inst.Sql("SELECT count(*) || '|' || sum(Impreso = 1) FROM avisococina") ==
               todos + "|" + todos + "\n";
      },
      seconds(90)))
      << inst.Sql("SELECT count(*), sum(Impreso = 1) FROM avisococina") << "\n"
      << estacion.Espera(1).texto;
  ASSERT_TRUE(estacion.Vivo());
  kill(estacion.pid(), SIGTERM);
  const SalidaPrograma fin = estacion.Espera(30);
  EXPECT_EQ(fin.codigo, 0) << fin.texto;

  // The plan did kill cycles while they printed.
  EXPECT_GE(en_plena_impresion, 1);
  int repetidas = 0;
  for (const char* impresora : kImpresoras) {
    CompruebaComandas(inst, impresora, enviados, repetidas);
    // Only the numbered slips: no temporary file left behind by a kill.
    for (const auto& e : fs::directory_iterator(Carpeta(inst, impresora))) {
      const std::string nombre = e.path().filename().string();
      EXPECT_TRUE(nombre.size() == 10 && nombre.find_first_not_of("0123456789") == 6 &&
                  e.path().extension() == ".pdf")
          << impresora << "/" << nombre;
    }
  }
  // Each kill can leave at most the one slip it came after unmarked.
  EXPECT_LE(repetidas, static_cast<int>(plan.size()));
  ::testing::Test::RecordProperty("kills", static_cast<int>(plan.size()));
  ::testing::Test::RecordProperty("kills_while_printing", en_plena_impresion);
  ::testing::Test::RecordProperty("kills_leaving_a_temporary_file", con_temporal);
  ::testing::Test::RecordProperty("repeated_slips", repetidas);
  EXPECT_EQ(inst.Sql("PRAGMA integrity_check"), "ok\n");
}

}  // namespace
