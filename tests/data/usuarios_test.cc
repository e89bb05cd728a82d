#include "data/usuarios.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "comun/base_datos_prueba.h"
#include "comun/instalacion_prueba.h"
#include "comun/programa_prueba.h"
#include "core/programa.h"
#include "data/entorno_datos.h"
#include "platform/error.h"

namespace {

using platform::Variant;
platform::Recordset Usuarios(std::vector<std::vector<Variant>> filas) {
  return platform::Recordset({"Usuario", "Grupo"}, std::move(filas));
}

class UsuariosTest : public ::testing::Test {
 protected:
  Programa& p() { return prueba_.p(); }
  UsuariosGrupos& usuarios() { return p().Parte<UsuariosGrupos>(); }
  // Element by element, from 1: "Usuario|Grupo".
  std::vector<std::string> Cargados() {
    std::vector<std::string> r;
    for (int64_t i = 1; i <= usuarios().UBound(); ++i) {
      r.push_back(usuarios()[i].Usuario + "|" + usuarios()[i].Grupo);
    }
    return r;
  }
  ProgramaPrueba prueba_;
};
TEST_F(UsuariosTest, UndimensionedArrayHasNoBoundsToWalk) {
  EXPECT_FALSE(usuarios().Dimensionado());
  try {
    usuarios().UBound();
    ADD_FAILURE() << "UBound raised nothing";
  } catch (const platform::Error& e) {
    EXPECT_EQ(e.number(), platform::kSubscriptOutOfRange);
  }
  EXPECT_THROW(usuarios()[0], platform::Error);
}

TEST_F(UsuariosTest, CargaUsuariosFillsFromOneInRowOrderAndLeavesElementZeroEmpty) {
  platform::Recordset rs = Usuarios({{"1234", "ADMINISTRADORES"},
                                     {"11,22,", "AVANZADOS"},
                                     {"1234", "OPERADORES"},
                                     {"", "administradores"}});
  CargaUsuarios(p(), rs);
  ASSERT_EQ(usuarios().UBound(), 4);
  EXPECT_EQ(usuarios()[0].Usuario, "");
  EXPECT_EQ(usuarios()[0].Grupo, "");
  EXPECT_EQ(Cargados(), (std::vector<std::string>{"1234|ADMINISTRADORES", "11,22,|AVANZADOS",
                                                  "1234|OPERADORES", "|administradores"}));
  EXPECT_TRUE(rs.Eof());
  EXPECT_THROW(usuarios()[5], platform::Error);
}

TEST_F(UsuariosTest, ReloadReplacesTheWholeArray) {
  platform::Recordset tres = Usuarios({{"1", "A"}, {"2", "B"}, {"3", "C"}});
  CargaUsuarios(p(), tres);
  platform::Recordset uno = Usuarios({{"9", "AVANZADOS"}});
  CargaUsuarios(p(), uno);
  EXPECT_EQ(Cargados(), (std::vector<std::string>{"9|AVANZADOS"}));
}

TEST_F(UsuariosTest, RecordSetWithoutRowsLeavesOnlyTheEmptyElementZero) {
  platform::Recordset rs = Usuarios({});
  CargaUsuarios(p(), rs);
  EXPECT_TRUE(usuarios().Dimensionado());
  EXPECT_EQ(usuarios().UBound(), 0);
  EXPECT_TRUE(Cargados().empty());
}
TEST_F(UsuariosTest, ClosedRecordSetRaisesAndLeavesTheArrayAsItWas) {
  platform::Recordset antes = Usuarios({{"1", "AVANZADOS"}});
  CargaUsuarios(p(), antes);
  platform::Recordset cerrado;
  try {
    CargaUsuarios(p(), cerrado);
    ADD_FAILURE() << "CargaUsuarios raised nothing";
  } catch (const platform::Error& e) {
    EXPECT_EQ(e.number(), platform::kClosedObject);
  }
  EXPECT_EQ(Cargados(), (std::vector<std::string>{"1|AVANZADOS"}));
}

TEST_F(UsuariosTest, NullCodeRaisesInvalidUseOfNullWithTheRowsBeforeItStored) {
  platform::Recordset rs =
      Usuarios({{"1", "AVANZADOS"}, {Variant::Null(), "OPERADORES"}, {"3", "AVANZADOS"}});
  try {
    CargaUsuarios(p(), rs);
    ADD_FAILURE() << "CargaUsuarios raised nothing";
  } catch (const platform::Error& e) {
    EXPECT_EQ(e.number(), platform::kInvalidUseOfNull);
  }
  ASSERT_EQ(usuarios().UBound(), 3);
  EXPECT_EQ(usuarios()[1].Usuario, "1");
  EXPECT_EQ(usuarios()[2].Grupo, "OPERADORES");
  EXPECT_EQ(usuarios()[3].Usuario, "");
}

// The users query on a fresh installation, in both dialects: a user whose
// group is not in Grupos is left out by the join.
class ConsultaUsuariosTest : public ::testing::TestWithParam<bool> {
 protected:
  ProgramaPrueba prueba_;
};

TEST_P(ConsultaUsuariosTest, QueryJoinsUsersToTheirGroups) {
  const bool sql_server = GetParam();
  const std::string datos =
      "INSERT INTO Grupos (Descripcion) VALUES ('ADMINISTRADORES');"
      "INSERT INTO Grupos (Descripcion) VALUES ('AVANZADOS');"
      "INSERT INTO Usuarios (Descripcion, Grupo) VALUES ('1234', 'ADMINISTRADORES');"
      "INSERT INTO Usuarios (Descripcion, Grupo) VALUES ('55', 'SINGRUPO');"
      "INSERT INTO Usuarios (Descripcion, Grupo) VALUES ('7,8,', 'AVANZADOS')";
  if (sql_server) {
    CreaInstalacionPrueba(prueba_);
    EjecutaEnCatalogo(prueba_, "ZUPBASE", datos);
  } else {
    CreaCatalogo(prueba_, "PLANTILLA", EsquemaInstalacion() + ";" + datos);
    const std::string mdb = prueba_.Fichero("Base2003.mdb");
    std::filesystem::copy_file(prueba_.carpeta() + "/servidor/PLANTILLA.sqlite", mdb);
    DE(prueba_.p())
        .Connection1()
        .SetConnectionString("Provider=Microsoft.Jet.OLEDB.4.0;Data Source=" + mdb +
                             "; Jet OLEDB:DataBase Password=x");
    DE(prueba_.p()).Connection1().Open();
  }
  platform::Recordset rs = DE(prueba_.p()).Connection1().Execute(kConsultaUsuarios);
  CargaUsuarios(prueba_.p(), rs);
  UsuariosGrupos& u = prueba_.p().Parte<UsuariosGrupos>();
  ASSERT_EQ(u.UBound(), 2);
  std::vector<std::string> cargados = {u[1].Usuario + "|" + u[1].Grupo,
                                       u[2].Usuario + "|" + u[2].Grupo};
  std::sort(cargados.begin(), cargados.end());
  EXPECT_EQ(cargados, (std::vector<std::string>{"1234|ADMINISTRADORES", "7,8,|AVANZADOS"}));
}

INSTANTIATE_TEST_SUITE_P(Dialectos, ConsultaUsuariosTest, ::testing::Values(true, false),
                         [](const ::testing::TestParamInfo<bool>& motor) {
                           return motor.param ? "SqlServer" : "Access";
                         });

}  // namespace
