#include "station/carga_impresoras.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "station/estacion_prueba.h"
#include "station/impresoras_lotes.h"

namespace {

using ::testing::Contains;
using ::testing::ElementsAre;

// The table as an older store holds it: every column but Grupo, keyed by
// place.
const char kTablaAntigua[] =
    "CREATE TABLE ImpresorasCocina (Codigo TEXT(100), Impresora TEXT(100), espaciocab INTEGER, "
    "espaciopie INTEGER, ImpresionDirecta BIT, OrdenadorRemoto TEXT(50), PuertoVirtual TEXT(5), "
    "Emergencias BIT)";
// The table as the program rebuilds it.
const char kTablaActual[] =
    "Create table ImpresorasCocina (Id autoincrement,Codigo text(100),Impresora "
    "text(100),impresiondirecta bit,Puertovirtual text(5),OrdenadorRemoto text(100),Espaciocab "
    "int,EspacioPie int,Emergencias bit,Grupo int)";

std::string Fila(const std::string& valores) {
  return "INSERT INTO ImpresorasCocina (Codigo, Impresora, impresiondirecta, Puertovirtual, "
         "OrdenadorRemoto, Espaciocab, EspacioPie, Emergencias, Grupo) VALUES (" +
         valores + ")";
}

class CargaImpresorasTest : public ::testing::TestWithParam<bool> {
 protected:
  CargaImpresorasTest() : base_(GetParam()) {}

  std::vector<std::string> Codigos() {
    std::vector<std::string> codigos;
    for (const LoteImpresora& l : base_.p().Parte<ImpresorasLotes>().Lista) {
      codigos.push_back(l.Codigo);
    }
    return codigos;
  }

