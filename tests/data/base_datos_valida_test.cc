/*
 * Checks BaseDatosValida from the outside: its true or false, the state it leaves Connection4 in,
 * and the line it may add to List1 of the main window. The fixture holds a ProgramaPrueba of its
 * own, so files, connection and list start anew in each test. The cases run from the answer given
 * without opening, through a missing file, to files that open or fail to open.
 */
#include "data/base_datos_valida.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "comun/base_datos_prueba.h"
#include "comun/programa_prueba.h"
#include "core/programa.h"
#include "core/ventana_principal.h"
#include "data/entorno_datos.h"

namespace {

class BaseDatosValidaTest : public ::testing::Test {
 protected:
  Programa& p() { return prueba_.p(); }
  platform::Connection& c4() { return DE(p()).Connection4(); }
  platform::ListBox& lista() { return p().Parte<VentanaPrincipal>().Frm().List1; }

  void CreaAccess(const std::string& ruta) {
    CreaFicheroAccess(prueba_, ruta, "CREATE TABLE t (a int)");
  }

  ProgramaPrueba prueba_;
};

TEST_F(BaseDatosValidaTest, OnSqlServerTrueWithoutLooking) {
  p().Nucleo().EsSqlServer = true;
  EXPECT_TRUE(BaseDatosValida(p(), prueba_.Fichero("no_existe.mdb")));
  // The file is missing, so true can only come from the server flag; the empty connection string
  // shows that Connection4 was never pointed at it.
  EXPECT_EQ(c4().ConnectionString(), "");
}

TEST_F(BaseDatosValidaTest, MissingFileIsFalseWithoutMessage) {
  EXPECT_FALSE(BaseDatosValida(p(), prueba_.Fichero("no_existe.mdb")));
  EXPECT_EQ(lista().ListCount(), 0);
}

TEST_F(BaseDatosValidaTest, FileThatOpensIsTrueAndConnection4EndsClosed) {
  const std::string otra = prueba_.Fichero("otra.mdb");
  const std::string buena = prueba_.Fichero("buena.mdb");
  CreaAccess(buena);
  std::filesystem::copy_file(buena, otra);
  // Connection4 starts open on a copy under another name, so the call has to leave that file
  // before it can open buena.
  c4().SetConnectionString(CadenaJetLocal(p(), otra));
  c4().Open();

  EXPECT_TRUE(BaseDatosValida(p(), buena));

  EXPECT_EQ(c4().State(), 0);
  EXPECT_EQ(c4().ConnectionString(), "Provider=Microsoft.Jet.OLEDB.4.0;Data Source=" + buena +
                                         "; Jet OLEDB:DataBase Password=tavelo5391");
  EXPECT_EQ(lista().ListCount(), 0);
}

TEST_F(BaseDatosValidaTest, FileThatFailsToOpenIsReportedAsDamaged) {
  const std::string danada = prueba_.Fichero("danada.mdb");
  // The file exists but holds plain text, so it fails at the open and earns a line, unlike a
  // missing file, which gives false in silence.
  EscribirTodo(danada, "no soy una base de datos");
  EXPECT_FALSE(BaseDatosValida(p(), danada));
  ASSERT_EQ(lista().ListCount(), 1);
  EXPECT_EQ(lista().List(0), "La base de datos " + danada + " esta dañada y no se puede recuperar");
  EXPECT_EQ(p().Nucleo().TipoMensaje, 1);
  EXPECT_EQ(c4().State(), 0);
}

TEST_F(BaseDatosValidaTest, ServerDownIsReportedAsDamaged) {
  const std::string buena = prueba_.Fichero("buena.mdb");
  CreaAccess(buena);
  // The condition is true for any open number, so even a well-formed file cannot be opened and
  // gets the same report.
  InstalaDriverConFallos(prueba_, [](int) { return true; });
  EXPECT_FALSE(BaseDatosValida(p(), buena));
  EXPECT_EQ(lista().ListCount(), 1);
}

}  // namespace
