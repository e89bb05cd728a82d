#include "station/reclamo_lineas.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "comun/lineas_prueba.h"
#include "core/programa.h"
#include "data/entorno_datos.h"
#include "data/lineas_mesa.h"
#include "station/reclamos.h"

namespace {

using Numeros = std::set<std::string>;
constexpr char kMesaReclamo[] = "12";

// Table 12 with three unsent lines and one sent, the claims turned on;
// `Puesto` switches between this run and another one on the same database.
class ReclamoLineasTest : public PruebaDosDialectos {
 protected:
  ReclamoLineasTest() {
    for (int k = 0; k < 4; ++k) {
      ValoresLineaMesa v = InstalacionLineas::LineaEjemplo(kMesaReclamo);
      if (k == 3) v.Cocina = "1";
      const std::string n = inst_.Inserta(v);
      if (k == 3) {
        enviada_ = n;
      } else {
        sin_enviar_.insert(n);
      }
    }
    PreparaReclamoLineas(p());
    mia_ = Reclamo().Puesto;
  }

  ReclamoLineasCocina& Reclamo() { return p().Parte<ReclamoLineasCocina>(); }
  void Como(const std::string& puesto) { Reclamo().Puesto = puesto; }
  void Adelanta(int segundos) {
    inst_.prueba().reloj().SetNow(p().Reloj().Now().AddSeconds(segundos));
  }
  int64_t Reclamos() {
    return static_cast<int64_t>(
        inst_.Sql("select count(*) from LineasCocinaReclamos").Field(0).AsDouble());
  }
  // Every line, and one number the store does not hold.
  Numeros Pedidas() {
    Numeros n = sin_enviar_;
    n.insert({enviada_, "999"});
    return n;
  }
  Numeros SinEnviar() { return sin_enviar_; }

  Numeros sin_enviar_;
  std::string enviada_;
  std::string mia_;
};

// Two runs sending the table at once: the first gets every unsent line,
// the second none (nor the sent line, nor one the store does not hold)
// while the claim holds; once it has aged the second takes them over, and
// the first, checking again before it prints, finds it has none left.
TEST_P(ReclamoLineasTest, ALineIsClaimedByOneRunUntilItsClaimAges) {
  EXPECT_EQ(ReclamaLineas(p(), kMesaReclamo, Pedidas()), SinEnviar());
  EXPECT_EQ(RevisaLineas(p(), kMesaReclamo, SinEnviar()), SinEnviar());
  Como("otra");
  EXPECT_EQ(ReclamaLineas(p(), kMesaReclamo, Pedidas()), Numeros{});
  Adelanta(kSegundosReclamo - 1);
  EXPECT_EQ(ReclamaLineas(p(), kMesaReclamo, Pedidas()), Numeros{});
  Adelanta(2);
  EXPECT_EQ(ReclamaLineas(p(), kMesaReclamo, Pedidas()), SinEnviar());
  Como(mia_);
  Adelanta(kSegundosRevision + 1);
  EXPECT_EQ(RevisaLineas(p(), kMesaReclamo, SinEnviar()), Numeros{});
  // The other run's marking drops its claims: the lines are free again,
  // but for one the store now holds sent.
  Como("otra");
  platform::Connection& c = DE(p()).Connection1();
  c.BeginTrans();
  SueltaLineas(p(), c, kMesaReclamo, SinEnviar());
  c.CommitTrans();
  EXPECT_EQ(Reclamos(), 0);
  MarcarLineaCocina(p(), kMesaReclamo, true, *sin_enviar_.begin());
  Como(mia_);
  Numeros quedan = SinEnviar();
  quedan.erase(quedan.begin());
  EXPECT_EQ(ReclamaLineas(p(), kMesaReclamo, Pedidas()), quedan);
}

// A claim of another run left by a kill is taken by the next send once
// it has aged, and the start-up drops the aged ones.
TEST_P(ReclamoLineasTest, AKilledRunsClaimIsTakenOnceItHasAged) {
  Como("muerta");
  ASSERT_EQ(ReclamaLineas(p(), kMesaReclamo, SinEnviar()), SinEnviar());
  Como(mia_);
  EXPECT_EQ(ReclamaLineas(p(), kMesaReclamo, SinEnviar()), Numeros{});
  Adelanta(kSegundosReclamo + 1);
  PreparaReclamoLineas(p());
  EXPECT_EQ(Reclamos(), 0);
  EXPECT_EQ(ReclamaLineas(p(), kMesaReclamo, SinEnviar()), SinEnviar());
}

INSTANTIATE_TEST_SUITE_P(Dialectos, ReclamoLineasTest,
                         ::testing::Values(Dialecto::kSqlServer, Dialecto::kAccess),
                         NombreDialecto);

}  // namespace
