// The graphic table plan: the tables of the served zones drawn where they
// stand in their room, coloured by state, and the exchange the plan key's
// road has with it (the current table preset in ValorIntroducido, the
// chosen table and Cancelado off back, or Cancelado on).

#include "dialogos/plano_grafico.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "config/ajustes_globales.h"
#include "core/dialogos.h"
#include "core/programa.h"
#include "dialogos/plano_lista.h"
#include "masterdata/maestros_prueba.h"
#include "platform/variant.h"
#include "station/estado_estacion.h"
#include "station/zonas_estacion.h"
#include "tables/plano_mesas.h"

namespace {

using Grafico = FrmPlaningGrafico;
using Lista = FrmPlaningLista;

// Each test gets its own database with two rooms, SALON and TERRAZA. Tests open the plan through
// Abre, read what is drawn with Dibujo and Zonas while it is still up, and check the exchange in
// the core state once it has closed.
class PlanoGraficoTest : public ::testing::Test {
 protected:
  PlanoGraficoTest() {
    base_.Ejecuta(
        "INSERT INTO LugaresServicios (Codigo, Nombre, IvaIncluido) VALUES "
        "('001', 'SALON', 1), ('002', 'TERRAZA', 1)");
    // Table: number, name, place, open, printed, x, y, width, length.
    Mesa(1, "Mesa 1", "001", false, false, 240, 360, 1200, 900);
    // Open but not printed, so it is drawn in the open colour; Mesa 3 is open and printed, and
    // there the printed colour wins.
    Mesa(2, "Mesa 2", "001", true, false, 2000, 360, 900, 1500);
    // Placed by nobody: the room's corner, at the default size.
    Mesa(3, "Mesa 3", "001", true, true, {}, {}, {}, 0);
    Mesa(4, "Oculta", "001", false, false, 500, 500, 900, 900, false);
    // Twice as wide as the plan: drawn at half size.
    Mesa(11, "T1", "002", false, false, 0, 1000, 960, 960);
    // Its right edge is 22080 + 960 = 23040, which sets the scale of the whole room, T1 included.
    Mesa(12, "T2", "002", false, false, 22080, 0, 960, 960);
    base_.ComoLaDejaLaEstacion();
  }

  Programa& p() { return base_.p(); }
  EstadoNucleo& n() { return p().Nucleo(); }

  // The number is bound twice, as nMesa and as Codigo. An empty Variant `{}` leaves a position or
  // size unset, which is how a table that nobody placed is written.
  void Mesa(int numero, const std::string& nombre, const std::string& lugar, bool abierta,
            bool impresa, platform::Variant x, platform::Variant y, platform::Variant ancho,
            platform::Variant largo, bool visible = true) {
    base_.Ejecuta(
        "INSERT INTO DefMesas (nMesa, Codigo, Descripcion, Lugar, MesaAbierta, Impreso, Visible, "
        "PosX, PosY, Ancho, Largo) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
        {numero, numero, nombre, lugar, abierta, impresa, visible, x, y, ancho, largo});
  }

  // The plan shown through the dialog host with `preset` in
  // ValorIntroducido and what an earlier dialog left in Cancelado; the user
  // does `accion`, which must close it.
  void Abre(const std::string& preset, bool cancelado_antes, std::function<void(Grafico&)> accion) {
    // Both values go in before the dialog is shown, because the plan picks its room and marks the
    // current table from the preset while it opens.
    n().ValorIntroducido = preset;
    n().Cancelado = cancelado_antes;
    // The action has to be registered before MuestraModal, which returns only once the plan has
    // closed. The cast holds because this action is tied to kPlanoGrafico alone.
    p().Pantalla().user().When(kPlanoGrafico,
                               [accion](platform::Form& f) { accion(static_cast<Grafico&>(f)); });
    p().Parte<AnfitrionDialogos>().MuestraModal(kPlanoGrafico);
    EXPECT_TRUE(p().Pantalla().Forms().empty()) << "the plan closed";
  }

