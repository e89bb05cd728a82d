// The waiter chosen on the operator key of the real program, through the
// web door: every line entered afterwards, the kitchen slip, the bill, the
// sale with its lines and its ticket carry that waiter, on the table in
// hand and on a table taken from the plan afterwards; with none chosen
// (after a restart) a table a hand-held opened carries its own waiter.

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
  TerminaPrograma(web);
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
    TerminaPrograma(web);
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
  TerminaPrograma(web);
}

// A line a hand-held puts on a table of the dining room, of the waiter
// `operador`, as another terminal writes it, sent to the bar.
void LineaDeMano(InstalacionReal& inst, int mesa, const std::string& codigo,
                 const std::string& descripcion, const std::string& precio,
                 const std::string& operador) {
  inst.Sql(
      "INSERT INTO mesas (NMESA, CAJA, CODIGO, DESCRIPCION, Cantidad, Punitario, Precio, "
      "GRupo, Lugarpreparacion, codigofamilia, Operador, Fecha, hora, norden, impreso, "
      "cocina, puntos, Calificador1, Calificador2, Calificador3, Calificador4, "
      "Calificador5, TipoArticulo, Ivaarticulo) VALUES ('" +
      std::to_string(mesa) + "', '3', '" + codigo + "', '" + descripcion + "', 1, " + precio +
      ", " + precio + ", '0', 'BARRA', '04', '" + operador +
      "', date('now'), '13:31:00', '0', 0, 1, 0, 0, 0, 0, 0, 0, 'N', 10)");
}

// Each line of the table's sales as "article|waiter", in the order of the
// articles and documents.
std::string CamarerosVendidos(InstalacionReal& inst, int mesa) {
  return inst.Sql(
      "SELECT l.codigoarticulo, l.Operador FROM LineasVentasSinZeta l JOIN "
      "VentasSinZeta v ON v.Documento = l.Documento WHERE v.Mesa = '" +
      std::to_string(mesa) + "' ORDER BY l.codigoarticulo, v.Documento");
}

// Mesa `mesa` of the dining room made current from the plan; the state
// once the screen names it.
Json MesaDelSalon(PuertaWeb& web, int mesa) {
  CicloEstacion(web);
  MesaDelPlano(web, "SALON", "Mesa " + std::to_string(mesa) + "\n");
  const std::string rotulo = "MESA " + std::to_string(mesa);
  return web.EsperaEstado(
      [&](const Json& e) { return PuertaWeb::Leyenda(e, kVentana, "lblMesaActual") == rotulo; },
      seconds(20));
}

// Every line of the current table moved to the free Mesa `destino` of the
// dining room on the transfer key; returns once the transfer form is gone.
void TraspasaTodasA(PuertaWeb& web, int destino) {
  constexpr char kFormaTraspaso[] = "FrmTraspasoLineas";
  CicloEstacion(web);
  auto [codigo, tras] = web.Pulsa(kVentana, "Command2");
  ASSERT_EQ(codigo, 200) << tras.dump();
  std::tie(codigo, tras) = PulsaTeclaConTexto(web, kLista, "BtZona", "SALON");
  ASSERT_EQ(codigo, 200) << tras.dump();
  std::tie(codigo, tras) =
      PulsaTeclaConTexto(web, kLista, "BtMesa", "Mesa " + std::to_string(destino) + "\n");
  ASSERT_EQ(codigo, 200) << tras.dump();
  Json estado = web.EsperaEstado(
      [&](const Json& e) { return PuertaWeb::Visible(e, kFormaTraspaso); }, seconds(20));
  ASSERT_TRUE(PuertaWeb::Visible(estado, kFormaTraspaso)) << estado.dump();
  std::tie(codigo, tras) = web.Pulsa(kFormaTraspaso, "CmdTodas");
  ASSERT_EQ(codigo, 200) << tras.dump();
  std::tie(codigo, tras) = web.Pulsa(kFormaTraspaso, "CmdTraspasar");
  ASSERT_EQ(codigo, 200) << tras.dump();
  estado = web.EsperaEstado([&](const Json& e) { return !PuertaWeb::Visible(e, kFormaTraspaso); },
                            seconds(20));
  ASSERT_FALSE(PuertaWeb::Visible(estado, kFormaTraspaso)) << estado.dump();
}

