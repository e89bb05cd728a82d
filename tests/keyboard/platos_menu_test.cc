// The menu slot arrays: the staging of a menu line's courses for the line
// editor, the first free slot of a group and the emptying of the pending
// courses.

#include "keyboard/platos_menu.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <string>
#include <utility>
#include <vector>

#include "comun/instalacion_prueba.h"
#include "comun/programa_prueba.h"
#include "core/programa.h"
#include "core/ventana_principal.h"
#include "data/entorno_datos.h"
#include "data/lineas_mesa.h"
#include "data/sesion_venta.h"
#include "keyboard/mesa_guardada.h"
#include "platform/error.h"

namespace {

// A slot: (group, position).
using Hueco = std::pair<int32_t, int32_t>;

// Table 12 of a test installation, in the main window.
class PlatosMenuTest : public ::testing::Test {
 protected:
  PlatosMenuTest() {
    CreaInstalacionPrueba(prueba_);
    MesaDoceEnSala(p());
    // The window's load empties the current table: it comes first.
    p().Parte<VentanaPrincipal>().Frm();
    inicio_log_ = prueba_.Log().size();
  }

  Programa& p() { return prueba_.p(); }
  void Sql(const std::string& sql) { DE(p()).Connection1().Execute(sql); }
  PlatosMenu& platos() { return p().Parte<PlatosMenu>(); }

  // The table made current over these lines in the store: an ordinary
  // line 1, the menu line 2 of kind `tipo`, then a course line per group
  // text ("P" and "W" in turn), then an ordinary line and one more course
  // line that is no longer the menu's. Numero(i) is the number the store
  // gave line i.
  void Mesa(const std::string& tipo, const std::vector<std::string>& grupos) {
    std::vector<LineaPedido> lineas;
    lineas.push_back(Linea(1, "N", "0"));
    lineas.push_back(Linea(2, tipo, "0"));
    for (const std::string& grupo : grupos) {
      const int32_t n = static_cast<int32_t>(lineas.size()) + 1;
      lineas.push_back(Linea(n, n % 2 == 0 ? "W" : "P", grupo));
    }
    const int32_t n = static_cast<int32_t>(lineas.size()) + 1;
    lineas.push_back(Linea(n, "N", "1"));
    lineas.push_back(Linea(n + 1, "P", "1"));
    Abre(lineas);
  }
  void Abre(const std::vector<LineaPedido>& lineas) {
    Sql("DELETE FROM mesas");
    std::vector<ValoresLineaMesa> guardadas;
    for (const LineaPedido& l : lineas) guardadas.push_back(GuardadaDe("12", l));
    numeros_ = AbreMesaGuardada(p(), "12", guardadas);
  }
  std::string Numero(size_t i) const { return numeros_.at(i - 1); }
  // The slots with each line index replaced by the line's number.
  std::vector<std::pair<Hueco, std::string>> Numerados(
      std::vector<std::pair<Hueco, std::string>> ocupados) const {
    for (auto& [hueco, linea] : ocupados) linea = Numero(std::stoul(linea));
    return ocupados;
  }
  static LineaPedido Linea(int32_t n, const std::string& tipo, const std::string& grupo) {
    LineaPedido l;
    l.Nlinea = std::to_string(n);
    l.Codigo = "C" + std::to_string(n);
    l.TipoArticulo = tipo;
    l.Grupo = grupo;
    l.Cantidad = 1;
    l.Operador = "4";
    l.Calificador2 = 6;
    l.IvaArticulo = 10;
    l.Puntos = 2;
    l.Cocina = true;
    return l;
  }
  // The slots of an array that hold a line, with the line's Nlinea, group
  // by group.
  static std::vector<std::pair<Hueco, std::string>> Ocupados(const HuecosMenu& h) {
    std::vector<std::pair<Hueco, std::string>> ocupados;
    for (int32_t g = 1; g <= HuecosMenu::kGrupos; ++g) {
      for (int32_t s = 1; s <= HuecosMenu::kHuecos; ++s) {
        if (!h(g, s).Nlinea.empty()) ocupados.push_back({{g, s}, h(g, s).Nlinea});
      }
    }
    return ocupados;
  }
  // An earlier staging's line left in slot (5, 7) of every array.
  void Restos() {
    LineaPedido resto = Linea(99, "P", "5");
    for (HuecosMenu* h : Arrays()) (*h)(5, 7) = resto;
  }
  std::vector<HuecosMenu*> Arrays() {
    return {&platos().LineasMenuFastFood, &platos().MenuComponentes, &platos().ComponentesFastFood,
            &platos().PlatosPendientesMenu};
  }
  // Today's daily log since the set-up.
  std::vector<std::string> Log() {
    const std::vector<std::string> log = prueba_.Log();
    return {log.begin() + static_cast<std::ptrdiff_t>(inicio_log_), log.end()};
  }

