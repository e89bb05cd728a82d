// Notices whose FechaHora another station stored as day-first text, left
// pending by an earlier run (the backlog a crash leaves): the real program
// starts, keeps and prints the fresh ones, and purges only the one that is
// five days old by its date.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "e2e/avisos_real.h"

namespace {

constexpr char kDiaPrimero[] = "strftime('%d/%m/%Y %H:%M:%S', 'now', 'localtime'";

long LineasCon(const std::vector<std::string>& lineas, const std::string& texto) {
  long n = 0;
  for (const std::string& linea : lineas) n += linea.find(texto) != std::string::npos;
  return n;
}

TEST(FechaTextoReal, AFreshDayFirstNoticeAtStartUpPrintsAndOnlyTheOldOneIsPurged) {
  InstalacionReal inst;
  const std::string fresco = InsertaAviso(
      inst, {.articulo = "Reciente", .codigo = "X1", .fecha_hora = std::string(kDiaPrimero) + ")"});
  const std::string hora_antes =
      InsertaAviso(inst, {.articulo = "Anterior",
                          .codigo = "X1",
                          .fecha_hora = std::string(kDiaPrimero) + ", '-3 hours')"});
  const std::string viejo =
      InsertaAviso(inst, {.articulo = "Olvidado",
                          .codigo = "X1",
                          .fecha_hora = std::string(kDiaPrimero) + ", '-6 days')"});

  const InstalacionReal::Salida s = inst.Ejecuta({"--ciclos", "2"}, 120);
  ASSERT_EQ(s.codigo, 0) << s.texto;

  EXPECT_EQ(Impreso(inst, fresco), "1\n");
  EXPECT_EQ(Impreso(inst, hora_antes), "1\n");
  EXPECT_EQ(Impreso(inst, viejo), "");
  const std::vector<std::string> textos = TextosPdf(Comandas(inst, "COCINA"));
  long reciente = 0, anterior = 0, olvidado = 0;
  for (const std::string& t : textos) {
    reciente += LineasCon(LineasDe(t), "2 Reciente");
    anterior += LineasCon(LineasDe(t), "2 Anterior");
    olvidado += LineasCon(LineasDe(t), "Olvidado");
  }
  EXPECT_EQ(reciente, 1);
  EXPECT_EQ(anterior, 1);
  EXPECT_EQ(olvidado, 0);
  const std::vector<std::string> log = inst.Log();
  EXPECT_EQ(LineasCon(log, "sin imprimir tras cinco dias"), 1) << ::testing::PrintToString(log);
  EXPECT_EQ(LineasCon(log, "Aviso de cocina " + viejo + " descartado ("), 1);
}

}  // namespace
