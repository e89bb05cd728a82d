/*
 * Checks the two dialogs that offer the course types: FrmPlatos, which sets the sale's current
 * group or turns course entry off, and FRmCambioPlatos, which changes the course of a line already
 * entered. Course types are written to the database and then loaded into memory, and the dialogs
 * fill their grids from that loaded list. Each dialog is opened through the dialog host while a
 * scripted user acts on it. Its result is then read from the shared sale session and, for a
 * changed line, from the changed flag, so tests set both to known values before opening.
 */
#include "dialogos/platos.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "comun/errores_prueba.h"
#include "core/dialogos.h"
#include "core/programa.h"
#include "data/sesion_venta.h"
#include "masterdata/maestros_prueba.h"
#include "platform/error.h"
#include "station/grupos_plato.h"

namespace {

class PlatosTest : public ::testing::Test {
 protected:
  Programa& p() { return base_.p(); }
  SesionVenta& Venta() { return p().Parte<SesionVenta>(); }
  // Returned by reference so that a test can clear the flag before the dialog and read it
  // afterwards.
  bool& Modificado() { return p().Parte<EstadoModificarLinea>().ModificadoAlgo; }

  // The course types of the installation, loaded as the main window does.
  void Tipos(const std::vector<std::vector<std::string>>& tipos) {
    // Each row is code, description and colour, all as text. The colour is not checked here; one
    // that is not a number only fails when a dialog loads.
    for (const auto& t : tipos) {
      base_.Ejecuta("INSERT INTO TiposPlatos (Codigo, Descripcion, Color) VALUES (?, ?, ?)",
                    {t[0], t[1], t[2]});
    }
    cargagrupoplatos(p());
  }
  void TresTipos() {
    Tipos({{"1", "PRIMEROS", "255"}, {"2", "SEGUNDOS", "65280"}, {"3", "POSTRES", "16711680"}});
  }
  // Code, description and colour in one vector, in the order Tipos takes them, so that one
  // comparison covers the whole group.
  std::vector<std::string> Grupo() {
    return {Venta().GrupoActual(), Venta().DescripcionGrupoActual(), Venta().ColorGrupoActual()};
  }
  // Code 7 is none of the types in TresTipos, so a group left untouched cannot be mistaken for one
  // that was chosen.
  void GrupoPrevio() { Venta().EligeGrupo({"7", "CAFES", "123"}); }

  // Shows the dialog through the dialog host; the user does `accion` on
  // it. A dialog the action leaves open is closed and the test fails.
  template <class F>
  void Muestra(const std::string& nombre, std::function<void(F&)> accion) {
    p().Pantalla().user().When(nombre, [accion](platform::Form& f) {
      accion(static_cast<F&>(f));
      // ADD_FAILURE records the failure without leaving the function, so the Unload after it still
      // runs and the modal call can return.
      if (f.HasWindow()) {
        ADD_FAILURE() << f.Name() << " left open";
        f.Unload();
      }
    });
    p().Parte<AnfitrionDialogos>().MuestraModal(nombre);
  }

