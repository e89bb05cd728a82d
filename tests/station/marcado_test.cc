#include "station/marcado.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "data/entorno_datos.h"
#include "station/datos_ciclo_prueba.h"
#include "station/estacion_prueba.h"
#include "station/filas_retenidas.h"
#include "station/reclamo_avisos.h"
#include "station/reparto.h"

namespace {

using ::testing::Contains;
using ::testing::Each;
using ::testing::ElementsAre;
using ::testing::Eq;
using ::testing::HasSubstr;

// Kitchen printers COCINA (0) and BARRA (1) of profile 1, fed the way the
// intake feeds them, and a printing step that either has its slips
// accepted or not.
class MarcadoTest : public ::testing::TestWithParam<bool> {
 protected:
  MarcadoTest() : base_(GetParam()) { base_.Impresoras({{"COCINA", 1}, {"BARRA", 1}}); }

  void Lee(int32_t id) {
    platform::Recordset rs = DE(base_.p()).Connection1().Execute(
        "select * from avisococina where id = ?", {platform::Variant(id)});
    EntregaAImpresoras(base_.p(), LeeFila(base_.p(), rs));
  }

  // The printing step for printer i: every pending order gets a slip; an
  // accepted one is marked.
  void Imprime(size_t i, bool aceptada) {
    for (PedidoLote& pedido : base_.Impresora(i).Pedidos) {
      const std::vector<FilaAviso> tomadas = FilasPendientes(pedido);
      if (tomadas.empty() || !aceptada) continue;
      MarcarLineasImpresas(base_.p(), base_.p().Parte<ImpresorasLotes>(), i, pedido, tomadas);
    }
  }

  // The n-th marking statement from now on fails, without running; the
  // others run.
  void FallaLaMarca(int n) {
    base_.FallaSi([n, vista = 0](const std::string& sql) mutable {
      return sql.rfind("update avisococina", 0) == 0 && ++vista == n;
    });
  }

  // Inserts and reads `lineas` notices of the order: one slip of COCINA.
  std::vector<int32_t> Pedido(double numero, int lineas) {
    AvisoPrueba aviso;
    aviso.NumeroPedido = numero;
    std::vector<int32_t> ids;
    for (int k = 0; k < lineas; ++k) ids.push_back(base_.InsertaAviso(aviso));
    for (int32_t id : ids) Lee(id);
    return ids;
  }

  // The slip of the order at position k of printer 0's batch was accepted.
  void Acepta(size_t k) {
    PedidoLote& pedido = base_.Impresora(0).Pedidos.at(k);
    MarcarLineasImpresas(base_.p(), base_.p().Parte<ImpresorasLotes>(), 0, pedido,
                         FilasPendientes(pedido));
  }

  // The "impreso/estado" of each row.
  std::vector<std::string> Estados(const std::vector<int32_t>& ids) {
    std::vector<std::string> estados;
    for (int32_t id : ids) estados.push_back(base_.EstadoFila(id));
    return estados;
  }

  size_t Pendientes(size_t i) {
    size_t n = 0;
    for (const PedidoLote& pedido : base_.Impresora(i).Pedidos) {
      for (const LineaLote& linea : pedido.Lineas) n += linea.Impreso ? 0 : 1;
    }
    return n;
  }

