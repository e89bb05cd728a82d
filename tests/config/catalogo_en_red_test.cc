// The embedded server's folder on a file system statfs reports as a
// network one: the start refuses it before the catalog opens, with its
// message, and ends as for a server that cannot be reached.

#include <gtest/gtest.h>
#include <sys/vfs.h>

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "config/ajustes_locales.h"
#include "config/conexion_inicio.h"
#include "config/emergencia_inicio.h"
#include "config/horarios_tarifa.h"
#include "config/inicio_prueba.h"
#include "core/ajustes_instalacion.h"
#include "core/programa.h"
#include "data/entorno_datos.h"
#include "data/servicios_inicio.h"
#include "platform/cp1252.h"

namespace {

std::string RehusadaEnRed(InicioPrueba& inicio, const std::string& tipo) {
  return "La carpeta de la base de datos " + inicio.prueba().carpeta() +
         "/servidor está en un sistema de ficheros de red (" + tipo +
         "): la base de datos debe estar en un disco de este ordenador, y las cajas de otros "
         "equipos llegar a ella por la red";
}

// The folders statfs was asked about, every one reported of type `tipo`.
struct StatFsEnRed {
  long tipo;
  std::vector<std::string>* preguntas;
  int operator()(const char* ruta, struct statfs* fuera) const {
    preguntas->push_back(ruta);
    fuera->f_type = tipo;
    return 0;
  }
};

class CatalogoEnRedTest : public ::testing::Test {
 protected:
  void EnRed(long tipo) {
    inicio_.Parte<ServiciosPasoInicio>().StatFs = StatFsEnRed{tipo, &preguntas_};
  }
  InicioPrueba inicio_;
  std::vector<std::string> preguntas_;
};

TEST_F(CatalogoEnRedTest, OnANetworkFileSystemTheStartEndsWithTheFolderAndTheReason) {
  const std::pair<long, const char*> casos[] = {
      {0x6969, "nfs"}, {0x65735546, "fuse"}, {0xFF534D42, "cifs"}};
  for (const auto& [tipo, nombre] : casos) {
    SCOPED_TRACE(nombre);
    InicioPrueba inicio;
    // Not even with the emergency copy there: a server out of reach ends
    // the start.
    inicio.Parte<EstadoEmergenciasInicio>().EmergenciasActivo = true;
    inicio.CreaFichero("C:\\emergencias\\emergencias.mdb");
    std::vector<std::string> preguntas;
    inicio.Parte<ServiciosPasoInicio>().StatFs = StatFsEnRed{tipo, &preguntas};
    const std::optional<FinPrograma> fin = inicio.Arranca();
    ASSERT_TRUE(fin.has_value());
    EXPECT_EQ(fin->codigo, 1);
    EXPECT_EQ(preguntas, std::vector<std::string>{inicio.prueba().carpeta() + "/servidor"});
    // The daily log in its code page; nothing shown.
    EXPECT_EQ(inicio.Log(),
              (std::vector<std::string>{platform::ToCp1252(RehusadaEnRed(inicio, nombre)),
                                        "No se puede arrancar el Zovedadoz"}));
    EXPECT_EQ(inicio.Lista(), std::vector<std::string>{});
    EXPECT_EQ(DE(inicio.p()).Connection1().State(), 0);
    EXPECT_FALSE(inicio.p().Nucleo().HayConexion);
    EXPECT_FALSE(inicio.Parte<EstadoEmergencia>().ModoEmergencia);
  }
}

TEST_F(CatalogoEnRedTest, OnALocalFileSystemTheStartConnectsAsBefore) {
  for (long tipo : {0xEF53L /* ext4 */, 0x01021994L /* tmpfs */}) {
    SCOPED_TRACE(tipo);
    InicioPrueba inicio;
    inicio.LlenaHorarios(kFilasHorarios);
    std::vector<std::string> preguntas;
    inicio.Parte<ServiciosPasoInicio>().StatFs = StatFsEnRed{tipo, &preguntas};
    EXPECT_FALSE(inicio.Arranca().has_value());
    EXPECT_EQ(preguntas.size(), 1u);
    EXPECT_TRUE(inicio.p().Nucleo().HayConexion);
    EXPECT_EQ(DE(inicio.p()).Connection1().State(), 1);
    EXPECT_EQ(inicio.Lista(), std::vector<std::string>{});
    EXPECT_EQ(inicio.Log(), std::vector<std::string>{});
  }
}

TEST_F(CatalogoEnRedTest, AMainDatabaseOnARealSqlServerIsNotLookedAt) {
  EnRed(0x6969);
  // The local server's name as the start-up completes it.
  inicio_.p().Ajustes().Save(kAplicacionAjustes, "ServidoresSql", "Servidores",
                             "SERVIDOR\\SQLEXPRESS");
  inicio_.p().Ajustes().Save(kAplicacionAjustes, "ServidoresSql", "SERVIDOR\\SQLEXPRESS",
                             "DRIVER={FreeTDS};SERVER=10.0.0.5;PORT=1433");
  inicio_.p().Parte<EntornoDatos>().Libera();
  (void)inicio_.Arranca();
  EXPECT_EQ(preguntas_, std::vector<std::string>{});
  for (const std::string& l : inicio_.Log()) {
    EXPECT_EQ(l.find("sistema de ficheros de red"), std::string::npos) << l;
  }
}

}  // namespace
