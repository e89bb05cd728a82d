// The waiter chosen on the operator key of the real program, through the
// web door: every line entered afterwards, the kitchen slip, the bill, the
// sale with its lines and its ticket carry that waiter, on the table in
// hand and on a table taken from the plan afterwards.

#include <gtest/gtest.h>
#include <signal.h>

#include <chrono>
#include <optional>
#include <string>
#include <vector>

#include "e2e/avisos_real.h"
#include "e2e/instalacion_real.h"
#include "e2e/puerta_web.h"

namespace camarero_registrado {

using std::chrono::seconds;

constexpr char kElegirCamarero[] = "FrmCamareroGrafico";

void Termina(PuertaWeb& web) {
  ASSERT_EQ(kill(web.programa().pid(), SIGTERM), 0);
  const SalidaPrograma fin = web.programa().Espera(30);
  EXPECT_EQ(fin.codigo, 0) << fin.texto;
}

// The operator key, and the waiter of that name touched on the chooser.
void EligeCamarero(PuertaWeb& web, const std::string& nombre) {
  auto [codigo, tras] = web.Pulsa(kVentana, "CmdOperador");
  ASSERT_EQ(codigo, 200) << tras.dump();
  Json estado = web.EsperaEstado(
      [](const Json& e) { return PuertaWeb::Visible(e, kElegirCamarero); }, seconds(20));
  const std::optional<int> tecla =
      PuertaWeb::Tecla(PuertaWeb::Forma(estado, kElegirCamarero), "Nombres", nombre);
  ASSERT_TRUE(tecla.has_value()) << estado.dump();
  std::tie(codigo, tras) = web.Pulsa(kElegirCamarero, "Nombres", *tecla);
  ASSERT_EQ(codigo, 200) << tras.dump();
  estado = web.EsperaEstado(
      [&](const Json& e) { return PuertaWeb::Leyenda(e, kVentana, "Label2") == nombre; },
      seconds(20));
  ASSERT_EQ(PuertaWeb::Leyenda(estado, kVentana, "Label2"), nombre) << estado.dump();
}

// A table of a zone, free, chosen on the list plan.
void MesaLibreDelPlano(PuertaWeb& web, const std::string& zona, const std::string& mesa) {
  const Json tras = MesaDelPlano(web, zona, mesa + "\nLibre");
  ASSERT_FALSE(PuertaWeb::Visible(tras, kLista)) << tras.dump();
}

// Codes typed one after another, each seen on its row of the grid.
void Teclea(PuertaWeb& web, const std::vector<std::pair<std::string, std::string>>& articulos) {
  size_t fila = 1;
  for (const auto& [codigo_articulo, descripcion] : articulos) {
    CicloEstacion(web);
    auto [codigo, tras] = web.TecleaCodigo(codigo_articulo);
    ASSERT_EQ(codigo, 200) << tras.dump();
    const Json estado = web.EsperaEstado(
        [&](const Json& e) { return PuertaWeb::CeldaRejilla(e, fila, 1) == descripcion; },
        seconds(20));
    ASSERT_EQ(PuertaWeb::CeldaRejilla(estado, fila, 1), descripcion) << estado.dump();
    ++fila;
  }
}

// The current table collected through the partial-collection key, every
// line, paid exactly in cash.
void Cobra(PuertaWeb& web) { CobraPorLaPuerta(web); }

// The kitchen's and the bar's slips, as text, the kitchen's first.
std::vector<std::string> TextosComandas(const InstalacionReal& inst) {
  std::vector<std::string> textos;
  for (const char* lugar : {"COCINA", "BARRA"}) {
    for (const std::string& t : TextosPdf(Comandas(inst, lugar))) textos.push_back(t);
  }
  return textos;
}

// The line of the text that begins so; "" when none does.
std::string LineaQueEmpieza(const std::string& texto, const std::string& inicio) {
  for (const std::string& l : LineasDe(texto)) {
    if (l.rfind(inicio, 0) == 0) return l;
  }
  return "";
}

// On the current table `mesa`, LUIS being the waiter chosen at the screen:
// the articles typed are his lines and the table his; the kitchen slips,
// the bill, the sale with its lines and its ticket name him.
void TodoDeLuis(PuertaWeb& web, InstalacionReal& inst, const std::string& mesa,
                const std::vector<std::pair<std::string, std::string>>& articulos,
                const std::vector<std::string>& lugares) {
  Teclea(web, articulos);
  const std::string n = std::to_string(articulos.size());
  EXPECT_EQ(inst.Sql("SELECT Operador, count(*) FROM mesas WHERE NMESA = '" + mesa +
                     "' GROUP BY Operador"),
            "2|" + n + "\n");
  EXPECT_EQ(inst.Sql("SELECT Operador FROM DefMesas WHERE nMesa = " + mesa), "2\n");

  // One slip for each place, each signed by him.
  const size_t comandas = TextosComandas(inst).size();
  CicloEstacion(web);
  auto [codigo, tras] = web.Pulsa(kVentana, "CmdCocina");
  ASSERT_EQ(codigo, 200) << tras.dump();
  // At the bar the send asks whether the order is to take away: no.
  const Json pregunta = web.EsperaEstado(
      [&](const Json& e) {
        return PuertaWeb::Visible(e, "FrmMensaje") ||
               TextosComandas(inst).size() == comandas + lugares.size();
      },
      seconds(20));
  if (PuertaWeb::Visible(pregunta, "FrmMensaje")) {
    ASSERT_EQ(PuertaWeb::Leyenda(pregunta, "FrmMensaje", "LblMensaje"), "¿Pedido Para LLEVAR?");
    std::tie(codigo, tras) = web.Pulsa("FrmMensaje", "Command2");
    ASSERT_EQ(codigo, 200) << tras.dump();
  }
  ASSERT_TRUE(EsperaHasta([&] { return TextosComandas(inst).size() == comandas + lugares.size(); },
                          seconds(20)))
      << ::testing::PrintToString(inst.Log());
  const std::vector<std::string> textos = TextosComandas(inst);
  for (size_t i = comandas; i < textos.size(); ++i) {
    EXPECT_NE(LineaQueEmpieza(textos[i], "LUIS "), "") << textos[i];
  }

  // The bill, then the collection's ticket.
  const size_t tickets = TrabajosTicket(inst).size();
  CicloEstacion(web);
  std::tie(codigo, tras) = web.Pulsa(kVentana, "CmdF1");
  ASSERT_EQ(codigo, 200) << tras.dump();
  ASSERT_TRUE(EsperaHasta([&] { return TrabajosTicket(inst).size() == tickets + 1; }, seconds(20)));
  CicloEstacion(web);
  Cobra(web);
  ASSERT_TRUE(EsperaHasta([&] { return TrabajosTicket(inst).size() == tickets + 2; }, seconds(20)));
  const std::vector<std::string> impresos = TrabajosTicket(inst);
  EXPECT_NE(impresos[tickets].find("BORRADOR"), std::string::npos) << impresos[tickets];
  EXPECT_NE(impresos[tickets + 1].find("Ticket: A/"), std::string::npos) << impresos[tickets + 1];
  for (size_t i = tickets; i < impresos.size(); ++i) {
    EXPECT_NE(impresos[i].find("Atendido por LUIS "), std::string::npos) << impresos[i];
  }
  EXPECT_EQ(inst.Sql("SELECT Operador FROM VentasSinZeta WHERE Mesa = '" + mesa + "'"), "2\n");
  EXPECT_EQ(inst.Sql("SELECT l.Operador, count(*) FROM LineasVentasSinZeta l JOIN VentasSinZeta "
                     "v ON v.Documento = l.Documento WHERE v.Mesa = '" +
                     mesa + "' GROUP BY l.Operador"),
            "2|" + n + "\n");
}

TEST(CamareroRegistradoPuerta, TheWaiterChosenSignsLinesSaleAndDocumentsAlsoAfterThePlan) {
  InstalacionReal inst;
  inst.SinCodigoDeInicio();
  ParametroLocal(inst, "SERIE", "A");
  PuertaWeb web(inst);
  ASSERT_TRUE(web.Escucha());
  web.EntraPorElTeclado("1111");
  // The till's own waiter is ANA: LUIS is chosen on the bar's table.
  EligeCamarero(web, "LUIS");
  {
    SCOPED_TRACE("the bar's table");
    TodoDeLuis(web, inst, "16", {{"401", "Caña"}}, {"BARRA"});
  }
  // A round through the plan: a free table of the terrace is his too.
  CicloEstacion(web);
  MesaLibreDelPlano(web, "TERRAZA", "Mesa 11");
  {
    SCOPED_TRACE("table 11 from the plan");
    TodoDeLuis(web, inst, "11", {{"101", "Ensalada"}, {"403", "Agua"}}, {"COCINA", "BARRA"});
  }
  for (const std::string& l : inst.Log()) {
    EXPECT_EQ(l.find("PonerContadoresDeMesaAbierta"), std::string::npos) << l;
    EXPECT_EQ(l.find("Error al abrir mesas"), std::string::npos) << l;
  }
  Termina(web);
}

// The sales screen once the program is up again and the access code typed.
Json Arranca(PuertaWeb& web) {
  EXPECT_TRUE(web.Escucha());
  web.EntraPorElTeclado("1111");
  return web.EsperaEstado([](const Json& e) { return PuertaWeb::Visible(e, kVentana); },
                          seconds(60));
}

// After a restart no waiter is chosen: on a table LUIS last closed, the
// label is blank and the lines typed are nobody's, and so is the table;
// once ANA is chosen the label names her and the next line is hers.
TEST(CamareroRegistradoPuerta,
     AfterARestartTheLabelIsBlankAndTheLinesGoUnderNoWaiterUntilOneIsChosen) {
  InstalacionReal inst;
  inst.SinCodigoDeInicio();
  ParametroLocal(inst, "SERIE", "A");
  {
    PuertaWeb web(inst);
    Arranca(web);
    EligeCamarero(web, "LUIS");
    CicloEstacion(web);
    MesaLibreDelPlano(web, "TERRAZA", "Mesa 11");
    Teclea(web, {{"101", "Ensalada"}});
    CicloEstacion(web);
    Cobra(web);
    ASSERT_EQ(inst.Sql("SELECT Operador FROM DefMesas WHERE nMesa = 11"), "2\n");
    Termina(web);
  }
  PuertaWeb web(inst);
  const Json inicio = Arranca(web);
  EXPECT_EQ(PuertaWeb::Leyenda(inicio, kVentana, "Label2"), "") << inicio.dump();
  CicloEstacion(web);
  MesaLibreDelPlano(web, "TERRAZA", "Mesa 11");
  EXPECT_EQ(PuertaWeb::Leyenda(web.Formularios(), kVentana, "Label2"), "");
  Teclea(web, {{"101", "Ensalada"}});
  EXPECT_EQ(inst.Sql("SELECT quote(Operador) FROM mesas WHERE NMESA = '11'"), "''\n");
  EXPECT_EQ(inst.Sql("SELECT quote(Operador) FROM DefMesas WHERE nMesa = 11"), "''\n");
  EligeCamarero(web, "ANA");
  CicloEstacion(web);
  auto [codigo, tras] = web.TecleaCodigo("403");
  ASSERT_EQ(codigo, 200) << tras.dump();
  const Json estado = web.EsperaEstado(
      [](const Json& e) { return PuertaWeb::CeldaRejilla(e, 2, 1) == "Agua"; }, seconds(20));
  ASSERT_EQ(PuertaWeb::CeldaRejilla(estado, 2, 1), "Agua") << estado.dump();
  EXPECT_EQ(PuertaWeb::Leyenda(estado, kVentana, "Label2"), "ANA");
  EXPECT_EQ(inst.Sql("SELECT quote(Operador) FROM mesas WHERE NMESA = '11' ORDER BY Nlinea"),
            "''\n'1'\n");
  Termina(web);
}

}  // namespace camarero_registrado
