// The system's stop while the real program waits for its main database, at
// start-up (the catalog unreadable) and while the station reconnects (the
// catalog moved away): the program leaves in order within seconds, its
// windows answer on the web door meanwhile, and a database that comes back
// lets it go on.

#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "e2e/avisos_real.h"
#include "e2e/instalacion_real.h"
#include "e2e/puerta_web.h"

namespace {

namespace fs = std::filesystem;
using std::chrono::seconds;

const char* const kSufijosCatalogo[] = {"", "-wal", "-shm"};
constexpr char kParada[] = "Parada pedida por el sistema (SIGTERM)";

// Moves the catalog's files from one name to another, those there are.
void MueveCatalogo(const std::string& desde, const std::string& hasta) {
  for (const char* sufijo : kSufijosCatalogo) {
    if (fs::exists(desde + sufijo)) fs::rename(desde + sufijo, hasta + sufijo);
  }
}

// Where a test keeps the catalog while the program must not find it.
std::string Apartada(const InstalacionReal& inst) {
  const std::string carpeta = inst.carpeta() + "/apartada";
  fs::create_directories(carpeta);
  return carpeta + "/ZUPBASE.sqlite";
}

// True when the process holds no descriptor on the catalog's files.
bool CatalogoCerrado(pid_t pid, const std::string& base) {
  std::error_code error;
  for (const auto& e : fs::directory_iterator("/proc/" + std::to_string(pid) + "/fd", error)) {
    if (fs::read_symlink(e.path(), error).string().rfind(base, 0) == 0) return false;
  }
  return !error;
}

bool EnElLog(const InstalacionReal& inst, const std::string& linea, seconds plazo) {
  return EsperaHasta([&] { return Contiene(inst.Log(), linea); }, plazo);
}

// SIGTERM: the program ends with 0 within 5 s, its last log line the
// system's stop.
void ParadaEnOrden(InstalacionReal& inst, PuertaWeb& web) {
  ASSERT_EQ(kill(web.programa().pid(), SIGTERM), 0);
  const SalidaPrograma fin = web.programa().Espera(5);
  EXPECT_EQ(fin.codigo, 0) << fin.texto;
  const std::vector<std::string> log = inst.Log();
  ASSERT_FALSE(log.empty());
  EXPECT_EQ(log.back(), kParada) << ::testing::PrintToString(log);
}

TEST(EsperaBaseParada, AtStartUpTheDoorAnswersTheStopEndsInOrderAndTheCatalogBackGoesOn) {
  for (const bool vuelve : {false, true}) {
    SCOPED_TRACE(vuelve ? "the catalog comes back" : "the catalog stays unreadable");
    InstalacionReal inst;
    // A file that is no database where the catalog should be.
    const std::string apartada = Apartada(inst);
    MueveCatalogo(inst.BaseDatos(), apartada);
    std::ofstream(inst.BaseDatos(), std::ios::binary) << std::string(8192, '\x5a');
    PuertaWeb web(inst);
    ASSERT_TRUE(web.Escucha()) << web.programa().Salida();
    ASSERT_TRUE(EnElLog(inst, "No puedo conectar ...", seconds(60))) << web.programa().Salida();
    // The start form says what it does, over the door, while it waits.
    const Json estado = web.Formularios();
    ASSERT_FALSE(PuertaWeb::Forma(estado, "frmInicio").is_null()) << "the door did not answer";
    EXPECT_EQ(PuertaWeb::Leyenda(estado, "frmInicio", "Label1"), "Buscando la base de datos...")
        << estado.dump();
    ASSERT_TRUE(web.programa().Vivo());
    if (!vuelve) ParadaEnOrden(inst, web);
    fs::remove(inst.BaseDatos());
    MueveCatalogo(apartada, inst.BaseDatos());
    if (vuelve) {
      // The main window's first log line, its database label.
      ASSERT_TRUE(EsperaHasta(
          [&] {
            for (const std::string& l : inst.Log()) {
              if (l.rfind("Servidor: ", 0) == 0) return true;
            }
            return false;
          },
          seconds(60)))
          << ::testing::PrintToString(inst.Log());
      ParadaEnOrden(inst, web);
    }
    EXPECT_EQ(inst.Sql("PRAGMA integrity_check"), "ok\n");
  }
}

TEST(EsperaBaseParada, WhileTheStationReconnectsTheDoorAnswersTheStopEndsInOrderOrItGoesOn) {
  for (const bool vuelve : {false, true}) {
    SCOPED_TRACE(vuelve ? "the catalog comes back" : "the catalog stays away");
    InstalacionReal inst;
    InsertaAviso(inst, {.articulo = "Ensalada", .cantidad = 1, .pedido = 350});
    PuertaWeb web(inst);
    ASSERT_TRUE(web.Escucha()) << web.programa().Salida();
    ASSERT_TRUE(EnElLog(inst, "Imprimiendo  pedido 350", seconds(60)))
        << ::testing::PrintToString(inst.Log());
    // Moved while the station counts down, the catalog closed.
    ASSERT_TRUE(EsperaHasta([&] { return CatalogoCerrado(web.programa().pid(), inst.BaseDatos()); },
                            seconds(5)));
    const std::string apartada = Apartada(inst);
    MueveCatalogo(inst.BaseDatos(), apartada);
    InsertaAviso(inst, {.articulo = "Croquetas", .cantidad = 1, .pedido = 351, .codigo = "102"},
                 apartada);
    ASSERT_TRUE(EnElLog(inst, "Reconectando ...", seconds(40)))
        << ::testing::PrintToString(inst.Log());
    // The main window's list says it, over the door, while it waits.
    const Json estado = web.EsperaEstado(
        [](const Json& e) {
          return PuertaWeb::Mensajes(e, kVentana) == std::vector<std::string>{"Reconectando ..."};
        },
        seconds(10));
    EXPECT_EQ(PuertaWeb::Mensajes(estado, kVentana), std::vector<std::string>{"Reconectando ..."})
        << estado.dump();
    ASSERT_TRUE(web.programa().Vivo());
    if (!vuelve) ParadaEnOrden(inst, web);
    MueveCatalogo(apartada, inst.BaseDatos());
    if (vuelve) {
      // The notice written while it was away prints, once.
      ASSERT_TRUE(EnElLog(inst, "Imprimiendo  pedido 351", seconds(60)))
          << ::testing::PrintToString(inst.Log());
      ParadaEnOrden(inst, web);
      EXPECT_EQ(TextosPdf(Comandas(inst, "COCINA")).size(), 2u);
    }
    EXPECT_EQ(inst.Sql("SELECT count(*), sum(Impreso) FROM avisococina"),
              vuelve ? "2|2\n" : "2|1\n");
    EXPECT_EQ(inst.Sql("PRAGMA integrity_check"), "ok\n");
  }
}

}  // namespace
