// A table whose bill was paid through the payment app is not collected
// again: the charge on account and another till's close order hand it to
// the closing key, which records nothing while no room is charged.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "cobro/caja_cobro_prueba.h"
#include "cobro/cobro_mesa.h"
#include "cobro/orden_cierre.h"
#include "comun/mesa_en_pantalla.h"
#include "config/ajustes_locales.h"
#include "core/programa.h"
#include "data/sesion_venta.h"
#include "platform/variant.h"
#include "startup/servicios_apagado.h"

namespace {

using platform::Variant;

constexpr char kBill[] = "TA0000000000007";

// Table 12 with 21,00 on it whose bill TA0000000000007 was printed.
void MesaConCuenta(MesaEnPantalla& m) {
  PreparaCajaCobro(m);
  m.p().Parte<AjustesVenta>().MesaDefecto = "15";
  m.Sql("UPDATE LugaresServicios SET F12 = 'T'");
  m.Abre("12", {LineaCobro("101", 2, 8.5), LineaCobro("401", 2, 2)});
  m.Sql("UPDATE DefMesas SET Impreso = ?, Norden = ? WHERE nMesa = 12",
        {Variant(true), Variant(kBill)});
  m.s().CargaOperadorMesa("2");
  m.s().CargaOperadorActual("2");
}

void Pago(MesaEnPantalla& m, const std::string& pedido, double importe, int tratado) {
  m.Sql("INSERT INTO zazare (MerchantOrderId, paidamount, tratado) VALUES (?, ?, ?)",
        {Variant(pedido), Variant(importe), Variant(tratado)});
}

class PagoAppTest : public ::testing::TestWithParam<Dialecto> {};

TEST_P(PagoAppTest, APaidBillIsHandedToTheClosingKeyAndAnyOtherIsCollected) {
  struct Caso {
    const char* nombre;
    bool generador;                              // documents carry the app's QR
    std::function<void(MesaEnPantalla&)> pagos;  // the app's rows
    std::function<void(Programa&)> road;         // the road run
    bool collected;
  };
  const auto credito = [](Programa& p) { CobraMesaCredito(p, "20/12/2026", "13:45"); };
  // A close order of tickets paid in cash, for no customer.
  const auto remota = [](Programa& p) {
    OrdenCierre orden;
    orden.Numero = 3;
    CobraMesaRemota(p, orden);
  };
  const auto pagado = [](MesaEnPantalla& m) {
    Pago(m, kBill, 3, 0);
    Pago(m, kBill, 4.5, 0);
  };
  const Caso casos[] = {
      {"paid, on account", true, pagado, credito, false},
      {"paid, close order", true, pagado, remota, false},
      {"treated rows only", true, [](MesaEnPantalla& m) { Pago(m, kBill, 21, 1); }, credito, true},
      {"another order paid", true, [](MesaEnPantalla& m) { Pago(m, "TA0000000000008", 21, 0); },
       remota, true},
      {"nothing paid yet", true, [](MesaEnPantalla& m) { Pago(m, kBill, 0, 0); }, credito, true},
      {"no QR in use", false, pagado, credito, true},
      {"no app table", true, [](MesaEnPantalla& m) { m.Sql("DROP TABLE zazare"); }, remota, true},
  };
  for (const Caso& caso : casos) {
    SCOPED_TRACE(caso.nombre);
    MesaEnPantalla m(GetParam());
    MesaConCuenta(m);
    m.p().Parte<InterruptoresServicios>().GeneradorQrActivo = caso.generador;
    caso.pagos(m);
    m.ComoLaDejaLaEstacion();
    caso.road(m.p());
    EXPECT_EQ(m.Valor("SELECT COUNT(*) FROM VentasSinZeta WHERE Documento = ?", {Variant(kBill)}),
              caso.collected ? "1" : "0");
    EXPECT_EQ(m.inst().CuentaLineas("12"), caso.collected ? 0 : 2);
    // The closing key ran and stopped for want of a room.
    EXPECT_EQ(m.p().Nucleo().ValorIntroducido == "NoCobrar", !caso.collected);
    EXPECT_EQ(m.Valor("SELECT Norden FROM DefMesas WHERE nMesa = 12"),
              caso.collected ? "0" : kBill);
  }
}

INSTANTIATE_TEST_SUITE_P(Dialectos, PagoAppTest,
                         ::testing::Values(Dialecto::kSqlServer, Dialecto::kAccess),
                         NombreDialecto);

}  // namespace
