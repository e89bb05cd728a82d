// The place test of the kitchen routes and the order in which a slip's
// lines print.

#include "kitchen/secciones_comanda.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "comun/programa_prueba.h"
#include "core/programa.h"
#include "kitchen/lugares_cocina.h"

namespace {

// Codes are parted by '#' and compared whole, so "1" is found in "1#3" but not in "12" or "21#12".
// An empty code names nothing, even where "1##3" leaves an empty piece between its marks.
TEST(LugarEnListaTest, MatchesWholeCodesOfTheList) {
  struct Caso {
    const char* lista;
    const char* lugar;
    bool sin_mayusculas;
    bool nombra;
  };
  const Caso casos[] = {
      {"1#3", "1", false, true},
      {"1#3", "3", false, true},
      {"12", "1", false, false},
      {"21#12", "1", false, false},
      {"1", "12", false, false},
      {"BAR#cocina", "COCINA", false, false},
      {"BAR#cocina", "COCINA", true, true},
      {"", "", false, false},
      {"1##3", "", false, false},
      {"0", "0", false, true},
  };
  for (const Caso& c : casos) {
    EXPECT_EQ(LugarEnLista(c.lista, c.lugar, c.sin_mayusculas), c.nombra)
        << c.lista << " / " << c.lugar;
  }
}

LineaPedido Linea(const std::string& grupo, const std::string& nlinea) {
  LineaPedido l;
  l.Grupo = grupo;
  l.Nlinea = nlinea;
  return l;
}

TEST(ReparteSeccionesTest, CoursesInListOrderEachLineOnceTheRestWithoutCourse) {
  ProgramaPrueba prueba(platform::DateTime::FromCivil(2026, 12, 16, 13, 0, 0));
  GruposPlatoDatos& grupos = prueba.p().Parte<GruposPlatoDatos>();
  grupos.GruposPlato = {{"2", "SEGUNDOS", "0"}, {"1", "PRIMEROS", "0"}, {"1", "OTRA VEZ", "0"}};
  // Entry 0 is the unused one; line 5 is left off by the route's test.
  const std::vector<LineaPedido> lineas = {Linea("", "0"),  Linea("1", "1"), Linea("9", "2"),
                                           Linea("2", "3"), Linea("0", "4"), Linea("1", "5"),
                                           Linea("1", "6")};
  std::vector<std::string> preguntadas;
  // The lambda records whom it is asked about, so a line tested once per course, or entry 0 being
  // tested at all, would show up in preguntadas.
  const SeccionesComanda s = ReparteSecciones(grupos, lineas, [&](const LineaPedido& l) {
    preguntadas.push_back(l.Nlinea);
    return l.Nlinea != "5";
  });
  EXPECT_EQ(preguntadas, (std::vector<std::string>{"1", "2", "3", "4", "5", "6"}));
  ASSERT_EQ(s.Cursos.size(), 2u);
  EXPECT_EQ(s.Cursos[0].Curso->Descripcion, "SEGUNDOS");
  EXPECT_EQ(s.Cursos[0].Lineas, (std::vector<int32_t>{3}));
  EXPECT_EQ(s.Cursos[1].Curso->Descripcion, "PRIMEROS");
  EXPECT_EQ(s.Cursos[1].Lineas, (std::vector<int32_t>{1, 6}));
  // A course that no longer exists prints without a course, not nowhere.
  EXPECT_EQ(s.SinCurso, (std::vector<int32_t>{2, 4}));
  EXPECT_EQ(s.Total(), 5);
}

}  // namespace
