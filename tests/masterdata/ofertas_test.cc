/*
 * Fills the Ofertas table row by row, runs CargaOfertasInicio and compares the three lists it
 * leaves in the program's OfertasMemoria. OfertasEnMemoria and OfertasCopia receive every row,
 * whereas OfertasCliente receives those that apply at the moment of loading. The rows must be
 * written before the load, and the outcome depends on the date and time of the test clock.
 */
#include "masterdata/ofertas.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/programa.h"
#include "masterdata/maestros_prueba.h"
#include "platform/datetime.h"
#include "platform/error.h"

namespace {

using platform::Variant;

// The test clock starts on Tuesday 15/12/2026 at 10:30.
class OfertasTest : public ::testing::Test {
 protected:
  // The times and days are Variants so that a test can store Null in them, which is not the same
  // as an empty text.
  struct Fila {
    int Norden;
    Variant HoraInicio, HoraFin, Dias, DiasFijos;
    bool SoloClientes = false;
  };
  void Anade(const Fila& f) {
    // The values are bound by position, so their order must follow the question marks: DiasFijos
    // comes after Dias, with the fixed discount 10.5 between them.
    base_.Ejecuta(
        "INSERT INTO Ofertas (Norden, Descripcion, Familia, Articulo, Tipo, DtoFamilia, "
        "HoraInicio, HoraFin, Dias, DTo, DiasFijos, SinLimiteHora, SoloClientes) VALUES (?, ?, "
        "'0001', 'XXX', 'DTO GLOBAL', 0, ?, ?, ?, 10.5, ?, 0, ?)",
        {f.Norden, "OFERTA " + std::to_string(f.Norden), f.HoraInicio, f.HoraFin, f.Dias,
         f.DiasFijos, f.SoloClientes ? 1 : 0});
  }
  // Starts at index 1 because slot 0 of a loaded list holds no offer. A list without elements is
  // fine too and gives an empty result.
  static std::vector<std::string> Nordenes(const std::vector<Oferta>& ofertas) {
    std::vector<std::string> r;
    for (size_t i = 1; i < ofertas.size(); ++i) r.push_back(ofertas[i].Norden);
    return r;
  }
  OfertasMemoria& Memoria() { return base_.p().Parte<OfertasMemoria>(); }

  BaseMaestros base_;
};

TEST_F(OfertasTest, EmptyTableLeavesNoOffer) {
  CargaOfertasInicio(base_.p());
  EXPECT_TRUE(Nordenes(Memoria().OfertasEnMemoria).empty());
  EXPECT_TRUE(Memoria().OfertasCliente.empty());
  EXPECT_TRUE(Nordenes(Memoria().OfertasCopia).empty());
}

TEST_F(OfertasTest, WorkingListHoldsTheOffersValidAtStartUp) {
  Anade({1, "NO", "", "LMXJVSD", "NO"});  // all day today
  Anade({2, "NO", "", "LMXJVSD", "NO", /*SoloClientes=*/true});
  // Neither 24/12 nor 31/12 is today, but M is Tuesday and 10:30 lies between 10:00 and 11:00, so
  // the weekday alone is enough.
  Anade({3, "10:00", "11:00", "M", "24/12*31/12"});  // no date, but Tuesday now
  Anade({4, "11:30", "12:00", "M", "NO"});           // opens an hour later
  // The reverse case: L does not match a Tuesday, but the fixed date 15/12 does, so either of the
  // two lets an offer in.
  Anade({5, "NO", "", "L", "15/12"});                // today's date
  Anade({6, "NO", "", "L", "NO"});                   // Mondays
  CargaOfertasInicio(base_.p());

  EXPECT_EQ(Nordenes(Memoria().OfertasEnMemoria),
            (std::vector<std::string>{"1", "2", "3", "4", "5", "6"}));
  // Offer 2 differs from offer 1 only in SoloClientes, and that alone keeps it out of this list.
  EXPECT_EQ(Nordenes(Memoria().OfertasCliente), (std::vector<std::string>{"1", "3", "5"}));
  EXPECT_EQ(Nordenes(Memoria().OfertasCopia), Nordenes(Memoria().OfertasEnMemoria));
  // With slot 0 unused and offer 2 left out, index 2 is offer 3.
  const Oferta& o = Memoria().OfertasCliente[2];
  EXPECT_EQ(o.Descripcion, "OFERTA 3");
  EXPECT_EQ(o.Familia, "0001");
  EXPECT_EQ(o.Articulo, "XXX");
  EXPECT_EQ(o.Tipo, "DTO GLOBAL");
  EXPECT_DOUBLE_EQ(o.DTo, 10.5);
  EXPECT_EQ(o.HoraFin, "11:00");
  EXPECT_EQ(o.DiasFijos, "24/12*31/12");
  EXPECT_FALSE(o.DtoFamilia);
  EXPECT_TRUE(Memoria().OfertasCopia[2].SoloClientes);
}

TEST_F(OfertasTest, IncompleteRowsAreLoggedAndDoNotStopTheLoad) {
  Anade({1, "NO", "", "M", "NO"});
  Anade({2, "NO", Variant::Null(), Variant::Null(), "NO"});
  // M matches the day, so only the missing start time keeps this offer out of the working list.
  Anade({3, Variant::Null(), "12:00", "M", "NO"});  // no window that can be read
  Anade({4, "NO", "", "M", "NO"});
  CargaOfertasInicio(base_.p());
  EXPECT_EQ(Nordenes(Memoria().OfertasEnMemoria), (std::vector<std::string>{"1", "2", "3", "4"}));
  EXPECT_EQ(Memoria().OfertasEnMemoria[2].Dias, "");
  EXPECT_EQ(Nordenes(Memoria().OfertasCliente), (std::vector<std::string>{"1", "4"}));
  EXPECT_EQ(Nordenes(Memoria().OfertasCopia).size(), 4u);
  // The columns with Null are gathered into one line for each offer. Offer 2 gets no second line,
  // since its start "NO" asks for no time window, while offer 3 is reported for the Null and again
  // for the window.
  EXPECT_EQ(base_.Log(),
            (std::vector<std::string>{"CargaOfertasInicio: oferta 2 con nulos en HoraFin,Dias",
                                      "CargaOfertasInicio: oferta 3 con nulos en HoraInicio",
                                      "CargaOfertasInicio: oferta 3 sin horario valido"}));
}

TEST_F(OfertasTest, FailedQueryRaisesAndKeepsTheArrays) {
  Anade({1, "NO", "", "M", "NO"});
  CargaOfertasInicio(base_.p());
  base_.Ejecuta("DROP TABLE Ofertas");
  // The second load fails on the missing table, and the offer from the first must still be there
  // afterwards, so the lists may not be emptied before the query has succeeded.
  EXPECT_THROW(CargaOfertasInicio(base_.p()), platform::Error);
  EXPECT_EQ(Nordenes(Memoria().OfertasCliente), (std::vector<std::string>{"1"}));
}

}  // namespace
