/*
 * Checks the upgrade that adds columns to an older database at start-up.
 * ActualizarEsquemaArticulosMesas first adds TextoImpresoraRemota to MaestroArticulos and fills it
 * from the other descriptions, then adds Reserva and ObservaParking to DefMesas and sets them to
 * empty text. Each of the two steps runs only if its first column is missing, and the first
 * failure ends the whole upgrade without a message or a log line. The tests compare the statements
 * that were run as well as the resulting data.
 */
#include "masterdata/esquema_articulos_mesas.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/programa.h"
#include "data/esquema_operaciones.h"
#include "masterdata/maestros_prueba.h"

namespace {

// The upgrade in both dialects: TEST_P over SQL Server (true) and Access.
class EsquemaArticulosMesasTest : public ::testing::TestWithParam<bool> {
 protected:
  EsquemaArticulosMesasTest() : base_(GetParam()) {}

  // Both descriptions are Variants because an empty text and a Null lead to different results in
  // the fill.
  void AnadeArticulo(const std::string& codigo, const platform::Variant& descripcion,
                     const platform::Variant& tactil) {
    base_.Ejecuta(
        "INSERT INTO MaestroArticulos (Codigo, Descripcion, DescripcionTactil) VALUES (?, ?, ?)",
        {codigo, descripcion, tactil});
  }
  bool Hay(const std::string& columna, const std::string& tabla) {
    return ExisteColumna(base_.p(), columna, tabla);
  }
  // Keeps the statements that are not queries. Sentencias() empties its record when read, so a
  // second call returns only what ran after the first.
  std::vector<std::string> Cambios() {
    std::vector<std::string> cambios;
    for (const std::string& s : base_.Sentencias()) {
      if (!EsConsulta(s)) cambios.push_back(s);
    }
    return cambios;
  }

  BaseMaestros base_;
};

TEST_P(EsquemaArticulosMesasTest, OldDatabaseGetsTheThreeColumnsFilled) {
  AnadeArticulo("1", "CAÑA DE CERVEZA", "CAÑA");
  AnadeArticulo("2", "AGUA MINERAL", "");
  AnadeArticulo("3", "CAFE SOLO", platform::Variant::Null());
  base_.Ejecuta("INSERT INTO DefMesas (nMesa, Descripcion) VALUES (1, 'MESA 1')");
  // Drops the inserts of the preparation from the record, so that Cambios() holds only the
  // upgrade's own statements.
  base_.Sentencias();

  ActualizarEsquemaArticulosMesas(base_.p());

  // The name of the text type is the only difference between the two dialects.
  const std::string texto = GetParam() ? "nvarchar" : "text";
  // The statements are compared letter by letter, double blanks included, and in order: a column
  // has to exist before it is filled, and the fallback to descripcion has to follow the first
  // copy.
  EXPECT_EQ(Cambios(),
            (std::vector<std::string>{
                "ALTER TABLE MaestroArticulos ADD  TextoImpresoraRemota " + texto + "(100)",
                "update maestroarticulos set TextoImpresoraRemota=descripciontactil",
                "update maestroarticulos set TextoImpresoraRemota=descripcion where "
                "textoimpresoraremota=''",
                "ALTER TABLE defmesas ADD Reserva " + texto + "(50)  default ''",
                "ALTER TABLE defmesas ADD ObservaParking " + texto + "(50)  default ''",
                "update  defmesas set Reserva ='' , ObservaParking = '' "}));
  // Article 1 keeps its tactile text. Article 2 gets an empty one, so the second update replaces
  // it with the description. Article 3 gets a Null, which the comparison with '' does not match,
  // so it stays Null.
  EXPECT_EQ(
      base_.Consulta("select Codigo, TextoImpresoraRemota from MaestroArticulos order by Codigo"),
      (Filas{{"1", "CAÑA"}, {"2", "AGUA MINERAL"}, {"3", "Null"}}));
  EXPECT_EQ(base_.Consulta("select nMesa, Reserva, ObservaParking from DefMesas"),
            (Filas{{"1", "", ""}}));
}

TEST_P(EsquemaArticulosMesasTest, SecondStartChangesNothing) {
  ActualizarEsquemaArticulosMesas(base_.p());
  base_.Sentencias();
  ActualizarEsquemaArticulosMesas(base_.p());
  EXPECT_TRUE(Cambios().empty());
}

TEST_P(EsquemaArticulosMesasTest, ReservaAlonePresentLeavesObservaParkingMissing) {
  base_.Ejecuta(GetParam() ? "ALTER TABLE defmesas ADD Reserva nvarchar(50)"
                           : "ALTER TABLE defmesas ADD Reserva text(50)");
  // Reserva alone decides whether the DefMesas step runs, so its presence counts as both columns
  // being done.
  ActualizarEsquemaArticulosMesas(base_.p());
  EXPECT_TRUE(Hay("Reserva", "defmesas"));
  EXPECT_FALSE(Hay("ObservaParking", "defmesas"));
}

TEST_P(EsquemaArticulosMesasTest, FirstFailureEndsItAndAddedColumnsStayUnfilled) {
  // ObservaParking is there already, so adding it fails after Reserva was
  // added: the fill is skipped and no later start fills Reserva.
  base_.Ejecuta(GetParam() ? "ALTER TABLE defmesas ADD ObservaParking nvarchar(50)"
                           : "ALTER TABLE defmesas ADD ObservaParking text(50)");
  base_.Ejecuta("INSERT INTO DefMesas (nMesa) VALUES (1)");
  ActualizarEsquemaArticulosMesas(base_.p());
  EXPECT_TRUE(Hay("TextoImpresoraRemota", "MaestroArticulos"));
  EXPECT_TRUE(Hay("Reserva", "defmesas"));
  base_.Sentencias();
  ActualizarEsquemaArticulosMesas(base_.p());
  // Reserva now exists, so this start skips the whole step, including the fill.
  EXPECT_TRUE(Cambios().empty());
  EXPECT_TRUE(base_.Log().empty());
  EXPECT_TRUE(base_.Mensajes().empty());

  // A refused first statement leaves everything as it was.
  BaseMaestros otra(GetParam());
  // Refuses each statement that names the column. A separate database is used because base_
  // already has it.
  otra.FallaSi(
      [](const std::string& s) { return s.find("TextoImpresoraRemota") != std::string::npos; });
  ActualizarEsquemaArticulosMesas(otra.p());
  // Reserva belongs to the second step, so its absence shows that the upgrade stopped in the
  // first.
  EXPECT_FALSE(ExisteColumna(otra.p(), "Reserva", "defmesas"));
}

INSTANTIATE_TEST_SUITE_P(Dialectos, EsquemaArticulosMesasTest, ::testing::Bool(),
                         NombreDialectoSqlServer);

}  // namespace
