/*
 * Checks two table-existence functions: ExisteTabla, which asks Connection1, and
 * ExisteTablaEmergencias, which asks Connection4. The fixture opens the main database by itself,
 * but Connection4 is left for AbreEmergencias to connect, so a test must call that before it can
 * expect a true answer there. Both functions answer false, rather than throw, for a missing table
 * or a closed connection.
 */
#include "data/existe_tabla_emergencias.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "comun/base_datos_prueba.h"
#include "core/programa.h"
#include "data/entorno_datos.h"
#include "data/esquema_operaciones.h"
#include "masterdata/maestros_prueba.h"

namespace {

class ExisteTablaTest : public ::testing::Test {
 protected:
  // Opens Connection4 on a Jet copy of the installation's database.
  void AbreEmergencias() {
    const std::string mdb = base_.prueba().Fichero("emergencias.mdb");
    std::filesystem::copy_file(base_.prueba().Fichero("servidor/ZUPBASE.sqlite"), mdb);
    platform::Connection& c = DE(base_.p()).Connection4();
    c.SetConnectionString(CadenaJetPrueba(mdb));
    c.Open();
  }

  BaseMaestros base_;
};

TEST_F(ExisteTablaTest, EmptyTableExistsAndUnknownNameDoesNotWithoutAnyTrace) {
  EXPECT_TRUE(ExisteTabla(base_.p(), "Claves"));
  EXPECT_TRUE(ExisteTabla(base_.p(), "festivos"));
  EXPECT_FALSE(ExisteTabla(base_.p(), "PinCode"));
  EXPECT_FALSE(ExisteTabla(base_.p(), "Claves; drop table Claves"));
  AbreEmergencias();
  EXPECT_TRUE(ExisteTablaEmergencias(base_.p(), "ContadorDocumentos"));
  EXPECT_FALSE(ExisteTablaEmergencias(base_.p(), "12"));
  EXPECT_FALSE(ExisteTablaEmergencias(base_.p(), "x]; delete from claves; --"));
  EXPECT_TRUE(base_.Log().empty());
  EXPECT_TRUE(base_.Mensajes().empty());
}

TEST_F(ExisteTablaTest, TablesAreNotReadAndAClosedConnectionGivesFalse) {
  AbreEmergencias();
  // Empties the record of statements, so the next call returns just what the existence test sends.
  base_.Sentencias();
  EXPECT_TRUE(ExisteTablaEmergencias(base_.p(), "Claves"));
  // The condition 1=0 matches no row, so the query proves that the table is there without reading
  // it.
  EXPECT_EQ(base_.Sentencias(), (std::vector<std::string>{"Select * from [Claves] where 1=0"}));

  DE(base_.p()).Connection4().Close();
  EXPECT_FALSE(ExisteTablaEmergencias(base_.p(), "Claves"));
  DE(base_.p()).Connection1().Close();
  EXPECT_FALSE(ExisteTabla(base_.p(), "Claves"));
}

}  // namespace
