#include "station/reclamo_avisos.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <string>
#include <vector>

#include "core/programa.h"
#include "data/entorno_datos.h"
#include "station/datos_ciclo_prueba.h"
#include "station/estacion_prueba.h"
#include "station/marcado.h"
#include "station/reclamos.h"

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

// A row printed meanwhile is not claimed, even while this station still
// holds its claim: the slip claims nothing and the row leaves the batch.
TEST_P(ReclamoAvisosTest, APrintedRowThisStationStillHoldsIsNotClaimedAgain) {
  base_.Ejecuta("insert into AvisoCocinaReclamos (IdAviso, Puesto, Hora) values (?, ?, ?)",
                {ids_[1], Impresoras().Reclamo.Puesto, Ahora() - kSegundo});
  base_.Ejecuta("update avisococina set impreso = 1 where id = ?", {ids_[1]});
  EXPECT_EQ(ReclamaFilas(base_.p(), Impresoras(), FilasPendientes(Pedido())),
            ResultadoReclamo::kAjena);
  EXPECT_EQ(Reclamos(), (std::vector<std::string>{"1:mine"}));
  EXPECT_EQ(Pendientes(), (std::vector<bool>{true, false, true}));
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

// A long slip whose rows are in every state at once, spread over several
// pieces of the claim's statements: each row comes out as a claim made
// row after row leaves it. The slip claims nothing while a row of it is
// another station's live claim or printed; those rows leave the batch, and
// the rest (none's, this station's, an aged one) are claimed whole next
// time. Its marking then marks only the rows still this station's. A
// printed row counts as another's even while this station holds it.
TEST_P(ReclamoAvisosTest, EachRowOfAMixedSlipEndsAsARowByRowClaimLeavesIt) {
  enum Clase { kLibre, kMia, kAjenaViva, kAjenaVieja, kImpresa, kImpresaMia, kClases };
  AvisoPrueba aviso;
  aviso.NumeroPedido = 7;
  while (ids_.size() < 2 * kValoresPorTramo + 50) {
    ids_.push_back(base_.InsertaAviso(aviso));
    platform::Recordset rs = DE(base_.p()).Connection1().Execute(
        "select * from avisococina where id = ?", {platform::Variant(ids_.back())});
    EntregaAImpresoras(base_.p(), LeeFila(base_.p(), rs));
  }
  const auto clase = [](size_t k) { return static_cast<Clase>(k % kClases); };
  for (size_t k = 0; k < ids_.size(); ++k) {
    const int32_t id = ids_[k];
    if (clase(k) == kMia || clase(k) == kImpresaMia) {
      base_.Ejecuta("insert into AvisoCocinaReclamos (IdAviso, Puesto, Hora) values (?, ?, ?)",
                    {id, Impresoras().Reclamo.Puesto, Ahora() - 2 * kSegundo});
    }
    if (clase(k) == kAjenaViva) Ajena(id, kSegundosReclamo - 1);
    if (clase(k) == kAjenaVieja) Ajena(id, kSegundosReclamo + 1);
    if (clase(k) == kImpresa || clase(k) == kImpresaMia)
      base_.Ejecuta("update avisococina set impreso = 1 where id = ?", {id});
  }
  // The claims and pending lines expected, row by row, for each class.
  const auto esperado = [&](const std::vector<const char*>& por_clase) {
    std::vector<std::string> r;
    for (size_t k = 0; k < ids_.size(); ++k) {
      if (!std::string(por_clase[clase(k)]).empty())
        r.push_back(std::to_string(k) + ":" + por_clase[clase(k)]);
    }
    return r;
  };
  const auto pendientes = [&](const std::vector<bool>& por_clase) {
    std::vector<bool> r;
    for (size_t k = 0; k < ids_.size(); ++k) r.push_back(por_clase[clase(k)]);
    return r;
  };
  const std::vector<std::string> antes = esperado({"", "mine", "other", "other", "", "mine"});

  EXPECT_EQ(ReclamaFilas(base_.p(), Impresoras(), FilasPendientes(Pedido())),
            ResultadoReclamo::kAjena);
  EXPECT_EQ(Reclamos(), antes);
  EXPECT_EQ(Pendientes(), pendientes({true, true, false, true, false, false}));

  const std::vector<FilaAviso> filas = FilasPendientes(Pedido());
  ASSERT_EQ(ReclamaFilas(base_.p(), Impresoras(), filas), ResultadoReclamo::kReclamada);
  EXPECT_EQ(Reclamos(), esperado({"mine", "mine", "other", "mine", "", "mine"}));
  EXPECT_TRUE(RevisaReclamo(base_.p(), Impresoras(), filas));

  // A stall past the claim: the other station took the aged rows back;
  // the marking leaves them, with their claims, to it.
  for (size_t k = 0; k < ids_.size(); ++k) {
    if (clase(k) == kAjenaVieja) {
      base_.Ejecuta("update AvisoCocinaReclamos set Puesto = 'otra' where IdAviso = ?", {ids_[k]});
    }
  }
  base_.prueba().reloj().SetNow(base_.p().Reloj().Now().AddSeconds(kSegundosRevision + 1));
  EXPECT_FALSE(RevisaReclamo(base_.p(), Impresoras(), filas));
  const auto envios = [&] {
    return base_.Consulta("select coalesce(cantidadenviococina, 0) from DefMesas where nMesa = 12");
  };
  const Filas envios_antes = envios();
  EXPECT_TRUE(MarcarLineasImpresas(base_.p(), Impresoras(), 0, Pedido(), filas));
  EXPECT_EQ(Reclamos(), esperado({"", "", "other", "other", "", "mine"}));
  // Its own rows are one send, counted once.
  ASSERT_EQ(envios_antes.size(), 1u);
  EXPECT_EQ(std::stoi(envios()[0][0]), std::stoi(envios_antes[0][0]) + 1);
  const std::vector<const char*> fila_por_clase = {"1/0", "1/0", "0/0", "0/0", "1/0", "1/0"};
  for (size_t k = 0; k < ids_.size(); ++k) {
    EXPECT_EQ(base_.EstadoFila(ids_[k]), fila_por_clase[clase(k)]) << k;
  }
}

INSTANTIATE_TEST_SUITE_P(Dialectos, ReclamoAvisosTest, ::testing::Bool(), NombreDialectoSqlServer);

// A list's pieces take a few lengths only, the last value repeated to
// fill one, and none holds more than the most a statement binds.
TEST(TramosListaTest, PiecesOfAFewLengthsFilledWithTheLastValue) {
  struct Caso {
    int valores;
    std::vector<size_t> largos;
  };
  for (const Caso& caso : std::vector<Caso>{{0, {}},
                                            {1, {4}},
                                            {4, {4}},
                                            {5, {16}},
                                            {200, {200}},
                                            {201, {200, 4}},
                                            {450, {200, 200, 64}}}) {
    SCOPED_TRACE(caso.valores);
    std::vector<platform::Variant> valores;
    for (int k = 0; k < caso.valores; ++k) valores.push_back(platform::Variant(k));
    const std::vector<TramoLista> tramos = TramosLista(valores);
    std::vector<size_t> largos;
    std::vector<platform::Variant> juntos;
    for (const TramoLista& tramo : tramos) {
      largos.push_back(tramo.Valores.size());
      EXPECT_EQ(std::count(tramo.Marcas.begin(), tramo.Marcas.end(), '?'),
                static_cast<ptrdiff_t>(tramo.Valores.size()));
      for (const platform::Variant& v : tramo.Valores) {
        if (juntos.empty() || !(juntos.back() == v)) juntos.push_back(v);
      }
    }
    EXPECT_EQ(largos, caso.largos);
    EXPECT_EQ(juntos, valores);
  }
}

}  // namespace
