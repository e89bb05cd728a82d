// The main database locked by another process, or gone, while the station
// runs: the station waits, says "Reconectando ..." in its daily log, and
// goes on once the database is back, losing and repeating nothing.

#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "e2e/avisos_real.h"

namespace {

namespace fs = std::filesystem;
using std::chrono::seconds;

const char* const kSufijos[] = {"", "-wal", "-shm"};

// True when the process holds no descriptor on the catalog file or its
// -wal and -shm.
bool SinFicherosAbiertos(pid_t pid, const std::string& base) {
  std::error_code error;
  for (const auto& e : fs::directory_iterator("/proc/" + std::to_string(pid) + "/fd", error)) {
    const std::string destino = fs::read_symlink(e.path(), error).string();
    if (destino.rfind(base, 0) == 0) return false;
  }
  return !error;
}

// True when another reader of the catalog is refused for its lock.
bool LectoresBloqueados(const InstalacionReal& inst) {
  const SalidaPrograma s = EjecutaPrograma(
      {"sqlite3", "-cmd", ".timeout 100", inst.BaseDatos(), "SELECT count(*) FROM avisococina"},
      10);
  return s.codigo != 0 && s.texto.find("locked") != std::string::npos;
}

// Waits for the log line that ends the cycle that printed the order, then
// for the station to close the catalog, which it does at the end of every
// cycle: from then on it only counts down (two ticks) before its next
// cycle opens it again.
void EsperaFinDeCiclo(InstalacionReal& inst, ProcesoHijo& estacion, int pedido) {
  ASSERT_TRUE(EsperaHasta(
      [&] { return Contiene(inst.Log(), "Imprimiendo  pedido " + std::to_string(pedido)); },
      seconds(30)))
      << ::testing::PrintToString(inst.Log());
  ASSERT_TRUE(EsperaHasta([&] { return SinFicherosAbiertos(estacion.pid(), inst.BaseDatos()); },
                          seconds(2)));
}

bool EsperaReconectando(InstalacionReal& inst) {
  return EsperaHasta([&] { return Contiene(inst.Log(), "Reconectando ..."); }, seconds(40));
}

// The station ended in order (its cycles run, or asked by the system when
// `fin` names it); one slip for each of the articles, in order, and every
// row printed; one "Reconectando ..." in the daily log.
void CompruebaQueNadaSePerdioNiSeRepitio(
    InstalacionReal& inst, ProcesoHijo& estacion, const std::vector<std::string>& articulos,
    const std::string& fin = "Fin del programa: 4 ciclos de la estacion hechos") {
  const SalidaPrograma s = estacion.Espera(60);
  ASSERT_EQ(s.codigo, 0) << s.texto;
  const std::vector<std::string> log = inst.Log();
  EXPECT_TRUE(Contiene(log, fin)) << ::testing::PrintToString(log);
  EXPECT_EQ(Cuenta(log, "Reconectando ..."), 1) << ::testing::PrintToString(log);
  const std::vector<std::string> textos = TextosPdf(Comandas(inst, "COCINA"));
  ASSERT_EQ(textos.size(), articulos.size());
  for (size_t i = 0; i < articulos.size(); ++i) {
    SCOPED_TRACE(articulos[i]);
    for (size_t j = 0; j < textos.size(); ++j) {
      EXPECT_EQ(textos[j].find("1 " + articulos[i] + "\n") != std::string::npos, i == j)
          << textos[j];
    }
  }
  EXPECT_EQ(inst.Sql("SELECT count(*), sum(Impreso) FROM avisococina"),
            std::to_string(articulos.size()) + "|" + std::to_string(articulos.size()) + "\n");
}

TEST(ReconexionReal,
     WithTheDatabaseLockedByAnotherProcessTheStationWaitsThenGoesOnWithoutLossOrRepeat) {
  InstalacionReal inst;
  // A tick every half second (a countdown of one second between cycles):
  // the run has no cycle limit, which could run out before the lock is
  // taken, and ends on the system's request once every notice is printed.
  inst.Ajusta("IntervaloEstacionMs", "500");
  InsertaAviso(inst, {.articulo = "Ensalada", .cantidad = 1, .pedido = 350});
  ProcesoHijo estacion = inst.Inicia({});
  EsperaFinDeCiclo(inst, estacion, 350);

  // In WAL mode readers pass a writer's transaction; a connection in
  // exclusive locking mode keeps the whole file to itself from its first
  // access on, readers included. It writes a notice meanwhile, as a sales
  // station holding the database would.
  ProcesoHijo bloqueo = inst.SqlInteractivo();
  bloqueo.Escribe(
      "PRAGMA locking_mode=EXCLUSIVE;\nBEGIN EXCLUSIVE;\nINSERT INTO avisococina (" +
      std::string(kColumnasAviso) + ") VALUES " +
      ValoresAviso({.articulo = "Croquetas", .cantidad = 1, .pedido = 351, .codigo = "102"}) +
      ";\n");
  ASSERT_TRUE(EsperaHasta([&] { return LectoresBloqueados(inst); }, seconds(10)));
  ASSERT_TRUE(EsperaReconectando(inst)) << ::testing::PrintToString(inst.Log());

  bloqueo.Escribe("COMMIT;\n");
  bloqueo.CierraEntrada();
  ASSERT_EQ(bloqueo.Espera(10).codigo, 0);
  InsertaAviso(inst, {.articulo = "Paella", .cantidad = 1, .pedido = 352, .codigo = "201"});
  ASSERT_TRUE(EsperaHasta(
      [&] { return inst.Sql("SELECT count(*) FROM avisococina WHERE Impreso = 0") == "0\n"; },
      seconds(30)));
  ASSERT_EQ(kill(estacion.pid(), SIGTERM), 0);
  CompruebaQueNadaSePerdioNiSeRepitio(inst, estacion, {"Ensalada", "Croquetas", "Paella"},
                                      "Parada pedida por el sistema (SIGTERM)");
}

TEST(ReconexionReal, WithTheDatabaseMovedAwayTheStationWaitsCreatesNoOtherAndGoesOnWhenItIsBack) {
  InstalacionReal inst;
  InsertaAviso(inst, {.articulo = "Ensalada", .cantidad = 1, .pedido = 350});
  ProcesoHijo estacion = inst.Inicia({"--ciclos", "4"});
  EsperaFinDeCiclo(inst, estacion, 350);

  // Moving a catalog under an open SQLite connection can lose its WAL; the
  // station holds none now and opens the catalog again only after its
  // countdown, so the files are moved while it counts down. They come back
  // while it waits its 5 s after "Reconectando ...", with nothing open
  // either: its open of a missing catalog failed.
  const std::string apartada = inst.carpeta() + "/apartada";
  fs::create_directory(apartada);
  const std::string fuera = apartada + "/ZUPBASE.sqlite";
  for (const char* sufijo : kSufijos) {
    if (fs::exists(inst.BaseDatos() + sufijo))
      fs::rename(inst.BaseDatos() + sufijo, fuera + sufijo);
  }
  // A notice that reaches the database while the station cannot see it.
  InsertaAviso(inst, {.articulo = "Croquetas", .cantidad = 1, .pedido = 351, .codigo = "102"},
               fuera);
  ASSERT_TRUE(EsperaReconectando(inst)) << ::testing::PrintToString(inst.Log());
  // Its failed opens made no empty catalog in the place of the missing one.
  EXPECT_FALSE(fs::exists(inst.BaseDatos()));

  for (const char* sufijo : kSufijos) {
    if (fs::exists(fuera + sufijo)) fs::rename(fuera + sufijo, inst.BaseDatos() + sufijo);
  }
  InsertaAviso(inst, {.articulo = "Paella", .cantidad = 1, .pedido = 352, .codigo = "201"});
  CompruebaQueNadaSePerdioNiSeRepitio(inst, estacion, {"Ensalada", "Croquetas", "Paella"});
}

}  // namespace
