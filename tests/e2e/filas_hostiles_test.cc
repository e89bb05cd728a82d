// Notice rows with values no sales station should write, among good ones,
// through the real program: it runs its cycles to the end, every row ends
// printed once or given up once with its log line, and the good rows print
// once each.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "e2e/avisos_real.h"

namespace {

namespace fs = std::filesystem;

long Descartes(const std::vector<std::string>& log, const std::string& motivo) {
  long n = 0;
  for (const std::string& linea : log) {
    n += linea.find(" descartado (") != std::string::npos && linea.ends_with("): " + motivo);
  }
  return n;
}

long LineasConEnTextos(const std::vector<std::string>& textos, const std::string& texto) {
  long n = 0;
  for (const std::string& t : textos) {
    for (const std::string& linea : LineasDe(t)) n += linea.find(texto) != std::string::npos;
  }
  return n;
}

TEST(FilasHostilesReal, EachRowPrintsOnceOrIsGivenUpOnceAndTheGoodOnesPrintOnce) {
  InstalacionReal inst;
  // No article has these codes: the slips show the notices' own texts.
  std::vector<std::string> ids = {InsertaAviso(inst, {.articulo = "Primera", .codigo = "X1"})};
  // Each hostile row is a good one with one value written over, as an SQL
  // expression the embedded server stores as it comes.
  const std::vector<std::pair<std::string, std::string>> hostiles = {
      {"Estado", "'impreso'"},
      {"Estado", "99999"},
      {"Estado", "1e300"},
      {"TIPOORDEN", "3"},
      {"NMesa", "NULL"},
      // No date: the start-up purge keeps it and logs it, the intake reads
      // it as the moment of the read.
      {"FechaHora", "1e300"},
      {"Cantidad", "'dos'"},
      {"Cantidad", "9e999"},
      {"NumeroPedido", "9e999"},
      {"Descripcion", "CAST(X'486F7374696CC0FF' AS TEXT)"},
      {"Descripcion", "'Hostil' || printf('%.*c', 1000000, 'x')"},
      {"Calificador1", "char(7, 9, 0, 10)"},
      // Every row after one whose Id does not fit 32 bits must still print.
      {"Id", "5000000000"},
  };
  std::string sin_fecha;
  for (const auto& [columna, valor] : hostiles) {
    const std::string id = InsertaAviso(inst, {.articulo = "Hostil", .codigo = "X1"});
    inst.Sql("update avisococina set " + columna + " = " + valor + " where id = " + id);
    if (columna == "FechaHora") sin_fecha = id;
    ids.push_back(columna == "Id" ? "5000000000" : id);
  }
  ids.push_back(InsertaAviso(inst, {.articulo = "Segunda", .codigo = "X1"}));
  ids.push_back(InsertaAviso(
      inst,
      {.articulo = "Cerveza", .cantidad = 1, .lugar = "BARRA", .pedido = 341, .codigo = "X2"}));

  // Rows without a readable date are in the id window from the second
  // cycle on; the last cycles must find nothing left to do.
  const InstalacionReal::Salida s = inst.Ejecuta({"--ciclos", "4"}, 120);
  ASSERT_EQ(s.codigo, 0) << s.texto;

  for (const std::string& id : ids) EXPECT_EQ(Impreso(inst, id), "1\n") << id;
  std::vector<fs::path> comandas = Comandas(inst, "COCINA");
  const std::vector<fs::path> barra = Comandas(inst, "BARRA");
  comandas.insert(comandas.end(), barra.begin(), barra.end());
  const std::vector<std::string> textos = TextosPdf(comandas);
  for (const char* bueno : {"2 Primera", "2 Segunda", "1 Cerveza"}) {
    EXPECT_EQ(LineasConEnTextos(textos, bueno), 1) << bueno;
  }
  // The quantities no text can show print as "?", with their line.
  EXPECT_EQ(LineasConEnTextos(textos, "? Hostil"), 2);
  EXPECT_EQ(LineasConEnTextos(textos, "Hostil??"), 1);
  EXPECT_EQ(LineasConEnTextos(textos, "Hostilxxx"), 1);

  const std::vector<std::string> log = inst.Log();
  EXPECT_EQ(Descartes(log, "ninguna seccion de la comanda lo imprime"), 4)
      << ::testing::PrintToString(log);
  EXPECT_EQ(Descartes(log, "sin perfil de impresoras para la mesa"), 1);
  EXPECT_EQ(Descartes(log, "sin imprimir tras cinco dias"), 0);
  long sin_purga = 0;
  for (const std::string& linea : log) {
    sin_purga +=
        linea.ends_with("Aviso de cocina " + sin_fecha + " sin fecha legible: no se purga");
  }
  EXPECT_EQ(sin_purga, 1);
  long todos = 0;
  for (const std::string& linea : log) todos += linea.find(" descartado (") != std::string::npos;
  EXPECT_EQ(todos, 5);
}

}  // namespace
