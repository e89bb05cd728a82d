/*
 * Covers two loads that read small tables into memory: payment forms through CargaFormasPago and
 * VAT rates through CargaTiposIva. Both complete the table before they read it: the first adds the
 * form PED when it is missing, the second adds a rate to an empty table and has a missing
 * surcharge column created. The caches are sized before their rows are read, so a load that fails
 * part way leaves blank entries at the end. Entry 0 is not used, and the helpers list from 1.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "config/parametros_globales.h"
#include "core/programa.h"
#include "masterdata/formas_pago.h"
#include "masterdata/maestros_prueba.h"
#include "masterdata/tipos_iva.h"
#include "platform/error.h"

namespace {

using platform::Variant;

class FormasPagoTest : public ::testing::Test {
 protected:
  void AnadeForma(const std::string& codigo, const Variant& descripcion, const Variant& tipo,
                  int orden) {
    base_.Ejecuta(
        "INSERT INTO FormasPago (Codigo, Descripcion, TipoImpresion, Orden) VALUES (?, ?, ?, ?)",
        {codigo, descripcion, tipo, orden});
  }
  // "Codigo|Descripcion|TipoImpresion" of entries 1 to n.
  std::vector<std::string> Tabla() {
    const auto& tabla = base_.p().Parte<FormasPagoMemoria>().TablaFormasPago;
    std::vector<std::string> r;
    for (size_t i = 1; i < tabla.size(); ++i) {
      r.push_back(tabla[i].Codigo + "|" + tabla[i].Descripcion + "|" + tabla[i].TipoImpresion);
    }
    return r;
  }

  BaseMaestros base_;
};

TEST_F(FormasPagoTest, OrderFormIsCreatedAndCachedInItsPlace) {
  AnadeForma("EFE", "EFECTIVO", "T", 1);
  // Order 200 puts VISA behind the 100 of PED, and EFE with 1 stays in front, so the place of PED
  // shows that the cache follows Orden and not the order of insertion.
  AnadeForma("VIS", "VISA", "F", 200);
  CargaFormasPago(base_.p());
  EXPECT_EQ(base_.Consulta("select Codigo, Descripcion, TipoImpresion, Orden from FormasPago "
                           "where Codigo = 'PED'"),
            (Filas{{"PED", "PEDIDO", "N", "100"}}));
  EXPECT_EQ(Tabla(), (std::vector<std::string>{"EFE|EFECTIVO|T", "PED|PEDIDO|N", "VIS|VISA|F"}));

  // A second start finds it and adds nothing.
  CargaFormasPago(base_.p());
  EXPECT_EQ(base_.Consulta("select count(*) from FormasPago"), (Filas{{"3"}}));
}

TEST_F(FormasPagoTest, FormWithoutDescriptionIsReportedAndCachedAsUndefined) {
  AnadeForma("TAR", Variant::Null(), Variant::Null(), 5);
  // BON has print type T yet is cached with N: a missing description overrides the type as well.
  // For the same reason the Null type of TAR does not stop the load here.
  AnadeForma("BON", Variant::Null(), "T", 6);
  CargaFormasPago(base_.p());
  EXPECT_EQ(Tabla(),
            (std::vector<std::string>{"TAR|Sin definir|N", "BON|Sin definir|N", "PED|PEDIDO|N"}));
  EXPECT_EQ(base_.Mensajes(),
            (std::vector<std::string>{
                "Acceda al backoffice y borre o complete las forma de pago codigo TAR",
                "Acceda al backoffice y borre o complete las forma de pago codigo BON"}));
}

TEST_F(FormasPagoTest, NullPrintTypeStopsTheLoadAtThatRow) {
  AnadeForma("EFE", "EFECTIVO", "T", 1);
  AnadeForma("TAR", "TARJETA", Variant::Null(), 2);
  AnadeForma("VIS", "VISA", "F", 3);
  EXPECT_THROW(CargaFormasPago(base_.p()), platform::Error);
  const auto& tabla = base_.p().Parte<FormasPagoMemoria>().TablaFormasPago;
  // The placeholder, three rows and the added PED make 5. The code of TAR is stored before its
  // print type fails, so entry 2 holds it, while entry 3 was not reached.
  ASSERT_EQ(tabla.size(), 5u);
  EXPECT_EQ(tabla[1].Codigo, "EFE");
  EXPECT_EQ(tabla[2].Codigo, "TAR");
  EXPECT_EQ(tabla[3].Codigo, "");
}

TEST_F(FormasPagoTest, OrderFormCheckIgnoresItsErrors) {
  base_.Ejecuta("DROP TABLE FormasPago");
  // Must return without throwing although the table is gone; the load that follows still passes
  // its error on to the caller.
  CompruebaFormaPagoPedido(base_.p());
  EXPECT_THROW(CargaFormasPago(base_.p()), platform::Error);
  EXPECT_TRUE(base_.Mensajes().empty());
}

class TiposIvaTest : public ::testing::Test {
 protected:
  // "rate|description|surcharge" of entries 1 to n.
  std::vector<std::string> Cache() {
    const auto& tipos = base_.p().Parte<TiposIvaMemoria>().TiposIvaEnMemoria;
    std::vector<std::string> r;
    for (size_t i = 1; i < tipos.size(); ++i) {
      r.push_back(Variant(tipos[i].CodigoIva).AsText() + "|" + tipos[i].Descripcion + "|" +
                  Variant(tipos[i].CodigoRecargo).AsText());
    }
    return r;
  }

  BaseMaestros base_;
};

TEST_F(TiposIvaTest, EmptyTableGetsTheRestaurantRate) {
  CargaTiposIva(base_.p());
  EXPECT_EQ(base_.Consulta("select CodigoIva, Descripcion, CodigoRecargo from TiposIva"),
            (Filas{{"10", "IVA RESTAURACION", "Null"}}));
  // The surcharge is stored as Null, and the cache turns it into 0.
  EXPECT_EQ(Cache(), (std::vector<std::string>{"10|IVA RESTAURACION|0"}));
}

TEST_F(TiposIvaTest, RatesComeInAscendingOrderWithNullSurchargeAsZero) {
  // Inserted as 21, 4, 10. A sort as text would put 10 first, so 4, 10, 21 shows a numeric order.
  base_.Ejecuta("INSERT INTO TiposIva VALUES (21, 'GENERAL', 5.2)");
  base_.Ejecuta("INSERT INTO TiposIva VALUES (4, 'SUPERREDUCIDO', NULL)");
  base_.Ejecuta("INSERT INTO TiposIva VALUES (10, 'REDUCIDO', 1.4)");
  CargaTiposIva(base_.p());
  EXPECT_EQ(Cache(),
            (std::vector<std::string>{"4|SUPERREDUCIDO|0", "10|REDUCIDO|1.4", "21|GENERAL|5.2"}));
  const TotalesIva& t = base_.p().Parte<TiposIvaMemoria>().TiposIvaEnMemoria[1];
  EXPECT_EQ(t.Base + t.Cuota + t.Total + t.BaseRecargo + t.CuotaRecargo + t.TotalConRecargo, 0);
}

TEST_F(TiposIvaTest, TableWithoutSurchargeColumnGetsTheSurchargeSchemaFirst) {
  base_.Ejecuta("DROP TABLE TiposIva");
  base_.Ejecuta("CREATE TABLE TiposIva (CodigoIva float, Descripcion nvarchar(50))");
  base_.Ejecuta("INSERT INTO TiposIva VALUES (21, 'GENERAL')");
  base_.Ejecuta("INSERT INTO TiposIva VALUES (7, 'OTRO')");
  int llamadas = 0;
  // The fiscal subsystem's upkeep, as far as this table goes.
  base_.p().Parte<ServiciosParametrosGlobales>().ActualizaEsquemaRecargo = [&] {
    ++llamadas;
    base_.Ejecuta("ALTER TABLE TiposIva ADD CodigoRecargo float");
    base_.Ejecuta("UPDATE TiposIva SET CodigoRecargo = 0");
    base_.Ejecuta("UPDATE TiposIva SET CodigoRecargo = 5.2 WHERE CodigoIva = 21");
  };
  CargaTiposIva(base_.p());
  EXPECT_EQ(llamadas, 1);
  EXPECT_EQ(Cache(), (std::vector<std::string>{"7|OTRO|0", "21|GENERAL|5.2"}));

  // The column exists by now, so the second load must not ask for the upkeep again.
  CargaTiposIva(base_.p());
  EXPECT_EQ(llamadas, 1);
}

TEST_F(TiposIvaTest, NullRateStopsTheLoadAtThatRow) {
  base_.Ejecuta("DROP TABLE TiposIva");
  // This definition puts no NOT NULL on CodigoIva, so a Null rate can be stored. It sorts before
  // 10 in ascending order.
  base_.Ejecuta(
      "CREATE TABLE TiposIva (CodigoIva float, Descripcion nvarchar(50), CodigoRecargo float)");
  base_.Ejecuta("INSERT INTO TiposIva VALUES (NULL, 'MAL', 0)");
  base_.Ejecuta("INSERT INTO TiposIva VALUES (10, 'REDUCIDO', 0)");
  EXPECT_THROW(CargaTiposIva(base_.p()), platform::Error);
  EXPECT_EQ(base_.p().Parte<TiposIvaMemoria>().TiposIvaEnMemoria.size(), 3u);
  // The description MAL is absent from entry 1, so the rate is read before it, and the row with 10
  // was not reached.
  EXPECT_EQ(Cache(), (std::vector<std::string>{"0||0", "0||0"}));
}

}  // namespace
