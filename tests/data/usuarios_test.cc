/*
 * Tests how users and access codes are loaded into the program and how an entered code is checked
 * against them. CargaUsuarios turns a recordset into the program's UsuariosGrupos array, which the
 * group and level checks then search, so it has to run before them or they raise an error. Access
 * codes live in a separate array, searched by key. Most tests use recordsets built in memory;
 * ConsultaUsuariosTest runs the real query on both kinds of database and also covers
 * EsClaveAvanzadaBd, which reads the database instead of the array.
 */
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
// Stands in for the result of the users query: the same two columns, with rows given directly, so
// that cases such as a Null code need no database.
platform::Recordset Usuarios(std::vector<std::vector<Variant>> filas) {
  return platform::Recordset({"Usuario", "Grupo"}, std::move(filas));
}

class UsuariosTest : public ::testing::Test {
 protected:
  Programa& p() { return prueba_.p(); }
  UsuariosGrupos& usuarios() { return p().Parte<UsuariosGrupos>(); }
  // Element by element, from 1: "Usuario|Grupo".
  std::vector<std::string> Cargados() {
    // Element 0 is skipped because loaded users start at 1. UBound raises on an array that was
    // never dimensioned, so this may be called only after a load.
    std::vector<std::string> r;
    for (int64_t i = 1; i <= usuarios().UBound(); ++i) {
      r.push_back(usuarios()[i].Usuario + "|" + usuarios()[i].Grupo);
    }
    return r;
  }
  ProgramaPrueba prueba_;
};
// An array that was never loaded differs from one loaded without rows: here UBound raises, while
// after an empty load it returns 0.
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
  // The repeated code, the empty code and the lower-case group are all stored as they come;
  // loading neither filters nor normalises, which leaves such decisions to the checks.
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
  // The load reads the recordset to its end, so a caller that wants the rows again has to move
  // back first.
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
  // A default-constructed recordset is closed. The error has to come before the array is resized,
  // or the users loaded earlier would be lost.
  platform::Recordset cerrado;
  try {
    CargaUsuarios(p(), cerrado);
    ADD_FAILURE() << "CargaUsuarios raised nothing";
  } catch (const platform::Error& e) {
    EXPECT_EQ(e.number(), platform::kClosedObject);
  }
  EXPECT_EQ(Cargados(), (std::vector<std::string>{"1|AVANZADOS"}));
}

// The array gets its full size of 3 before the rows are stored. In row 2 the group is already
// stored when the Null code raises, so element 2 holds OPERADORES and element 3 stays empty: a
// failed load leaves a partly filled array behind.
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

// A value without commas must equal the code, so an empty value matches an empty code. With
// commas, the pieces are compared one by one and empty ones do not count, so "," does not match
// "". Spaces and letter case are significant: in "1111, 2222" the second piece begins with a
// space.
TEST(CodigoEnListaTest, MatchesTheWholeValueOrAnyNonEmptyPieceExactly) {
  struct Caso {
    const char* valor;
    const char* codigo;
    bool esperado;
  };
  const Caso casos[] = {
      {"1234", "1234", true},
      {"1234", "123", false},
      {"1234", "12345", false},
      {"", "", true},
      {"", "1", false},
      {"1111,2222", "1111", true},
      {"1111,2222", "2222", true},
      {"1111,2222,", "2222", true},
      {"1111,,2222", "", false},
      {",", "", false},
      {"1111,2222", "1111,2222", false},
      {"1111, 2222", "2222", false},
      {"abc", "ABC", false},
      {"AbC,x", "AbC", true},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(std::string("'") + c.valor + "' / '" + c.codigo + "'");
    EXPECT_EQ(CodigoEnLista(c.valor, c.codigo), c.esperado);
  }
}

class GruposTest : public UsuariosTest {
 protected:
  void Carga(std::vector<std::vector<Variant>> filas) {
    platform::Recordset rs = Usuarios(std::move(filas));
    CargaUsuarios(p(), rs);
  }
  // "Admin Avanzado UsuarioAvanzado UsuarioValido Nivel" as 0 and 1.
  std::string Checks(const std::string& codigo) {
    // to_string prints a bool as 0 or 1, so an administrator reads "1011 2": administrator, not
    // AVANZADOS, advanced user, valid user, level 2.
    return std::to_string(EsAdministrador(p(), codigo)) + std::to_string(EsAvanzado(p(), codigo)) +
           std::to_string(EsUsuarioAvanzado(p(), codigo)) +
           std::to_string(EsUsuarioValido(p(), codigo)) + " " +
           std::to_string(NivelUsuario(p(), codigo));
  }
};

