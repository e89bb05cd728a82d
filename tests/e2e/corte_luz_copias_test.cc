// The copies of the main database on the real program, through its web
// door: a day's first start makes the emergency copies, "Apagar" answered
// yes makes the backup and ends the program, as the person then switches
// the computer off. Each copy holds the users, the session key and the
// drawer codes: with the umask most desktops give (022), every one is
// readable by its owner only, as the database is. And the power cut right
// after the end (corte_luz.h: the backup folder put back as the disk holds
// it) keeps the day's backup under its name, whole.

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "comun/modos_fichero.h"
#include "e2e/corte_luz.h"
#include "e2e/instalacion_real.h"
#include "e2e/puerta_web.h"

namespace {

namespace fs = std::filesystem;
using std::chrono::seconds;

constexpr char kSufijoCopia[] = "_ZUPBASE.Bak";

// The backups in the folder (<day>_ZUPBASE.Bak), by path.
std::vector<std::string> Copias(const std::string& carpeta) {
  std::vector<std::string> copias;
  for (const fs::directory_entry& f : fs::directory_iterator(carpeta)) {
    const std::string nombre = f.path().filename().string();
    if (nombre.size() > sizeof kSufijoCopia - 1 &&
        nombre.compare(nombre.size() - (sizeof kSufijoCopia - 1), std::string::npos,
                       kSufijoCopia) == 0) {
      copias.push_back(f.path().string());
    }
  }
  return copias;
}

// The sales window, "Salir", "Apagar" and yes to "¿Desea Apagar el equipo?";
// the program's end.
SalidaPrograma ApagaPorLaPuerta(PuertaWeb& web) {
  web.EsperaEstado([](const Json& e) { return !PuertaWeb::Forma(e, kVentana).is_null(); },
                   seconds(60));
  auto [codigo, tras] = web.Pulsa(kVentana, "Command1");
  EXPECT_EQ(codigo, 200) << tras.dump();
  web.EsperaEstado([](const Json& e) { return PuertaWeb::Visible(e, "FrmSalir"); }, seconds(20));
  std::tie(codigo, tras) = web.Pulsa("FrmSalir", "Command1");
  EXPECT_EQ(codigo, 200) << tras.dump();
  const Json pregunta = web.EsperaEstado(
      [](const Json& e) { return PuertaWeb::Visible(e, "FrmMensaje"); }, seconds(20));
  EXPECT_EQ(PuertaWeb::Leyenda(pregunta, "FrmMensaje", "LblMensaje"), "¿Desea Apagar el equipo?")
      << pregunta.dump();
  std::tie(codigo, tras) = web.Pulsa("FrmMensaje", "Command1");
  EXPECT_EQ(codigo, 200) << tras.dump();
  return web.programa().Espera(60);
}

// Without the setting GrupoFicheros, and with it: then the group reads the
// copies (and writes only the database).
class CorteLuzCopias : public ::testing::TestWithParam<bool> {};

TEST_P(CorteLuzCopias, EveryCopyIsItsOwnersAndTheBackupOutlivesAPowerCutRightAfterTheEnd) {
  const UmaskPrueba umask(022);
  InstalacionReal inst;
  const GrupoPrueba grupo = GetParam() ? GrupoParaFicheros() : GrupoPrueba{"", getegid()};
  const mode_t modo = GetParam() ? 0640 : 0600;
  if (GetParam()) inst.Ajusta("GrupoFicheros", grupo.nombre);
  const std::string copias = inst.carpeta() + "/backup";
  CorteLuz corte({copias});
  std::unique_ptr<PuertaWeb> web;
  corte.Arranca([&] { web = std::make_unique<PuertaWeb>(inst); });
  ASSERT_TRUE(web->Escucha());
  const SalidaPrograma fin = ApagaPorLaPuerta(*web);
  ASSERT_EQ(fin.codigo, 0) << fin.texto;

  // Every copy the start and the end made: the emergency copies (the
  // server's, and this computer's local one) and the day's backup.
  const std::vector<std::string> hechas = Copias(copias);
  ASSERT_EQ(hechas.size(), 1u);
  const std::string copia = hechas[0];
  for (const std::string& ruta :
       {inst.carpeta() + "/emergencias_servidor/Emergencias.Bak",
        inst.carpeta() + "/unidades/c/emergencias/emergencias.Bak", copia}) {
    SCOPED_TRACE(ruta);
    ASSERT_TRUE(fs::is_regular_file(ruta));
    EXPECT_EQ(ModoFichero(ruta), modo) << std::oct << ModoFichero(ruta);
    EXPECT_EQ(GrupoDeFichero(ruta), grupo.gid);
    EXPECT_EQ(inst.Sql("SELECT Valor FROM Claves WHERE Codigo = 'SESION'", ruta), "2580\n");
  }
  // Nothing else in the installation holds a copy anyone may read.
  for (const fs::directory_entry& f : fs::recursive_directory_iterator(inst.carpeta())) {
    const std::string nombre = f.path().filename().string();
    if (!f.is_regular_file() || nombre.size() < 4) continue;
    std::string extension = nombre.substr(nombre.size() - 4);
    for (char& c : extension) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (extension == ".bak") {
      EXPECT_EQ(ModoFichero(f.path().string()) & 037, 0u) << f.path();
    }
  }
  EXPECT_EQ(ModoFichero(inst.BaseDatos()), GetParam() ? 0660u : 0600u);

  // The power goes as the program has ended: the backup is on the disk
  // under its name, whole, with the codes the start-up made.
  const std::string cambios = corte.Corta(CorteLuz::Nombres::kPerdidos);
  SCOPED_TRACE("what the power cut took:\n" + cambios + corte.Diario());
  EXPECT_EQ(Copias(copias), hechas);
  ASSERT_TRUE(fs::is_regular_file(copia));
  EXPECT_EQ(inst.Sql("PRAGMA integrity_check", copia), "ok\n");
  EXPECT_EQ(
      inst.Sql("SELECT Codigo, Valor FROM Claves WHERE Codigo LIKE 'C_CAJON%' ORDER BY Codigo",
               copia),
      "C_CAJON|4719\nC_CAJON_2|9137\nC_CAJON_3|6047\n");
}

INSTANTIATE_TEST_SUITE_P(Grupos, CorteLuzCopias, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& i) {
                           return i.param ? "ConGrupo" : "SoloSuDueno";
                         });

}  // namespace