  EstacionPrueba base_;
};

TEST_P(CargaImpresorasTest, OlderTableGetsProfilesAndIsRebuiltKeepingItsRows) {
  base_.CreaAlmacenLocal(
      {kTablaAntigua, "CREATE UNIQUE INDEX PrimaryKey ON ImpresorasCocina (Codigo)",
       "INSERT INTO ImpresorasCocina (Codigo, Impresora, Emergencias) VALUES ('COCINA', "
       "'Cocina HP', 0)",
       "INSERT INTO ImpresorasCocina (Codigo, Impresora, espaciocab, Emergencias) VALUES "
       "('BARRA', Null, 2, 0)"});
  base_.Ejecuta("drop table ImpresorasRemotasPerfiles");
  CargarImpresorasCocina(base_.p(), false);

  EXPECT_THAT(
      base_.ConsultaLocal("select Codigo, Impresora, OrdenadorRemoto, Puertovirtual, "
                          "Espaciocab, EspacioPie, Grupo from ImpresorasCocina order by Id"),
      ElementsAre(ElementsAre("COCINA", "Cocina HP", "-", "-", "0", "0", "1"),
                  ElementsAre("BARRA", "Null", "-", "-", "2", "0", "1")));
  // Without the key, one place can have a printer per profile.
  base_.ConsultaLocal(Fila("'COCINA', 'Otra', 0, '-', '-', 0, 0, 0, 2"));
  // The profile table the profile choice reads, with its default row.
  EXPECT_THAT(
      base_.Consulta("select Codigo, Descripcion, Dias, HoraInicio, HoraFin, Lugares, "
                     "ticketpda, facturapda from ImpresorasRemotasPerfiles"),
      ElementsAre(ElementsAre("1", "Defecto", "LMXJVSD", "00:00", "23:59", "", "Null", "Null")));
  const auto& lista = base_.p().Parte<ImpresorasLotes>().Lista;
  ASSERT_EQ(lista.size(), 2u);
  EXPECT_EQ(lista[1].Impresora, "BARRA");
  EXPECT_EQ(lista[1].EspacioCab, 2);
}

TEST_P(CargaImpresorasTest, ProfileTableOfAnOlderProgramGetsThePrinterColumns) {
  base_.CreaAlmacenLocal({kTablaActual});
  base_.Ejecuta("drop table ImpresorasRemotasPerfiles");
  base_.Ejecuta(
      "CREATE TABLE ImpresorasRemotasPerfiles (id int, Codigo int, Descripcion "
      "nvarchar(50), Dias nvarchar(7), HoraInicio nvarchar(5), HoraFin nvarchar(5), "
      "Emergencias bit, Lugares nvarchar(250))");
  base_.Ejecuta(
      "INSERT INTO ImpresorasRemotasPerfiles (id, Codigo, Descripcion) VALUES (1, 2, "
      "'Noche')");
  CargarImpresorasCocina(base_.p(), false);
  EXPECT_THAT(base_.Consulta("select Codigo, ticketpda, facturapda from ImpresorasRemotasPerfiles"),
              ElementsAre(ElementsAre("2", "Null", "Null")));
}

TEST_P(CargaImpresorasTest, FailedRebuildIsLoggedAndKeepsTheTableWithItsProfile) {
  base_.CreaAlmacenLocal({kTablaAntigua,
                          "INSERT INTO ImpresorasCocina (Codigo, Emergencias) "
                          "VALUES ('COCINA', 0)"});
  base_.FallaSi([](const std::string& sql) { return sql == "drop table impresorascocina"; });
  CargarImpresorasCocina(base_.p(), false);
  EXPECT_THAT(base_.Log(), Contains("error al actualizar las impresoras. El proceso tiene que "
                                    "realizarse manualmente"));
  EXPECT_THAT(base_.ConsultaLocal("select Codigo, Grupo from ImpresorasCocina"),
              ElementsAre(ElementsAre("COCINA", "1")));
  EXPECT_THAT(Codigos(), ElementsAre("COCINA"));
}

INSTANTIATE_TEST_SUITE_P(Dialectos, CargaImpresorasTest, ::testing::Bool(),
                         NombreDialectoSqlServer);

class LecturaImpresorasTest : public ::testing::Test {
 protected:
  void Almacen(const std::vector<std::string>& filas) {
    std::vector<std::string> sql = {kTablaActual};
    for (const std::string& f : filas) sql.push_back(Fila(f));
    base_.CreaAlmacenLocal(sql);
  }
  EstacionPrueba base_;
};

TEST_F(LecturaImpresorasTest, RowsBecomePrintersWithEmptyBatches) {
  Almacen({"'COCINA', Null, 0, '-', '-', 1.5, 3, 0, Null",
           "'BARRA', 'Barra Epson', 0, 'LPT2', 'PC2', Null, Null, 0, 2",
           "'POSTRES', 'POSTRES', -1, 'LPT3', 'PC3', 0, 0, 0, 'x'",
           "'PLANCHA', '\\\\PC4\\Plancha', -1, 'LPT4', 'PC4', 0, 0, 0, 0",
           "'OFFICE', 'Office', -1, '-', 'PC5', 0, 0, 0, 1"});
  base_.p().Parte<ImpresorasLotes>().Lista.at(0).Pedidos.emplace_back();
  CargarImpresorasCocina(base_.p(), false);
  const auto& l = base_.p().Parte<ImpresorasLotes>().Lista;
  ASSERT_EQ(l.size(), 5u);
  struct Esperado {
    const char* impresora;
    int16_t cab, pie, grupo;
    bool directa;
    const char* remoto;
    const char* puerto;
  } esperados[] = {{"COCINA", 2, 3, 1, false, "-", "-"},
                   {"Barra Epson", 0, 0, 2, false, "-", "-"},
                   {"POSTRES", 0, 0, 1, true, "PC3", "LPT3"},
                   {"\\\\PC4\\Plancha", 0, 0, 0, true, "PC4", "LPT4"},
                   {"Office", 0, 0, 1, true, "-", "-"}};
  for (size_t i = 0; i < l.size(); ++i) {
    SCOPED_TRACE(l[i].Codigo);
    EXPECT_EQ(l[i].Impresora, esperados[i].impresora);
    EXPECT_EQ(l[i].EspacioCab, esperados[i].cab);
    EXPECT_EQ(l[i].EspacioPie, esperados[i].pie);
    EXPECT_EQ(l[i].Grupo, esperados[i].grupo);
    EXPECT_EQ(l[i].ImpresionDirecta, esperados[i].directa);
    EXPECT_EQ(l[i].OrdenadorRemoto, esperados[i].remoto);
    EXPECT_EQ(l[i].PuertoVirtual, esperados[i].puerto);
    EXPECT_TRUE(l[i].Pedidos.empty());
  }
  // Linux maps no printer ports: the mapping is only logged.
  EXPECT_THAT(base_.Log(), Contains("NET USE LPT3: \\\\PC3\\POSTRES /YES: sin puertos de "
                                    "impresora que asignar"));
  EXPECT_THAT(
      base_.Log(),
      Contains("NET USE LPT4: \\\\PC4\\Plancha /YES: sin puertos de impresora que asignar"));
}

TEST_F(LecturaImpresorasTest, EmergencySetReplacesTheNormalOneOnlyWhenItExists) {
  struct Caso {
    const char* nombre;
    std::vector<std::string> filas;
    bool emergencia;
    std::vector<std::string> codigos;
  } casos[] = {
      {"normal mode",
       {"'A', 'A', 0, '-', '-', 0, 0, 0, 1", "'B', 'B', 0, '-', '-', 0, 0, -1, 1"},
       false,
       {"A"}},
      {"emergency rows exist",
       {"'A', 'A', 0, '-', '-', 0, 0, 0, 1", "'B', 'B', 0, '-', '-', 0, 0, -1, 1"},
       true,
       {"B"}},
      {"emergency flag written as 1",
       {"'A', 'A', 0, '-', '-', 0, 0, 0, 1", "'B', 'B', 0, '-', '-', 0, 0, 1, 1"},
       true,
       {"B"}},
      {"no emergency row", {"'A', 'A', 0, '-', '-', 0, 0, 0, 1"}, true, {"A"}},
      {"only emergency rows, normal mode", {"'B', 'B', 0, '-', '-', 0, 0, -1, 1"}, false, {""}},
      {"flag Null in neither set", {"'A', 'A', 0, '-', '-', 0, 0, Null, 1"}, false, {""}},
  };
  for (const Caso& caso : casos) {
    SCOPED_TRACE(caso.nombre);
    EstacionPrueba base;
    std::vector<std::string> sql = {kTablaActual};
    for (const std::string& f : caso.filas) sql.push_back(Fila(f));
    base.CreaAlmacenLocal(sql);
    CargarImpresorasCocina(base.p(), caso.emergencia);
    std::vector<std::string> codigos;
    for (const LoteImpresora& l : base.p().Parte<ImpresorasLotes>().Lista) {
      codigos.push_back(l.Codigo);
    }
    EXPECT_EQ(codigos, caso.codigos);
  }
}

TEST_F(LecturaImpresorasTest, EachSetIsQueriedOnceAndTheNormalOneOnlyWhenNeeded) {
  const std::string emergencia = "SELECT * FROM ImpresorasCocina WHERE emergencias <> 0";
  const std::string normal = "SELECT * FROM ImpresorasCocina WHERE emergencias = 0";
  struct Caso {
    const char* nombre;
    std::vector<std::string> filas;
    bool emergencia;
    bool falla;
    int consultas_emergencia;
    int consultas_normales;
    std::vector<std::string> codigos;
  } casos[] = {
      {"normal mode", {"'A', 'A', 0, '-', '-', 0, 0, -1, 1"}, false, false, 0, 1, {""}},
      {"emergency rows exist",
       {"'A', 'A', 0, '-', '-', 0, 0, 0, 1", "'B', 'B', 0, '-', '-', 0, 0, -1, 1"},
       true,
       false,
       1,
       0,
       {"B"}},
      {"no emergency row", {"'A', 'A', 0, '-', '-', 0, 0, 0, 1"}, true, false, 1, 1, {"A"}},
      {"failing emergency query", {"'A', 'A', 0, '-', '-', 0, 0, 0, 1"}, true, true, 1, 0, {""}},
  };
  for (const Caso& caso : casos) {
    SCOPED_TRACE(caso.nombre);
    EstacionPrueba base;
    std::vector<std::string> sql = {kTablaActual};
    for (const std::string& f : caso.filas) sql.push_back(Fila(f));
    base.CreaAlmacenLocal(sql);
    base.Sentencias();
    if (caso.falla) base.FallaSi([&](const std::string& s) { return s == emergencia; });
    CargarImpresorasCocina(base.p(), caso.emergencia);
    const std::vector<std::string> sentencias = base.Sentencias();
    EXPECT_EQ(std::count(sentencias.begin(), sentencias.end(), emergencia),
              caso.consultas_emergencia);
    EXPECT_EQ(std::count(sentencias.begin(), sentencias.end(), normal), caso.consultas_normales);
    std::vector<std::string> codigos;
    for (const LoteImpresora& l : base.p().Parte<ImpresorasLotes>().Lista) {
      codigos.push_back(l.Codigo);
    }
    EXPECT_EQ(codigos, caso.codigos);
  }
}

TEST_F(LecturaImpresorasTest, WithoutAStoreTheListHoldsItsOneEmptyElement) {
  CargarImpresorasCocina(base_.p(), false);
  const auto& l = base_.p().Parte<ImpresorasLotes>().Lista;
  ASSERT_EQ(l.size(), 1u);
  EXPECT_EQ(l[0].Grupo, 0);
  EXPECT_EQ(l[0].Codigo, "");
}

}  // namespace