  ProgramaPrueba prueba_;
  std::vector<std::string> numeros_;
  size_t inicio_log_ = 0;
};

TEST_F(PlatosMenuTest, CoursesAreStagedByTheirGroups) {
  using Ocupacion = std::vector<std::pair<Hueco, std::string>>;
  struct Caso {
    const char* nombre;
    std::vector<std::string> grupos;
    // Lines 3, 4, 5 ... where they land.
    Ocupacion fast_food;
    Ocupacion pendientes;
  };
  const Caso casos[] = {
      {"1, 1, 2",
       {"1", "1", "2"},
       {{{1, 1}, "3"}, {{1, 2}, "4"}, {{2, 1}, "5"}},
       {{{1, 1}, "3"}, {{1, 2}, "4"}, {{2, 1}, "5"}}},
      // The group that comes back resumes after its staged course.
      {"1, 2, 1",
       {"1", "2", "1"},
       {{{1, 1}, "3"}, {{1, 2}, "5"}, {{2, 1}, "4"}},
       {{{1, 1}, "3"}, {{1, 2}, "5"}, {{2, 1}, "4"}}},
      {"2, 2, 3",
       {"2", "2", "3"},
       {{{2, 1}, "3"}, {{2, 2}, "4"}, {{3, 1}, "5"}},
       {{{2, 1}, "3"}, {{2, 2}, "4"}, {{3, 1}, "5"}}},
      {"no group is group 1",
       {"0", "0"},
       {{{1, 1}, "3"}, {{1, 2}, "4"}},
       {{{1, 1}, "3"}, {{1, 2}, "4"}}},
      {"an empty group at the start is group 1",
       {"", ""},
       {{{1, 1}, "3"}, {{1, 2}, "4"}},
       {{{1, 1}, "3"}, {{1, 2}, "4"}}},
      {"the last group of all", {"20"}, {{{20, 1}, "3"}}, {{{20, 1}, "3"}}},
  };
  for (const Caso& caso : casos) {
    for (const char* letra : {"F", "M"}) {
      const std::string tipo = letra;
      SCOPED_TRACE(std::string(caso.nombre) + " " + tipo);
      for (HuecosMenu* h : Arrays()) h->Vacia();
      Mesa(tipo, caso.grupos);
      Restos();
      PreparaComponentesMenu(p(), 2, tipo);
      EXPECT_EQ(Ocupados(platos().LineasMenuFastFood), Numerados(caso.fast_food));
      EXPECT_EQ(Ocupados(platos().MenuComponentes), Ocupacion{});
      if (tipo == "M") {
        Ocupacion componentes;
        for (size_t i = 0; i < caso.grupos.size(); ++i) {
          componentes.push_back({{1, static_cast<int32_t>(i) + 1}, Numero(i + 3)});
        }
        EXPECT_EQ(Ocupados(platos().ComponentesFastFood), componentes);
        EXPECT_EQ(Ocupados(platos().PlatosPendientesMenu), Numerados(caso.pendientes));
      } else {
        // A fast-food menu leaves the chosen components and pending
        // courses alone.
        EXPECT_EQ(Ocupados(platos().ComponentesFastFood), (Ocupacion{{{5, 7}, "99"}}));
        EXPECT_EQ(Ocupados(platos().PlatosPendientesMenu), (Ocupacion{{{5, 7}, "99"}}));
      }
    }
  }
}

TEST_F(PlatosMenuTest, AStagedCourseIsTheWholeLine) {
  Mesa("M", {"1"});
  PreparaComponentesMenu(p(), 2, "M");
  for (HuecosMenu* h : {&platos().LineasMenuFastFood, &platos().ComponentesFastFood,
                        &platos().PlatosPendientesMenu}) {
    const LineaPedido& l = (*h)(1, 1);
    EXPECT_EQ(l.Codigo, "C3");
    EXPECT_EQ(l.TipoArticulo, "P");
    EXPECT_EQ(l.Operador, "4");
    EXPECT_EQ(l.Calificador2, 6);
    EXPECT_EQ(l.IvaArticulo, 10);
    EXPECT_EQ(l.Puntos, 2);
    EXPECT_TRUE(l.Cocina);
  }
}

TEST_F(PlatosMenuTest, AMenuWithoutCoursesRightAfterItOnlyEmptiesTheArrays) {
  struct Caso {
    const char* nombre;
    std::vector<LineaPedido> despues;
  };
  const Caso casos[] = {
      {"the menu is the last line", {}},
      {"another kind of line follows", {Linea(3, "N", "1"), Linea(4, "P", "1")}},
  };
  for (const Caso& caso : casos) {
    SCOPED_TRACE(caso.nombre);
    std::vector<LineaPedido> lineas = {Linea(1, "N", "0"), Linea(2, "M", "0")};
    lineas.insert(lineas.end(), caso.despues.begin(), caso.despues.end());
    Abre(lineas);
    Restos();
    PreparaComponentesMenu(p(), 2, "M");
    for (HuecosMenu* h : Arrays()) EXPECT_TRUE(Ocupados(*h).empty());
  }
}

TEST_F(PlatosMenuTest, ALineOfNoMenuStagesNothing) {
  Mesa("N", {"1"});
  Restos();
  PreparaComponentesMenu(p(), 2, "N");
  for (HuecosMenu* h : Arrays()) EXPECT_EQ(Ocupados(*h).size(), 1u);
}

TEST_F(PlatosMenuTest, ACourseBeyondTheArraysRaisesAndKeepsWhatWasStaged) {
  struct Caso {
    const char* nombre;
    std::vector<std::string> grupos;
    int32_t error;
    size_t staged;
  };
  const std::vector<std::string> muchos(121, "3");
  const Caso casos[] = {
      {"a group that is no number", {"1", "x"}, platform::kTypeMismatch, 1},
      {"group 21", {"1", "21"}, platform::kSubscriptOutOfRange, 1},
      {"a negative group", {"-1"}, platform::kSubscriptOutOfRange, 0},
      {"121 courses of one group", muchos, platform::kSubscriptOutOfRange, 120},
  };
  for (const Caso& caso : casos) {
    SCOPED_TRACE(caso.nombre);
    Mesa("F", caso.grupos);
    try {
      PreparaComponentesMenu(p(), 2, "F");
      ADD_FAILURE() << "no error";
    } catch (const platform::Error& e) {
      EXPECT_EQ(e.number(), caso.error);
    }
    EXPECT_EQ(Ocupados(platos().LineasMenuFastFood).size(), caso.staged);
  }
  // A row that is no line of the table.
  Mesa("M", {"1"});
  EXPECT_THROW(PreparaComponentesMenu(p(), 9, "M"), platform::Error);
}

TEST_F(PlatosMenuTest, AMenuOfMoreThan120CoursesRaises) {
  // Six groups of 20: 120 courses fit; a 121st does not.
  std::vector<std::string> grupos;
  for (int i = 0; i < 121; ++i) grupos.push_back(std::to_string(i / 20 + 1));
  Mesa("M", grupos);
  EXPECT_THROW(PreparaComponentesMenu(p(), 2, "M"), platform::Error);
  EXPECT_EQ(Ocupados(platos().ComponentesFastFood).size(), 120u);
}

TEST_F(PlatosMenuTest, UltimoLibreFindsTheFirstSlotWithoutAnArticle) {
  HuecosMenu& pendientes = platos().PlatosPendientesMenu;
  int16_t grupo = 2;
  EXPECT_EQ(UltimoLibre(p(), grupo), 1);
  for (int32_t s = 1; s <= 3; ++s) pendientes(2, s).Codigo = "C" + std::to_string(s);
  EXPECT_EQ(UltimoLibre(p(), grupo), 4);
  pendientes(2, 2).Codigo.clear();
  EXPECT_EQ(UltimoLibre(p(), grupo), 2);
  for (int32_t s = 1; s <= HuecosMenu::kHuecos; ++s) pendientes(2, s).Codigo = "C";
  EXPECT_EQ(UltimoLibre(p(), grupo), 121);
  EXPECT_EQ(grupo, 2);
  EXPECT_TRUE(Log().empty());
}

TEST_F(PlatosMenuTest, UltimoLibreTakesGroupZeroForOneAndRefusesGroupsBeyond) {
  platos().PlatosPendientesMenu(1, 1).Codigo = "C1";
  int16_t grupo = 0;
  EXPECT_EQ(UltimoLibre(p(), grupo), 2);
  EXPECT_EQ(grupo, 1);
  int16_t fuera = 21;
  EXPECT_EQ(UltimoLibre(p(), fuera), 121);
  EXPECT_EQ(Log(), std::vector<std::string>{"UltimoLibreSubscript out of range"});
}

TEST_F(PlatosMenuTest, BorrarGridMenusFastFoodEmptiesOnlyThePendingCourses) {
  Restos();
  platos().PlatosPendientesMenu(1, 1) = Linea(1, "P", "1");
  platos().PlatosPendientesMenu(20, 120) = Linea(2, "P", "20");
  BorrarGridMenusFastFood(p());
  EXPECT_TRUE(Ocupados(platos().PlatosPendientesMenu).empty());
  EXPECT_TRUE(platos().PlatosPendientesMenu(20, 120).Codigo.empty());
  int16_t grupo = 1;
  EXPECT_EQ(UltimoLibre(p(), grupo), 1);
  EXPECT_EQ(Ocupados(platos().LineasMenuFastFood).size(), 1u);
  EXPECT_EQ(Ocupados(platos().ComponentesFastFood).size(), 1u);
}

}  // namespace
