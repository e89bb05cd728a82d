// A cancellation and a modification of lines of an order already printed
// come out in their change blocks, also when many other notices came in
// since: the cancelled row lies far below the intake's id window.

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <map>
#include <string>
#include <vector>

#include "e2e/avisos_real.h"

namespace {

using std::chrono::seconds;

const std::string kRegla(39, '_');

// Notices of orders 1000 to 1299, one each, for tables 1 to 15 (the zones
// the demo station serves), even orders to COCINA, odd ones to BARRA; each
// carries "Pedido <number>" as its modifier so its slip can be told.
const char kTrescientosAvisos[] =
    "WITH RECURSIVE k(n) AS (SELECT 0 UNION ALL SELECT n + 1 FROM k WHERE n < 299) "
    "INSERT INTO avisococina (Nlinea, NMesa, Descripcion, Cantidad, Grupo, LugarPreparacion, "
    "Operador, FechaHora, Calificador1, TipoArticulo, DescripcionMesa, DescripcionLugar, "
    "TIPOORDEN, NLineaActualizar, NumeroPedido, Estado, Comensales, Codigo, Impreso) "
    "SELECT 1, 1 + n % 15, CASE n % 2 WHEN 0 THEN 'Croquetas' ELSE 'Agua' END, 1, '1', "
    "CASE n % 2 WHEN 0 THEN 'COCINA' ELSE 'BARRA' END, 'LUIS', datetime('now', 'localtime'), "
    "'Pedido ' || (1000 + n), 'N', 'Mesa ' || (1 + n % 15), "
    "CASE WHEN n % 15 < 10 THEN 'SALON' ELSE 'TERRAZA' END, 0, 0, 1000 + n, 0, 2, "
    "CASE n % 2 WHEN 0 THEN '102' ELSE '403' END, 0 FROM k";

// The lines of a slip before its first rule (the head and the new lines)
// and from the rule on (the change blocks and the foot).
std::vector<std::string> AntesDeLaRegla(const std::string& texto) {
  std::vector<std::string> lineas = LineasDe(texto);
  return {lineas.begin(), std::find(lineas.begin(), lineas.end(), kRegla)};
}
std::vector<std::string> TrasLaRegla(const std::string& texto) {
  std::vector<std::string> lineas = LineasDe(texto);
  return {std::find(lineas.begin(), lineas.end(), kRegla), lineas.end()};
}

// How many slips carry each "> Pedido <number>" line, by number.
std::map<std::string, int> Pedidos(const std::vector<std::string>& textos) {
  std::map<std::string, int> vistos;
  const std::string marca = "> Pedido ";
  for (const std::string& t : textos) {
    for (const std::string& l : LineasDe(t)) {
      if (l.rfind(marca, 0) == 0) ++vistos[l.substr(marca.size())];
    }
  }
  return vistos;
}

long SlipsCon(const std::vector<std::string>& textos, const std::string& buscado) {
  long n = 0;
  for (const std::string& t : textos) n += t.find(buscado) != std::string::npos;
  return n;
}

TEST(CambiosReal, ACancellationAndAModificationPrintOnceOnTheirPrinterAfterThreeHundredNotices) {
  InstalacionReal inst;
  const std::string ensalada = InsertaAviso(inst, {});
  const std::string cana =
      InsertaAviso(inst, {.articulo = "Caña", .cantidad = 1, .lugar = "BARRA", .codigo = "401"});
  inst.Sql(kTrescientosAvisos);
  ProcesoHijo estacion = inst.Inicia({"--ciclos", "3"});
  // The first cycle prints the 302 notices.
  ASSERT_TRUE(EsperaHasta([&] { return Pendientes(inst) == "0\n"; }, seconds(40)));

  // The line editor cancels the salad: the same row, cancelled and pending
  // again. The sales screen sends the beers raised from 1 to 3 as a change
  // of the first notice. Both at once, as one transaction.
  std::string modificacion =
      inst.Sql("BEGIN; UPDATE avisococina SET Estado = 2, Impreso = 0 WHERE Id = " + ensalada +
               "; INSERT INTO avisococina (" + kColumnasAviso + ") VALUES " +
               ValoresAviso({.articulo = "Caña",
                             .cantidad = 3,
                             .lugar = "BARRA",
                             .codigo = "401",
                             .tipo_orden = 1,
                             .linea_actualizar = std::stoi(cana)}) +
               "; COMMIT; SELECT max(Id) FROM avisococina");
  modificacion.pop_back();
  const SalidaPrograma s = estacion.Espera(60);
  ASSERT_EQ(s.codigo, 0) << s.texto;
  EXPECT_EQ(Pendientes(inst), "0\n");
  const std::vector<std::string> log = inst.Log();
  EXPECT_TRUE(Contiene(log, "Fin del programa: 3 ciclos de la estacion hechos"));
  // The next cycle read both, the cancelled row 300 ids below the newest
  // included, and no later one read either again.
  const auto leida = std::find(log.rbegin(), log.rend(), "Consulta n " + ensalada);
  ASSERT_NE(leida, log.rend()) << ::testing::PrintToString(log);
  ASSERT_NE(leida, log.rbegin());
  EXPECT_EQ(*std::prev(leida), "Consulta n " + modificacion) << ::testing::PrintToString(log);
  EXPECT_EQ(Cuenta(log, "Consulta n " + modificacion), 1);

  const std::vector<std::string> cocina = TextosPdf(Comandas(inst, "COCINA"));
  const std::vector<std::string> barra = TextosPdf(Comandas(inst, "BARRA"));
  // Order 340, 150 other orders and the change slip on each printer.
  ASSERT_EQ(cocina.size(), 152u);
  ASSERT_EQ(barra.size(), 152u);
  EXPECT_NE(cocina.front().find("2 Ensalada"), std::string::npos) << cocina.front();
  EXPECT_NE(barra.front().find("1 Caña"), std::string::npos) << barra.front();

  // The cancellation on the salad's printer, with no new line above it.
  EXPECT_EQ(AntesDeLaRegla(cocina.back()).back().rfind("ANA ", 0), 0u) << cocina.back();
  EXPECT_EQ(TrasLaRegla(cocina.back()),
            (std::vector<std::string>{kRegla, "*** ANULACION PRODUCTO", "2 Ensalada",
                                      std::string(39, '*'), "-"}))
      << cocina.back();
  // The modification on the beers' printer: the changed line among the new
  // ones, then the line before and after the change.
  const std::vector<std::string> nuevas = AntesDeLaRegla(barra.back());
  EXPECT_EQ(std::vector<std::string>(nuevas.end() - 2, nuevas.end()),
            (std::vector<std::string>{"PRIMEROS", "3 Caña"}))
      << barra.back();
  EXPECT_EQ(TrasLaRegla(barra.back()),
            (std::vector<std::string>{kRegla, "*** MODIFICACION PRODUCTO", "*** Articulo Original",
                                      "PRIMEROS", "1 Caña", "*** Articulo modificado", "PRIMEROS",
                                      "3 Caña", std::string(39, '*'), "-"}))
      << barra.back();
  EXPECT_EQ(SlipsCon(cocina, "ANULACION"), 1);
  EXPECT_EQ(SlipsCon(barra, "ANULACION"), 0);
  EXPECT_EQ(SlipsCon(barra, "MODIFICACION"), 1);
  EXPECT_EQ(SlipsCon(cocina, "MODIFICACION"), 0);

  // Every other order came out once, on its printer, and nothing else.
  std::map<std::string, int> esperado_cocina;
  std::map<std::string, int> esperado_barra;
  for (int n = 0; n < 300; ++n) {
    (n % 2 == 0 ? esperado_cocina : esperado_barra)[std::to_string(1000 + n)] = 1;
  }
  EXPECT_EQ(Pedidos(cocina), esperado_cocina);
  EXPECT_EQ(Pedidos(barra), esperado_barra);
}

}  // namespace
