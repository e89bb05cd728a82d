/*
 * Exercises AgruparLineasCocina, which rewrites a vector of order lines in place so that equal new
 * lines become one. Tests either call it on their own vector and look at the surviving fields, or
 * go through a helper that groups a copy and reduces it to four fields for comparison with a
 * table. The lines come from the Linea builder, whose arguments run id, quantity, text, course,
 * order type and state.
 */
#include "station/comanda_agrupacion.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "comanda_prueba.h"

namespace {

struct Resumen {
  double cantidad;
  std::string ids;
  int64_t estado;
  std::string tipo;

  bool operator==(const Resumen&) const = default;
};

// Takes the lines by value because grouping changes its argument and the table of cases is const.
// It also expects that no surviving line is marked as printed, which the summary could not show.
std::vector<Resumen> Agrupa(std::vector<LineaLote> lineas) {
  AgruparLineasCocina(lineas);
  std::vector<Resumen> resumen;
  for (const LineaLote& linea : lineas) {
    EXPECT_FALSE(linea.Impreso);
    resumen.push_back({linea.Cantidad, linea.IdsAgrupados, linea.Estado, linea.TIPOORDEN});
  }
  return resumen;
}

// GoogleTest finds this overload by argument-dependent lookup, so it must stay in the namespace of
// Resumen.
void PrintTo(const Resumen& r, std::ostream* os) {
  *os << "{" << r.cantidad << ", \"" << r.ids << "\", " << r.estado << ", \"" << r.tipo << "\"}";
}

LineaLote Impresa(LineaLote linea) {
  linea.Impreso = true;
  return linea;
}

LineaLote ConCalificador(LineaLote linea, const std::string& calificador) {
  linea.Calificador3 = calificador;
  return linea;
}

TEST(AgruparLineasCocinaTest, EqualPlainNewLinesBecomeOneWithTheSumAndTheFieldsOfTheLastMerged) {
  std::vector<LineaLote> lineas = {Linea(10, 2, "Ensalada"), Linea(11, 1, "Ensalada"),
                                   Linea(12, 3, "Ensalada")};
  // The third line alone gets its own time and update number, so the result shows whose fields
  // survive: the quantity is 2 + 1 + 3 = 6, but Id 12 and number 7 are those of the third.
  lineas[2].FechaHora = platform::DateTime::FromCivil(2026, 12, 15, 10, 5, 0);
  lineas[2].NLineaActualizar = 7;
  AgruparLineasCocina(lineas);
  ASSERT_EQ(lineas.size(), 1u);
  EXPECT_EQ(lineas[0].Cantidad, 6);
  EXPECT_EQ(lineas[0].IdsAgrupados, "10#11#12");
  EXPECT_EQ(lineas[0].Id, 12);
  EXPECT_EQ(lineas[0].NLineaActualizar, 7);
  EXPECT_EQ(lineas[0].FechaHora, platform::DateTime::FromCivil(2026, 12, 15, 10, 5, 0));
}

TEST(AgruparLineasCocinaTest, WhatMergesAndWhatStaysApart) {
  struct Caso {
    const char* nombre;
    std::vector<LineaLote> lineas;
    std::vector<Resumen> esperado;
  };
  // A printed line adds nothing to its group: quantities 2, 5 and 1 with the 5 printed give 3 and
  // the ids 1#3. In these rows state 2, or type 1, 5 or 7, keeps a line apart even when its text
  // is equal.
  const Caso casos[] = {
      {"a modifier differs",
       {Linea(1, 1, "Ensalada"), ConCalificador(Linea(2, 1, "Ensalada"), "Sin sal")},
       {{1, "1", 0, "0"}, {1, "2", 0, "0"}}},
      {"the letter case of the text differs",
       {Linea(1, 1, "Ensalada"), Linea(2, 1, "ensalada")},
       {{1, "1", 0, "0"}, {1, "2", 0, "0"}}},
      {"the course differs",
       {Linea(1, 1, "Ensalada", "1"), Linea(2, 1, "Ensalada", "2")},
       {{1, "1", 0, "0"}, {1, "2", 0, "0"}}},
      {"a printed line between two equal ones is dropped",
       {Linea(1, 2, "Sopa"), Impresa(Linea(2, 5, "Sopa")), Linea(3, 1, "Sopa")},
       {{3, "1#3", 0, "0"}}},
      {"a later equal line joins the first group, not the next",
       {Linea(1, 1, "Sopa"), Linea(2, 1, "Flan"), Linea(3, 1, "Sopa"), Linea(4, 1, "Flan")},
       {{2, "1#3", 0, "0"}, {2, "2#4", 0, "0"}}},
      {"a cancelled line does not start a group",
       {Linea(1, 2, "Sopa", "1", "0", 2), Linea(2, 1, "Sopa")},
       {{2, "1", 2, "0"}, {1, "2", 0, "0"}}},
      {"a cancelled line is not merged into a plain one",
       {Linea(1, 2, "Sopa"), Linea(2, 2, "Sopa", "1", "0", 2)},
       {{2, "1", 0, "0"}, {2, "2", 2, "0"}}},
      {"an update is not merged into a plain one",
       {Linea(1, 2, "Sopa"), Linea(2, 3, "Sopa", "1", "1")},
       {{2, "1", 0, "0"}, {3, "2", 0, "1"}}},
      {"information and next-course lines stay alone",
       {Linea(1, 1, "Sopa", "1", "5"), Linea(2, 1, "Sopa", "1", "5"), Linea(3, 1, "Sopa", "1", "7"),
        Linea(4, 1, "Sopa", "1", "7")},
       {{1, "1", 0, "5"}, {1, "2", 0, "5"}, {1, "3", 0, "7"}, {1, "4", 0, "7"}}},
      {"only printed lines", {Impresa(Linea(1, 1, "Sopa"))}, {}},
      {"no lines", {}, {}},
  };
  for (const Caso& caso : casos) {
    SCOPED_TRACE(caso.nombre);
    EXPECT_EQ(Agrupa(caso.lineas), caso.esperado);
  }
}

// The empty course turns into "0" even when there is nothing to merge. With two lines, 1 + 2 gives
// 3 and the ids join as 5#6.
TEST(AgruparLineasCocinaTest, AnEmptyCourseCodeBecomesZeroAloneAndMerged) {
  std::vector<LineaLote> solo = {Linea(5, 1, "Cafe", "")};
  AgruparLineasCocina(solo);
  ASSERT_EQ(solo.size(), 1u);
  EXPECT_EQ(solo[0].Grupo, "0");
  EXPECT_EQ(solo[0].IdsAgrupados, "5");
  EXPECT_EQ(solo[0].Descripcion, "Cafe");

  std::vector<LineaLote> dos = {Linea(5, 1, "Cafe", ""), Linea(6, 2, "Cafe", "")};
  AgruparLineasCocina(dos);
  ASSERT_EQ(dos.size(), 1u);
  EXPECT_EQ(dos[0].Grupo, "0");
  EXPECT_EQ(dos[0].Cantidad, 3);
  EXPECT_EQ(dos[0].IdsAgrupados, "5#6");
}

}  // namespace
