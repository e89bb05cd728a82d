// The menu edit: the courses chosen anew on the menu form while the menu
// is still stored as it was, then the menu written again in one
// transaction, or left whole.

#include "editor/menu_modificado.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "comun/dialogo_prueba.h"
#include "config/ajustes_globales.h"
#include "core/estado_nucleo.h"
#include "core/programa.h"
#include "data/sesion_venta.h"
#include "editor/estado_editor.h"
#include "editor/linea_editada_prueba.h"
#include "entry/menus.h"
#include "keyboard/platos_menu.h"
#include "platform/regional_format.h"

namespace {

using platform::Variant;

// One stored line as "Codigo|Cantidad|Punitario|Precio|Grupo|TipoArticulo|
// Impreso|Cocina|Operador".
std::string Fila(const platform::Recordset& rs) {
  std::string fila;
  for (const char* c : {"Codigo", "Cantidad", "Punitario", "Precio", "Grupo", "TipoArticulo"}) {
    fila += rs[c].AsText() + "|";
  }
  for (const char* c : {"Impreso", "Cocina"}) fila += std::string(rs[c].AsBool() ? "1" : "0") + "|";
  return fila + rs["Operador"].AsText();
}

// Table 12 of either layout with a menu open in the editor.
class MenuEnEditor {
 public:
  explicit MenuEnEditor(Dialecto dialecto) : t_(dialecto) {}
  Programa& p() { return t_.p(); }
  LineaEditada& t() { return t_; }

  // Table 12 with a menu of two menus (12 each) whose first and second
  // courses were sent to the kitchen, the menu staged and open in the
  // editor as the line click leaves it.
  std::vector<std::string> Abre(bool impreso) {
    LineaPedido cabecera = LineaDe("800", "MENU DEL DIA", 2, 12, "M");
    cabecera.Cocina = true;
    cabecera.Operador = "7";
    LineaPedido primero = LineaDe("101", "Ensalada", 2, 0, "P");
    primero.Grupo = "1";
    primero.Cocina = true;
    LineaPedido segundo = LineaDe("202", "Entrecot", 2, 0, "P");
    segundo.Grupo = "2";
    const std::vector<std::string> n = t_.Mesa({cabecera, primero, segundo});
    if (impreso) {
      for (const std::string& l : n) t_.Imprime(l);
    }
    PreparaComponentesMenu(p(), 1, "M");
    t_.Edita(1);
    return n;
  }
  // The menu form: the store as the form saw it, then `elige` fills the
  // chosen courses.
  void Formulario(std::function<void(HuecosMenu&)> elige, bool cancela = false) {
    GuionDialogo(p(), kFormMenuPlatos, [this, elige, cancela] {
      visto_ = {p().Nucleo().ValorIntroducido, p().Nucleo().TextoMensaje,
                p().Nucleo().ParametroDialogo,
                p().Parte<DialogoMenu>().PlatosPendientes ? "pendientes" : "nuevo"};
      guardadas_al_elegir_ = t_.Lineas();
      HuecosMenu& h = p().Parte<PlatosMenu>().PlatosPendientesMenu;
      h.Vacia();
      elige(h);
      p().Nucleo().Cancelado = cancela;
    });
  }
  static LineaPedido Plato(const std::string& codigo, const std::string& grupo, double cantidad,
                           double precio_plato = 0) {
    LineaPedido l = LineaDe(codigo, "Plato " + codigo, cantidad, 0, "P");
    l.Grupo = grupo;
    l.PrecioIncrementoMenu = precio_plato;
    return l;
  }
  std::vector<std::string> Filas() {
    std::vector<std::string> filas;
    platform::Recordset rs = t_.inst().Lineas(LineaEditada::kMesa);
    for (; !rs.Eof(); rs.MoveNext()) filas.push_back(Fila(rs));
    t_.m().ComoLaDejaLaEstacion();
    return filas;
  }
  std::vector<std::string> Numeros() {
    std::vector<std::string> numeros;
    platform::Recordset rs = t_.inst().Lineas(LineaEditada::kMesa);
    for (; !rs.Eof(); rs.MoveNext()) numeros.push_back(rs["Nlinea"].AsText());
    t_.m().ComoLaDejaLaEstacion();
    return numeros;
  }

