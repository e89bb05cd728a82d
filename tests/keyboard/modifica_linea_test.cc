// The line-modify key: the row under the cursor handed to the line editor
// for every kind of line, the editor's answers, the re-read of the table
// from the line store and the ways the key ends early.

#include "keyboard/modifica_linea.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "comun/dialogo_prueba.h"
#include "config/ajustes_locales.h"
#include "core/dialogos.h"
#include "data/lineas_mesa.h"
#include "keyboard/clic_linea.h"
#include "keyboard/mesa_guardada.h"
#include "keyboard/platos_menu.h"
#include "keyboard/rejilla_lineas.h"
#include "keyboard/rejilla_prueba.h"
#include "mainwindow/teclas_ventana.h"
#include "platform/screen.h"
#include "salesrules/documento_impresion.h"
#include "tables/mesa_actual.h"

namespace {

// What the scripted editor saw while it was open, and the answer it left
// and whether it was cancelled.
struct VistoModifica : VistoEditor {
  std::string valor;
  bool cancelado = true;
  // The first course staged, in LineasMenuFastFood and PlatosPendientesMenu.
  std::string plato_fast_food;
  std::string plato_pendiente;
};

// A line of table 12 in the store (LineaGuardada): its code, type, course
// group and amount (one unit), written at 10:00 by waiter 4.
ValoresLineaMesa Guardada(const std::string& codigo, const std::string& tipo = "N",
                          const std::string& grupo = "0", const std::string& precio = "2") {
  ValoresLineaMesa v = LineaGuardada("12", codigo);
  v.Grupo = grupo;
  v.Precio = precio;
  v.Punitario = precio;
  v.TipoArticulo = tipo;
  v.Calificador = {"3", "0", "0", "0", "0"};
  return v;
}

class ModificaLineaTest : public ::testing::Test {
 protected:
  ModificaLineaTest() {}

  Programa& p() { return base_.p(); }
  SesionVenta& sesion() { return base_.sesion(); }
  FrmVentasTactilSuper& frm() { return base_.frm(); }
  bool Tarifa() { return frm().TmrTarifa.Enabled(); }

  // The table holds these lines in the store and is made current, the
  // cursor on its last line. Returns their numbers.
  std::vector<std::string> Mesa(const std::vector<ValoresLineaMesa>& lineas) {
    const std::vector<std::string> numeros = AbreMesaGuardada(p(), "12", lineas);
    // Waiter 3 acts.
    sesion().CargaOperadorActual("3");
    sesion().NombreDelOperador("Ana");
    return numeros;
  }
  // The cursor on that row, as the scroll keys leave it.
  void Cursor(int32_t fila) {
    sesion().CursorMovido(fila - sesion().LineaActualGrid());
    Colocacursor(p());
  }
  // The line editor is there; while it is open it records what it sees and
  // does `hace`, then closes.
  void Editor(std::function<void()> hace = [] {}) {
    GuionDialogo(p(), kModificarLinea, [this, hace] {
      visto_.Mira(p());
      visto_.valor = p().Nucleo().ValorIntroducido;
      visto_.cancelado = p().Nucleo().Cancelado;
      PlatosMenu& platos = p().Parte<PlatosMenu>();
      visto_.plato_fast_food = platos.LineasMenuFastFood(1, 1).Nlinea;
      visto_.plato_pendiente = platos.PlatosPendientesMenu(1, 1).Nlinea;
      hace();
    });
  }
  // The editor asks for these modifiers on the line.
  void EditorCalificadores() {
    Editor([this] {
      sesion().EligeCalificadores({7, 8, 0, 0, 9});
      p().Nucleo().ValorIntroducido = ModificaLinea::kCalificadores;
    });
  }
  int Editores() {
    const std::vector<std::string>& shows = p().Pantalla().ModalShows();
    return static_cast<int>(std::count(shows.begin(), shows.end(), kModificarLinea));
  }
  Filas Calificadores(const std::string& nlinea) {
    return base_.Consulta(
        "SELECT Calificador1, Calificador2, Calificador3, Calificador4, Calificador5 FROM mesas "
        "WHERE Nlinea = " +
        nlinea);
  }
  int Errores(const std::string& texto) {
    const std::vector<std::string> log = base_.Log();
    return static_cast<int>(std::count(log.begin(), log.end(), texto));
  }

