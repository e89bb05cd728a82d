// The reservations window opened by the reservations notice's labels.

#include "dialogos/reservas.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "entry/entrada_tactil_prueba.h"

namespace {

class ReservasTest : public ::testing::Test {
 protected:
  Programa& p() { return base_.p(); }
  // The minute is padded to two digits and the hour is not: 13 and 5 are stored as 13:05. `dia` is
  // a day of December 2026, and its default, 15, is the day the tests take as today.
  void Reserva(int hora, int minuto, bool avisado, int dia = 15) {
    base_.Sql("INSERT INTO Reservas (fecha, hora, avisado) VALUES ('2026-12-" +
              std::to_string(dia) + "', '" + std::to_string(hora) + ":" + (minuto < 10 ? "0" : "") +
              std::to_string(minuto) + "', " + (avisado ? "1" : "0") + ")");
  }
  // The reservations label touched; what the window listed and said.
  std::vector<std::string> Abre(platform::Label& etiqueta) {
    // Holds the listed rows followed by the notice, so the last element is always the notice and
    // an empty list gives just one element.
    std::vector<std::string> visto;
    p().Pantalla().user().When(kVentanaReservas, [&visto](platform::Form& f) {
      auto& r = static_cast<FrmReservas&>(f);
      for (int32_t i = 0; i < r.LstReservas.ListCount(); ++i)
        visto.push_back(r.LstReservas.List(i));
      visto.push_back(r.LblAviso.Caption());
      r.CmdCerrar.Click();
    });
    etiqueta.Click();
    return visto;
  }

  EntradaTactilPrueba base_;
};

// The later reservation is inserted first, so the order 13:05, 21:30 can only come from sorting by
// time.
TEST_F(ReservasTest, TheWindowListsTodaysReservationsNotYetNotifiedByTime) {
  Reserva(21, 30, false);     // 1
  Reserva(13, 5, false);      // 2
  Reserva(14, 0, true);       // notified
  Reserva(20, 0, false, 16);  // tomorrow
  EXPECT_EQ(Abre(base_.frm().lblclock),
            (std::vector<std::string>{"13:05  Reserva 2", "21:30  Reserva 1", ""}));
  // Marks all rows as notified, which leaves nothing to list; the second opening goes through the
  // other label, so both are covered.
  base_.Sql("UPDATE Reservas SET avisado = 1");
  EXPECT_EQ(Abre(base_.frm().Label5), std::vector<std::string>{"No hay reservas"})
      << "read afresh at each opening";
}

}  // namespace