  // Each table key drawn: name, place and size, colour, "*" on the current
  // table's.
  static std::vector<std::string> Dibujo(const Grafico& f) {
    std::vector<std::string> vistas;
    for (int16_t k = 0; k < Grafico::kMesasPorZona; ++k) {
      const platform::CommandButton& t = f.BtMesa[k];
      if (!t.Visible()) continue;
      // The positions compared below are those inside the plan's frame, so a key held by another
      // container would make them meaningless.
      EXPECT_EQ(t.Container(), &f.FramePlano);
      const int32_t c = t.BackColor();
      const char* color = c == Lista::kColorLibre     ? "verde"
                          : c == Lista::kColorAbierta ? "naranja"
                          : c == Lista::kColorImpresa ? "azul"
                                                      : "?";
      // One key gives one string, for example "Mesa 2 2000,360 900x1500 naranja *": caption, left
      // and top, width by height, state colour, and the mark of the current table.
      vistas.push_back(t.Caption() + " " + std::to_string(t.Left()) + "," +
                       std::to_string(t.Top()) + " " + std::to_string(t.Width()) + "x" +
                       std::to_string(t.Height()) + " " + color +
                       (t.ForeColor() == Lista::kColorActual ? " *" : ""));
    }
    return vistas;
  }
  static std::vector<std::string> Zonas(const Grafico& f) {
    std::vector<std::string> vistas;
    for (int16_t z = 0; z < Grafico::kZonasPorPagina; ++z) {
      if (f.BtZona[z].Visible()) vistas.push_back(f.BtZona[z].Caption());
    }
    return vistas;
  }