  BaseMaestros base_;
};

TEST_F(PlatosTest, ARowSetsTheCurrentGroupAndOnlyTheKeyTurnsCourseEntryOff) {
  struct Caso {
    const char* accion;
    std::function<void(FrmPlatos&)> pulsa;
    std::vector<std::string> grupo;
    bool activo;
  };
  // Grid rows count from 0, so ClickCell(1, 1) picks SEGUNDOS. The cancel key keeps the earlier
  // group, CAFES, and only switches course entry off.
  const Caso casos[] = {
      {"second row",
       [](FrmPlatos& f) { f.MSHPlatos.ClickCell(1, 1); },
       {"2", "SEGUNDOS", "65280"},
       true},
      {"first row",
       [](FrmPlatos& f) { f.MSHPlatos.ClickCell(0, 1); },
       {"1", "PRIMEROS", "255"},
       true},
      {"cancel key", [](FrmPlatos& f) { f.Command1.Click(); }, {"7", "CAFES", "123"}, false},
  };
  TresTipos();
  for (const Caso& caso : casos) {
    SCOPED_TRACE(caso.accion);
    // Group and flag are set again for each case, because the case before leaves its own result in
    // the same session.
    GrupoPrevio();
    Venta().ActivaGrupoPlatos(true);
    Muestra<FrmPlatos>("FrmPlatos", caso.pulsa);
    EXPECT_EQ(Grupo(), caso.grupo);
    EXPECT_EQ(Venta().GrupoPlatosActivo(), caso.activo);
  }
}

TEST_F(PlatosTest, TheDialogFitsItsGridWithTheKeyBelowIt) {
  struct Caso {
    bool con_tipos;
    int32_t filas;
  };
  for (const Caso caso : {Caso{true, 3}, Caso{false, 0}}) {
    SCOPED_TRACE(caso.filas);
    if (caso.con_tipos) {
      TresTipos();
    } else {
      // The table still holds the three rows from the first pass; only the loaded list is emptied.
      // An empty grid therefore shows that the dialog reads the list and not the database.
      p().Parte<GruposPlatoDatos>().GruposPlato.clear();
    }
    Venta().ActivaGrupoPlatos(true);
    Muestra<FrmPlatos>("FrmPlatos", [&](FrmPlatos& f) {
      EXPECT_EQ(f.Left(), 8640);
      EXPECT_EQ(f.Top(), 2760);
      EXPECT_EQ(f.Width(), 2535);
      EXPECT_EQ(f.Command1.Width(), 2535);
      EXPECT_EQ(f.MSHPlatos.Rows(), caso.filas);
      // Rows are 500 high, so three types give a grid of 1500, the key starts at 1500 and the form
      // ends where the key does. With no types the key moves up to 0.
      EXPECT_EQ(f.MSHPlatos.Height(), caso.filas * 500);
      EXPECT_EQ(f.Command1.Top(), caso.filas * 500);
      EXPECT_EQ(f.Height(), caso.filas * 500 + f.Command1.Height());
      EXPECT_GT(f.Command1.Height(), 0);
      EXPECT_EQ(f.Command1.Caption(), "Anula Asignación de Grupos");
      // Code and colour sit in columns of no width: the user sees only the description, while
      // their values can still be read from the grid.
      EXPECT_EQ(std::vector<int32_t>(
                    {f.MSHPlatos.ColWidth(0), f.MSHPlatos.ColWidth(1), f.MSHPlatos.ColWidth(2)}),
                std::vector<int32_t>({0, 2535, 0}));
      if (caso.filas > 0) {
        EXPECT_EQ(f.MSHPlatos.TextMatrix(2, 2), "16711680");
        // CellBackColor reads the current cell, so row and column are set first, here to the
        // description of POSTRES.
        f.MSHPlatos.SetRow(2);
        f.MSHPlatos.SetCol(1);
        EXPECT_EQ(f.MSHPlatos.CellBackColor(), 16711680) << "the description on the colour";
      }
      // With no course type the grid has no cell to choose.
      f.MSHPlatos.ClickCell(0, 1);
      if (caso.filas == 0) {
        EXPECT_TRUE(f.HasWindow());
        f.Command1.Click();
      }
    });
    // With types, the click on row 0 closed the dialog and course entry stays on; without them,
    // only the cancel key could close it, and that turns entry off.
    EXPECT_EQ(Venta().GrupoPlatosActivo(), caso.filas > 0);
  }
}

TEST_F(PlatosTest, ChangingALineHandsBackTheGroupAndMarksTheLineChanged) {
  struct Caso {
    const char* accion;
    std::function<void(FRmCambioPlatos&)> pulsa;
    std::vector<std::string> grupo;
  };
  // The cancel row is a result too: it hands back group 0, "Anular Grupo", and marks the line
  // changed just as a course does.
  const Caso casos[] = {
      {"third row",
       [](FRmCambioPlatos& f) { f.MSHPlatos.ClickCell(2, 1); },
       {"3", "POSTRES", "16711680"}},
      {"cancel row",
       [](FRmCambioPlatos& f) { f.MsAnulacion.ClickCell(0, 1); },
       {"0", "Anular Grupo", "8454143"}},
  };
  TresTipos();
  for (const Caso& caso : casos) {
    SCOPED_TRACE(caso.accion);
    GrupoPrevio();
    Modificado() = false;
    p().Nucleo().ParametroDialogo = "1";
    Muestra<FRmCambioPlatos>("FRmCambioPlatos", caso.pulsa);
    EXPECT_EQ(Grupo(), caso.grupo);
    EXPECT_TRUE(Modificado());
  }
}

TEST_F(PlatosTest, TheLabelNamesTheLinesPresentCourse) {
  struct Caso {
    const char* parametro;
    const char* etiqueta;
  };
  // The code must match exactly: "2 " with a trailing space finds no course, like "9" or an empty
  // code, and the label then ends after "los ".
  const Caso casos[] = {
      {"2", "CHULETON que esta en los SEGUNDOS"},
      {"9", "CHULETON que esta en los "},
      {"", "CHULETON que esta en los "},
      {"2 ", "CHULETON que esta en los "},
  };
  TresTipos();
  p().Nucleo().TextoMensaje = "CHULETON";
  for (const Caso& caso : casos) {
    SCOPED_TRACE(caso.parametro);
    p().Nucleo().ParametroDialogo = caso.parametro;
    Muestra<FRmCambioPlatos>("FRmCambioPlatos", [&](FRmCambioPlatos& f) {
      EXPECT_EQ(f.Label2.Caption(), "Cambio de Orden De plato para ");
      EXPECT_EQ(f.Label3.Caption(), caso.etiqueta);
      EXPECT_EQ(f.MsAnulacion.Rows(), 1);
      EXPECT_EQ(f.MsAnulacion.TextMatrix(0, 1), "Anular Grupo");
      EXPECT_EQ(f.MSHPlatos.Rows(), 3);
      EXPECT_EQ(f.MSHPlatos.Height(), 3 * 450);
      // This dialog has no key that leaves without a change, so the test closes it through the
      // cancel row.
      f.MsAnulacion.ClickCell(0, 1);
    });
  }
  // Of two course types with one code, the later one names the course.
  p().Parte<GruposPlatoDatos>().GruposPlato = {{"1", "PRIMEROS", "255"}, {"1", "ENTRANTES", "0"}};
  p().Nucleo().ParametroDialogo = "1";
  Muestra<FRmCambioPlatos>("FRmCambioPlatos", [](FRmCambioPlatos& f) {
    EXPECT_EQ(f.Label3.Caption(), "CHULETON que esta en los ENTRANTES");
    f.MsAnulacion.ClickCell(0, 1);
  });
}

TEST_F(PlatosTest, WithNoCourseTypesOnlyTheCancelRowClosesTheChange) {
  Modificado() = false;
  Muestra<FRmCambioPlatos>("FRmCambioPlatos", [this](FRmCambioPlatos& f) {
    EXPECT_EQ(f.MSHPlatos.Rows(), 0);
    EXPECT_EQ(f.MSHPlatos.Height(), 0);
    // A click on a grid with no rows must neither close the dialog nor mark the line, so both are
    // checked before the cancel row is used.
    f.MSHPlatos.ClickCell(0, 1);
    EXPECT_TRUE(f.HasWindow());
    EXPECT_FALSE(Modificado());
    f.MsAnulacion.ClickCell(0, 1);
  });
  EXPECT_TRUE(Modificado());
  EXPECT_EQ(Grupo(), (std::vector<std::string>{"0", "Anular Grupo", "8454143"}));
}

TEST_F(PlatosTest, TheChangeIsRoundedAndFlashesOnlyWhileActive) {
  TresTipos();
  std::vector<int32_t> fondos;
  Muestra<FRmCambioPlatos>("FRmCambioPlatos", [&](FRmCambioPlatos& f) {
    EXPECT_NE(f.WindowRegion(), nullptr);
    EXPECT_NE(f.FrameCentrado.WindowRegion(), nullptr);
    // Lets the program's loop run for 250 ms, enough for one step of the flash, and records the
    // colour reached.
    auto tick = [&] {
      p().Bucle().RunFor(250);
      fondos.push_back(f.BackColor());
    };
    // Starting from 0 makes the first step wrap round to 255; the next one takes off 15 and gives
    // 240.
    f.SetBackColor(0);
    tick();
    tick();
    // While the form is inactive the colour must hold, which gives the two repeated 240s.
    p().Pantalla().Deactivate();
    tick();
    tick();
    // Once active again, the flash goes on from where it stopped, 240 - 15 = 225, and does not
    // start over at 255.
    p().Pantalla().Activate(f);
    tick();
    f.MSHPlatos.ClickCell(0, 1);
  });
  EXPECT_EQ(fondos, (std::vector<int32_t>{255, 240, 240, 240, 225}));
}

TEST_F(PlatosTest, ACourseColourThatIsNotANumberFailsTheLoading) {
  // Loading the types accepts "VERDE" as it stands; the error comes only when a dialog turns the
  // colour into a number for its grid.
  Tipos({{"1", "PRIMEROS", "255"}, {"2", "SEGUNDOS", "VERDE"}});
  for (const char* nombre : {"FrmPlatos", "FRmCambioPlatos"}) {
    SCOPED_TRACE(nombre);
    // No user action is registered, since the load fails before there is a dialog to act on and
    // the error comes out through MuestraModal.
    EXPECT_EQ(ErrorDe([&] { p().Parte<AnfitrionDialogos>().MuestraModal(nombre); }),
              platform::kTypeMismatch);
    EXPECT_EQ(p().Pantalla().FindForm(nombre), nullptr) << "the host destroys it";
  }
}

}  // namespace
