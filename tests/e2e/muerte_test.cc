// The station killed outright (SIGKILL) at many moments while notices keep
// arriving, and started again each time: at the end every notice came out
// on its own printer, a slip came out again only whole, no temporary file
// is left in a printer's folder and the database is intact.

#include <gtest/gtest.h>
#include <signal.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <iterator>
#include <map>
#include <random>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "e2e/avisos_real.h"

namespace {

namespace fs = std::filesystem;
using std::chrono::milliseconds;
using std::chrono::seconds;
using std::chrono::steady_clock;

const char* const kImpresoras[] = {"COCINA", "BARRA"};

// The kill moments come from this seed, so a failing run can be told
// again; the real moments still depend on the machine's speed.
constexpr uint32_t kSemilla = 20261215;

// The orders the waves share: each wave brings two lines per printer to
// eight of them, so an order gets new lines while an earlier slip of it
// may still be unmarked.
constexpr int kPedidos = 12;
constexpr int kPedidosPorOla = 8;
// The orders of a wave that are in the queue before the cycle starts; the
// rest arrive while it prints (or while the station is down).
constexpr int kPedidosAntes = 5;

struct AvisoEnviado {
  int pedido = 0;
  std::string impresora;
};

// Each notice carries "Aviso <n>" as its modifier, which the slip prints
// as the line "> Aviso <n>": the notices' own lines, told apart.
const std::string kMarca = "> Aviso ";

enum class Momento {
  kArrancando,   // a delay after the start: start-up or countdown
  kTrasComanda,  // just after the n-th slip of this run was renamed
  kImprimiendo,  // a delay after this run's first slip
  kEnEscritura,  // once a slip's temporary file is seen
};

struct Muerte {
  Momento momento;
  int espera_ms = 0;  // kArrancando, kImprimiendo
  int comanda = 1;    // kTrasComanda
};

std::string Describe(const Muerte& m) {
  switch (m.momento) {
    case Momento::kArrancando:
      return std::to_string(m.espera_ms) + " ms after the start";
    case Momento::kTrasComanda:
      return "just after slip " + std::to_string(m.comanda) + " of the run";
    case Momento::kImprimiendo:
      return std::to_string(m.espera_ms) + " ms after the run's first slip";
    case Momento::kEnEscritura:
      return "while a slip's temporary file was there";
  }
  return "";
}

// Eleven kills, in a seeded order: four during start-up or the countdown,
// seven once the cycle prints. A run reaches its first cycle only after
// start-up and a 3 s countdown, which is most of the test's time; a cycle
// prints a slip in about 12 ms, so the delays within it are short.
std::vector<Muerte> PlanDeMuertes() {
  std::mt19937 azar(kSemilla);
  std::vector<Muerte> plan;
  for (int i = 0; i < 4; ++i) {
    plan.push_back({Momento::kArrancando, static_cast<int>(azar() % 1500)});
  }
  for (int i = 0; i < 3; ++i) {
    plan.push_back({Momento::kTrasComanda, 0, 1 + static_cast<int>(azar() % 4)});
  }
  for (int i = 0; i < 2; ++i) {
    plan.push_back({Momento::kImprimiendo, static_cast<int>(azar() % 60)});
  }
  for (int i = 0; i < 2; ++i) plan.push_back({Momento::kEnEscritura});
  for (size_t i = plan.size() - 1; i > 0; --i) std::swap(plan[i], plan[azar() % (i + 1)]);
  return plan;
}

// What the printer folders hold now: the slips, and whether a temporary
// file is among them.
struct Carpetas {
  size_t comandas = 0;
  bool temporal = false;
};
Carpetas Mira(const InstalacionReal& inst) {
  Carpetas c;
  for (const char* impresora : kImpresoras) {
    std::error_code error;
    for (const auto& e :
         fs::directory_iterator(inst.carpeta() + "/impresoras/" + impresora, error)) {
      const std::string nombre = e.path().filename().string();
      if (e.path().extension() == ".pdf" && nombre[0] != '.') ++c.comandas;
      if (nombre[0] == '.') c.temporal = true;
    }
  }
  return c;
}

// Polls the folders as fast as it can until the condition holds (true) or
// the time is up; a slip or its temporary file lives for milliseconds.
bool VigilaHasta(const InstalacionReal& inst, const std::function<bool(const Carpetas&)>& condicion,
                 milliseconds plazo) {
  const auto limite = steady_clock::now() + plazo;
  while (!condicion(Mira(inst))) {
    if (steady_clock::now() > limite) return false;
    std::this_thread::sleep_for(std::chrono::microseconds(500));
  }
  return true;
}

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
    for (const char* impresora : kImpresoras) {
      for (int linea = 0; linea < 2; ++linea) {
        enviados.push_back({pedido, impresora});
        const bool cocina = std::string(impresora) == "COCINA";
        const Aviso a{.mesa = 1 + pedido % 15,
                      .articulo = cocina ? "Ensalada" : "Caña",
                      .cantidad = 1,
                      .lugar = impresora,
                      .pedido = pedido,
                      .codigo = cocina ? "101" : "401",
                      .calificador1 = "Aviso " + std::to_string(enviados.size())};
        (k < kPedidosAntes ? sql.antes : sql.luego) += std::string("INSERT INTO avisococina (") +
                                                       kColumnasAviso + ") VALUES " +
                                                       ValoresAviso(a) + ";\n";
      }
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
// to the printer and holds notices of one order of it, each once. A notice
// may come out again only on the next slip of its order, which then holds
// every notice of that order's previous slip and no other notice printed
// before: the previous slip came out but its rows stayed unmarked (the
// kill came between the two), and the rows pending for the order were
// printed together again with any that came in meanwhile. A slip with
// only part of an earlier one again means its rows were marked apart.
// Every notice of the printer must have come out. Adds the slips that
// repeated an earlier one to `repetidas`.
void CompruebaComandas(const InstalacionReal& inst, const std::string& impresora,
                       const std::vector<AvisoEnviado>& enviados, int& repetidas) {
  const std::vector<fs::path> pdfs = Comandas(inst, impresora);
  const std::vector<std::string> textos = TextosPdf(pdfs);
  EXPECT_EQ(textos.size(), pdfs.size()) << "a slip of " << impresora << " is not one page";
  std::set<int> impresos;
  std::map<int, std::set<int>> ultima_de_pedido;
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
      EXPECT_EQ(enviados[n - 1].impresora, impresora) << "Aviso " << n;
      pedidos.insert(enviados[n - 1].pedido);
    }
    ASSERT_EQ(pedidos.size(), 1u) << "notices of several orders on one slip";
    std::set<int> ya_impresos;
    std::set_intersection(avisos.begin(), avisos.end(), impresos.begin(), impresos.end(),
                          std::inserter(ya_impresos, ya_impresos.end()));
    std::set<int>& ultima = ultima_de_pedido[*pedidos.begin()];
    if (!ya_impresos.empty()) {
      ++repetidas;
      EXPECT_EQ(ya_impresos, ultima)
          << "the notices this slip prints again are not those of the order's previous slip";
    }
    impresos.insert(avisos.begin(), avisos.end());
    ultima = avisos;
  }
  for (size_t n = 1; n <= enviados.size(); ++n) {
    if (enviados[n - 1].impresora == impresora) {
      EXPECT_TRUE(impresos.count(static_cast<int>(n))) << "Aviso " << n << " never printed";
    }
  }
}