  BaseMaestros base_;
};

TEST_F(PlanoGraficoTest, TheCurrentTablesRoomIsDrawnAsItStandsAndATouchedTableIsChosen) {
  std::vector<std::string> zonas, salon;
  bool cancelado_abierto = false;
  Abre("2", false, [&](Grafico& f) {
    // Cancelado was off before the opening, so finding it on here shows that the plan itself turns
    // it on; choosing a table turns it off again.
    cancelado_abierto = n().Cancelado;
    zonas = Zonas(f);
    salon = Dibujo(f);
    // Key 2 is the third table of the room, Mesa 3, so the "2" that was preset must come back as
    // "3".
    f.BtMesa[2].Click();
  });
  EXPECT_TRUE(cancelado_abierto) << "nothing is chosen while the plan is up";
  EXPECT_EQ(zonas, (std::vector<std::string>{"SALON", "TERRAZA"}));
  // Mesa 3 is third in the room yet stands at 0,0, so tables that have a place use up no cell of
  // the grid for unplaced ones. Its zero length and unset width both become 900.
  EXPECT_EQ(salon, (std::vector<std::string>{"Mesa 1 240,360 1200x900 verde",
                                             "Mesa 2 2000,360 900x1500 naranja *",
                                             "Mesa 3 0,0 900x900 azul"}))
      << "a hidden table is not drawn";
  EXPECT_FALSE(n().Cancelado);
  EXPECT_EQ(n().ValorIntroducido, "3");
}

TEST_F(PlanoGraficoTest, ARoomWiderThanThePlanIsScaledDownToFitAndTheStateIsReadAfresh) {
  // The table is opened after the fixture has filled the database, so the orange key below can
  // only come from a read made when the plan opens.
  base_.Ejecuta("UPDATE DefMesas SET MesaAbierta = 1 WHERE nMesa = 12");
  std::vector<std::string> terraza;
  Abre("12", true, [&](Grafico& f) {
    terraza = Dibujo(f);
    f.CmdSalir.Click();
  });
  // The room is 23040 wide and is halved to 11520. Position and size shrink alike in both
  // directions: T2 goes from 22080 to 11040, T1 from 1000 down to 500, and 960 becomes 480.
  EXPECT_EQ(terraza,
            (std::vector<std::string>{"T1 0,500 480x480 verde", "T2 11040,0 480x480 naranja *"}));
  // A station serving only the terrace offers only its tables.
  EstadoEstacion& estacion = p().Parte<EstadoEstacion>();
  // The zone is typed in lower case while the room is stored as TERRAZA, so the match ignores
  // case. CargaListasZonas must run after the text changes, since it builds the zone lists from
  // it.
  estacion.Text1 = "terraza";
  CargaListasZonas(estacion);
  std::vector<std::string> zonas;
  // Table 1 stands in SALON, which is no longer served, so the plan opens on the first served zone
  // and key 0 is T1, number 11.
  Abre("1", true, [&](Grafico& f) {
    zonas = Zonas(f);
    f.BtMesa[0].Click();
  });
  EXPECT_EQ(zonas, std::vector<std::string>{"TERRAZA"});
  EXPECT_EQ(n().ValorIntroducido, "11");
}

TEST_F(PlanoGraficoTest, TablesPlacedByNobodyEachTakeTheirOwnCellOfAGrid) {
  base_.Ejecuta(
      "INSERT INTO LugaresServicios (Codigo, Nombre, IvaIncluido) VALUES ('003', 'BARRA', 1)");
  // The loop's `n` hides the fixture's n() inside the loop. Here the length is unset rather than
  // zero, and it too must give the default of 900.
  for (int n = 21; n <= 23; ++n)
    Mesa(n, "B" + std::to_string(n), "003", false, false, {}, {}, {}, {});
  std::vector<std::string> barra;
  Abre("22", true, [&](Grafico& f) {
    barra = Dibujo(f);
    f.CmdSalir.Click();
  });
  // Cells are 1140 apart, the default width of 900 plus a gap of 240, so the third table starts at
  // 2 x 1140 = 2280.
  EXPECT_EQ(barra, (std::vector<std::string>{"B21 0,0 900x900 verde", "B22 1140,0 900x900 verde *",
                                             "B23 2280,0 900x900 verde"}));
}

TEST_F(PlanoGraficoTest, EveryWayOfGivingThePlanUpIsACancel) {
  for (const bool salir : {true, false}) {
    SCOPED_TRACE(salir ? "Salir" : "closed");
    // Cancelado starts off on each pass, so a way out that left the flag alone would fail the
    // check below.
    Abre("3", false, [&](Grafico& f) {
      // Moving to another room first shows that browsing is no choice: the preset "3" must still
      // be there afterwards.
      f.BtZona[1].Click();
      if (salir) {
        f.CmdSalir.Click();
      } else {
        f.Dismiss();
      }
    });
    EXPECT_TRUE(n().Cancelado);
    EXPECT_EQ(n().ValorIntroducido, "3");
  }
}

TEST_F(PlanoGraficoTest, ThePlanKeysRoadGetsTheGraphicPlansChoice) {
  AjustesAspectoVentas& aspecto = p().Parte<AjustesAspectoVentas>();
  aspecto.PlaningNumero = false;
  aspecto.PlaningGrafico = true;
  // The current table "2" stands in SALON, so key 0 is Mesa 1 and the road must bring back "1".
  p().Pantalla().user().When(kPlanoGrafico,
                             [](platform::Form& f) { static_cast<Grafico&>(f).BtMesa[0].Click(); });
  n().Cancelado = false;
  std::string mesa = "2";
  EXPECT_TRUE(EligeMesaPlano(p(), mesa));
  EXPECT_EQ(mesa, "1");
  // This takes the place of the action registered above, so the second opening is dismissed
  // without a choice and `mesa` keeps the "1" of the first.
  p().Pantalla().user().When(kPlanoGrafico, [](platform::Form& f) { f.Dismiss(); });
  EXPECT_FALSE(EligeMesaPlano(p(), mesa));
  EXPECT_EQ(mesa, "1");
  EXPECT_EQ(base_.Log(), std::vector<std::string>{});
}

}  // namespace
