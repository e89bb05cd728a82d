/*
 * Checks that ImporteMax turns true only when the sales counted in today's discount slot add up to
 * more than the slot's amount, each test feeding rows through Venta to a fixture with one slot.
 */
#include "cobro/importe_max.h"

#include <gtest/gtest.h>

#include <string>

#include "comun/mesa_en_pantalla.h"
#include "core/programa.h"
#include "masterdata/horarios.h"
#include "platform/datetime.h"

namespace {

// Tuesday 15/12/2026 at 10:30, a slot from 10:00 to 11:00 on Tuesdays with a
// maximum of 30, on either dialect.
class ImporteMaxTest : public ::testing::TestWithParam<Dialecto> {
 protected:
  ImporteMaxTest() : m_(GetParam()) {
    FranjaDescuento f;
    // 30/12/1899 is day zero of OLE Automation dates, so these values carry only a time of day.
    f.HoraIni = platform::DateTime::FromCivil(1899, 12, 30, 10, 0);
    f.HoraFin = platform::DateTime::FromCivil(1899, 12, 30, 11, 0);
    f.importe = 30;
    // Days count from Monday as 1.
    f.Dia = 2;
    // Entry 0 is a blank filler; the slot sits at index 1, where NoSlotForTodayNeverExceeds edits
    // it.
    m_.p().Parte<HorariosMemoria>().HorarioDescuentos = {FranjaDescuento{}, f};
  }

  void Venta(const std::string& documento, const std::string& serie, const std::string& tipo,
             const std::string& hora, double importe) {
    m_.Sql(
        "INSERT INTO VentasSinZeta (Documento, Serie, Tipo, Hora, Importe) VALUES (?, ?, ?, "
        "?, ?)",
        {documento, serie, tipo, hora, importe});
  }

  MesaEnPantalla m_;
};

TEST_P(ImporteMaxTest, TheSlotsSalesAboveItsAmountExceedIt) {
  Venta("TA0000000000001", "A", "T", "10:05:00", 20);
  EXPECT_FALSE(ImporteMax(m_.p()));
  // 20 + 10 = 30 only reaches the maximum; the next 0.5 passes it.
  Venta("TA0000000000002", "A", "T", "10:20:00", 10);
  EXPECT_FALSE(ImporteMax(m_.p()));
  Venta("TA0000000000003", "A", "T", "10:25:00", 0.5);
  EXPECT_TRUE(ImporteMax(m_.p()));
}

TEST_P(ImporteMaxTest, SeriesXDeliveryNotesAndSalesOutsideTheSlotDoNotCount) {
  Venta("TA0000000000001", "A", "T", "10:05:00", 20);
  // Each excluded sale is 100, so counting even one by mistake would exceed 30.
  Venta("TX0000000000001", "X", "T", "10:06:00", 100);
  Venta("AA0000000000001", "A", "A", "10:07:00", 100);
  Venta("TA0000000000002", "A", "T", "09:30:00", 100);
  EXPECT_FALSE(ImporteMax(m_.p()));
}

TEST_P(ImporteMaxTest, NoSlotForTodayNeverExceeds) {
  // Moved to Wednesday, the slot must be ignored although the sale's hour fits it.
  m_.p().Parte<HorariosMemoria>().HorarioDescuentos[1].Dia = 3;
  Venta("TA0000000000001", "A", "T", "10:05:00", 100);
  EXPECT_FALSE(ImporteMax(m_.p()));
}

INSTANTIATE_TEST_SUITE_P(Dialectos, ImporteMaxTest,
                         ::testing::Values(Dialecto::kSqlServer, Dialecto::kAccess),
                         NombreDialecto);

}  // namespace