  EstacionPrueba base_;
};

TEST_P(MarcadoTest, AcceptedSlipMarksItsLinesAndRows) {
  const int32_t id = base_.InsertaAviso();
  Lee(id);
  Imprime(0, true);
  const LineaLote& linea = base_.Impresora(0).Pedidos.at(0).Lineas.at(0);
  EXPECT_TRUE(linea.Impreso);
  EXPECT_TRUE(linea.ImpresoPedido);
  EXPECT_EQ(base_.EstadoFila(id), "1/0");
}

TEST_P(MarcadoTest, FailedSlipLeavesTheRowPendingAndItPrintsOnceLater) {
  const int32_t id = base_.InsertaAviso();
  Lee(id);
  Imprime(0, false);
  EXPECT_EQ(base_.EstadoFila(id), "0/0");
  // The next cycle reads the row again: the printer still holds it once.
  Lee(id);
  EXPECT_EQ(Pendientes(0), 1u);
  Imprime(0, true);
  EXPECT_EQ(base_.EstadoFila(id), "1/0");
  EXPECT_EQ(Pendientes(0), 0u);
}

TEST_P(MarcadoTest, RowOfTwoPrintersIsMarkedOnceBothPrinted) {
  AvisoPrueba aviso;
  aviso.LugarPreparacion = "COCINA#BARRA";
  const int32_t id = base_.InsertaAviso(aviso);
  Lee(id);
  Imprime(0, true);
  Imprime(1, false);
  EXPECT_EQ(base_.EstadoFila(id), "0/0");
  // Read again while BARRA still waits: COCINA, which printed it, gets no
  // second copy.
  Lee(id);
  EXPECT_EQ(Pendientes(0), 0u);
  EXPECT_EQ(Pendientes(1), 1u);
  Imprime(1, true);
  EXPECT_EQ(base_.EstadoFila(id), "1/0");
}

TEST_P(MarcadoTest, CancellationSetWhileTheSlipPrintedIsNotSwallowed) {
  const int32_t id = base_.InsertaAviso();
  Lee(id);
  base_.Ejecuta("update avisococina set estado = 2, impreso = 0 where id = ?", {id});
  Imprime(0, true);
  EXPECT_EQ(base_.EstadoFila(id), "0/2");
  // The cancellation is another state of the row: it is stored and prints.
  Lee(id);
  EXPECT_EQ(Pendientes(0), 1u);
  Imprime(0, true);
  EXPECT_EQ(base_.EstadoFila(id), "1/2");
}

TEST_P(MarcadoTest, RowWrittenWithoutEstadoIsMarked) {
  AvisoPrueba aviso;
  aviso.Estado = platform::Variant::Null();
  const int32_t id = base_.InsertaAviso(aviso);
  Lee(id);
  Imprime(0, true);
  EXPECT_EQ(base_.EstadoFila(id), "1/Null");
}

TEST_P(MarcadoTest, FailureInTheMiddleOfASlipLeavesAllItsRowsPendingUntilTheRetry) {
  const std::vector<int32_t> ids = Pedido(340.0, 3);
  ASSERT_EQ(base_.Impresora(0).Pedidos.size(), 1u);
  // The send's count has run when the rows' marking fails.
  FallaLaMarca(1);
  Acepta(0);
  EXPECT_THAT(Estados(ids), Each(Eq("0/0")));
  EXPECT_THAT(base_.Log(), Contains(HasSubstr("MarcarLineasImpresas ")));
  // The slip printed: its lines are not printed again, but its rows are due.
  EXPECT_EQ(Pendientes(0), 0u);
  MarcaFilasTerminadas(base_.p(), base_.p().Parte<ImpresorasLotes>().Retenidas);
  EXPECT_THAT(Estados(ids), Each(Eq("1/0")));
}

TEST_P(MarcadoTest, SlipIsMarkedWholeWhileAnEarlierFailedSlipKeepsFailing) {
  const std::vector<int32_t> primero = Pedido(340.0, 2);
  const std::vector<int32_t> segundo = Pedido(341.0, 3);
  ASSERT_EQ(base_.Impresora(0).Pedidos.size(), 2u);
  FallaLaMarca(1);
  Acepta(0);
  EXPECT_THAT(Estados(primero), Each(Eq("0/0")));
  // The second slip's three rows go through; the first slip stays held.
  FallaLaMarca(5);
  Acepta(1);
  EXPECT_THAT(Estados(segundo), Each(Eq("1/0")));
  EXPECT_THAT(Estados(primero), Each(Eq("0/0")));
  base_.FallaSi(nullptr);
  MarcaFilasTerminadas(base_.p(), base_.p().Parte<ImpresorasLotes>().Retenidas);
  EXPECT_THAT(Estados(primero), Each(Eq("1/0")));
  EXPECT_EQ(base_.p().Parte<ImpresorasLotes>().Retenidas.Cuantas(), 0u);
}

// The slip's send is counted in the transaction of its rows: a statement
// that fails in it, the marking of the slip's rows (its last, as a kill
// before the commit would) or the count itself, undoes both, and the retry of the
// held slip counts it with its rows, once.
TEST_P(MarcadoTest, TheSendIsCountedOnceWithItsRowsOrNotAtAll) {
  struct Caso {
    const char* nombre;
    // The first statement that fails, by its start; empty: none.
    std::string falla;
    int vez;
    // With the claims on: the slip's claims are dropped in its marking.
    bool reclamos = false;
  };
  for (const Caso& caso :
       std::vector<Caso>{{"none", "", 0},
                         {"rows", "update avisococina", 1},
                         {"counter", "update DefMesas", 1},
                         {"claimed", "", 0, true},
                         {"claimed rows", "update avisococina", 1, true},
                         {"claims", "delete from AvisoCocinaReclamos", 1, true}}) {
    SCOPED_TRACE(caso.nombre);
    EstacionPrueba base(GetParam());
    base.Impresoras({{"COCINA", 1}});
    if (caso.reclamos) PreparaReclamoAvisos(base.p(), base.p().Parte<ImpresorasLotes>().Reclamo);
    std::vector<int32_t> ids;
    for (int k = 0; k < 3; ++k) ids.push_back(base.InsertaAviso());
    for (int32_t id : ids) {
      platform::Recordset rs = DE(base.p()).Connection1().Execute(
          "select * from avisococina where id = ?", {platform::Variant(id)});
      EntregaAImpresoras(base.p(), LeeFila(base.p(), rs));
    }
    const auto envios = [&base] {
      return base.Consulta(
          "select coalesce(cantidadenviococina, 0) from DefMesas where nMesa = "
          "12")[0][0];
    };
    const auto estados = [&base, &ids] {
      std::vector<std::string> e;
      for (int32_t id : ids) e.push_back(base.EstadoFila(id));
      return e;
    };
    ASSERT_EQ(envios(), "0");
    const bool falla = !caso.falla.empty();
    if (falla) {
      base.FallaSi([&caso, vista = 0](const std::string& sql) mutable {
        return sql.rfind(caso.falla, 0) == 0 && ++vista == caso.vez;
      });
    }
    PedidoLote& pedido = base.Impresora(0).Pedidos.at(0);
    auto& retenidas = base.p().Parte<ImpresorasLotes>().Retenidas;
    const auto reclamos = [&base] {
      return base.Consulta("select count(*) from AvisoCocinaReclamos")[0][0];
    };
    if (caso.reclamos) {
      ASSERT_EQ(ReclamaFilas(base.p(), base.p().Parte<ImpresorasLotes>(), FilasPendientes(pedido)),
                ResultadoReclamo::kReclamada);
      ASSERT_EQ(reclamos(), "3");
    }
    EXPECT_EQ(MarcarLineasImpresas(base.p(), base.p().Parte<ImpresorasLotes>(), 0, pedido,
                                   FilasPendientes(pedido)),
              !falla);
    if (caso.reclamos) {
      EXPECT_EQ(reclamos(), falla ? "3" : "0");
    }
    EXPECT_EQ(retenidas.SinMarcar.size(), falla ? 1u : 0u);
    EXPECT_THAT(estados(), Each(Eq(falla ? "0/0" : "1/0")));
    EXPECT_EQ(envios(), falla ? "0" : "1");
    const std::vector<std::string> log = base.Log();
    // The send is not lost: it waits with its rows.
    EXPECT_EQ(std::count(log.begin(), log.end(), "error al incremento Envio cocina"), 0);
    EXPECT_EQ(std::count_if(
                  log.begin(), log.end(),
                  [](const std::string& l) { return l.rfind("MarcarLineasImpresas ", 0) == 0; }),
              falla ? 1 : 0);
    base.FallaSi(nullptr);
    EXPECT_TRUE(MarcaComandaSinMarcar(base.p(), retenidas));
    EXPECT_TRUE(MarcaComandaSinMarcar(base.p(), retenidas));
    EXPECT_THAT(estados(), Each(Eq("1/0")));
    EXPECT_EQ(envios(), "1");
    if (caso.reclamos) {
      EXPECT_EQ(reclamos(), "0");
    }
    EXPECT_EQ(retenidas.Cuantas(), 0u);
    EXPECT_THAT(retenidas.SinMarcar, ::testing::IsEmpty());
  }
}

// Marking a list of rows at once leaves each row as marking them one by
// one does: a row still pending with the Estado it was read with (Null and
// 0 alike) is marked, one whose Estado changed or that is marked already
// is left, however the list mixes them and however long it is.
TEST_P(MarcadoTest, MarkingRowsAtOnceLeavesEachAsMarkingThemOneByOne) {
  using platform::Variant;
  struct Caso {
    Variant leido;
    Variant ahora;
    bool impreso;
  };
  const std::vector<Caso> casos = {
      {Variant(0), Variant(0), false},      {Variant::Null(), Variant::Null(), false},
      {Variant(0), Variant::Null(), false}, {Variant::Null(), Variant(0), false},
      {Variant(1), Variant(1), false},      {Variant(1), Variant(2), false},
      {Variant(0), Variant(2), false},      {Variant(2), Variant(2), false},
      {Variant(0.0), Variant(0), false},    {Variant(1), Variant(1), true},
  };
  // Each way marks a copy of the rows, the table of cases over and over,
  // so that the list takes several pieces.
  std::vector<std::vector<int32_t>> ids(2);
  std::vector<std::vector<FilaAviso>> filas(2);
  for (size_t vuelta = 0; vuelta < 25; ++vuelta) {
    for (const Caso& caso : casos) {
      AvisoPrueba aviso;
      aviso.Estado = caso.ahora;
      aviso.Impreso = caso.impreso;
      for (size_t forma = 0; forma < 2; ++forma) {
        ids[forma].push_back(base_.InsertaAviso(aviso));
        filas[forma].push_back(FilaAviso{ids[forma].back(), caso.leido});
      }
    }
  }
  // A row read twice, in two states, is in the list twice.
  for (size_t forma = 0; forma < 2; ++forma) {
    filas[forma].push_back(FilaAviso{ids[forma][4], Variant::Null()});
  }
  platform::Connection& c = DE(base_.p()).Connection1();
  for (const FilaAviso& fila : filas[0]) MarcaFilaAviso(c, fila);
  MarcaFilasAviso(c, filas[1]);
  const std::vector<std::string> esperados = {"1/0", "1/Null", "1/Null", "1/0", "1/1",
                                              "0/2", "0/2",    "1/2",    "1/0", "1/1"};
  for (size_t k = 0; k < ids[0].size(); ++k) {
    EXPECT_EQ(base_.EstadoFila(ids[0][k]), esperados[k % casos.size()]) << k;
    EXPECT_EQ(base_.EstadoFila(ids[1][k]), base_.EstadoFila(ids[0][k])) << k;
  }
}

// A slip longer than one statement's list is marked in one transaction
// all the same: a failure in its second piece leaves every row pending.
TEST_P(MarcadoTest, ALongSlipIsMarkedWholeOrNotAtAll) {
  const std::vector<int32_t> ids = Pedido(340.0, 250);
  ASSERT_EQ(base_.Impresora(0).Pedidos.size(), 1u);
  FallaLaMarca(2);
  Acepta(0);
  EXPECT_THAT(Estados(ids), Each(Eq("0/0")));
  base_.FallaSi(nullptr);
  MarcaFilasTerminadas(base_.p(), base_.p().Parte<ImpresorasLotes>().Retenidas);
  EXPECT_THAT(Estados(ids), Each(Eq("1/0")));
}

INSTANTIATE_TEST_SUITE_P(Dialectos, MarcadoTest, ::testing::Bool(), NombreDialectoSqlServer);

class MarcadoFalloTest : public ::testing::Test {
 protected:
  MarcadoFalloTest() { base_.Impresoras({{"COCINA", 1}}); }
  EstacionPrueba base_;
};

TEST_F(MarcadoFalloTest, MarkingThatFailsIsLoggedAndTriedAgain) {
  const int32_t id = base_.InsertaAviso();
  platform::Recordset rs = DE(base_.p()).Connection1().Execute(
      "select * from avisococina where id = ?", {platform::Variant(id)});
  EntregaAImpresoras(base_.p(), LeeFila(base_.p(), rs));
  PedidoLote& pedido = base_.Impresora(0).Pedidos.at(0);
  base_.FallaSi([](const std::string& sql) { return sql.rfind("update avisococina", 0) == 0; });
  MarcarLineasImpresas(base_.p(), base_.p().Parte<ImpresorasLotes>(), 0, pedido,
                       FilasPendientes(pedido));
  EXPECT_EQ(base_.EstadoFila(id), "0/0");
  EXPECT_THAT(base_.Log(), Contains(HasSubstr("MarcarLineasImpresas ")));
  // The line printed: it is not printed again, but its row is still due.
  EXPECT_TRUE(pedido.Lineas.at(0).Impreso);
  base_.FallaSi(nullptr);
  MarcaFilasTerminadas(base_.p(), base_.p().Parte<ImpresorasLotes>().Retenidas);
  EXPECT_EQ(base_.EstadoFila(id), "1/0");
}

TEST(FilasPendientesTest, EachPendingRowOnceInLineOrder) {
  PedidoLote pedido;
  for (auto [id, estado, impreso] : std::vector<std::tuple<int32_t, int16_t, bool>>{
           {7, 0, false}, {5, 0, true}, {9, 2, false}, {7, 0, false}, {7, 2, false}}) {
    LineaLote linea;
    linea.Id = id;
    linea.Estado = estado;
    linea.EstadoGuardado = estado;
    linea.Impreso = impreso;
    pedido.Lineas.push_back(linea);
  }
  EXPECT_THAT(FilasPendientes(pedido),
              ElementsAre(FilaAviso{7, 0}, FilaAviso{9, 2}, FilaAviso{7, 2}));
}

TEST_F(MarcadoFalloTest, PrintedOrdersLeaveTheBatchPendingOnesStay) {
  AvisoPrueba otro;
  otro.NumeroPedido = 341.0;
  const int32_t impreso = base_.InsertaAviso();
  base_.InsertaAviso(otro);
  platform::Recordset rs =
      DE(base_.p()).Connection1().Execute("select * from avisococina order by id");
  for (; !rs.Eof(); rs.MoveNext()) EntregaAImpresoras(base_.p(), LeeFila(base_.p(), rs));
  PedidoLote& primero = base_.Impresora(0).Pedidos.at(0);
  ASSERT_EQ(primero.Lineas.at(0).Id, impreso);
  MarcarLineasImpresas(base_.p(), base_.p().Parte<ImpresorasLotes>(), 0, primero,
                       FilasPendientes(primero));
  DescartaPedidosImpresos(base_.p().Parte<ImpresorasLotes>());
  ASSERT_EQ(base_.Impresora(0).Pedidos.size(), 1u);
  EXPECT_EQ(base_.Impresora(0).Pedidos[0].NumeroPedido, 341);
}

}  // namespace