TEST(MuerteReal, KilledAtManyMomentsWhileNoticesArriveItPrintsEveryNoticeAndRepeatsOnlyWholeSlips) {
  InstalacionReal inst;
  ASSERT_EQ(inst.Sql("SELECT count(*) FROM avisococina"), "0\n");
  const std::vector<Muerte> plan = PlanDeMuertes();
  std::vector<AvisoEnviado> enviados;
  // Kills that came while a cycle was printing: it had put out a slip and
  // rows it had read were still unmarked.
  int en_plena_impresion = 0;
  int con_temporal = 0;
  std::string historia = "seed " + std::to_string(kSemilla) + "\n";

  for (size_t r = 0; r < plan.size(); ++r) {
    const Muerte& m = plan[r];
    historia += "kill " + std::to_string(r + 1) + ": " + Describe(m);
    SCOPED_TRACE(historia);
    const size_t antes = Mira(inst).comandas;
    ProcesoHijo estacion = inst.Inicia({});
    ProcesoHijo cliente = inst.SqlInteractivo();
    const Ola ola = NuevaOla(static_cast<int>(r), enviados);
    cliente.Escribe(ola.antes);
    // The rows queued before this run's first cycle.
    const size_t leidas = enviados.size() - (kPedidosPorOla - kPedidosAntes) * 4;
    bool temporal = false;
    if (m.momento == Momento::kArrancando) {
      cliente.Escribe(ola.luego);
      std::this_thread::sleep_for(milliseconds(m.espera_ms));
    } else {
      const size_t hasta = antes + (m.momento == Momento::kTrasComanda ? m.comanda : 1);
      ASSERT_TRUE(VigilaHasta(
          inst, [&](const Carpetas& c) { return c.comandas >= hasta; }, seconds(60)))
          << estacion.Espera(1).texto;
      // The rest of the wave arrives while the cycle prints; after a kill
      // just past a slip, while the station is down.
      if (m.momento != Momento::kTrasComanda) cliente.Escribe(ola.luego);
      if (m.momento == Momento::kImprimiendo) {
        std::this_thread::sleep_for(milliseconds(m.espera_ms));
      } else if (m.momento == Momento::kEnEscritura) {
        temporal = VigilaHasta(
            inst, [](const Carpetas& c) { return c.temporal; }, milliseconds(2000));
      }
    }
    ASSERT_TRUE(estacion.Vivo()) << estacion.Espera(1).texto;
    kill(estacion.pid(), SIGKILL);
    estacion.Espera(10);
    if (m.momento == Momento::kTrasComanda) cliente.Escribe(ola.luego);
    cliente.CierraEntrada();
    const SalidaPrograma insertados = cliente.Espera(30);
    ASSERT_EQ(insertados.codigo, 0) << insertados.texto;
    const bool a_medias = Mira(inst).comandas > antes &&
                          inst.Sql("SELECT count(*) FROM avisococina WHERE Impreso = 0 AND Id <= " +
                                   std::to_string(leidas)) != "0\n";
    en_plena_impresion += a_medias;
    con_temporal += temporal;
    historia += std::string(temporal ? ", a temporary file seen" : "") +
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
    for (const auto& e : fs::directory_iterator(inst.carpeta() + "/impresoras/" + impresora)) {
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
  ::testing::Test::RecordProperty("kills_with_temporary_file", con_temporal);
  ::testing::Test::RecordProperty("repeated_slips", repetidas);
  EXPECT_EQ(inst.Sql("PRAGMA integrity_check"), "ok\n");
}

}  // namespace
