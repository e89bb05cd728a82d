/*
 * Checks how the access codes of the Claves table are loaded and then looked up by key.
 * CargaClaves first adds the drawer keys that are missing and then reads the rows into
 * ClavesAccesoPrograma; DameClaveAcceso answers afterwards, even if the table could not be read,
 * so a test loads before it asks. The answers fall into three kinds: the stored value, an empty
 * text for a key without a code, and kClaveIlegible for a key whose value could not be read.
 * Drawer keys differ in that they fall back to a default code instead of kClaveIlegible.
 */
#include "masterdata/claves_acceso.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/programa.h"
#include "masterdata/maestros_prueba.h"
#include "platform/error.h"

namespace {

using platform::Variant;

// CargaClaves on both dialects: true SQL Server, false Access.
class ClavesAccesoTest : public ::testing::TestWithParam<bool> {
 protected:
  ClavesAccesoTest() : base_(GetParam()) {}
  // Rows stored here are described as 'prueba', so Cajones() tells them from the rows CargaClaves
  // adds with its own description. The parameters are Variants so that a Null can be stored.
  void Clave(const Variant& codigo, const Variant& valor) {
    base_.Ejecuta("INSERT INTO Claves (Codigo, Valor, Descripcion) VALUES (?, ?, 'prueba')",
                  {codigo, valor});
  }
  std::string Dame(const std::string& clave) { return DameClaveAcceso(base_.p(), clave); }
  // In a LIKE pattern the underscore stands for any one character, so a test key such as CXCAJON
  // would be listed too.
  Filas Cajones() {
    return base_.Consulta(
        "select Codigo, Valor, Descripcion from Claves where Codigo like 'C_CAJON%' order by "
        "Codigo");
  }

  BaseMaestros base_;
};

TEST_P(ClavesAccesoTest, EmptyTableGetsTheThreeDrawerKeys) {
  CargaClaves(base_.p());
  EXPECT_EQ(Cajones(), (Filas{{"C_CAJON", "4719", "Cajon Nivel 1"},
                              {"C_CAJON_2", "9137", "Cajon Nivel 2"},
                              {"C_CAJON_3", "6047", "Cajon Nivel 3"}}));
  const auto& claves = base_.p().Parte<ClavesAccesoPrograma>().ClavesAcceso;
  // Four entries for three keys: entry 0 is an empty one and the keys follow it.
  ASSERT_EQ(claves.size(), 4u);
  EXPECT_EQ(claves[0].Codigo + claves[0].Valor, "");
  EXPECT_EQ(Dame("C_CAJON_2"), "9137");
}

TEST_P(ClavesAccesoTest, OnlyTheMissingDrawerKeyIsAddedWithItsConfiguredCode) {
  // The configured code is used only when the row has to be created; the two drawer rows already
  // stored keep their values.
  base_.p().Ajustes().Save("ZupRestaurantes", "Instalacion", "ClaveCajon2", "5555");
  Clave("C_CAJON", "1111");
  Clave("C_CAJON_3", "0");
  CargaClaves(base_.p());
  EXPECT_EQ(Cajones(), (Filas{{"C_CAJON", "1111", "prueba"},
                              {"C_CAJON_2", "5555", "Cajon Nivel 2"},
                              {"C_CAJON_3", "0", "prueba"}}));
  EXPECT_EQ(Dame("C_CAJON"), "1111");
  // A stored "0" counts as present, so no default replaces it in the table, but the lookup answers
  // it as an empty text.
  EXPECT_EQ(Dame("C_CAJON_3"), "");
}

TEST_P(ClavesAccesoTest, ValuesLoadAsStoredExceptZeroAndBlanks) {
  struct Caso {
    const char* clave;
    const char* valor;
    const char* cargado;
  };
  // Only the exact text "0" and values made of blanks become empty. "00" is a code like others,
  // outer blanks are kept, and a list with commas comes back whole.
  const Caso casos[] = {
      {"C_B_LINEA", "0", ""},
      {"C_M_CANT", "", ""},
      {"NUEVO_PVP", "   ", ""},
      {"DESCUENTO", " 1234 ", " 1234 "},
      {"C_INVITA", "11,22,33", "11,22,33"},
      {"C_ANULA", "00", "00"},
  };
  for (const Caso& c : casos) Clave(c.clave, c.valor);
  CargaClaves(base_.p());
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.clave);
    EXPECT_EQ(Dame(c.clave), c.cargado);
  }
  EXPECT_EQ(Dame("c_b_linea"), "");
  EXPECT_EQ(Dame("NO_EXISTE"), "");
  EXPECT_TRUE(base_.Log().empty());
}

