/*
 * Checks how the rows of TablaHorarios are loaded into an in-memory array indexed by code, day and
 * half-hour slot. Each test fills the table in a test database, calls Carga and reads the array
 * back through horarios(), in several cases together with the log. The rule behind the
 * expectations is that a row's position in id order picks its record, while its own columns are
 * only copied into it.
 */
#include "config/horarios_tarifa.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "comun/base_datos_prueba.h"
#include "config/ajustes_locales.h"
#include "config/conexion_inicio.h"
#include "config/inicio_prueba.h"
#include "core/programa.h"
#include "data/conexion.h"
#include "data/entorno_datos.h"
#include "platform/error.h"

namespace {

constexpr char kTextoPaso[] = "Intentando cargar tabla horarios";
constexpr char kErrorSinFila[] =
    "Either BOF or EOF is True, or the current record has been deleted.";

// The loading as the start-up step runs it: on the installation's main
// database, TextoPaso set, under the step's own handler.
class HorariosTarifaTest : public ::testing::Test {
 protected:
  // These tests never run the whole start, so the connection that the load reads through is opened
  // here.
  HorariosTarifaTest() {
    ConectarBaseDatos(p(), CadenaServidorPrueba("ZUPBASE"));
    p().Nucleo().EsSqlServer = true;
  }

  Programa& p() { return inicio_.p(); }
  HorariosTarifaMemoria& horarios() { return p().Parte<HorariosTarifaMemoria>(); }
  void Carga() {
    // Set before the load because the expected log lines are built with this text.
    p().Parte<VariablesInicio>().TextoPaso = kTextoPaso;
    PasoInicio paso(
        [this](const std::exception& e) { return ManejaErrorParametrosLocales(p(), e); });
    CargaHorariosTarifa(p(), paso);
  }
  // A record is empty only if all five fields hold their defaults, so one with a missing price
  // still counts as filled.
  static bool Vacia(const FranjaHorario& f) {
    const FranjaHorario vacia;
    return f.HoraIni == vacia.HoraIni && f.HoraFin == vacia.HoraFin && f.Tarifa == 0 &&
           f.Dia == 0 && f.Codigo == 0;
  }
  // The records that hold something, counted in the array's order.
  int Llenas() {
    // Call this only after a first Carga: until then the array has no bounds and indexing it
    // throws.
    int llenas = 0;
    for (int h = 1; h <= kHorariosTarifa; ++h) {
      for (int d = 1; d <= kDiasHorario; ++d) {
        for (int f = 1; f <= kFranjasDia; ++f) llenas += Vacia(horarios()(h, d, f)) ? 0 : 1;
      }
    }
    return llenas;
  }

