/*
 * Checks that LeeInterruptoresDispositivos sets the cash-drawer and card-payment switches from
 * their rows in the parameter table. Each test first puts the switches in the state opposite to
 * the expected one, so a pass proves that the call wrote them. A failed read must leave both off
 * and put a line in the log.
 */
#include "config/interruptores_dispositivos.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "config/ajustes_globales.h"
#include "config/pago_tarjetas.h"
#include "config/parametros_globales_prueba.h"

namespace {

bool Cajon(ArranqueGlobal& a) {
  return a.Parte<AjustesDispositivosGlobales>().CajonAutomaticoActivo;
}
bool Tarjetas(ArranqueGlobal& a) { return a.Parte<EstadoPagoTarjetas>().PagoTarjetasActivo; }

// The value is compared without surrounding blanks or regard to case: " s " counts as yes, while
// "SI", an empty text and an empty Variant count as no.
TEST(InterruptoresDispositivosTest, EachSwitchIsOnOnlyForItsOwnRowSaidYes) {
  struct Caso {
    std::vector<ArranqueGlobal::Fila> filas;
    bool cajon, tarjetas;
  } casos[] = {
      {{}, false, false},
      {{{"CAJON_AUTOMATICO", "S"}}, true, false},
      {{{"PAGO_TARJETAS", " s "}}, false, true},
      {{{"CAJON_AUTOMATICO", "S"}, {"PAGO_TARJETAS", "S"}}, true, true},
      {{{"CAJON_AUTOMATICO", "N"}, {"PAGO_TARJETAS", platform::Variant()}}, false, false},
      {{{"CAJON_AUTOMATICO", "SI"}, {"PAGO_TARJETAS", ""}}, false, false},
      // Another code's yes turns nothing on.
      {{{"CAJON_AUTO_ON", "S"}, {"CAJON_IMP_COBRO", "S"}}, false, false},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.filas.size());
    ArranqueGlobal a(c.filas);
    // What an earlier reading left is not kept.
    a.Parte<AjustesDispositivosGlobales>().CajonAutomaticoActivo = !c.cajon;
    a.Parte<EstadoPagoTarjetas>().PagoTarjetasActivo = !c.tarjetas;
    LeeInterruptoresDispositivos(a.p());
    EXPECT_EQ(Cajon(a), c.cajon);
    EXPECT_EQ(Tarjetas(a), c.tarjetas);
    EXPECT_EQ(a.Filas().size(), c.filas.size()) << "no row is added";
  }
}

TEST(InterruptoresDispositivosTest, AFailedReadLeavesBothOffAndIsLogged) {
  ArranqueGlobal a({{"CAJON_AUTOMATICO", "S"}, {"PAGO_TARJETAS", "S"}});
  // Fails the statements that mention Parametros, so the yes rows above exist but cannot be read.
  a.FallaSentencias(
      [](const std::string& sql) { return sql.find("Parametros") != std::string::npos; });
  a.Parte<AjustesDispositivosGlobales>().CajonAutomaticoActivo = true;
  a.Parte<EstadoPagoTarjetas>().PagoTarjetasActivo = true;
  LeeInterruptoresDispositivos(a.p());
  EXPECT_FALSE(Cajon(a));
  EXPECT_FALSE(Tarjetas(a));
  EXPECT_NE(a.Log().find("LeeInterruptoresDispositivos "), std::string::npos) << a.Log();
}

}  // namespace
