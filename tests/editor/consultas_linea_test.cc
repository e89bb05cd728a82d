// The editor's questions about the edited line and its table, on both
// layouts of the line store.

#include "editor/consultas_linea.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "comun/mesa_en_pantalla.h"
#include "config/ajustes_locales.h"
#include "core/programa.h"
#include "data/lineas_mesa.h"
#include "editor/estado_editor.h"
#include "keyboard/clic_linea.h"
#include "station/impresoras_lotes.h"

namespace {

// Puts the editor's yes-or-no questions and its printed-flag query to a small table 12, once per
// layout of the line store. Linea stores a line, marks it printed if asked and returns its number.
// Edita puts that number and the table in DatosModificarLinea, the shared state that stands for
// the open editor. It must run before the questions about the edited line, since LineaModificable
// gets no line as an argument. The last test needs no layout and looks up printers in a plain
// list.
class ConsultasLineaTest : public testing::TestWithParam<Dialecto> {
 protected:
  Programa& p() { return mesa_.p(); }
  DatosModificarLinea& Editor() { return p().Parte<DatosModificarLinea>(); }

  // A line of table 12 of that type, printed or not.
  std::string Linea(const std::string& codigo, bool impresa, const std::string& tipo = "N") {
    const std::string n = mesa_.Linea("12", codigo, "1", "2,5", tipo);
    if (impresa) {
      MarcarLineaImpresa(p(), "12", true, n);
      mesa_.ComoLaDejaLaEstacion();
    }
    return n;
  }
  void Edita(const std::string& nlinea) {
    Editor().Mesa = "12";
    Editor().CodigoInterno = nlinea;
  }

  MesaEnPantalla mesa_{GetParam()};
};

TEST_P(ConsultasLineaTest, APrintedLineGoesAloneOnlyWhenAnotherLineIsPrintedToo) {
  struct Caso {
    const char* que;
    std::vector<bool> impresas;  // the first one is edited
    bool puede;
  };
  // The answer is no in two situations: the table has a single line, or the edited line is the
  // only printed one. With {true, true, false} a second printed line remains, so the edited one
  // may go.
  const Caso casos[] = {
      {"one line", {true}, false},
      {"one unprinted line", {false}, false},
      {"only the edited line printed", {true, false, false}, false},
      {"another line printed too", {true, true, false}, true},
      {"the edited line not printed", {false, true, false}, true},
      {"nothing printed", {false, false}, true},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.que);
    // One fixture serves all the cases, so the table is emptied first; otherwise the line of the
    // first case would make the second a table of two. One layout keeps all tables in mesas, the
    // other has a table named 12.
    mesa_.Sql(mesa_.inst().EsServidor() ? "DELETE FROM mesas WHERE nmesa = '12'"
                                        : "DELETE FROM [12]");
    std::string editada;
    for (size_t i = 0; i < c.impresas.size(); ++i) {
      const std::string n = Linea("A" + std::to_string(i), c.impresas[i]);
      if (i == 0) editada = n;
    }
    Edita(editada);
    EXPECT_EQ(PuedeBorrarseLineaImpresa(p(), "12"), c.puede);
  }
}

TEST_P(ConsultasLineaTest, LinesByPrintedFlagLeaveOutMenuCoursesInLineOrder) {
  const std::string impresa = Linea("IMP", true);
  // Type P is left out whichever flag is asked for, hence one such line in each state. The menu's
  // own line, type M, stays in the result.
  Linea("CURSO", true, "P");
  const std::string libre = Linea("LIBRE", false);
  const std::string menu = Linea("MENU", false, "M");
  Linea("CURSO2", false, "P");

  platform::Recordset impresas = LineasMesaPorImpreso(p(), "12", true);
  ASSERT_EQ(impresas.RecordCount(), 1);
  EXPECT_EQ(impresas["Nlinea"].AsText(), impresa);
  EXPECT_NE(p().Parte<EstadoEditorLinea>().Sql.find("tipoarticulo <> 'P'"), std::string::npos);
  EXPECT_EQ(p().Parte<EstadoEditorLinea>().Sql.find("'12'"), std::string::npos)
      << "the table code is bound";

  platform::Recordset libres = LineasMesaPorImpreso(p(), "12", false);
  std::vector<std::string> numeros;
  for (; !libres.Eof(); libres.MoveNext()) numeros.push_back(libres["Nlinea"].AsText());
  // Comparing whole vectors checks the order too: libre was stored before menu.
  EXPECT_EQ(numeros, (std::vector<std::string>{libre, menu}));
}