// Level 0 is shared by OPERADORES and by groups the checks do not recognise, such as COCINA or the
// lower-case administradores; the valid-user digit tells them apart. A code that belongs to nobody
// gives level 10.
TEST_F(GruposTest, EachGroupAnswersItsChecksAndLevel) {
  Carga({{"1", "ADMINISTRADORES"},
         {"2", "AVANZADOS"},
         {"3", "OPERADORES"},
         {"4", "FRANQUICIADOS"},
         {"5", "COCINA"},
         {"6", "administradores"}});
  struct Caso {
    const char* codigo;
    const char* esperado;
  };
  const Caso casos[] = {{"1", "1011 2"}, {"2", "0111 1"}, {"3", "0001 0"}, {"4", "0011 3"},
                        {"5", "0000 0"}, {"6", "0000 0"}, {"9", "0000 10"}};
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.codigo);
    EXPECT_EQ(Checks(c.codigo), c.esperado);
  }
}

TEST_F(GruposTest, CommaListsIdentifyTheUserByEveryPiece) {
  Carga({{"11,22,", "ADMINISTRADORES"}, {"33,44", "AVANZADOS"}});
  EXPECT_EQ(Checks("11"), "1011 2");
  EXPECT_EQ(Checks("22"), "1011 2");
  EXPECT_EQ(Checks("33"), "0111 1");
  EXPECT_EQ(Checks("44"), "0111 1");
  // The trailing comma in "11,22," leaves an empty piece, which must not let an empty code in as
  // administrator.
  EXPECT_EQ(Checks(""), "0000 10");
}

// The search stops at the first user whose list holds the code: 7 is found in row 1 as OPERADORES,
// and the administrator list "8,7" further down is not consulted for it.
TEST_F(GruposTest, ASharedCodeCountsForTheFirstUserOnly) {
  Carga({{"7", "OPERADORES"}, {"8,7", "ADMINISTRADORES"}});
  EXPECT_EQ(Checks("7"), "0001 0");
  EXPECT_EQ(Checks("8"), "1011 2");
}

TEST_F(GruposTest, WithoutUsersEveryCheckIsFalseAndBeforeLoadingTheyRaise) {
  try {
    EsUsuarioAvanzado(p(), "1");
    ADD_FAILURE() << "the check raised nothing";
  } catch (const platform::Error& e) {
    EXPECT_EQ(e.number(), platform::kSubscriptOutOfRange);
  }
  EXPECT_THROW(NivelUsuario(p(), "1"), platform::Error);
  Carga({});
  EXPECT_EQ(Checks(""), "0000 10");
}

TEST_F(UsuariosTest, AccessCodesAreLookedUpByExactKeyAndCheckedAgainstTheirList) {
  EXPECT_THROW(DameClaveAcceso(p(), "C_CAJON"), platform::Error) << "not loaded yet";
  EXPECT_THROW(VerificaClaveAcceso(p(), "C_CAJON", ""), platform::Error);
  // Element 0 is an empty filler, as in the users array. C_CAJON appears twice to show that the
  // first entry counts: 4719 is accepted and 0000 refused.
  p().Parte<ClavesAccesoPrograma>().ClavesAcceso = {
      {}, {"C_CAJON", "4719"}, {"DESCUENTO", ""}, {"C_B_LINEA", "11,22"}, {"C_CAJON", "0000"}};
  EXPECT_EQ(DameClaveAcceso(p(), "C_CAJON"), "4719");
  EXPECT_EQ(DameClaveAcceso(p(), "c_cajon"), "");
  // A key that is not in the table gives an empty code, the same as one stored without a code.
  // VerificaClaveAcceso therefore accepts an empty entry for NUEVO_PVP and refuses 4719.
  EXPECT_EQ(DameClaveAcceso(p(), "NUEVO_PVP"), "");
  struct Caso {
    const char* clave;
    const char* codigo;
    bool esperado;
  };
  const Caso casos[] = {
      {"C_CAJON", "4719", true},    {"C_CAJON", "0000", false}, {"C_CAJON", "", false},
      {"DESCUENTO", "", true},      {"DESCUENTO", "1", false},  {"NUEVO_PVP", "", true},
      {"NUEVO_PVP", "4719", false}, {"C_B_LINEA", "22", true},  {"C_B_LINEA", "11", true}};
  for (const Caso& c : casos) {
    SCOPED_TRACE(std::string(c.clave) + " / " + c.codigo);
    EXPECT_EQ(VerificaClaveAcceso(p(), c.clave, c.codigo), c.esperado);
  }
}

