/*
 * Checks the two start-up steps that depend on the automatic cash drawer settings: completing the
 * rows of TiposMovCaja and starting the driver of the drawer. Both take CajonAutomaticoActivo and
 * CajonTipo from the AjustesDispositivosGlobales part of the program that BaseMaestros builds, so
 * the tests change those fields and then call the function. The first fixture compares table rows.
 * The second swaps the starters in ArranqueDriversCajon for lambdas that note a name, so a test
 * can see which one was called.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "config/ajustes_globales.h"
#include "config/parametros_globales.h"
#include "core/programa.h"
#include "masterdata/cajon_automatico.h"
#include "masterdata/maestros_prueba.h"
#include "masterdata/tipos_mov_caja.h"
#include "platform/error.h"

namespace {

class TiposMovCajaTest : public ::testing::Test {
 protected:
  // Gives a reference to the program's own settings, so an assignment through it is what the next
  // call reads.
  AjustesDispositivosGlobales& Ajustes() { return base_.p().Parte<AjustesDispositivosGlobales>(); }
  Filas Tipos() { return base_.Tabla("TiposMovCaja", "Codigo"); }

  BaseMaestros base_;
};

TEST_F(TiposMovCajaTest, WithoutAutomaticDrawerOnlyTheThreeBasicTypesAreCreated) {
  Ajustes().CajonAutomaticoActivo = false;
  Ajustes().CajonTipo = "no es numero";  // not read
  CompruebaTiposMovCaja(base_.p());
  EXPECT_EQ(Tipos(),
            (Filas{{"BOTE", "BOTE"}, {"COMISION", "COMISIONES"}, {"INICIACAJA", "INICIO DIA"}}));
}

TEST_F(TiposMovCajaTest, DrawerModelDecidesTheDrawerTypes) {
  struct Caso {
    const char* tipo;
    Filas cajon;
  };
  const Caso casos[] = {
      {"1", {{"RETIRADA_CASSETTE", "Retirada Cassette"}}},
      {"2",
       {{"DESCUADRE_CAJON", "Cobros manuales"},
        {"MENU_CASHLOGIC", "Menu cajon "},
        {"ZETA_CASHLOGIC", "Cierre / Fondo Caja"}}},
      {"3",
       {{"DESCUADRE_CAJON", "Cobros manuales"},
        {"MENU_CASHLOGIC", "Menu cajon "},
        {"ZETA_CASHLOGIC", "Cierre / Fondo Caja"}}},
  };
  for (const Caso& caso : casos) {
    SCOPED_TRACE(caso.tipo);
    // A new database for each model, so that the rows made for one cannot appear in the result of
    // the next.
    BaseMaestros base;
    base.p().Parte<AjustesDispositivosGlobales>().CajonAutomaticoActivo = true;
    base.p().Parte<AjustesDispositivosGlobales>().CajonTipo = caso.tipo;
    CompruebaTiposMovCaja(base.p());
    // The three basic types are filtered out because they are created for each model too; what is
    // left is what the model added.
    EXPECT_EQ(base.Consulta("select * from TiposMovCaja where Codigo not in ('BOTE', 'COMISION', "
                            "'INICIACAJA') order by Codigo"),
              caso.cajon);
  }
}

TEST_F(TiposMovCajaTest, ExistingTypesKeepTheirDescriptionAndFailuresRaise) {
  base_.Ejecuta("INSERT INTO TiposMovCaja VALUES ('BOTE', 'PROPINAS')");
  // The drawer was not switched on here, so only the basic types are expected. The second call
  // must find all three and insert nothing.
  CompruebaTiposMovCaja(base_.p());
  CompruebaTiposMovCaja(base_.p());
  EXPECT_EQ(
      Tipos(),
      (Filas{{"BOTE", "PROPINAS"}, {"COMISION", "COMISIONES"}, {"INICIACAJA", "INICIO DIA"}}));

  Ajustes().CajonAutomaticoActivo = true;
  Ajustes().CajonTipo = "";
  // With the drawer on, the model text is read, and the error reaches the caller, unlike in
  // IniciarCajonAutomatico, which catches its own.
  EXPECT_THROW(CompruebaTiposMovCaja(base_.p()), platform::Error);
  base_.Ejecuta("DROP TABLE TiposMovCaja");
  EXPECT_THROW(CompruebaTiposMovCaja(base_.p()), platform::Error);
}

class IniciarCajonTest : public ::testing::Test {
 protected:
  IniciarCajonTest() {
    ArranqueDriversCajon& d = base_.p().Parte<ArranqueDriversCajon>();
    // The lambdas keep this fixture's address and write to arrancados_, so they are only valid
    // while the fixture lives.
    d.ArrancarControlCashlogic = [this] { arrancados_.push_back("Cashlogic"); };
    d.ArrancarControlCashguard = [this] { arrancados_.push_back("Cashguard"); };
    d.ArrancarControlGlory = [this] { arrancados_.push_back("Glory"); };
    Ajustes().CajonAutomaticoActivo = true;
  }
  AjustesDispositivosGlobales& Ajustes() { return base_.p().Parte<AjustesDispositivosGlobales>(); }

  BaseMaestros base_;
  std::vector<std::string> arrancados_;
};

TEST_F(IniciarCajonTest, ModelTextChoosesTheDriver) {
  // The model is compared as text: "02" starts nothing although its number is 2. Models 1 and 5
  // start nothing either.
  const std::pair<const char*, std::vector<std::string>> casos[] = {
      {"1", {}}, {"2", {"Cashlogic"}}, {"3", {"Cashguard"}}, {"4", {"Glory"}}, {"5", {}},
      {"02", {}}};
  for (const auto& [tipo, esperados] : casos) {
    SCOPED_TRACE(tipo);
    arrancados_.clear();
    Ajustes().CajonTipo = tipo;
    IniciarCajonAutomatico(base_.p());
    EXPECT_EQ(arrancados_, esperados);
    // Having no driver to start is not a failure, so the drawer stays on.
    EXPECT_TRUE(Ajustes().CajonAutomaticoActivo);
  }
}

TEST_F(IniciarCajonTest, FailedStartTurnsTheDrawerOffAndIsLogged) {
  base_.p().Parte<ArranqueDriversCajon>().ArrancarControlCashguard = [] {
    throw platform::Error(platform::kFileNotFound, "File not found");
  };
  Ajustes().CajonTipo = "3";
  IniciarCajonAutomatico(base_.p());
  EXPECT_FALSE(Ajustes().CajonAutomaticoActivo);
  EXPECT_EQ(base_.Log(), (std::vector<std::string>{"File not found"}));

  // A starter that no subsystem installed is the same failure.
  Ajustes().CajonAutomaticoActivo = true;
  base_.p().Parte<ArranqueDriversCajon>().ArrancarControlGlory = nullptr;
  Ajustes().CajonTipo = "4";
  IniciarCajonAutomatico(base_.p());
  EXPECT_FALSE(Ajustes().CajonAutomaticoActivo);
  // Log() keeps its earlier lines, so 2 is one line from each failed start.
  EXPECT_EQ(base_.Log().size(), 2u);
}

TEST_F(IniciarCajonTest, IsInstalledAsTheServiceOfTheParameterReading) {
  Ajustes().CajonTipo = "2";
  // The test never assigns this service itself; it must already lead to the same start function
  // when the program is built.
  base_.p().Parte<ServiciosParametrosGlobales>().IniciarCajonAutomatico();
  EXPECT_EQ(arrancados_, (std::vector<std::string>{"Cashlogic"}));
}

}  // namespace
