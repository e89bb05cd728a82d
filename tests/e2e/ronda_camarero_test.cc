// A waiter's round on the real program through the web door, with the
// print station cycling between the actions as it does in a restaurant:
// in on the start keypad, a table chosen on the list plan, two articles
// touched and one typed with its quantity, the kitchen key, the drawer,
// options, transfer and closing keys. Nothing on the way may find the main
// connection closed or run the lost-connection recovery.

#include <gtest/gtest.h>
#include <signal.h>

#include <chrono>
#include <optional>
#include <string>
#include <vector>

#include "e2e/avisos_real.h"
#include "e2e/instalacion_real.h"
#include "e2e/puerta_web.h"
#include "tables/traspaso_mesa.h"

namespace {

using std::chrono::seconds;

// What the daily log must never hold after a round: the closed connection,
// the recovery and its waits, a failed step of the sales screen.
const std::vector<std::string> kNuncaEnElLog = {
    "not allowed when the object is closed",
    "perdida la base de datos",
    "Se ha perdidos la conexion",
    "Reconectando",
    "Either BOF or EOF",
    "Type mismatch",
    "Subscript out of range",
    "Error al abrir mesas",
    "Error pulsar planing",
    "EnviarPedidoCocina",
    "GrabaLineaMesa",
    "VerificaCodigo",
    "PonerContadoresDeMesaAbierta",
    "No se pudo imprimir",
    "la mesa destino no existe",
    "Invalid use of Null",
};

// The forms the keys of the round open and the waiter leaves with "Salir".
const std::vector<std::string> kFormasConSalir = {"frmopciones", "FrmCierreCaja"};

// The message list holds only what the round asked for.
void SinErroresEnLaLista(const Json& estado) {
  for (const std::string& m : PuertaWeb::Mensajes(estado, kVentana)) {
    for (const std::string& nunca : kNuncaEnElLog) {
      EXPECT_EQ(m.find(nunca), std::string::npos) << m;
    }
  }
}

TEST(RondaCamarero, AWholeRoundBetweenStationCyclesStoresEachLineOnceAndPrintsItsSlips) {
  InstalacionReal inst;
  inst.SinCodigoDeInicio();
  PuertaWeb web(inst);
  ASSERT_TRUE(web.Escucha());
  Json estado = web.EntraPorElTeclado("1111");
  ASSERT_FALSE(PuertaWeb::Teclas(estado, kVentana, "BtFamilia").empty()) << estado.dump();
  EXPECT_EQ(PuertaWeb::Mensajes(estado, kVentana), std::vector<std::string>{});

  // The list plan, the terrace, table 11 (free).
  CicloEstacion(web);
  auto [codigo, tras] = web.Pulsa(kVentana, "CmdPlaning");
  ASSERT_EQ(codigo, 200) << tras.dump();
  Json plano = PuertaWeb::Forma(tras, kLista);
  ASSERT_FALSE(plano.is_null()) << tras.dump();
  const std::optional<int> terraza = PuertaWeb::Tecla(plano, "BtZona", "TERRAZA");
  ASSERT_TRUE(terraza.has_value()) << plano.dump();
  std::tie(codigo, tras) = web.Pulsa(kLista, "BtZona", *terraza);
  ASSERT_EQ(codigo, 200) << tras.dump();
  const std::optional<int> mesa =
      PuertaWeb::Tecla(PuertaWeb::Forma(tras, kLista), "BtMesa", "Mesa 11\nLibre");
  ASSERT_TRUE(mesa.has_value()) << tras.dump();
  std::tie(codigo, tras) = web.Pulsa(kLista, "BtMesa", *mesa);
  ASSERT_EQ(codigo, 200) << tras.dump();
  ASSERT_TRUE(PuertaWeb::Forma(tras, kLista).is_null()) << tras.dump();

  // Two articles touched on the family keys, a station cycle before each.
  for (const auto& [familia, articulo, fila] :
       std::vector<std::tuple<std::string, std::string, size_t>>{{"Entrantes", "Ensalada", 1},
                                                                 {"Bebidas", "Agua", 2}}) {
    SCOPED_TRACE(articulo);
    CicloEstacion(web);
    const std::optional<int> f =
        PuertaWeb::Tecla(PuertaWeb::Forma(tras, kVentana), "BtFamilia", familia);
    ASSERT_TRUE(f.has_value()) << tras.dump();
    std::tie(codigo, tras) = web.Pulsa(kVentana, "BtFamilia", *f);
    ASSERT_EQ(codigo, 200) << tras.dump();
    const std::optional<int> a =
        PuertaWeb::Tecla(PuertaWeb::Forma(tras, kVentana), "BtArticulo", articulo);
    ASSERT_TRUE(a.has_value()) << tras.dump();
    std::tie(codigo, tras) = web.Pulsa(kVentana, "BtArticulo", *a);
    ASSERT_EQ(codigo, 200) << tras.dump();
    ASSERT_EQ(PuertaWeb::CeldaRejilla(tras, fila, 1), articulo) << tras.dump();
  }
  // Three beers typed with their quantity.
  CicloEstacion(web);
  std::tie(codigo, tras) = web.TecleaCodigo("3x401");
  ASSERT_EQ(codigo, 200) << tras.dump();
  ASSERT_EQ(PuertaWeb::CeldaRejilla(tras, 3, 1), "Caña") << tras.dump();
  EXPECT_EQ(PuertaWeb::CeldaRejilla(tras, 3, 4), "3,00");
  EXPECT_EQ(inst.Sql("SELECT CODIGO, Cantidad, Punitario, Precio, cocina FROM mesas "
                     "WHERE NMESA = '11' ORDER BY Nlinea"),
            "101|1.0|8.5|8.5|0\n403|1.0|1.8|1.8|0\n401|3.0|2.2|6.6|0\n");

  // The kitchen key: one slip for the kitchen, one for the bar.
  CicloEstacion(web);
  std::tie(codigo, tras) = web.Pulsa(kVentana, "CmdCocina");
  ASSERT_EQ(codigo, 200) << tras.dump();
  estado = web.EsperaEstado(
      [](const Json& e) {
        return Contiene(PuertaWeb::Mensajes(e, kVentana), "Productos en su lugar de Preparación");
      },
      seconds(20));
  EXPECT_EQ(inst.Sql("SELECT count(*) FROM mesas WHERE NMESA = '11' AND cocina = 1"), "3\n");
  const std::vector<std::filesystem::path> cocina = Comandas(inst, "COCINA");
  const std::vector<std::filesystem::path> barra = Comandas(inst, "BARRA");
  ASSERT_EQ(cocina.size(), 1u);
  ASSERT_EQ(barra.size(), 1u);
  EXPECT_TRUE(Contiene(LineasDe(TextoPdf(cocina[0])), "1 Ensalada"));
  EXPECT_TRUE(Contiene(LineasDe(TextoPdf(barra[0])), "3 Caña"));

  // The drawer, options, transfer and closing keys, each between cycles.
  for (const char* tecla : {"CmdCaja", "CmdOpciones", "Command2", "CmdCierre"}) {
    SCOPED_TRACE(tecla);
    CicloEstacion(web);
    std::tie(codigo, tras) = web.Pulsa(kVentana, tecla);
    ASSERT_EQ(codigo, 200) << tras.dump();
    // The transfer asks for the destination on the plan: a free table of
    // the terrace.
    if (!PuertaWeb::Forma(tras, kLista).is_null()) {
      std::tie(codigo, tras) = web.Pulsa(kLista, "BtZona", *terraza);
      ASSERT_EQ(codigo, 200) << tras.dump();
      const std::optional<int> destino =
          PuertaWeb::Tecla(PuertaWeb::Forma(tras, kLista), "BtMesa", "Mesa 12\nLibre");
      ASSERT_TRUE(destino.has_value()) << tras.dump();
      std::tie(codigo, tras) = web.Pulsa(kLista, "BtMesa", *destino);
      ASSERT_EQ(codigo, 200) << tras.dump();
    }
    // Every line went to the kitchen: asked whether to move them all the
    // same, the waiter says no and the table keeps them.
    if (std::string(tecla) == "Command2") {
      // The kitchen's notice box closes by itself: wait for the question's
      // own box.
      tras = web.EsperaEstado(
          [](const Json& e) {
            return PuertaWeb::Leyenda(e, "FrmMensaje", "LblMensaje") == kPreguntaTodoImpreso;
          },
          std::chrono::seconds(20));
      ASSERT_FALSE(PuertaWeb::Forma(tras, "FrmMensaje").is_null()) << tras.dump();
      std::tie(codigo, tras) = web.Pulsa("FrmMensaje", "Command2");
      ASSERT_EQ(codigo, 200) << tras.dump();
    }
    for (const std::string& forma : kFormasConSalir) {
      if (PuertaWeb::Forma(tras, forma).is_null()) continue;
      std::tie(codigo, tras) = web.Pulsa(forma, "CmdSalir");
      ASSERT_EQ(codigo, 200) << tras.dump();
    }
    std::vector<std::string> abiertas;
    for (const Json& f : tras["forms"]) {
      if (f["name"] != kVentana && f["visible"] == true && f["modal"] == true) {
        abiertas.push_back(f["name"].get<std::string>());
      }
    }
    EXPECT_EQ(abiertas, std::vector<std::string>{}) << tras.dump();
    EXPECT_EQ(PuertaWeb::Forma(tras, kVentana)["enabled"], true) << tras.dump();
  }
  // The window stays usable, on the same table, and the session open.
  CicloEstacion(web);
  std::tie(codigo, tras) = web.TecleaCodigo("302");
  ASSERT_EQ(codigo, 200) << tras.dump();
  EXPECT_EQ(PuertaWeb::CeldaRejilla(tras, 4, 1), "Flan") << tras.dump();
  EXPECT_EQ(inst.Sql("SELECT count(*) FROM mesas WHERE NMESA = '11'"), "4\n");
  EXPECT_EQ(inst.Sql("SELECT Estado FROM EstadoSesion WHERE Ncaja = 1"), "1\n");

  // Another cycle prints nothing again.
  CicloEstacion(web);
  EXPECT_EQ(Comandas(inst, "COCINA"), cocina);
  EXPECT_EQ(Comandas(inst, "BARRA"), barra);
  SinErroresEnLaLista(web.Formularios());
  // Every form the round opens is part of this program.
  for (const std::string& l : inst.Log()) {
    for (const std::string& nunca : kNuncaEnElLog) {
      EXPECT_EQ(l.find(nunca), std::string::npos) << l;
    }
    EXPECT_EQ(l.find("no forma parte de este programa"), std::string::npos) << l;
  }
  ASSERT_EQ(kill(web.programa().pid(), SIGTERM), 0);
  EXPECT_EQ(web.programa().Espera(30).codigo, 0);
}

}  // namespace