TEST_P(ClavesAccesoTest, IncompleteRowsKeepTheirKeysProtected) {
  Clave("C_B_LINEA", Variant::Null());
  Clave("C_CAJON", Variant::Null());
  Clave("DESCUENTO", "77");
  CargaClaves(base_.p());
  // Null is not treated like an empty value: an empty answer would say that the key has no code,
  // so an ordinary key gives kClaveIlegible and a drawer key its default code.
  EXPECT_EQ(Dame("C_B_LINEA"), kClaveIlegible);
  EXPECT_EQ(Dame("C_CAJON"), "4719");
  // The rows after the ones with Null are still loaded.
  EXPECT_EQ(Dame("DESCUENTO"), "77");
  const std::vector<std::string> log = base_.Log();
  EXPECT_EQ(log, (std::vector<std::string>{"CargaClaves: clave C_B_LINEA con nulos en valor",
                                           "CargaClaves: clave C_CAJON con nulos en valor"}));
}

INSTANTIATE_TEST_SUITE_P(Dialectos, ClavesAccesoTest, ::testing::Bool(), NombreDialectoSqlServer);

class ClavesFallidasTest : public ::testing::Test {
 protected:
  std::string Dame(const std::string& clave) { return DameClaveAcceso(base_.p(), clave); }
  BaseMaestros base_;
};

TEST_F(ClavesFallidasTest, RefusedDrawerKeyInsertStillAnswersTheDefaultCode) {
  base_.Ejecuta("INSERT INTO Claves (Codigo, Valor) VALUES ('C_B_LINEA', '12')");
  // The text is compared with its case: the lower-case prefix matches the insert that CargaClaves
  // runs, while the INSERT of the line above is in capitals.
  base_.FallaSi([](const std::string& s) { return s.find("insert into claves") == 0; });
  CargaClaves(base_.p());
  EXPECT_EQ(Dame("C_CAJON"), "4719");
  EXPECT_EQ(Dame("C_CAJON_3"), "6047");
  EXPECT_EQ(Dame("C_B_LINEA"), "12");
  // This key simply has no row, which is different from an unreadable one, so the answer is empty
  // and not kClaveIlegible.
  EXPECT_EQ(Dame("NUEVO_PVP"), "");
  EXPECT_EQ(base_.Log().size(), 1u);  // the same refusal three times is one line
  EXPECT_EQ(base_.Log()[0].rfind("CargaClaves Refused", 0), 0u);
  for (const std::string& linea : base_.Log()) {
    EXPECT_EQ(linea.find("4719"), std::string::npos) << "a code reached the log";
  }
}

TEST_F(ClavesFallidasTest, UnreadableTableRaisesAndKeepsEveryProtectionOn) {
  base_.Ejecuta("DROP TABLE Claves");
  // The error goes to the caller, but ClavesIlegibles is set before it leaves, and the lookups
  // below depend on that state.
  EXPECT_THROW(CargaClaves(base_.p()), platform::Error);
  EXPECT_TRUE(base_.p().Parte<ClavesAccesoPrograma>().ClavesIlegibles);
  EXPECT_EQ(Dame("C_CAJON_2"), "9137");
  EXPECT_EQ(Dame("C_B_LINEA"), kClaveIlegible);
}

TEST_F(ClavesFallidasTest, FirstMatchWinsForAKeyStoredTwice) {
  // The installation's table has Codigo as its key; an older one may not.
  base_.Ejecuta("DROP TABLE Claves");
  base_.Ejecuta(
      "CREATE TABLE Claves (Codigo nvarchar(20), Valor nvarchar(100), Descripcion nvarchar(100))");
  base_.Ejecuta("INSERT INTO Claves VALUES ('DESCUENTO', '1', 'a')");
  base_.Ejecuta("INSERT INTO Claves VALUES ('DESCUENTO', '2', 'b')");
  CargaClaves(base_.p());
  EXPECT_EQ(Dame("DESCUENTO"), "1");
}

}  // namespace
