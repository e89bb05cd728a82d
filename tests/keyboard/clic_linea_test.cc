// The ticket-line click: the hand-over to the line editor, its modal
// showing and the reload after it, and the ways the click ends early.

#include "keyboard/clic_linea.h"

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
#include "core/registro.h"
#include "data/lineas_mesa.h"
#include "keyboard/platos_menu.h"
#include "keyboard/rejilla_lineas.h"
#include "keyboard/rejilla_prueba.h"
#include "mainwindow/teclas_ventana.h"
#include "salesrules/documento_impresion.h"

namespace {

class ClicLineaTest : public ::testing::Test {
 protected:
  ClicLineaTest() {
    // As the print station leaves the main connection between its cycles.
    base_.ComoLaDejaLaEstacion();
  }

  Programa& p() { return base_.p(); }
  platform::FlexGrid& grid() { return base_.grid(); }
  SesionVenta& sesion() { return base_.sesion(); }
  FrmVentasTactilSuper& frm() { return base_.frm(); }
  bool Tarifa() { return frm().TmrTarifa.Enabled(); }

  // The line editor is there; while it is open it records what it sees and
  // does `hace`, then closes.
  void Editor(std::function<void()> hace = [] {}) {
    GuionDialogo(p(), kModificarLinea, [this, hace] {
      visto_.Mira(p());
      hace();
    });
  }
  int Editores() {
    const std::vector<std::string>& shows = p().Pantalla().ModalShows();
    return static_cast<int>(std::count(shows.begin(), shows.end(), kModificarLinea));
  }
  // The table with these lines in the store and on the grid, the current
  // line the last; waiter 3 acts on waiter 7's table, 7 the one chosen at
  // the screen.
  void Mesa(const std::vector<LineaPedido>& lineas) {
    base_.Ejecuta("UPDATE DefMesas SET Operador = '7' WHERE nMesa = 12");
    sesion().CamareroElegido("7");
    base_.Lineas(lineas);
    sesion().CargaOperadorActual("3");
    sesion().NombreDelOperador("Ana");
  }
  bool Coloreada(int32_t fila) {
    grid().SetRow(fila);
    for (int32_t c = 1; c <= 5; ++c) {
      grid().SetCol(c);
      if (grid().CellBackColor() != ClicLinea::kColorSeleccion) return false;
    }
    return true;
  }
  int Errores() {
    const std::vector<std::string> log = base_.Log();
    return static_cast<int>(std::count(log.begin(), log.end(), ClicLinea::kTextoError));
  }

  // The store's line `fila` of the grid, as the editor deletes it.
  void BorraGuardada(int32_t fila) {
    EXPECT_EQ(BorrarLineaMesa(p(), "12", sesion().LineasMesa[static_cast<size_t>(fila)].Nlinea), 1);
  }
  // The store renames every line of the table, which only a reload of the
  // table shows.
  void RenombraGuardadas() {
    base_.Ejecuta("UPDATE mesas SET Descripcion = 'Guardada' WHERE NMESA = '12'");
    base_.ComoLaDejaLaEstacion();
  }

