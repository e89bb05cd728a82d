// The main database's folder gone before the start, as when its network
// drive is lost: the program says so and works on the Access copy in the
// secondary folder, whose notices its station prints.

#include <gtest/gtest.h>
#include <signal.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "e2e/avisos_real.h"
#include "e2e/instalacion_real.h"
#include "e2e/puerta_web.h"

namespace {

namespace fs = std::filesystem;
using std::chrono::seconds;

bool EnLista(const Json& estado, const std::string& texto) {
  const Json lista = PuertaWeb::Control(PuertaWeb::Forma(estado, kVentana), "List1");
  if (lista.is_null()) return false;
  for (const Json& e : lista["items"]) {
    if (e == texto) return true;
  }
  return false;
}

TEST(RutaSecundariaReal, WithTheMainFolderGoneItStartsOnTheSecondaryCopyAndPrintsItsNotices) {
  InstalacionReal inst;
  inst.Sql(
      "DELETE FROM ParametrosLocales WHERE Codigo = 'RUTASECUNDARIA'; INSERT INTO "
      "ParametrosLocales (Codigo, Descripcion, Valor) VALUES ('RUTASECUNDARIA', 'Ruta "
      "secundaria', 'C:\\COPIA\\')",
      inst.carpeta() + "/ParametrosLocales.mdb");
  // The copy, one file: the catalog's log folded into it first.
  inst.Sql("PRAGMA wal_checkpoint(TRUNCATE)");
  const fs::path copia = fs::path(inst.carpeta()) / "unidades" / "c" / "copia" / "ZUPBASE";
  fs::create_directories(copia.parent_path());
  fs::copy_file(inst.BaseDatos(), copia);
  const std::string id = InsertaAviso(inst, Aviso{}, copia.string());
  fs::rename(fs::path(inst.carpeta()) / "servidor", fs::path(inst.carpeta()) / "servidor-ido");

  PuertaWeb web(inst);
  ASSERT_TRUE(web.Escucha()) << web.programa().Salida();
  Json estado =
      web.EsperaEstado([&](const Json& e) { return EnLista(e, "Consulta n " + id); }, seconds(40));
  ASSERT_TRUE(EnLista(estado, "Consulta n " + id))
      << estado.dump() << ::testing::PrintToString(inst.Log());
  // Listed on the main window, made by that list on the open copy.
  EXPECT_TRUE(EnLista(estado,
                      "Se ha perdido la unidad de red, Se tratara de conectar con la ruta "
                      "secundaria \rC:\\COPIA\\ZUPBASE"))
      << estado.dump();
  EXPECT_TRUE(EsperaHasta(
      [&] {
        return inst.Sql("SELECT Impreso FROM avisococina WHERE Id = " + id, copia.string()) ==
               "1\n";
      },
      seconds(20)));
  EXPECT_EQ(Comandas(inst, "COCINA").size(), 1u);
  // The window answers: its pause key and back.
  for (const char* leyenda : {">", "||"}) {
    SCOPED_TRACE(leyenda);
    const auto [codigo, tras] = web.Pulsa(kVentana, "Command9");
    ASSERT_EQ(codigo, 200) << tras.dump();
    EXPECT_EQ(PuertaWeb::Control(PuertaWeb::Forma(tras, kVentana), "Command9")["caption"], leyenda);
  }

  ASSERT_EQ(kill(web.programa().pid(), SIGTERM), 0);
  const SalidaPrograma fin = web.programa().Espera(30);
  EXPECT_EQ(fin.codigo, 0) << fin.texto;
  const std::vector<std::string> log = inst.Log();
  for (const std::string& l : log) {
    EXPECT_EQ(l.find("Fallo"), std::string::npos) << l;
    EXPECT_EQ(l.find("Reconectando"), std::string::npos) << l;
  }
  EXPECT_FALSE(fs::exists(inst.BaseDatos())) << "no catalog made in the lost one's place";
}

}  // namespace
