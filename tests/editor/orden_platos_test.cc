// The course change of the edited line through the course dialog: what the
// dialog is handed, the group written, the flag the kitchen notice goes
// by, and the course state put back.

#include "editor/orden_platos.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "core/estado_nucleo.h"
#include "core/programa.h"
#include "data/sesion_venta.h"
#include "dialogos/platos.h"
#include "editor/estado_editor.h"
#include "editor/linea_editada_prueba.h"
#include "platform/screen.h"
#include "station/grupos_plato.h"

namespace {

using platform::Variant;

// Fixture for one line on table 12 with the editor open. LineaDePrimeros stores and opens the
// line, Dialogo scripts the next showing of the course dialog, and CambiarOrdenPlatos then runs
// through Pulsa. The script has to be registered before the operation, because the dialog is
// answered while the operation runs.
class OrdenPlatosTest : public EditorDosDialectos {
 protected:
  // Table 12 with a line of course 1 ("PRIMEROS"), open in the editor,
  // and a current group the sales screen had before.
  std::string LineaDePrimeros() {
    cargagrupoplatos(p());
    LineaPedido l = LineaDe("101", "Ensalada", 1, 8.5);
    l.Grupo = "1";
    // Mesa returns the numbers from index 0, while Edita counts rows of LineasMesa from 1, so [0]
    // and 1 mean the same line.
    const std::string n = t_.Mesa({l})[0];
    t_.Edita(1);
    return n;
  }
  // The course dialog does `elige` and records what it was handed.
  void Dialogo(std::function<void(FRmCambioPlatos&)> elige) {
    p().Pantalla().user().When(kCambioPlatos, [this, elige](platform::Form& f) {
      // Recorded before `elige` acts, so these are the values the operation handed over and not
      // what a choice left behind.
      visto_ = {p().Nucleo().TextoMensaje, p().Nucleo().ParametroDialogo};
      elige(static_cast<FRmCambioPlatos&>(f));
      // `elige` may already have closed the form, as the test without a choice does; only a form
      // that still has its window is unloaded.
      if (f.HasWindow()) f.Unload();
    });
  }
  std::vector<std::string> Grupo() {
    const SesionVenta& s = t_.s();
    return {s.GrupoActual(), s.DescripcionGrupoActual(), s.ColorGrupoActual()};
  }
  bool Modificado() { return p().Parte<EstadoEditorLinea>().ModificadoAlgo; }
  // A separate flag from the one Modificado reads: same field name, but held in
  // EstadoModificarLinea instead of EstadoEditorLinea.
  bool ModificadoDialogo() { return p().Parte<EstadoModificarLinea>().ModificadoAlgo; }

  std::vector<std::string> visto_;
};

TEST_P(OrdenPlatosTest, AChosenCourseIsWrittenAndMarksTheLineChanged) {
  struct Caso {
    const char* nombre;
    std::function<void(FRmCambioPlatos&)> elige;
    std::string grupo;
  };
  // The line starts in group "1" and the cases expect "2" and "0", so a write that never happened
  // cannot pass for either.
  const Caso casos[] = {
      {"the second course", [](FRmCambioPlatos& f) { f.MSHPlatos.ClickCell(1, 1); }, "2"},
      {"no course at all", [](FRmCambioPlatos& f) { f.MsAnulacion.ClickCell(0, 1); }, "0"},
  };
  for (const Caso& caso : casos) {
    SCOPED_TRACE(caso.nombre);
    // A new table for each case, so the flag and group left by the first cannot satisfy the
    // second.
    LineaEditada t(GetParam());
    cargagrupoplatos(t.p());
    LineaPedido l = LineaDe("101", "Ensalada", 1, 8.5);
    l.Grupo = "1";
    const std::string n = t.Mesa({l})[0];
    t.Edita(1);
    // Taken after the editor opens, so the later comparison covers the operation alone.
    const std::vector<std::string> antes = {t.s().GrupoActual(), t.s().DescripcionGrupoActual(),
                                            t.s().ColorGrupoActual()};
    std::vector<std::string> visto;
    t.p().Pantalla().user().When(kCambioPlatos, [&](platform::Form& f) {
      visto = {t.p().Nucleo().TextoMensaje, t.p().Nucleo().ParametroDialogo};
      caso.elige(static_cast<FRmCambioPlatos&>(f));
    });
    t.Pulsa([&] { CambiarOrdenPlatos(t.p()); });
    EXPECT_EQ(visto, (std::vector<std::string>{"Ensalada", "1"}));
    EXPECT_EQ(t.Guardado(n, "Grupo"), Variant(caso.grupo));
    EXPECT_TRUE(t.p().Parte<EstadoEditorLinea>().ModificadoAlgo);
    EXPECT_EQ((std::vector<std::string>{t.s().GrupoActual(), t.s().DescripcionGrupoActual(),
                                        t.s().ColorGrupoActual()}),
              antes);
    EXPECT_TRUE(t.EditorAbierto());
  }
}

TEST_P(OrdenPlatosTest, ADialogClosedWithoutAChoiceWritesNothing) {
  const std::string n = LineaDePrimeros();
  // A choice an earlier showing left does not count.
  p().Parte<EstadoModificarLinea>().ModificadoAlgo = true;
  Dialogo([](FRmCambioPlatos& f) { f.Unload(); });
  // Drops the statements that storing and opening the line produced; without it the empty check
  // below would see them.
  t_.inst().Olvida();
  t_.Pulsa([&] { CambiarOrdenPlatos(p()); });
  EXPECT_EQ(visto_, (std::vector<std::string>{"Ensalada", "1"}));
  EXPECT_TRUE(t_.inst().Sentencias().empty());
  EXPECT_EQ(t_.Guardado(n, "Grupo"), Variant("1"));
  EXPECT_FALSE(Modificado());
  EXPECT_FALSE(ModificadoDialogo());
}

TEST_P(OrdenPlatosTest, AFailedWriteChangesNothingAndLeavesTheKitchenUntold) {
  const std::string n = LineaDePrimeros();
  const std::vector<std::string> antes = Grupo();
  // Only updates fail, so the operation can still read the line.
  t_.inst().FallaSi([](const std::string& sql) { return EsSentencia(sql, "UPDATE"); });
  Dialogo([](FRmCambioPlatos& f) { f.MSHPlatos.ClickCell(2, 1); });
  t_.Pulsa([&] { CambiarOrdenPlatos(p()); });
  // Lifted before the checks go back to the store.
  t_.inst().FallaSi(nullptr);
  EXPECT_EQ(t_.Guardado(n, "Grupo"), Variant("1"));
  EXPECT_FALSE(Modificado());
  EXPECT_FALSE(ModificadoDialogo());
  EXPECT_EQ(Grupo(), antes);
  EXPECT_EQ(t_.m().Mensajes(), std::vector<std::string>{
                                   "No se ha podido cambiar la línea: error en la base de datos"});
  EXPECT_FALSE(t_.EditorAbierto());
}

// Runs each of the three tests once per layout, six runs in all.
INSTANTIATE_TEST_SUITE_P(Dialectos, OrdenPlatosTest,
                         testing::Values(Dialecto::kSqlServer, Dialecto::kAccess), NombreDialecto);

}  // namespace