// A row held by printers on both sides of the 64th position is due to be
// marked only once the last of them printed it, and each printer holds it
// once.
TEST(FilasRetenidasTest, PrintersOfAnyPositionHoldARowUntilEachPrintedIt) {
  FilasRetenidas retenidas;
  const FilaAviso fila{5, platform::Variant(0)};
  const std::vector<size_t> impresoras{0, 63, 64, 200};
  for (size_t i : impresoras) EXPECT_TRUE(retenidas.Retiene(i, fila)) << i;
  for (size_t i : impresoras) EXPECT_FALSE(retenidas.Retiene(i, fila)) << i;
  EXPECT_FALSE(retenidas.LaRetiene(1, fila));
  EXPECT_FALSE(retenidas.LaRetiene(65, fila));
  for (size_t k = 0; k < impresoras.size(); ++k) {
    EXPECT_TRUE(retenidas.Esperada(fila));
    EXPECT_EQ(retenidas.Imprime(impresoras[k], fila), k + 1 == impresoras.size());
    // Printed once: a second time changes nothing, and it is not taken again.
    EXPECT_FALSE(retenidas.Imprime(impresoras[k], fila));
    EXPECT_FALSE(retenidas.Retiene(impresoras[k], fila));
    EXPECT_TRUE(retenidas.LaRetiene(impresoras[k], fila));
  }
  EXPECT_FALSE(retenidas.Esperada(fila));
  EXPECT_EQ(retenidas.PorMarcar(), std::vector<FilaAviso>{fila});
}
