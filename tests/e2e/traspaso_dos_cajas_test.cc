// Two tills on one main database, each driven through its own web door,
// acting on the same tables: a transfer moves only the lines the source
// still holds (two tills moving one table's lines to two tables, a line
// voided elsewhere while the form was open), and a line typed on a table
// another till has just collected opens that table again.

#include <gtest/gtest.h>
#include <signal.h>

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "e2e/avisos_real.h"
#include "e2e/instalacion_real.h"
#include "e2e/puerta_web.h"

namespace {

namespace fs = std::filesystem;
using std::chrono::seconds;

constexpr char kFormaTraspaso[] = "FrmTraspasoLineas";
constexpr char kAvisoLineasIdas[] =
    "Alguna línea ya no estaba en la mesa de origen: se ha vuelto a leer";

// Two program folders on one main database: till 1 and till 2 (the second
// folder's server is the first one's).
struct DosCajasTraspaso {
  DosCajasTraspaso() {
    dos.UsaBaseDe(uno);
    ParametroLocal(dos, "CAJA_DEFECTO", "2");
  }
  InstalacionReal uno;
  InstalacionReal dos;
};

// Touches the visible key of the control array whose caption starts with
// the text; the state after it.
Json TocaTraspaso(PuertaWeb& web, const Json& estado, const std::string& forma,
                  const std::string& control, const std::string& texto) {
  const std::optional<int> k = PuertaWeb::Tecla(PuertaWeb::Forma(estado, forma), control, texto);
  EXPECT_TRUE(k.has_value()) << forma << " " << control << " " << texto << " " << estado.dump();
  if (!k) return estado;
  const auto [codigo, tras] = web.Pulsa(forma, control, *k);
  EXPECT_EQ(codigo, 200) << tras.dump();
  return tras;
}

// The state once the sales screen shows its keys: the family keys, or the
// quick articles the second till opens on.
Json EsperaSalaTraspaso(PuertaWeb& web) {
  return web.EsperaEstado(
      [](const Json& e) {
        return !PuertaWeb::Teclas(e, kVentana, "BtFamilia").empty() ||
               !PuertaWeb::Teclas(e, kVentana, "BtArticulo").empty();
      },
      seconds(60));
}

// Mesa `mesa` of the dining room made current through the plan key.
Json MesaDelSalonTraspaso(PuertaWeb& web, int mesa) {
  auto [codigo, tras] = web.Pulsa(kVentana, "CmdPlaning");
  EXPECT_EQ(codigo, 200) << tras.dump();
  tras = TocaTraspaso(web, tras, kLista, "BtZona", "SALON");
  tras = TocaTraspaso(web, tras, kLista, "BtMesa", "Mesa " + std::to_string(mesa) + "\n");
  const std::string rotulo = "MESA " + std::to_string(mesa);
  return web.EsperaEstado(
      [&](const Json& e) {
        return !PuertaWeb::Visible(e, kLista) &&
               PuertaWeb::Leyenda(e, kVentana, "lblMesaActual") == rotulo;
      },
      seconds(20));
}

// The transfer key towards Mesa `destino`, yes to moving lines already
// sent; the state once the line-transfer form is up.
Json AbreTraspaso(PuertaWeb& web, int destino) {
  auto [codigo, tras] = web.Pulsa(kVentana, "Command2");
  EXPECT_EQ(codigo, 200) << tras.dump();
  tras = TocaTraspaso(web, tras, kLista, "BtZona", "SALON");
  tras = TocaTraspaso(web, tras, kLista, "BtMesa", "Mesa " + std::to_string(destino) + "\n");
  Json estado = web.EsperaEstado(
      [](const Json& e) {
        return PuertaWeb::Visible(e, "FrmMensaje") || PuertaWeb::Visible(e, kFormaTraspaso);
      },
      seconds(20));
  if (PuertaWeb::Visible(estado, "FrmMensaje")) {
    std::tie(codigo, tras) = web.Pulsa("FrmMensaje", "Command1");
    EXPECT_EQ(codigo, 200) << tras.dump();
  }
  estado = web.EsperaEstado([](const Json& e) { return PuertaWeb::Visible(e, kFormaTraspaso); },
                            seconds(20));
  EXPECT_TRUE(PuertaWeb::Visible(estado, kFormaTraspaso)) << estado.dump();
  return estado;
}

// "Todas" and "Traspasar" on the open form; the state once the form is
// gone or says something.
Json TraspasaTodas(PuertaWeb& web) {
  auto [codigo, tras] = web.Pulsa(kFormaTraspaso, "CmdTodas");
  EXPECT_EQ(codigo, 200) << tras.dump();
  std::tie(codigo, tras) = web.Pulsa(kFormaTraspaso, "CmdTraspasar");
  EXPECT_EQ(codigo, 200) << tras.dump();
  return web.EsperaEstado(
      [](const Json& e) {
        return !PuertaWeb::Visible(e, kFormaTraspaso) ||
               !PuertaWeb::Leyenda(e, kFormaTraspaso, "LblAviso").empty();
      },
      seconds(20));
}

// What a table's store holds: its description and quantity per line.
std::string LineasTraspaso(InstalacionReal& inst, int mesa) {
  return inst.Sql("SELECT DESCRIPCION, Cantidad FROM mesas WHERE NMESA = '" + std::to_string(mesa) +
                  "' ORDER BY Nlinea");
}
std::string AbiertaTraspaso(InstalacionReal& inst, int mesa) {
  return inst.Sql("SELECT MesaAbierta FROM DefMesas WHERE nMesa = " + std::to_string(mesa));
}

bool AnotadoTraspaso(const Json& estado, const std::string& texto) {
  for (const std::string& m : PuertaWeb::Mensajes(estado, kVentana)) {
    if (m.find(texto) != std::string::npos) return true;
  }
  return false;
}

TEST(TraspasoDosCajas, ATransferMovesOnlyTheLinesTheSourceStillHolds) {
  DosCajasTraspaso d;
  const std::string ensalada_y_agua = "Ensalada|1.0\nAgua|2.0\n";
  LineasDeOtroTerminal(d.uno, 6);
  LineasDeOtroTerminal(d.uno, 9);
  PuertaWeb uno(d.uno);
  PuertaWeb dos(d.dos);
  ASSERT_TRUE(uno.Escucha());
  ASSERT_TRUE(dos.Escucha());
  EsperaSalaTraspaso(uno);
  EsperaSalaTraspaso(dos);

  // Both tills move all of Mesa 6, one to Mesa 7, the other to Mesa 8:
  // the lines go once, and the later form says they had gone.
  MesaDelSalonTraspaso(uno, 6);
  MesaDelSalonTraspaso(dos, 6);
  AbreTraspaso(uno, 7);
  AbreTraspaso(dos, 8);
  Json estado = TraspasaTodas(uno);
  EXPECT_FALSE(PuertaWeb::Visible(estado, kFormaTraspaso)) << estado.dump();
  estado = TraspasaTodas(dos);
  if (PuertaWeb::Visible(estado, kFormaTraspaso)) {
    EXPECT_EQ(PuertaWeb::Leyenda(estado, kFormaTraspaso, "LblAviso"), kAvisoLineasIdas);
    EXPECT_TRUE(PuertaWeb::Teclas(estado, kFormaTraspaso, "BtLinea").empty())
        << "the form lists what the source holds now";
    auto [codigo, tras] = dos.Pulsa(kFormaTraspaso, "CmdSalir");
    EXPECT_EQ(codigo, 200) << tras.dump();
  }
  EXPECT_EQ(LineasTraspaso(d.uno, 7), ensalada_y_agua);
  EXPECT_EQ(LineasTraspaso(d.uno, 8), "");
  EXPECT_EQ(LineasTraspaso(d.uno, 6), "");
  EXPECT_EQ(AbiertaTraspaso(d.uno, 7), "1\n");
  EXPECT_EQ(AbiertaTraspaso(d.uno, 8), "0\n");
  estado = dos.EsperaEstado([](const Json& e) { return AnotadoTraspaso(e, kAvisoLineasIdas); },
                            seconds(10));
  EXPECT_TRUE(AnotadoTraspaso(estado, kAvisoLineasIdas)) << estado.dump();

  // Till 2 voids Mesa 9's salad while till 1's form lists it: only the
  // water reaches Mesa 10.
  MesaDelSalonTraspaso(uno, 9);
  AbreTraspaso(uno, 10);
  d.uno.Sql("DELETE FROM mesas WHERE NMESA = '9' AND DESCRIPCION = 'Ensalada'");
  estado = TraspasaTodas(uno);
  EXPECT_TRUE(PuertaWeb::Visible(estado, kFormaTraspaso)) << estado.dump();
  if (PuertaWeb::Visible(estado, kFormaTraspaso)) {
    EXPECT_EQ(PuertaWeb::Leyenda(estado, kFormaTraspaso, "LblAviso"), kAvisoLineasIdas);
    auto [codigo, tras] = uno.Pulsa(kFormaTraspaso, "CmdSalir");
    EXPECT_EQ(codigo, 200) << tras.dump();
  }
  EXPECT_EQ(LineasTraspaso(d.uno, 10), "Agua|2.0\n");
  EXPECT_EQ(LineasTraspaso(d.uno, 9), "");
  EXPECT_EQ(AbiertaTraspaso(d.uno, 10), "1\n");
  TerminaPrograma(uno);
  TerminaPrograma(dos);
}

TEST(TraspasoDosCajas, ALineTypedOnATableAnotherTillCollectedOpensItAgain) {
  DosCajasTraspaso d;
  LineasDeOtroTerminal(d.uno, 1);
  PuertaWeb uno(d.uno);
  PuertaWeb dos(d.dos);
  ASSERT_TRUE(uno.Escucha());
  ASSERT_TRUE(dos.Escucha());
  EsperaSalaTraspaso(uno);
  EsperaSalaTraspaso(dos);
  MesaDelSalonTraspaso(uno, 1);
  Json estado = MesaDelSalonTraspaso(dos, 1);
  ASSERT_EQ(PuertaWeb::CeldaRejilla(estado, 2, 1), "Agua") << estado.dump();

  CobraPorLaPuerta(uno);
  ASSERT_EQ(AbiertaTraspaso(d.uno, 1), "0\n");
  ASSERT_EQ(LineasTraspaso(d.uno, 1), "");

  // Till 2, still showing the salad and the water, types a beer.
  auto [codigo, tras] = dos.TecleaCodigo("401");
  ASSERT_EQ(codigo, 200) << tras.dump();
  estado = dos.EsperaEstado(
      [](const Json& e) { return PuertaWeb::CeldaRejilla(e, 1, 1) == "Caña"; }, seconds(20));
  EXPECT_EQ(PuertaWeb::CeldaRejilla(estado, 1, 1), "Caña") << estado.dump();
  EXPECT_EQ(PuertaWeb::CeldaRejilla(estado, 2, 1), "") << estado.dump();
  EXPECT_TRUE(AnotadoTraspaso(estado, "Mesa 1 cerrada en otro terminal")) << estado.dump();
  EXPECT_EQ(LineasTraspaso(d.uno, 1), "Caña|1.0\n");
  EXPECT_EQ(AbiertaTraspaso(d.uno, 1), "1\n");
  EXPECT_EQ(d.uno.Sql("SELECT Impreso, horaFin FROM DefMesas WHERE nMesa = 1"), "0|SinHora\n");
  TerminaPrograma(uno);
  TerminaPrograma(dos);
}

}  // namespace
