#include "station/reclamo_avisos.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/programa.h"
#include "data/entorno_datos.h"
#include "station/datos_ciclo_prueba.h"
#include "station/estacion_prueba.h"
#include "station/marcado.h"

namespace {

constexpr double kSegundo = 1.0 / 86400.0;

// One kitchen printer, COCINA, with a three-row order read into its batch,
// and the claims turned on; another station's claims are written by hand.
class ReclamoAvisosTest : public ::testing::TestWithParam<bool> {
 protected:
  ReclamoAvisosTest() : base_(GetParam()) {
    base_.Impresoras({{"COCINA", 1}});
    PreparaReclamoAvisos(base_.p(), Impresoras().Reclamo);
    AvisoPrueba aviso;
    aviso.NumeroPedido = 7;
    for (int k = 0; k < 3; ++k) ids_.push_back(base_.InsertaAviso(aviso));
    for (int32_t id : ids_) {
      platform::Recordset rs = DE(base_.p()).Connection1().Execute(
          "select * from avisococina where id = ?", {platform::Variant(id)});
      EntregaAImpresoras(base_.p(), LeeFila(base_.p(), rs));
    }
  }

  ImpresorasLotes& Impresoras() { return base_.p().Parte<ImpresorasLotes>(); }
  PedidoLote& Pedido() { return base_.Impresora(0).Pedidos.at(0); }
  double Ahora() { return base_.p().Reloj().Now().ToOleDate(); }

  // Another station's claim of the row, made `edad` seconds ago.
  void Ajena(int32_t id, int edad) {
    base_.Ejecuta("insert into AvisoCocinaReclamos (IdAviso, Puesto, Hora) values (?, ?, ?)",
                  {id, "otra", Ahora() - edad * kSegundo});
  }

  // Each claim as "row index:mine" or "row index:other", in row order.
  std::vector<std::string> Reclamos() {
    std::vector<std::string> r;
    for (size_t k = 0; k < ids_.size(); ++k) {
      Filas f = base_.Consulta("select Puesto from AvisoCocinaReclamos where IdAviso = " +
                               std::to_string(ids_[k]));
      if (f.empty()) continue;
      r.push_back(std::to_string(k) + ":" + (f[0][0] == "otra" ? "other" : "mine"));
    }
    return r;
  }

  std::vector<bool> Pendientes() {
    std::vector<bool> r;
    for (const LineaLote& l : Pedido().Lineas) r.push_back(!l.Impreso);
    return r;
  }

  EstacionPrueba base_;
  std::vector<int32_t> ids_;
};

// A slip is claimed whole or not at all: a live claim of another station
// on one row claims nothing and takes that row out of the batch; an old
// one is taken over.
TEST_P(ReclamoAvisosTest, ASlipIsClaimedWholeOrNotAtAll) {
  struct Caso {
    int edad;
    ResultadoReclamo resultado;
    std::vector<std::string> reclamos;
    std::vector<bool> pendientes;
  };
  const std::vector<Caso> casos = {
      {kSegundosReclamo - 1, ResultadoReclamo::kAjena, {"1:other"}, {true, false, true}},
      {kSegundosReclamo + 1,
       ResultadoReclamo::kReclamada,
       {"0:mine", "1:mine", "2:mine"},
       {true, true, true}},
  };
  for (const Caso& caso : casos) {
    SCOPED_TRACE(caso.edad);
    base_.Ejecuta("delete from AvisoCocinaReclamos");
    for (LineaLote& l : Pedido().Lineas) l.Impreso = false;
    Ajena(ids_[1], caso.edad);
    EXPECT_EQ(ReclamaFilas(base_.p(), Impresoras(), FilasPendientes(Pedido())), caso.resultado);
    EXPECT_EQ(Reclamos(), caso.reclamos);
    EXPECT_EQ(Pendientes(), caso.pendientes);
  }
  // The rest of the slip is claimed then, whole.
  base_.Ejecuta("delete from AvisoCocinaReclamos");
  Ajena(ids_[1], 1);
  ASSERT_EQ(ReclamaFilas(base_.p(), Impresoras(), FilasPendientes(Pedido())),
            ResultadoReclamo::kAjena);
  EXPECT_EQ(ReclamaFilas(base_.p(), Impresoras(), FilasPendientes(Pedido())),
            ResultadoReclamo::kReclamada);
  EXPECT_EQ(Reclamos(), (std::vector<std::string>{"0:mine", "1:other", "2:mine"}));
}

// A station stalled past the takeover finds out before its slip goes out
// and at its marking: it prints nothing of the rows taken over and marks
// none of them; one whose claim still holds renews it and marks its rows,
// dropping the claims.
TEST_P(ReclamoAvisosTest, AStationStalledPastTheTakeoverNeitherPrintsNorMarks) {
  for (const bool tomada : {true, false}) {
    SCOPED_TRACE(tomada ? "taken over" : "still its own");
    base_.Ejecuta("delete from AvisoCocinaReclamos");
    for (LineaLote& l : Pedido().Lineas) l.Impreso = false;
    const std::vector<FilaAviso> filas = FilasPendientes(Pedido());
    ASSERT_EQ(ReclamaFilas(base_.p(), Impresoras(), filas), ResultadoReclamo::kReclamada);
    EXPECT_TRUE(RevisaReclamo(base_.p(), Impresoras(), filas));
    base_.prueba().reloj().SetNow(base_.p().Reloj().Now().AddSeconds(kSegundosReclamo + 5));
    if (tomada) base_.Ejecuta("update AvisoCocinaReclamos set Puesto = 'otra'");
    EXPECT_EQ(RevisaReclamo(base_.p(), Impresoras(), filas), !tomada);
    // The slip went out all the same (stalled after the check): its
    // marking leaves the taken rows to the other station.
    MarcarLineasImpresas(base_.p(), Impresoras(), 0, Pedido(), filas);
    for (int32_t id : ids_) EXPECT_EQ(base_.EstadoFila(id), tomada ? "0/0" : "1/0") << id;
    const std::vector<std::string> quedan =
        tomada ? std::vector<std::string>{"0:other", "1:other", "2:other"}
               : std::vector<std::string>{};
    EXPECT_EQ(Reclamos(), quedan);
    base_.Ejecuta("update avisococina set impreso = 0");
  }
}

INSTANTIATE_TEST_SUITE_P(Dialectos, ReclamoAvisosTest, ::testing::Bool(), NombreDialectoSqlServer);

}  // namespace
