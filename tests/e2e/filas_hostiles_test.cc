// Notice rows and print orders with values no sales station should write,
// among good ones, through the real program: it runs its cycles to the
// end, every row ends printed or carried out once, or given up once with
// its log line, and the good rows are done once each.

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

// Print orders no till should write, queued ahead of ten good close
// orders: within two cycles every good order is collected on its till and
// every bad row is marked done with a log line naming it and its table; a
// row of a kind no station carries out is set aside, named once with its
// row.
TEST(FilasHostilesReal, BadPrintOrdersAheadOfGoodOnesAreNamedAndHoldNoneBack) {
  InstalacionReal inst;
  ParametroLocal(inst, "SERIE", "A");
  ParametroLocal(inst, "NFACTURAS_EMITIRF1", "1");
  const auto orden = [&inst](const std::string& nmesa, const std::string& tipo,
                             const std::string& caja) {
    std::string n = inst.Sql(
        "INSERT INTO OrdenesImpresion (Nmesa, Impreso, Tipo, Caja, Formapago, FormaPago1, "
        "FormaPago2, Tipodocumento, Lineas, Clientes, operador, cliente) VALUES (" +
        nmesa + ", 0, " + tipo + ", " + caja +
        ", 'CON', 'CON', '', 'T', '', '0', '', 1); SELECT max(nlinea) FROM OrdenesImpresion;");
    n.pop_back();
    return n;
  };
  struct Mala {
    std::string nlinea;
    std::string linea;  // what the log says of it
  };
  std::vector<Mala> malas;
  const auto mala = [&](const std::string& nmesa, const std::string& tipo, const std::string& caja,
                        const std::string& dicho) {
    const std::string n = orden(nmesa, tipo, caja);
    const std::string clase = tipo == "2" && dicho.find(" rechazada: ") != std::string::npos
                                  ? "Orden de cierre "
                                  : "Orden de impresion ";
    malas.push_back({n, clase + n + " de la mesa " + dicho});
  };
  mala("'abc'", "2", "2", "ilegible no ejecutada: No coinciden los tipos en Nmesa: abc");
  mala("11", "2", "'dos'", "11 no ejecutada: No coinciden los tipos en Caja: dos");
  mala("12", "2", "99999", "12 rechazada: caja 99999 desconocida");
  mala("9999", "2", "2", "9999 rechazada: la mesa no existe");
  mala("-5", "1", "2", "-5 rechazada: la mesa no existe");
  mala("9999", "3", "2", "9999 rechazada: la mesa no existe");
  // Kinds no station carries out, which would otherwise wait for ever.
  const std::vector<std::pair<std::string, std::string>> desconocidas = {
      {orden("13", "4", "2"), "13"}, {orden("14", "42", "2"), "14"}};
  std::vector<std::string> buenas;
  for (int mesa = 1; mesa <= 10; ++mesa) {
    LineasDeOtroTerminal(inst, mesa);
    buenas.push_back(orden(std::to_string(mesa), "2", "2"));
  }

  const InstalacionReal::Salida s = inst.Ejecuta({"--ciclos", "2"}, 120);
  ASSERT_EQ(s.codigo, 0) << s.texto;

  EXPECT_EQ(inst.Sql("SELECT count(*) FROM OrdenesImpresion WHERE Impreso = 0"), "0\n");
  EXPECT_EQ(inst.Sql("SELECT group_concat(Mesa || ':' || Caja || ':' || Importe, ' ') FROM "
                     "(SELECT Mesa, Caja, Importe FROM VentasSinZeta ORDER BY CAST(Mesa AS "
                     "INTEGER))"),
            "1:2:12.1 2:2:12.1 3:2:12.1 4:2:12.1 5:2:12.1 6:2:12.1 7:2:12.1 8:2:12.1 9:2:12.1 "
            "10:2:12.1\n");
  EXPECT_EQ(inst.Sql("SELECT count(*) FROM mesas WHERE CAST(NMESA AS INTEGER) BETWEEN 1 AND 10"),
            "0\n");
  // Nothing was recorded for a bad row, on no till.
  EXPECT_EQ(inst.Sql("SELECT count(*) FROM VentasSinZeta WHERE Caja <> '2' OR CAST(Mesa AS "
                     "INTEGER) NOT BETWEEN 1 AND 10"),
            "0\n");
  const std::vector<std::string> log = inst.Log();
  for (const Mala& m : malas) {
    EXPECT_EQ(inst.Sql("SELECT Impreso FROM OrdenesImpresion WHERE nlinea = " + m.nlinea), "1\n");
    // Named on the panel, which the log keeps, and in the log.
    long veces = 0;
    for (const std::string& l : log) veces += l.find(m.linea) != std::string::npos;
    EXPECT_GE(veces, 1) << m.linea << ::testing::PrintToString(log);
    EXPECT_LE(veces, 2) << m.linea << ::testing::PrintToString(log);
  }
  // Each set aside, named once over both cycles with its row.
  for (const auto& [nlinea, mesa] : desconocidas) {
    EXPECT_EQ(inst.Sql("SELECT Impreso FROM OrdenesImpresion WHERE nlinea = " + nlinea), "1\n");
    const std::string dicho = "Orden de impresion " + nlinea + " de la mesa " + mesa +
                              " apartada: tipo de orden desconocido; fila: nlinea=" + nlinea;
    long veces = 0;
    for (const std::string& l : log) veces += l.find(dicho) != std::string::npos;
    EXPECT_EQ(veces, 1) << dicho << ::testing::PrintToString(log);
  }
}

}  // namespace