// When the table could not be read, a missing key may be one that does have a code. It yields
// kClaveIlegible instead of an empty text, so the empty entry that would normally pass is refused,
// while keys that were loaded work as usual.
TEST_F(UsuariosTest, AnUnreadableTableKeepsEveryKeyItDoesNotHoldProtected) {
  ClavesAccesoPrograma& claves = p().Parte<ClavesAccesoPrograma>();
  claves.ClavesAcceso = {{}, {"C_CAJON", "4719"}};
  claves.ClavesIlegibles = true;
  EXPECT_TRUE(VerificaClaveAcceso(p(), "C_CAJON", "4719"));
  EXPECT_EQ(DameClaveAcceso(p(), "DESCUENTO"), kClaveIlegible);
  EXPECT_FALSE(VerificaClaveAcceso(p(), "DESCUENTO", ""));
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
    // Nothing is opened in this branch, so the query below relies on CreaInstalacionPrueba having
    // left Connection1 ready. The Access branch opens its file explicitly.
    CreaInstalacionPrueba(prueba_);
    EjecutaEnCatalogo(prueba_, "ZUPBASE", datos);
  } else {
    const std::string mdb = prueba_.Fichero("Base2003.mdb");
    CreaFicheroAccess(prueba_, mdb, EsquemaInstalacion() + ";" + datos);
    DE(prueba_.p()).Connection1().SetConnectionString(CadenaJetPrueba(mdb));
    DE(prueba_.p()).Connection1().Open();
  }
  platform::Recordset rs = DE(prueba_.p()).Connection1().Execute(kConsultaUsuarios);
  CargaUsuarios(prueba_.p(), rs);
  UsuariosGrupos& u = prueba_.p().Parte<UsuariosGrupos>();
  // Three users are inserted and two expected, since SINGRUPO has no row in Grupos. ASSERT ends
  // the test on another count, before elements 1 and 2 are read.
  ASSERT_EQ(u.UBound(), 2);
  std::vector<std::string> cargados = {u[1].Usuario + "|" + u[1].Grupo,
                                       u[2].Usuario + "|" + u[2].Grupo};
  // Sorted so that the comparison does not depend on the order in which the database returns the
  // rows.
  std::sort(cargados.begin(), cargados.end());
  EXPECT_EQ(cargados, (std::vector<std::string>{"1234|ADMINISTRADORES", "7,8,|AVANZADOS"}));
}

TEST_P(ConsultaUsuariosTest, EsClaveAvanzadaBdReadsTheDatabaseAndMatchesWholeCodesOnly) {
  const bool sql_server = GetParam();
  const std::string datos =
      "INSERT INTO Grupos (Descripcion) VALUES ('ADMINISTRADORES');"
      "INSERT INTO Grupos (Descripcion) VALUES ('AVANZADOS');"
      "INSERT INTO Grupos (Descripcion) VALUES ('FRANQUICIADOS');"
      "INSERT INTO Grupos (Descripcion) VALUES ('OPERADORES');"
      "INSERT INTO Usuarios (Descripcion, Grupo) VALUES ('1234', 'ADMINISTRADORES');"
      "INSERT INTO Usuarios (Descripcion, Grupo) VALUES ('7,8,', 'AVANZADOS');"
      "INSERT INTO Usuarios (Descripcion, Grupo) VALUES ('99', 'FRANQUICIADOS');"
      "INSERT INTO Usuarios (Descripcion, Grupo) VALUES ('55', 'OPERADORES');"
      "INSERT INTO Usuarios (Descripcion, Grupo) VALUES (NULL, 'AVANZADOS')";
  Programa& p = prueba_.p();
  if (sql_server) {
    CreaInstalacionPrueba(prueba_);
    EjecutaEnCatalogo(prueba_, "ZUPBASE", datos);
  } else {
    const std::string mdb = prueba_.Fichero("Base2003.mdb");
    CreaFicheroAccess(prueba_, mdb, EsquemaInstalacion() + ";" + datos);
    DE(p).Connection1().SetConnectionString(CadenaJetPrueba(mdb));
    DE(p).Connection1().Open();
  }
  // The in-memory users play no part.
  platform::Recordset nadie = Usuarios({});
  // With an empty array the in-memory checks would refuse any code, so a true result below can
  // only come from the database.
  CargaUsuarios(p, nadie);
  struct Caso {
    const char* codigo;
    bool esperado;
  };
  // The stored text is compared as a whole: "7,8," matches and "7" does not, unlike in the
  // in-memory checks. FRANQUICIADOS does not count as advanced here, and the empty code does not
  // match the user whose code is Null.
  const Caso casos[] = {{"1234", true}, {"7,8,", true}, {"7", false},  {"99", false},
                        {"55", false},  {"", false},    {"123", false}};
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.codigo);
    // The code to check is passed through the program's shared ValorIntroducido, not as an
    // argument; the argument is the text that ends up in TextoMensaje.
    p.Nucleo().ValorIntroducido = c.codigo;
    EXPECT_EQ(EsClaveAvanzadaBd(p, "Clave de emergencias"), c.esperado);
    EXPECT_EQ(p.Nucleo().TextoMensaje, "Clave de emergencias");
    EXPECT_EQ(DE(p).Rs("Usuarios").State(), 0) << "closed again";
  }
  // A query that cannot run reaches the caller.
  DE(p).Connection1().Close();
  // With the connection closed the function raises instead of answering false, so a caller can
  // tell a failed query from a refused code.
  EXPECT_THROW(EsClaveAvanzadaBd(p, "x"), platform::Error);
}

INSTANTIATE_TEST_SUITE_P(Dialectos, ConsultaUsuariosTest, ::testing::Values(true, false),
                         [](const ::testing::TestParamInfo<bool>& motor) {
                           return motor.param ? "SqlServer" : "Access";
                         });

}  // namespace
