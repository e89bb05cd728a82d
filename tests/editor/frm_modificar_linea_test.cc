// The line editor's dialog: its keys by kind of line and setting, the
// pulse, the close, and the reload of the table after it.

#include "editor/frm_modificar_linea.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "config/ajustes_globales.h"
#include "config/ajustes_locales.h"
#include "core/preguntas.h"
#include "editor/editor_prueba.h"
#include "editor/estado_editor.h"

namespace {

// The keys as a waiter sees them: "E" enabled, "d" disabled, "-" hidden.
std::string Teclas(const FrmModificarLinea& frm) {
  // Position b of the text is key b, and hidden wins over disabled. "EEEE--EEEEE--" therefore
  // means that keys 4, 5, 11 and 12 are hidden.
  std::string t;
  for (int16_t b = 0; b < FrmModificarLinea::kBotones; ++b) {
    const platform::CommandButton& k = frm.botonmodifica[b];
    t += !k.Visible() ? '-' : k.Enabled() ? 'E' : 'd';
  }
  return t;
}

// With these defaults an ordinary line has its thirteen keys enabled, so a case needs to change
// just the setting it is about.
struct Ajustes {
  bool boton_cocina = true;
  bool no_borra = false;
  bool no_pvp = false;
  bool no_cant = false;
  bool no_invita = false;
  bool uso_bonos = true;
  bool descuento = true;
};

class FrmModificarLineaTest : public ::testing::Test {
 protected:
  // Writes each field, including those left at their default, so that nothing from the previous
  // case of a loop carries over into the next.
  void Pon(const Ajustes& a) {
    p().Parte<AjustesGlobalesDatos>().BotonCocina = a.boton_cocina;
    AjustesVenta& v = p().Parte<AjustesVenta>();
    v.NoBorraLinea = a.no_borra;
    v.NoModificaPvp = a.no_pvp;
    v.NoModifCant = a.no_cant;
    v.NoInvita = a.no_invita;
    p().Parte<AjustesOfertasBonos>().UsoBonos = a.uso_bonos;
    p().Parte<AjustesOfertasBonos>().DescuentoLinea = a.descuento;
  }
  Programa& p() { return e_.p(); }