TEST_P(ConsultasLineaTest, ATableWithoutLinesIsToldFromOneWithLines) {
  EXPECT_TRUE(MesaSinLineas(p(), "12"));
  Linea("A", false);
  EXPECT_FALSE(MesaSinLineas(p(), "12"));
  // Table 15 never got a line, so the lines of table 12 must not count for it.
  EXPECT_TRUE(MesaSinLineas(p(), "15"));
}

TEST_P(ConsultasLineaTest, APrintedLineIsModifiableOnlyWhilePrintedLinesMayBeDeleted) {
  struct Caso {
    bool impresa;
    bool permite_borrado;
    bool modificable;
  };
  const Caso casos[] = {
      {false, false, true}, {false, true, true}, {true, false, false}, {true, true, true}};
  for (const Caso& c : casos) {
    SCOPED_TRACE(std::to_string(c.impresa) + "/" + std::to_string(c.permite_borrado));
    // Lines pile up here from case to case; that does no harm, because each round edits the line
    // it has just stored.
    Edita(Linea("A", c.impresa));
    p().Parte<AjustesVenta>().PermiteBorrado = c.permite_borrado;
    EXPECT_EQ(LineaModificable(p()), c.modificable);
  }
}

TEST_P(ConsultasLineaTest, OnlyADocumentNumberOfExactlyZeroMeansNoDocument) {
  struct Caso {
    const char* norden;
    bool tiene;
  };
  // The comparison is with the text "0", not with a number: "00" has the value zero and still
  // counts as a document.
  const Caso casos[] = {{"0", false}, {"", true}, {"00", true}, {"12", true}};
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.norden);
    mesa_.Sql("UPDATE DefMesas SET Norden = ? WHERE nMesa = 12", {std::string(c.norden)});
    EXPECT_EQ(MesaTieneDocumento(p(), "12"), c.tiene);
  }
}

INSTANTIATE_TEST_SUITE_P(Dialectos, ConsultasLineaTest,
                         testing::Values(Dialecto::kSqlServer, Dialecto::kAccess), NombreDialecto);

TEST(ImpresoraDelLugarTest, OnlyTheStoredCodeIsUpperCasedAndTheFirstMatchWins) {
  MesaEnPantalla mesa;
  std::vector<LoteImpresora>& lista = mesa.p().Parte<ImpresorasLotes>().Lista;
  lista.assign(3, LoteImpresora{});
  lista[0].Codigo = "cocina";
  lista[0].Impresora = "LPT1";
  lista[1].Codigo = "COCINA";
  lista[1].Impresora = "LPT2";
  lista[2].Codigo = "Barra";
  lista[2].Impresora = "TICKET BARRA";
  struct Caso {
    const char* lugar;
    const char* impresora;
  };
  // Stored "cocina" becomes "COCINA" and wins over the second entry, giving LPT1. The place asked
  // for is compared as it comes, so "cocina" finds nothing and yields an empty printer.
  const Caso casos[] = {
      {"COCINA", "LPT1"}, {"cocina", ""}, {"BARRA", "TICKET BARRA"}, {"POSTRES", ""}};
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.lugar);
    EXPECT_EQ(ImpresoraDelLugar(mesa.p(), c.lugar), c.impresora);
  }
}

}  // namespace