  InicioPrueba inicio_;
};

TEST_F(HorariosTarifaTest, AWholeTableFillsEveryRecordByItsPositionInIdOrder) {
  inicio_.LlenaHorarios(kFilasHorarios);
  Carga();
  EXPECT_EQ(Llenas(), kFilasHorarios);
  // Row 49 is the first after the 48 slots of code 1, day 1, so it opens day 2: (2 - 1) * 48 + 1 =
  // 49.
  const FranjaHorario& fila49 = horarios()(1, 2, 1);
  EXPECT_EQ(fila49.Codigo, 1);
  EXPECT_EQ(fila49.Dia, 2);
  EXPECT_EQ(fila49.Tarifa, InicioPrueba::TarifaDeFila(49));
  // 1899-12-30 is day zero of OLE Automation dates, so these values are plain times of day.
  EXPECT_EQ(fila49.HoraIni, platform::DateTime::FromCivil(1899, 12, 30, 0, 0));
  EXPECT_EQ(fila49.HoraFin, platform::DateTime::FromCivil(1899, 12, 30, 0, 30));
  const FranjaHorario& ultima = horarios()(10, 7, 48);
  EXPECT_EQ(ultima.Codigo, 10);
  EXPECT_EQ(ultima.Dia, 7);
  EXPECT_EQ(ultima.Tarifa, InicioPrueba::TarifaDeFila(kFilasHorarios));
  // Slot 48 begins after 47 half hours, which is 23:30.
  EXPECT_EQ(ultima.HoraIni, platform::DateTime::FromCivil(1899, 12, 30, 23, 30));
  EXPECT_EQ(inicio_.Log(), std::vector<std::string>{});
  EXPECT_EQ(DE(p()).Rs("ListadoHorarios").State(), 0) << "closed at the end";
}

TEST_F(HorariosTarifaTest, AShortTableFillsItsRecordsAndLogsOneLineForTheMissingRows) {
  struct Caso {
    int filas;
  };
  // 48 rows fill exactly code 1, day 1, which leaves (1, 2, 1) as the first record without a row;
  // 0 is the empty table.
  for (const Caso c : {Caso{48}, Caso{0}}) {
    SCOPED_TRACE(c.filas);
    inicio_.EnBase("DELETE FROM TablaHorarios");
    inicio_.LlenaHorarios(c.filas);
    // Both passes expect the same single line, so neither the log file nor the remembered last
    // message may carry over from the first.
    std::filesystem::remove(inicio_.prueba().Fichero("log_impresoras_151226.dat"));
    p().Nucleo().UltimoMensajeLog.clear();
    Carga();
    EXPECT_EQ(Llenas(), c.filas);
    EXPECT_TRUE(Vacia(horarios()(1, 2, 1)));
    EXPECT_EQ(inicio_.Log(), std::vector<std::string>{LineaFallo(kTextoPaso, kErrorSinFila)});
  }
}

TEST_F(HorariosTarifaTest, RowsAreTakenInIdOrderWhateverTheirCodesSay) {
  // Ids 1 to 48 written last to first: the slot of id 1 is the first.
  std::string sql;
  // The price equals the id, so it tells which row landed where: placing by insertion order would
  // put 48 in the first slot, and placing by the columns would fill (9, 5, 1).
  for (int id = 48; id >= 1; --id) {
    sql += "INSERT INTO TablaHorarios (id, Codigo, Dia, HoraIni, HoraFin, Tarifa) VALUES (" +
           std::to_string(id) + ", 9, 5, '1899-12-30 10:00:00', '1899-12-30 10:30:00', " +
           std::to_string(id) + ");";
  }
  inicio_.EnBase(sql);
  Carga();
  EXPECT_EQ(horarios()(1, 1, 1).Tarifa, 1);
  EXPECT_EQ(horarios()(1, 1, 48).Tarifa, 48);
  EXPECT_EQ(horarios()(1, 1, 48).Codigo, 9) << "copied, not used as a place";
  EXPECT_EQ(horarios()(1, 1, 48).Dia, 5);
  EXPECT_TRUE(Vacia(horarios()(9, 5, 1)));
}

TEST_F(HorariosTarifaTest, ANullOrUnconvertibleValueLeavesItsFieldEmptyAndLogsOneLine) {
  inicio_.LlenaHorarios(kFilasHorarios);
  inicio_.EnBase("UPDATE TablaHorarios SET Tarifa = NULL WHERE id = 2");
  Carga();
  EXPECT_EQ(horarios()(1, 1, 2).Tarifa, 0);
  EXPECT_EQ(horarios()(1, 1, 2).Dia, 1) << "the row's other fields are copied";
  // Row 3 still lands in slot 3, so the failed field does not shift the rows after it.
  EXPECT_EQ(horarios()(1, 1, 3).Tarifa, InicioPrueba::TarifaDeFila(3));
  EXPECT_EQ(Llenas(), kFilasHorarios);
  const std::vector<std::string> log = inicio_.Log();
  // Must hold before log[0] is read, as an empty log has no first element.
  ASSERT_EQ(log.size(), 1u);
  EXPECT_EQ(log[0],
            LineaFallo(kTextoPaso, platform::StandardDescription(platform::kInvalidUseOfNull)));
}

TEST_F(HorariosTarifaTest, TheArrayHasNoBoundsBeforeItsFirstLoadAndIsEmptiedByEachLoad) {
  EXPECT_THROW(horarios()(1, 1, 1), platform::Error);
  inicio_.LlenaHorarios(kFilasHorarios);
  Carga();
  // Indexes start at 1, and each of these three calls breaks a different one: code 0, day 8 and
  // slot 49.
  EXPECT_THROW(horarios()(0, 1, 1), platform::Error);
  EXPECT_THROW(horarios()(1, 8, 1), platform::Error);
  EXPECT_THROW(horarios()(1, 1, 49), platform::Error);
  inicio_.EnBase("DELETE FROM TablaHorarios");
  // Loading from the emptied table must also clear the records of the previous load, so no old
  // price survives.
  Carga();
  EXPECT_EQ(Llenas(), 0);
}

}  // namespace