  EditorPrueba e_;
};

// Every case reuses the same program: the table is replaced, the settings are rewritten and the
// editor is opened again. What one opening leaves behind is therefore part of what the next one is
// tested against.
TEST_F(FrmModificarLineaTest, KeysFollowTheKindOfLineAndTheSettings) {
  struct Caso {
    const char* tipo;
    const char* descripcion;
    Ajustes ajustes;
    const char* teclas;
    const char* rotulo3;
    const char* rotulo7;
  };
  Ajustes sin_cocina;
  sin_cocina.boton_cocina = false;
  Ajustes prohibido;
  // For an ordinary line the four bans together disable keys 0 to 3, 6 and 7. For a K line most of
  // those are disabled already, and just key 3 changes.
  prohibido.no_borra = prohibido.no_pvp = prohibido.no_cant = prohibido.no_invita = true;
  Ajustes sin_bonos;
  sin_bonos.uso_bonos = false;
  Ajustes sin_descuento;
  sin_descuento.descuento = false;
  // The usual caption of key 3, which the J case alone replaces. Key 7 likewise differs in the M
  // case alone.
  const char* borrar = kRotulosBotonesLinea[3];
  // A bonus line is recognised by its description, and the setting decides whether that matters:
  // with bonuses in use keys 0, 1, 2 and 9 are disabled, without them the line gets the same keys
  // as an ordinary one.
  const Caso casos[] = {
      {"N", "", {}, "EEEEEEEEEEEEE", borrar, kRotuloInvitaTodo},
      {"K", "", {}, "dddEEEddEEdEE", borrar, kRotuloInvitaTodo},
      {"K", "", prohibido, "ddddEEddEEdEE", borrar, kRotuloInvitaTodo},
      {"E", "", {}, "ddddddddEEEEE", borrar, kRotuloInvitaTodo},
      {"W", "", {}, "dEdEEEEEEEEEE", borrar, kRotuloInvitaTodo},
      {"P", "", {}, "dddEEEddEEEEE", borrar, kRotuloInvitaTodo},
      {"M", "", {}, "EEEEddEEEEEEE", borrar, kRotuloModificaMenu},
      {"J", "", {}, "EEEEEEEEEEEEE", kRotuloPararTiempo, kRotuloInvitaTodo},
      {"F", "", {}, "EEEEEEEEEEEEE", borrar, kRotuloInvitaTodo},
      {"N", "", sin_cocina, "EEEE--EEEEE--", borrar, kRotuloInvitaTodo},
      {"N", "", prohibido, "ddddEEddEEEEE", borrar, kRotuloInvitaTodo},
      {"N", "", sin_bonos, "EEEEEEEEE-EEE", borrar, kRotuloInvitaTodo},
      {"N", ".BONO. Tarjeta", {}, "dddEEEEEEdEEE", borrar, kRotuloInvitaTodo},
      {"N", ".BONO. Tarjeta", sin_bonos, "EEEEEEEEE-EEE", borrar, kRotuloInvitaTodo},
      {"N", "", sin_descuento, "EEEEEEEEEE-EE", borrar, kRotuloInvitaTodo},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(std::string(c.tipo) + " " + c.teclas);
    LineaPedido l = EditorPrueba::Linea("A1", c.tipo);
    // An empty description in the case keeps the one Linea made, "Articulo A1".
    if (*c.descripcion) l.Descripcion = c.descripcion;
    e_.Mesa({l});
    Pon(c.ajustes);
    std::string teclas, rotulo2, rotulo3, rotulo7, linea;
    // The captions are copied out while the editor is open, because Edita closes it before the
    // checks below run.
    ASSERT_TRUE(e_.Edita(1, [&](FrmModificarLinea& frm) {
      teclas = Teclas(frm);
      rotulo2 = frm.botonmodifica[2].Caption();
      rotulo3 = frm.botonmodifica[3].Caption();
      rotulo7 = frm.botonmodifica[7].Caption();
      linea = frm.Label2.Caption();
    }));
    EXPECT_EQ(teclas, c.teclas);
    EXPECT_EQ(rotulo2, kRotuloCantidadPrecio);
    EXPECT_EQ(rotulo3, c.rotulo3);
    EXPECT_EQ(rotulo7, c.rotulo7);
    const DatosModificarLinea& d = e_.Editor();
    EXPECT_EQ(linea, d.Producto + "\r Cant.: " + d.Cantidad + " P.V.P: " + d.PVP);
    const EstadoEditorLinea& estado = p().Parte<EstadoEditorLinea>();
    // Both flags are checked in every case. The J case follows the M case on the same program, so
    // a menu flag that was not reset would fail there.
    EXPECT_EQ(estado.EsLineaMenu, std::string(c.tipo) == "M");
    EXPECT_EQ(estado.EsLineaFastFood, std::string(c.tipo) == "F");
  }
}

// The editor is activated twice, at the opening and after a question, and the keys must end up in
// the same place. The rows are 4320 - 3240 = 1080 apart, so a move repeated at the second
// activation would show as different positions.
TEST_F(FrmModificarLineaTest, WithoutTheKitchenKeyTheInvitationsAndDocumentKeysMoveUpARow) {
  Ajustes a;
  a.boton_cocina = false;
  Pon(a);
  e_.Mesa({EditorPrueba::Linea("A1", "M")});
  std::vector<int32_t> antes, despues;
  std::string rotulo7;
  ASSERT_TRUE(e_.Edita(1, [&](FrmModificarLinea& frm) {
    // Taken after the first activation, so these positions already include the move.
    for (int16_t b : {6, 7, 8, 9}) antes.push_back(frm.botonmodifica[b].Top());
    // A question the editor puts (its text in TextoMensaje) hands the
    // activation back to it.
    e_.Responde(false);
    PreguntaSiNo(p(), "¿Seguro?");
    for (int16_t b : {6, 7, 8, 9}) despues.push_back(frm.botonmodifica[b].Top());
    rotulo7 = frm.botonmodifica[7].Caption();
  }));
  EXPECT_EQ(antes, (std::vector<int32_t>{3240, 3240, 4320, 4320}));
  EXPECT_EQ(despues, antes);
  EXPECT_EQ(e_.Pregunta(), "¿Seguro?");
  EXPECT_EQ(rotulo7, kRotuloModificaMenu) << "the kind of line is the one handed over";
  EXPECT_TRUE(p().Parte<EstadoEditorLinea>().EsLineaMenu);
}

// The line is copied at the opening and compared with the one held after a second activation.
// Taking the original again at each activation would replace the modifiers 3 and 1 with the nines
// chosen in between.
TEST_F(FrmModificarLineaTest, TheOriginalLineIsTakenOnceAtTheLoad) {
  LineaPedido l = EditorPrueba::Linea("A1");
  l.Grupo = "2";
  l.Calificador1 = 3;
  l.Calificador2 = 1;
  e_.Mesa({l});
  LineaPedido al_abrir;
  ASSERT_TRUE(e_.Edita(1, [&](FrmModificarLinea&) {
    // A copy, not a reference, since it has to keep the state at the opening for the comparison at
    // the end.
    al_abrir = e_.Editor().LineaOriginal;
    // A sub-dialog chooses other modifiers; the editor comes back active.
    e_.s().EligeCalificadores({9, 9, 9, 9, 9});
    e_.Responde(false);
    PreguntaSiNo(p(), "¿Seguro?");
  }));
  const LineaPedido& original = e_.Editor().LineaOriginal;
  EXPECT_EQ(al_abrir.Grupo, "2");
  EXPECT_EQ(al_abrir.Codigo, "A1");
  EXPECT_EQ(al_abrir.Descripcion, e_.Editor().Producto);
  EXPECT_DOUBLE_EQ(al_abrir.Cantidad, 2);
  // The three modifiers the line does not set are expected as zeros.
  EXPECT_EQ(CalificadoresDe(al_abrir), (std::array<int16_t, 5>{3, 1, 0, 0, 0}));
  EXPECT_EQ(CalificadoresDe(original), CalificadoresDe(al_abrir));
}

// The timer event is raised by hand, so the test does not depend on waiting out the 250 ms
// interval. The three pulses in front go down in steps of 15, from 255 to 240 to 225, and the
// fourth, raised while a question is open, must leave 225.
TEST_F(FrmModificarLineaTest, ThePulseRunsWhileTheEditorIsInFrontAndStopsWithSalir) {
  e_.Mesa({EditorPrueba::Linea("A1")});
  std::vector<int32_t> colores;
  int32_t intervalo = 0;
  bool encendido = false;
  bool cerrado = false;
  // Starts at -1 so that the expected 0 can come from nowhere but the timer after the close.
  int32_t intervalo_al_cerrar = -1;
  ASSERT_TRUE(e_.Edita(1, [&](FrmModificarLinea& frm) {
    intervalo = frm.Timer1.Interval();
    encendido = frm.Timer1.Enabled();
    for (int i = 0; i < 3; ++i) {
      frm.Timer1.Timer.Raise();
      colores.push_back(frm.BackColor());
    }
    // Behind another window the colour stays.
    p().Pantalla().user().When("FrmMensaje", [&](platform::Form& m) {
      frm.Timer1.Timer.Raise();
      colores.push_back(frm.BackColor());
      // Closes the box without pressing either answer; the reply does not matter to this test.
      m.Unload();
    });
    PreguntaSiNo(p(), "¿Seguro?");
    // Salir is pressed here and not left to Edita, so that the window and the timer can be looked
    // at right after the close.
    frm.Command2.Click();
    cerrado = !frm.HasWindow();
    intervalo_al_cerrar = frm.Timer1.Interval();
  }));
  EXPECT_EQ(intervalo, 250);
  EXPECT_TRUE(encendido);
  EXPECT_EQ(colores, (std::vector<int32_t>{255, 240, 225, 225}));
  EXPECT_TRUE(cerrado);
  EXPECT_EQ(intervalo_al_cerrar, 0);
  EXPECT_FALSE(e_.Abierto());
}

TEST_F(FrmModificarLineaTest, AfterTheEditorTheSalesScreenShowsTheTableAsStored) {
  e_.Mesa({EditorPrueba::Linea("A1"), EditorPrueba::Linea("A2")});
  ASSERT_TRUE(e_.Edita(2, [&](FrmModificarLinea&) {
    // The store is changed behind the editor's back. The new text can reach the screen just by the
    // reload that follows the editor, as nothing here touches the session or the grid.
    e_.m().Sql(e_.m().inst().EsServidor()
                   ? "UPDATE mesas SET Descripcion = 'Cambiada' WHERE NMESA = '12'"
                   : "UPDATE [12] SET Descripcion = 'Cambiada'");
  }));
  EXPECT_EQ(e_.s().LineasMesa[2].Descripcion, "Cambiada");
  // The text is searched for within the cell, so other content beside the description does not
  // matter.
  EXPECT_NE(e_.frm().Prueba.TextMatrix(2, 1).find("Cambiada"), std::string::npos);
}

}  // namespace