  RejillaPrueba base_;
  std::vector<LineaPedido> recargadas_;
  int cargas_ = 0;
  int aperturas_ = 0;
  VistoEditor visto_;
};

TEST_F(ClicLineaTest, EachKindOfLineReachesTheEditorWithItsMarkerAndHandOver) {
  struct Caso {
    std::string tipo;
    std::string marcador;
    bool menu;
  };
  const Caso casos[] = {{"W", "PLATOFAST", false}, {"F", "FASTFOOD", true},
                        {"P", "PLATO", false},     {"M", "MENU", true},
                        {"E", "RECARGA", false},   {"J", "TEMPORIZADOR", false},
                        {"I", "NoMENU", false},    {"m", "NoMENU", false}};
  // A course staged before: the staging of a menu line empties it.
  LineaPedido& staged = p().Parte<PlatosMenu>().MenuComponentes(1, 1);
  Editor();
  for (const Caso& caso : casos) {
    SCOPED_TRACE(caso.tipo);
    LineaPedido l = RejillaPrueba::Linea(2, "Chuleta");
    l.TipoArticulo = caso.tipo;
    l.Grupo = "3";
    l.LugarPreparacion = "COCINA";
    l.Punitario = 2.5;
    l.Cantidad = 1.5;
    l.Precio = 3.75;
    l.Calificador1 = 11;
    l.Calificador5 = 15;
    Mesa({RejillaPrueba::Linea(1), l});
    sesion().EligeCalificadores({9, 9, 9, 9, 9});
    sesion().TipoDeLinea("antes");
    p().Parte<DatosModificarLinea>().AuxCamareroAperturaMesa = "antes";
    staged = RejillaPrueba::Linea(9, "antes");
    const std::string nlinea = sesion().LineasMesa[2].Nlinea;
    grid().ClickCell(2, 4);
    ASSERT_TRUE(visto_.datos.has_value());
    const DatosModificarLinea& d = *visto_.datos;
    EXPECT_EQ(visto_.marcador, caso.marcador);
    EXPECT_EQ(visto_.grupo, "3");
    EXPECT_EQ(d.Codigo, "A2");
    EXPECT_EQ(d.CodigoInterno, nlinea);
    EXPECT_EQ(d.Producto, "Chuleta");
    EXPECT_EQ(d.Cantidad, "1,50");
    EXPECT_EQ(d.PVP, "3,75");
    EXPECT_EQ(d.Punitario, "2,5");
    EXPECT_EQ(d.AuxCocina, "COCINA");
    EXPECT_EQ(d.ElTipoArticulo, caso.tipo);
    EXPECT_EQ(d.CamareroActual, "Ana");
    EXPECT_EQ(d.AuxDefinicionMesaActual, "Mesa 12");
    EXPECT_EQ(d.AuxLugarServicio, "TERRAZA");
    EXPECT_EQ(d.Mesa, "12");
    // Every kind hands over the line's own modifiers, type and signing
    // operator; a menu's line also stages its courses afresh.
    EXPECT_EQ(visto_.calificadores, (std::array<int16_t, 6>{0, 11, 0, 0, 0, 15}));
    EXPECT_EQ(visto_.tipo_actual, caso.tipo);
    EXPECT_EQ(d.AuxCamareroAperturaMesa, "3");
    EXPECT_EQ(staged.Codigo, caso.menu ? "" : "A9");
    // The housekeeping tick waits while the editor is open.
    EXPECT_FALSE(visto_.tarifa);
    EXPECT_TRUE(Tarifa());
  }
  EXPECT_EQ(Editores(), 8);
}

// Two lines edited one after the other: the menu line's editor sees none of
// the modifiers of the line edited before it, which its kitchen notices
// would otherwise print as the menu's.
TEST_F(ClicLineaTest, AMenuLineEditedAfterAnotherLineKeepsNothingOfIt) {
  Editor();
  LineaPedido chuleta = RejillaPrueba::Linea(1, "Chuleta");
  chuleta.Calificador1 = 11;
  chuleta.Calificador2 = 12;
  LineaPedido menu = RejillaPrueba::Linea(2, "Menu del dia");
  menu.TipoArticulo = "M";
  Mesa({chuleta, menu});
  grid().ClickCell(1, 1);
  ASSERT_TRUE(visto_.datos.has_value());
  EXPECT_EQ(visto_.calificadores, (std::array<int16_t, 6>{0, 11, 12, 0, 0, 0}));

  base_.ComoLaDejaLaEstacion();
  sesion().CargaOperadorActual("");
  visto_ = VistoEditor{};
  grid().ClickCell(2, 1);
  ASSERT_TRUE(visto_.datos.has_value());
  EXPECT_EQ(visto_.datos->Producto, "Menu del dia");
  EXPECT_EQ(visto_.calificadores, (std::array<int16_t, 6>{}));
  EXPECT_EQ(visto_.tipo_actual, "M");
  // The table's own waiter signs, not the one who acted on the first line.
  EXPECT_EQ(visto_.datos->AuxCamareroAperturaMesa, "7");
  EXPECT_EQ(Editores(), 2);
}

TEST_F(ClicLineaTest, TheTablesOperatorSignsWhenNoOperatorActs) {
  Editor();
  Mesa({RejillaPrueba::Linea(1)});
  sesion().CargaOperadorActual("");
  grid().ClickCell(1, 1);
  ASSERT_TRUE(visto_.datos.has_value());
  EXPECT_EQ(visto_.datos->AuxCamareroAperturaMesa, "7");
}

TEST_F(ClicLineaTest, AfterTheEditorTheTableIsReadAgainAndTheCursorSitsOnItsLastLine) {
  Editor([this] {
    // The editor deletes line 2 of three; the table is renamed meanwhile.
    BorraGuardada(2);
    base_.Ejecuta("UPDATE DefMesas SET Descripcion = 'Mesa doce' WHERE nMesa = 12");
  });
  Mesa({RejillaPrueba::Linea(1), RejillaPrueba::Linea(2), RejillaPrueba::Linea(3)});
  grid().ClickCell(2, 1);
  // The refill decides the colours: the highlight is gone.
  EXPECT_FALSE(Coloreada(2));
  // The table's header and lines were read again.
  EXPECT_EQ(sesion().DefinicionMesaActual(), "Mesa doce");
  EXPECT_EQ(grid().TextMatrix(2, 1), "Linea 3");
  EXPECT_EQ(grid().TextMatrix(3, 1), "");
  EXPECT_EQ(sesion().LineaActualGrid(), 2);
  EXPECT_EQ(base_.FilasMarcadas(), std::vector<int32_t>{2});
  EXPECT_EQ(frm().LblTotal.Caption(), "4,00");
  // The print copy holds the table's lines and the document no number.
  const DocumentoImpresion& d = p().Parte<DocumentoImpresion>();
  ASSERT_EQ(d.LineasImpresion.size(), 4u);
  EXPECT_EQ(d.LineasImpresion[3].Descripcion, "Linea 3");
  EXPECT_EQ(d.NumeroDocumento, "");
  EXPECT_EQ(d.FechaDocumento, "15/12/26");
  EXPECT_EQ(d.MesaDocumento, "Mesa 12");
}

TEST_F(ClicLineaTest, TheEditorsNoticesPrintUnderTheOperatorsNameAndTheSalesType) {
  base_.Ejecuta("INSERT INTO Operadores (Codigo, Nombre, Foto) VALUES (3, 'Ana Ruiz', 'ana.jpg')");
  base_.ComoLaDejaLaEstacion();
  p().Parte<DocumentoImpresion>().TipoDocumentoVenta = "F";
  std::string documento;
  Editor([this, &documento] {
    const DocumentoImpresion& d = p().Parte<DocumentoImpresion>();
    documento = d.NombreOperadorDocumento + "|" + d.TipoDocumento + "|" + d.OperadorDocumento;
  });
  Mesa({RejillaPrueba::Linea(1)});
  grid().ClickCell(1, 1);
  EXPECT_EQ(documento, "Ana Ruiz|F|3");
}

TEST_F(ClicLineaTest, ABillPrintedAndChangedMarksTheTableModified) {
  const Filas antes = base_.Consulta("SELECT Modificado FROM DefMesas WHERE nMesa = 12");
  Editor([this] { sesion().LineaCambiada(); });
  Mesa({RejillaPrueba::Linea(1)});
  sesion().CuentaImpresa();
  grid().ClickCell(1, 1);
  const Filas despues = base_.Consulta("SELECT Modificado FROM DefMesas WHERE nMesa = 12");
  EXPECT_NE(antes, despues);
  EXPECT_EQ(despues, (Filas{{"True"}}));
  // The other tables stay as they were.
  EXPECT_EQ(base_.Consulta("SELECT Modificado FROM DefMesas WHERE nMesa = 15"), antes);
}

TEST_F(ClicLineaTest, DeletingTheOnlyLineClosesTheTable) {
  base_.Ejecuta("UPDATE DefMesas SET NPedido = '340', MesaAbierta = 0 WHERE nMesa = 12");
  Editor([this] { BorraGuardada(1); });
  Mesa({RejillaPrueba::Linea(1)});
  grid().ClickCell(1, 1);
  // The closing takes the table's order number away.
  EXPECT_EQ(base_.Consulta("SELECT NPedido FROM DefMesas WHERE nMesa = 12"), (Filas{{"0"}}));
  EXPECT_TRUE(Tarifa());
}

TEST_F(ClicLineaTest, ClicksThatOpenNothing) {
  struct Caso {
    const char* nombre;
    int32_t fila;
    bool vacia;
    bool llave;
    bool nlinea_vacio;
    bool coloreada;
    int operador;
    std::vector<std::string> mensajes;
  };
  const Caso casos[] = {
      {"below the last line", 4, false, false, false, false, 0, {}},
      {"a table with no stored lines", 2, true, false, false, true, 0, {}},
      {"the operator key read", 2, false, true, false, true, 1, {}},
      {"a current line never stored",
       2,
       false,
       false,
       true,
       true,
       0,
       {ClicLinea::kNadaQueModificar}},
  };
  Editor();
  for (const Caso& caso : casos) {
    SCOPED_TRACE(caso.nombre);
    int operador = 0;
    base_.puerto_mesas().CmdOperador.ReemplazaEnPrueba([&operador] { ++operador; });
    p().Parte<AjustesDispositivos>().LlaveDallas = caso.llave;
    std::string& leido = p().Parte<EstadoTeclasVentana>().CodigoOperadorLeido;
    leido = "YTDG";
    Mesa({RejillaPrueba::Linea(1), RejillaPrueba::Linea(2), RejillaPrueba::Linea(3)});
    // A line the screen holds that the store never numbered.
    if (caso.nlinea_vacio) sesion().LineasMesa.Cambia(3, [](LineaPedido& l) { l.Nlinea.clear(); });
    if (caso.vacia) base_.Ejecuta("DELETE FROM mesas");
    RenombraGuardadas();
    frm().List1.Clear();
    p().Nucleo().TipoMensaje = 0;
    frm().TmrTarifa.SetEnabled(true);
    grid().ClickCell(caso.fila, 1);
    EXPECT_EQ(Editores(), 0);
    // The table was not read again.
    EXPECT_EQ(sesion().LineasMesa[1].Descripcion, "Linea 1");
    EXPECT_EQ(Coloreada(caso.fila), caso.coloreada);
    EXPECT_EQ(operador, caso.operador);
    EXPECT_EQ(leido, caso.llave ? "" : "YTDG");
    EXPECT_EQ(base_.Mensajes(), caso.mensajes);
    if (!caso.mensajes.empty()) {
      EXPECT_EQ(p().Nucleo().TipoMensaje, 1);
    }
    EXPECT_TRUE(Tarifa());
  }
}

TEST_F(ClicLineaTest, WithoutTheEditorTheClickLogsAndEndsWithTheTickRunning) {
  Mesa({RejillaPrueba::Linea(1)});
  RenombraGuardadas();
  grid().ClickCell(1, 1);
  EXPECT_EQ(Errores(), 1);
  EXPECT_EQ(sesion().LineasMesa[1].Descripcion, "Linea 1");
  EXPECT_TRUE(Tarifa());
}

TEST_F(ClicLineaTest, AFailingStepRunsOnceMoreAndOnlyOnce) {
  struct Caso {
    int fallos;
    bool recargada;
  };
  for (const Caso& caso : {Caso{1, true}, Caso{5, false}}) {
    SCOPED_TRACE(caso.fallos);
    // A line of its own before, so the log writes this case's error too.
    EscribeLog(p(), "caso " + std::to_string(caso.fallos));
    const int editores = Editores();
    // The editor fails `fallos` times, then deletes line 2.
    int intentos = 0;
    Editor([&] {
      if (++intentos <= caso.fallos) throw std::runtime_error("sin conexión");
      BorraGuardada(2);
    });
    Mesa({RejillaPrueba::Linea(1), RejillaPrueba::Linea(2)});
    grid().ClickCell(2, 1);
    EXPECT_EQ(intentos, 2);
    EXPECT_EQ(Errores(), caso.fallos == 1 ? 1 : 2);
    EXPECT_EQ(grid().TextMatrix(2, 1), caso.recargada ? "" : "Linea 2");
    EXPECT_EQ(Editores(), editores + 2);
    EXPECT_TRUE(Tarifa());
  }
}

}  // namespace