  std::vector<std::string> visto_;
  int64_t guardadas_al_elegir_ = -1;

 private:
  LineaEditada t_;
};

class MenuModificadoTest : public testing::TestWithParam<Dialecto> {
 protected:
  MenuEnEditor m_{GetParam()};
};

TEST_P(MenuModificadoTest, TheMenuIsWrittenAgainWithTheNewCoursesOnceTheFormReturns) {
  for (const bool impreso : {false, true}) {
    SCOPED_TRACE(impreso ? "printed" : "not printed");
    MenuEnEditor m(GetParam());
    m.Abre(impreso);
    m.Formulario([](HuecosMenu& h) {
      h(1, 1) = MenuEnEditor::Plato("102", "1", 2);
      // A course with a price of its own; a course no menu took.
      h(2, 1) = MenuEnEditor::Plato("203", "2", 2, 1.255);
      h(2, 2) = MenuEnEditor::Plato("204", "2", 0);
      h(2, 2).Cocina = true;
      // Nothing after an empty slot is looked at.
      h(3, 2) = MenuEnEditor::Plato("301", "3", 2);
    });
    m.t().Pulsa([&] { EditarMenuLinea(m.p()); });
    EXPECT_EQ(m.visto_, (std::vector<std::string>{"800", "2,00", "MENU DEL DIA", "pendientes"}));
    EXPECT_FALSE(m.p().Parte<DialogoMenu>().PlatosPendientes);
    EXPECT_EQ(m.guardadas_al_elegir_, 3);
    const std::string i = impreso ? "1" : "0";
    EXPECT_EQ(m.Filas(), (std::vector<std::string>{"800|2|12|24|0|M|" + i + "|1|7",
                                                   "102|2|0|0|1|P|" + i + "|0|7",
                                                   "203|2|1.255|2.51|2|P|" + i + "|0|7"}));
    EXPECT_EQ(m.p().Nucleo().ValorIntroducido, kMenuModificado);
    EXPECT_FALSE(m.p().Parte<SesionVenta>().GrupoPlatosActivo());
    EXPECT_EQ(m.p().Parte<SesionVenta>().GrupoActual(), "");
    EXPECT_FALSE(m.t().EditorAbierto());
  }
}

TEST_P(MenuModificadoTest, ACancelledFormLeavesTheMenuAsItWas) {
  m_.Abre(false);
  const std::vector<std::string> antes = m_.Numeros();
  m_.Formulario([](HuecosMenu& h) { h(1, 1) = MenuEnEditor::Plato("102", "1", 2); }, true);
  m_.t().Pulsa([&] { EditarMenuLinea(m_.p()); });
  EXPECT_EQ(m_.Numeros(), antes);
  EXPECT_NE(m_.p().Nucleo().ValorIntroducido, kMenuModificado);
  EXPECT_FALSE(m_.t().EditorAbierto());
}

TEST_P(MenuModificadoTest, AFailingInsertLeavesTheWholeMenuAsItWas) {
  m_.Abre(false);
  const std::vector<std::string> antes = m_.Numeros();
  const std::vector<std::string> filas = m_.Filas();
  m_.Formulario([](HuecosMenu& h) {
    h(1, 1) = MenuEnEditor::Plato("102", "1", 2);
    h(2, 1) = MenuEnEditor::Plato("203", "2", 2);
  });
  int inserciones = 0;
  m_.t().inst().FallaSi([&inserciones](const std::string& sql) {
    return EsSentencia(sql, "INSERT") && ++inserciones == 3;
  });
  m_.t().Pulsa([&] { EditarMenuLinea(m_.p()); });
  m_.t().inst().FallaSi(nullptr);
  EXPECT_EQ(inserciones, 3);
  EXPECT_EQ(m_.Numeros(), antes);
  EXPECT_EQ(m_.Filas(), filas);
  EXPECT_EQ(
      m_.t().m().Mensajes(),
      std::vector<std::string>{"No se ha podido cambiar la línea: error en la base de datos"});
  EXPECT_FALSE(m_.t().EditorAbierto());
}

TEST_P(MenuModificadoTest, TheCoursesTakenGiveTheirStockBackAndTheChosenOnesTakeIt) {
  MesaEnPantalla& mesa = m_.t().m();
  auto stock = [&](const char* codigo) {
    platform::Recordset rs = mesa.Consulta(
        "SELECT StockActualDia FROM MaestroArticulos WHERE Codigo = ?", {Variant(codigo)});
    const std::string s = platform::CStr(rs["StockActualDia"].AsDouble());
    mesa.ComoLaDejaLaEstacion();
    return s;
  };
  mesa.Sql("UPDATE MaestroArticulos SET StockActualDia = 10, cantidadrestardia = 1");
  m_.p().Parte<AjustesTarifasArticulos>().ControlStockDia = true;
  m_.Abre(false);
  // The salad stays, the entrecot gives way to the hake.
  m_.Formulario([](HuecosMenu& h) {
    h(1, 1) = MenuEnEditor::Plato("101", "1", 2);
    h(2, 1) = MenuEnEditor::Plato("203", "2", 2);
  });
  m_.t().Pulsa([&] { EditarMenuLinea(m_.p()); });
  EXPECT_EQ(stock("101"), "10");
  EXPECT_EQ(stock("202"), "12");
  EXPECT_EQ(stock("203"), "8");

  // A write that fails moves no stock.
  m_.Abre(false);
  m_.Formulario([](HuecosMenu& h) { h(1, 1) = MenuEnEditor::Plato("102", "1", 2); });
  int inserciones = 0;
  m_.t().inst().FallaSi([&inserciones](const std::string& sql) {
    return EsSentencia(sql, "INSERT") && ++inserciones == 2;
  });
  m_.t().Pulsa([&] { EditarMenuLinea(m_.p()); });
  m_.t().inst().FallaSi(nullptr);
  EXPECT_EQ(stock("101"), "10");
  EXPECT_EQ(stock("102"), "10");
  EXPECT_EQ(stock("202"), "12");
}

// Another till takes lines of the menu while the form chooses: a menu
// taken whole is not written again; a course taken alone gave its stock
// back when it went, so the rewrite gives none for it.
TEST_P(MenuModificadoTest, LinesAnotherTillTookWhileTheFormChoseAreNotWrittenNorCountedAgain) {
  struct Caso {
    const char* nombre;
    // The menu's lines (head, first, second course) the other till takes.
    std::vector<size_t> tomadas;
    std::vector<std::string> filas;
    const char* stock_202;
    std::vector<std::string> mensajes;
  };
  const Caso casos[] = {
      {"the whole menu",
       {0, 1, 2},
       {},
       "10",
       {"Este producto ya ha sido borrado por otro usuario"}},
      {"the second course", {2}, {"800|2|12|24|0|M|0|1|7", "203|2|0|0|2|P|0|0|7"}, "10", {}},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nombre);
    MenuEnEditor m(GetParam());
    MesaEnPantalla& mesa = m.t().m();
    mesa.Sql("UPDATE MaestroArticulos SET StockActualDia = 10, cantidadrestardia = 1");
    m.p().Parte<AjustesTarifasArticulos>().ControlStockDia = true;
    const std::vector<std::string> n = m.Abre(false);
    m.Formulario([&](HuecosMenu& h) {
      for (size_t k : c.tomadas) {
        mesa.Sql(m.t().inst().EsServidor() ? "DELETE FROM mesas WHERE nlinea = ?"
                                           : "DELETE FROM [12] WHERE nlinea = ?",
                 {Variant(static_cast<int64_t>(std::stoll(n[k])))});
      }
      h(2, 1) = MenuEnEditor::Plato("203", "2", 2);
    });
    m.t().Pulsa([&] { EditarMenuLinea(m.p()); });
    EXPECT_EQ(m.Filas(), c.filas);
    platform::Recordset rs =
        mesa.Consulta("SELECT StockActualDia FROM MaestroArticulos WHERE Codigo = '202'");
    EXPECT_EQ(platform::CStr(rs["StockActualDia"].AsDouble()), c.stock_202);
    mesa.ComoLaDejaLaEstacion();
    EXPECT_EQ(mesa.Mensajes(), c.mensajes);
    EXPECT_FALSE(m.t().EditorAbierto());
  }
}

INSTANTIATE_TEST_SUITE_P(Dialectos, MenuModificadoTest,
                         testing::Values(Dialecto::kSqlServer, Dialecto::kAccess), NombreDialecto);

}  // namespace