// After a restart no waiter is chosen at the till, and a table a
// hand-held of ANA opened is still hers: whether the hand-held wrote her
// onto the table's header (Mesa 1) or only onto its lines (Mesa 2), the
// screen shows her, the pre-bill names her, the flan typed at the till is
// hers in the store and in the sale, collected whole or in two equal
// parts; the water LUIS's hand-held put on Mesa 1 stays his. Moved with
// a water nobody served from her Mesa 3 to Mesa 4, the flan and that
// water are still hers when Mesa 4 is collected.
TEST(CamareroRegistradoPuerta, AfterARestartATableAHandHeldOpenedIsItsWaitersOnScreenAndInTheSale) {
  InstalacionReal inst;
  inst.SinCodigoDeInicio();
  ParametroLocal(inst, "SERIE", "A");
  {
    PuertaWeb web(inst);
    Arranca(web);
    EligeCamarero(web, "LUIS");
    TerminaPrograma(web);
  }
  LineaDeMano(inst, 1, "401", "Caña", "2.2", "1");
  LineaDeMano(inst, 1, "403", "Agua", "1.8", "2");
  inst.Sql("UPDATE DefMesas SET MesaAbierta = 1, Operador = '1' WHERE nMesa = 1");
  LineaDeMano(inst, 2, "401", "Caña", "2.2", "1");
  inst.Sql("UPDATE DefMesas SET MesaAbierta = 1, Operador = '0' WHERE nMesa = 2");
  LineaDeMano(inst, 3, "401", "Caña", "2.2", "1");
  LineaDeMano(inst, 3, "403", "Agua", "1.8", "");
  inst.Sql("UPDATE DefMesas SET MesaAbierta = 1, Operador = '1' WHERE nMesa = 3");

  PuertaWeb web(inst);
  const Json inicio = Arranca(web);
  ASSERT_EQ(PuertaWeb::Leyenda(inicio, kVentana, "Label2"), "");
  struct Caso {
    int mesa;
    size_t fila;  // the flan's row on the grid
    int partes;
    std::string vendidas;
  };
  for (const Caso& caso :
       {Caso{1, 3, 1, "302|1\n401|1\n403|2\n"}, Caso{2, 2, 2, "302|1\n302|1\n401|1\n401|1\n"}}) {
    const std::string mesa = std::to_string(caso.mesa);
    SCOPED_TRACE("Mesa " + mesa);
    Json estado = MesaDelSalon(web, caso.mesa);
    EXPECT_EQ(PuertaWeb::Leyenda(estado, kVentana, "Label2"), "ANA");

    CicloEstacion(web);
    auto [codigo, tras] = web.TecleaCodigo("302");
    ASSERT_EQ(codigo, 200) << tras.dump();
    estado = web.EsperaEstado(
        [&](const Json& e) { return PuertaWeb::CeldaRejilla(e, caso.fila, 1) == "Flan"; },
        seconds(20));
    ASSERT_EQ(PuertaWeb::CeldaRejilla(estado, caso.fila, 1), "Flan");
    EXPECT_EQ(inst.Sql("SELECT quote(Operador) FROM mesas WHERE NMESA = '" + mesa +
                       "' AND CODIGO = '302'"),
              "'1'\n");

    const size_t tickets = TrabajosTicket(inst).size();
    CicloEstacion(web);
    std::tie(codigo, tras) = web.Pulsa(kVentana, "CmdF1");
    ASSERT_EQ(codigo, 200) << tras.dump();
    ASSERT_TRUE(
        EsperaHasta([&] { return TrabajosTicket(inst).size() == tickets + 1; }, seconds(20)));
    const std::string cuenta = TrabajosTicket(inst)[tickets];
    EXPECT_NE(cuenta.find("BORRADOR"), std::string::npos) << cuenta;
    EXPECT_NE(cuenta.find("Atendido por ANA "), std::string::npos) << cuenta;

    CicloEstacion(web);
    estado = AbreFormaCobroPorLaPuerta(web);
    ASSERT_TRUE(EligePagoPorLaPuerta(web, estado, caso.partes, "CmdContado", "").has_value());
    std::tie(codigo, tras) = web.Pulsa(::kFormaCobro, "CmdAceptar");
    ASSERT_EQ(codigo, 200) << tras.dump();
    ASSERT_TRUE(EsperaHasta(
        [&] {
          return inst.Sql("SELECT count(*) FROM VentasSinZeta WHERE Mesa = '" + mesa + "'") ==
                 std::to_string(caso.partes) + "\n";
        },
        seconds(30)))
        << RegistroTexto(inst);
    EXPECT_EQ(inst.Sql("SELECT DISTINCT Operador FROM VentasSinZeta WHERE Mesa = '" + mesa + "'"),
              "1\n");
    EXPECT_EQ(CamarerosVendidos(inst, caso.mesa), caso.vendidas);
  }

  EXPECT_EQ(PuertaWeb::Leyenda(MesaDelSalon(web, 3), kVentana, "Label2"), "ANA");
  CicloEstacion(web);
  auto [codigo, tras] = web.TecleaCodigo("302");
  ASSERT_EQ(codigo, 200) << tras.dump();
  ASSERT_TRUE(
      EsperaHasta([&] { return inst.Sql("SELECT count(*) FROM mesas WHERE NMESA = '3'") == "3\n"; },
                  seconds(20)));
  TraspasaTodasA(web, 4);
  EXPECT_EQ(inst.Sql("SELECT count(*) FROM mesas WHERE NMESA = '4'"), "3\n");
  EXPECT_EQ(PuertaWeb::Leyenda(MesaDelSalon(web, 4), kVentana, "Label2"), "ANA");
  CicloEstacion(web);
  Cobra(web);
  ASSERT_TRUE(EsperaHasta(
      [&] { return inst.Sql("SELECT count(*) FROM VentasSinZeta WHERE Mesa = '4'") == "1\n"; },
      seconds(30)));
  EXPECT_EQ(inst.Sql("SELECT Operador FROM VentasSinZeta WHERE Mesa = '4'"), "1\n");
  EXPECT_EQ(CamarerosVendidos(inst, 4), "302|1\n401|1\n403|1\n");
  TerminaPrograma(web);
}

}  // namespace camarero_registrado