  RejillaPrueba base_;
  VistoModifica visto_;
};

TEST_F(ModificaLineaTest, EveryKindOfLineHandsTheRowUnderTheCursorToTheEditor) {
  struct Caso {
    std::string tipo;
    std::string marcador;
    // The editor's modifiers land on the line.
    bool calificadores;
    // The courses after it are staged.
    bool platos;
  };
  const Caso casos[] = {
      {"N", "NoMENU", true, false},     {"J", "TEMPORIZADOR", true, false},
      {"P", "PLATO", true, false},      {"E", "RECARGA", true, false},
      {"M", "MENU", false, true},       {"F", "FASTFOOD", false, true},
      {"W", "PLATOFAST", false, false},
  };
  EditorCalificadores();
  for (const Caso& caso : casos) {
    SCOPED_TRACE(caso.tipo);
    base_.Ejecuta("DELETE FROM mesas");
    visto_ = VistoModifica{};
    PlatosMenu& platos = p().Parte<PlatosMenu>();
    for (HuecosMenu* h : {&platos.PlatosPendientesMenu, &platos.MenuComponentes,
                          &platos.LineasMenuFastFood, &platos.ComponentesFastFood}) {
      h->Vacia();
    }
    // An ordinary line, the edited one (group 2), two course lines and an
    // ordinary last line.
    const std::vector<std::string> n =
        Mesa({Guardada("101"), Guardada("201", caso.tipo, "2", "9"), Guardada("301", "P", "1"),
              Guardada("302", "W", "1"), Guardada("401")});
    Cursor(2);
    // The grid's selected row is another one: the cursor decides.
    base_.grid().SetRow(4);
    p().Nucleo().ValorIntroducido = "antes";
    p().Nucleo().Cancelado = true;
    frm().Command7.Click();

    ASSERT_TRUE(visto_.datos.has_value());
    const DatosModificarLinea& d = *visto_.datos;
    EXPECT_EQ(visto_.marcador, caso.marcador);
    EXPECT_EQ(d.Codigo, "201");
    EXPECT_EQ(d.CodigoInterno, n[1]);
    EXPECT_EQ(d.Producto, "Articulo 201");
    EXPECT_EQ(d.PVP, "9,00");
    EXPECT_EQ(d.Punitario, "9");
    EXPECT_EQ(d.ElTipoArticulo, caso.tipo);
    EXPECT_EQ(d.AuxCamareroAperturaMesa, "3");
    EXPECT_EQ(d.CamareroActual, "Ana");
    EXPECT_EQ(d.Mesa, "12");
    EXPECT_EQ(visto_.grupo, "2");
    EXPECT_EQ(visto_.tipo_actual, caso.tipo);
    EXPECT_EQ(visto_.calificadores, (std::array<int16_t, 6>{0, 3, 0, 0, 0, 0}));
    // No answer of an earlier dialog, and no housekeeping tick meanwhile.
    EXPECT_EQ(visto_.valor, "");
    EXPECT_FALSE(visto_.cancelado);
    EXPECT_FALSE(visto_.tarifa);
    EXPECT_EQ(visto_.plato_fast_food, caso.platos ? n[2] : "");
    EXPECT_EQ(visto_.plato_pendiente, caso.tipo == "M" ? n[2] : "");
    EXPECT_EQ(p().Parte<DocumentoImpresion>().LineasImpresion[2].Operador, "4");

    // The modifiers the editor asked for reach the store, and so survive
    // the table's re-read, only for a line that is no menu or component.
    const Filas esperadas =
        caso.calificadores ? Filas{{"7", "8", "0", "0", "9"}} : Filas{{"3", "0", "0", "0", "0"}};
    EXPECT_EQ(Calificadores(n[1]), esperadas);
    EXPECT_EQ(sesion().LineasMesa[2].Calificador1, caso.calificadores ? 7 : 3);
    // The other lines keep theirs.
    EXPECT_EQ(Calificadores(n[0]), (Filas{{"3", "0", "0", "0", "0"}}));
    // The cursor on the last line, the tick running again.
    EXPECT_EQ(sesion().LineaActualGrid(), 5);
    EXPECT_EQ(base_.FilasMarcadas(), std::vector<int32_t>{5});
    EXPECT_TRUE(Tarifa());
  }
  EXPECT_EQ(Editores(), 7);
}

TEST_F(ModificaLineaTest, AnEditorThatAnswersNothingChangesNoModifier) {
  Editor();
  const std::vector<std::string> n = Mesa({Guardada("101"), Guardada("201")});
  Cursor(1);
  // An earlier dialog left the modifiers' answer behind.
  p().Nucleo().ValorIntroducido = ModificaLinea::kCalificadores;
  sesion().EligeCalificadores({5, 5, 5, 5, 5});
  frm().Command7.Click();
  EXPECT_EQ(Editores(), 1);
  EXPECT_EQ(Calificadores(n[0]), (Filas{{"3", "0", "0", "0", "0"}}));
  EXPECT_EQ(sesion().LineaActualGrid(), 2);
}

TEST_F(ModificaLineaTest, WithoutTheEditorTheKeyLogsAndStillReadsTheTableAgain) {
  Mesa({Guardada("101"), Guardada("201")});
  Cursor(1);
  p().Nucleo().ValorIntroducido = ModificaLinea::kCalificadores;
  frm().Command7.Click();
  EXPECT_EQ(Errores(std::string(ModificaLinea::kTextoError) + kModificarLinea +
                    " no forma parte de este programa"),
            1);
  EXPECT_EQ(Calificadores(sesion().LineasMesa[1].Nlinea), (Filas{{"3", "0", "0", "0", "0"}}));
  EXPECT_EQ(base_.FilasMarcadas(), std::vector<int32_t>{2});
  EXPECT_TRUE(Tarifa());
}

TEST_F(ModificaLineaTest, KeysThatOpenNothing) {
  struct Caso {
    const char* nombre;
    // The store's lines of the table, by amount.
    std::vector<std::string> precios;
    int32_t cursor;
    bool llave;
    std::vector<std::string> mensajes;
    // The tick: left as it was (off), or started again.
    bool tarifa;
    int operador;
  };
  const Caso casos[] = {
      {"a table with no line", {}, 0, false, {}, false, 0},
      {"the operator key read", {"2"}, 1, true, {}, false, 1},
      {"no line under the cursor", {"2"}, 0, false, {ModificaLinea::kNadaQueModificar}, true, 0},
  };
  Editor();
  for (const Caso& caso : casos) {
    SCOPED_TRACE(caso.nombre);
    base_.Ejecuta("DELETE FROM mesas");
    std::vector<ValoresLineaMesa> lineas;
    for (const std::string& precio : caso.precios)
      lineas.push_back(Guardada("101", "N", "0", precio));
    Mesa(lineas);
    Cursor(caso.cursor);
    int operador = 0;
    base_.puerto_mesas().CmdOperador.ReemplazaEnPrueba([&operador] { ++operador; });
    p().Parte<AjustesDispositivos>().LlaveDallas = caso.llave;
    std::string& leido = p().Parte<EstadoTeclasVentana>().CodigoOperadorLeido;
    leido = "YTDG";
    frm().List1.Clear();
    p().Nucleo().TipoMensaje = 0;
    frm().TmrTarifa.SetEnabled(false);
    const int editores = Editores();
    frm().Command7.Click();
    EXPECT_EQ(Editores(), editores);
    EXPECT_EQ(base_.Mensajes(), caso.mensajes);
    EXPECT_EQ(p().Nucleo().TipoMensaje, caso.mensajes.empty() ? 0 : 1);
    EXPECT_EQ(operador, caso.operador);
    EXPECT_EQ(leido, caso.llave ? "" : "YTDG");
    EXPECT_EQ(Tarifa(), caso.tarifa);
  }
}

TEST_F(ModificaLineaTest, OnlyAPrintedTableWhoseLinesChangedIsMarkedModified) {
  struct Caso {
    bool impresa;
    bool cambiada;
    std::string modificado;
  };
  const Filas antes = base_.Consulta("SELECT Modificado FROM DefMesas WHERE nMesa = 15");
  for (const Caso& caso :
       {Caso{false, true, "False"}, Caso{true, false, "False"}, Caso{true, true, "True"}}) {
    SCOPED_TRACE(std::to_string(caso.impresa) + std::to_string(caso.cambiada));
    base_.Ejecuta("UPDATE DefMesas SET Modificado = 0 WHERE nMesa = 12");
    base_.Ejecuta("DELETE FROM mesas");
    Editor([this, caso] {
      if (caso.cambiada) sesion().LineaCambiada();
    });
    Mesa({Guardada("101")});
    sesion().CargaMesaImpresa(caso.impresa);
    frm().Command7.Click();
    EXPECT_EQ(base_.Consulta("SELECT Modificado FROM DefMesas WHERE nMesa = 12"),
              (Filas{{caso.modificado}}));
  }
  EXPECT_EQ(base_.Consulta("SELECT Modificado FROM DefMesas WHERE nMesa = 15"), antes);
}

TEST_F(ModificaLineaTest, DeletingTheOnlyLineClosesTheTable) {
  base_.Ejecuta("UPDATE DefMesas SET NPedido = '340', MesaAbierta = 0 WHERE nMesa = 12");
  const std::vector<std::string> n = Mesa({Guardada("101")});
  Editor([this, &n] { EXPECT_EQ(BorrarLineaMesa(p(), "12", n[0]), 1); });
  frm().Command7.Click();
  EXPECT_EQ(sesion().LineasMesa.size(), 1u);
  // The closing takes the table's order number away.
  EXPECT_EQ(base_.Consulta("SELECT NPedido FROM DefMesas WHERE nMesa = 12"), (Filas{{"0"}}));
  EXPECT_EQ(sesion().LineaActualGrid(), 0);
  EXPECT_TRUE(Tarifa());
}

TEST_F(ModificaLineaTest, AFailureEndsTheKeyWithTheTickRunningAgain) {
  struct Caso {
    const char* nombre;
    // Breaks the road.
    std::function<void()> rompe;
    int editores;
    std::string error;
  };
  const Caso casos[] = {
      {"a failure once the editor is shown",
       [this] { Editor([] { throw std::runtime_error("sin red"); }); }, 1, "sin red"},
      {"a course whose group is no number",
       [this] { base_.Ejecuta("UPDATE mesas SET Grupo = 'x' WHERE Codigo = '301'"); }, 0,
       "Type mismatch"},
  };
  for (const Caso& caso : casos) {
    SCOPED_TRACE(caso.nombre);
    const int editores = Editores();
    base_.Ejecuta("DELETE FROM mesas");
    Editor();
    Mesa({Guardada("101", "M"), Guardada("301", "P", "1")});
    caso.rompe();
    cambiomesa(p(), "12");
    Cursor(1);
    p().Pantalla().SetMousePointer(platform::kPointerHourglass);
    frm().Command7.Click();
    EXPECT_EQ(Editores() - editores, caso.editores);
    EXPECT_EQ(Errores(std::string(ModificaLinea::kTextoError) + caso.error), 1);
    EXPECT_EQ(p().Pantalla().MousePointer(), platform::kPointerDefault);
    EXPECT_TRUE(Tarifa());
  }
}

}  // namespace
