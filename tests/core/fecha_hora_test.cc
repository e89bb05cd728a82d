/*
 * Drives the date and time dialog with a scripted user and checks the text it leaves in
 * ValorIntroducido, such as "15/12/2026#10:30". Pressing the time label opens the numeric keypad
 * twice, first for the hour and then for the minutes. Scripts have to be registered before the
 * dialog is shown, because the modal call runs them while the dialog is up.
 */
#include "core/fecha_hora.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "comun/programa_prueba.h"
#include "core/clave.h"
#include "core/dialogos.h"
#include "core/programa.h"

namespace {

// What the user does on the keypad for one entry: types the digits and
// accepts, or cancels ("escape") when digitos is null.
struct Entrada {
  const char* digitos;
};

class FechaHoraTest : public ::testing::Test {
 protected:
  Programa& p() { return prueba_.p(); }

  // Shows the dialog through the dialog host; the user acts on it.
  void Muestra(std::function<void(FRmCambioFechaHora&)> usuario) {
    p().Pantalla().user().When("FRmCambioFechaHora", [usuario](platform::Form& f) {
      usuario(static_cast<FRmCambioFechaHora&>(f));
    });
    p().Parte<AnfitrionDialogos>().MuestraModal("FRmCambioFechaHora");
  }

  // The keypad's next showing: its title is kept, then the entry is made.
  void EnElTeclado(Entrada e) {
    // Calls made before one dialog are used up in order: the first answers the hour, the second
    // the minutes. The entry is captured by value because the script runs after this method has
    // returned.
    p().Pantalla().user().When("FrmClave", [this, e](platform::Form& f) {
      auto& c = static_cast<FrmClave&>(f);
      titulos_.push_back(c.LblTitulo.Caption());
      cancelable_.push_back(c.CmdSalir.Visible());
      if (e.digitos == nullptr) {
        // 27 is the Escape key, and nothing is typed or accepted after it.
        c.txtCantidad.PressKey(27);
        return;
      }
      c.txtCantidad.SetText(e.digitos);
      c.Aceptarr[0].Click();
    });
  }

  // 15/12/2026 10:30:00.
  ProgramaPrueba prueba_;
  std::vector<std::string> titulos_;
  std::vector<bool> cancelable_;
};

TEST_F(FechaHoraTest, AcceptingAtOnceGivesTodayAndTheTimeItOpenedAt) {
  struct Caso {
    platform::DateTime ahora;
    std::string valor;
  } casos[] = {
      {platform::DateTime::FromCivil(2026, 12, 15, 10, 30, 59), "15/12/2026#10:30"},
      {platform::DateTime::FromCivil(2027, 1, 3, 9, 5, 0), "03/01/2027#09:05"},
      {platform::DateTime::FromCivil(2027, 2, 28, 0, 0, 0), "28/02/2027#00:00"},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.valor);
    // The starting time is given at construction, so each case needs a program of its own instead
    // of the fixture's.
    ProgramaPrueba prueba(c.ahora);
    std::string hora;
    prueba.p().Pantalla().user().When("FRmCambioFechaHora", [&](platform::Form& f) {
      auto& d = static_cast<FRmCambioFechaHora&>(f);
      hora = d.Label1.Caption();
      // The clock moves on while the dialog waits; the time shown stays.
      prueba.reloj().Advance(120'000);
      d.Command1.Click();
    });
    prueba.p().Nucleo().ValorIntroducido = "antes";
    prueba.p().Parte<AnfitrionDialogos>().MuestraModal("FRmCambioFechaHora");
    EXPECT_EQ(prueba.p().Nucleo().ValorIntroducido, c.valor);
    // The day and the '#' take 11 characters, so what is left is the time, "10:30" in the first
    // case.
    EXPECT_EQ(hora, c.valor.substr(11));
  }
}

TEST_F(FechaHoraTest, ThePickedDayIsTheOneHandedBack) {
  Muestra([](FRmCambioFechaHora& d) {
    d.dtPicker.ChooseDay(platform::DateTime::FromCivil(2027, 3, 7));
    d.Command1.Click();
  });
  EXPECT_EQ(p().Nucleo().ValorIntroducido, "07/03/2027#10:30");
}

TEST_F(FechaHoraTest, ThePressOnTheTimeAsksHourAndMinutesAndKeepsWhatIsNotGiven) {
  // Hour and minutes are judged apart: "1.234" is refused and keeps 10, while "07" beside it is
  // taken, giving 10:07. An hour of 24, 60 minutes, a decimal or a negative counts as not given.
  struct Caso {
    Entrada hora;
    Entrada minutos;
    std::string etiqueta;
  } casos[] = {
      {{"7"}, {"45"}, "07:45"},     {{"23"}, {"0"}, "23:00"},        {{nullptr}, {"5"}, "10:05"},
      {{"14"}, {nullptr}, "14:30"}, {{nullptr}, {nullptr}, "10:30"}, {{"24"}, {"60"}, "10:30"},
      {{"12,5"}, {"-3"}, "10:30"},  {{"1.234"}, {"07"}, "10:07"},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.etiqueta);
    // Both lists grow with each keypad showing, so they are emptied to hold just this case's two.
    titulos_.clear();
    cancelable_.clear();
    EnElTeclado(c.hora);
    EnElTeclado(c.minutos);
    std::string etiqueta;
    Muestra([&](FRmCambioFechaHora& d) {
      d.Label1.Click();
      etiqueta = d.Label1.Caption();
      d.Command1.Click();
    });
    EXPECT_EQ(etiqueta, c.etiqueta);
    EXPECT_EQ(titulos_, (std::vector<std::string>{"Hora", "Minutos"}));
    EXPECT_EQ(cancelable_, (std::vector<bool>{true, true}));
    EXPECT_EQ(p().Nucleo().ValorIntroducido, "15/12/2026#" + c.etiqueta);
    EXPECT_FALSE(p().Nucleo().Cancelado) << "the keypad's cancel is not the dialog's";
  }
}

// The keypad entries 8 and 15 were accepted into the dialog, but only its own accept key hands a
// value back.
TEST_F(FechaHoraTest, ClosedWithoutAcceptingItHandsBackNothing) {
  EnElTeclado({"8"});
  EnElTeclado({"15"});
  Muestra([](FRmCambioFechaHora& d) {
    d.Label1.Click();
    d.Unload();
  });
  EXPECT_EQ(p().Nucleo().ValorIntroducido, "");
}

}  // namespace
