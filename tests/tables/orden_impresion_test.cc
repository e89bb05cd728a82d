// The print copy's merge of equal lines.
#include "tables/orden_impresion.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "comun/programa_prueba.h"
#include "config/ajustes_globales.h"
#include "config/ajustes_locales.h"
#include "core/programa.h"

namespace {

// Precio is the amount of the whole line, so 2 units at 2.5 carry 5. Puntos starts at 3 as a mark:
// in the expected summaries it has become 0 on lines the grouping went through and is still 3 on
// lines it left alone.
LineaPedido LineaCopia(const std::string& codigo, const std::string& descripcion, double cantidad,
                       double punitario, const std::string& tipo = "N",
                       const std::string& operador = "1") {
  LineaPedido l;
  l.Codigo = codigo;
  l.Descripcion = descripcion;
  l.Cantidad = cantidad;
  l.Punitario = punitario;
  l.Precio = cantidad * punitario;
  l.TipoArticulo = tipo;
  l.Operador = operador;
  l.Puntos = 3;
  return l;
}

// Each line of the copy as "quantity description amount operator".
std::vector<std::string> Resumen(const std::vector<LineaPedido>& lineas) {
  std::vector<std::string> r;
  // Index 0 is the blank line that Ordena puts in front, so the summary starts at 1. The points
  // close each string, after the operator.
  for (size_t i = 1; i < lineas.size(); ++i) {
    const LineaPedido& l = lineas[i];
    r.push_back(std::to_string(l.Cantidad) + " " + l.Descripcion + " " + std::to_string(l.Precio) +
                " " + l.Operador + " " + std::to_string(l.Puntos));
  }
  return r;
}

// Each test gets its own program with grouping already on; a test that needs it off switches it
// off itself.
class OrdenImpresionTest : public ::testing::Test {
 protected:
  OrdenImpresionTest() { impresion().ImprimirAgrupar = true; }
  Programa& p() { return prueba_.p(); }
  AjustesImpresion& impresion() { return p().Parte<AjustesImpresion>(); }
  AjustesDocumentos& documentos() { return p().Parte<AjustesDocumentos>(); }
  // Taking the lines by value lets the merge rewrite them in place without touching the caller's
  // case table.
  std::vector<std::string> Ordena(std::vector<LineaPedido> lineas) {
    lineas.insert(lineas.begin(), LineaPedido());
    ordenarparaimprimir1(p(), lineas, grupos_, impresion(), documentos());
    return Resumen(lineas);
  }

  ProgramaPrueba prueba_;
  // Six blank groups, so that index 2, which the last test marks, exists.
  std::vector<LineaPedido> grupos_{6};
};

TEST_F(OrdenImpresionTest, MergesEqualLinesInThePlaceOfTheFirst) {
  // The three beers add up to 1 + 1 + 2 = 4 units and 4 x 2.5 = 10, and stay ahead of the water
  // although two of them come after it.
  EXPECT_EQ(
      Ordena({LineaCopia("1", "Cerveza", 1, 2.5), LineaCopia("2", "Agua", 1, 1),
              LineaCopia("1", "Cerveza", 1, 2.5), LineaCopia("1", "Cerveza", 2, 2.5)}),
      (std::vector<std::string>{"4.000000 Cerveza 10.000000 1 0", "1.000000 Agua 1.000000 1 0"}));
}

TEST_F(OrdenImpresionTest, CasesThatMergeOrNot) {
  // Points of 0 on lines that stayed apart, as with the differing unit prices, show that they were
  // processed all the same. In the 0098 case that code is on the second line only, yet the first
  // one also keeps its {1} and its 3 points.
  const struct {
    const char* nombre;
    std::vector<LineaPedido> lineas;
    bool tick_ver_opera;
    bool entradas;
    std::vector<std::string> esperado;
  } casos[] = {
      {"unit prices differ",
       {LineaCopia("1", "Cerveza", 1, 2.5), LineaCopia("1", "Cerveza", 1, 2)},
       false,
       false,
       {"1.000000 Cerveza 2.500000 1 0", "1.000000 Cerveza 2.000000 1 0"}},
      {"brace stripped",
       {LineaCopia("7", "{1}Agua", 1, 1), LineaCopia("7", "Agua", 1, 1)},
       false,
       false,
       {"2.000000 Agua 2.000000 1 0"}},
      {"code 0098 leaves it alone",
       {LineaCopia("7", "{1}Agua", 1, 1), LineaCopia("0098", "Agua", 1, 1)},
       false,
       false,
       {"1.000000 {1}Agua 1.000000 1 3", "1.000000 Agua 1.000000 1 3"}},
      {"entrance lines with ImprimeEntradas",
       {LineaCopia("5", "Entrada", 1, 5, "G"), LineaCopia("5", "Entrada", 1, 5, "G")},
       false,
       true,
       {"1.000000 Entrada 5.000000 1 3", "1.000000 Entrada 5.000000 1 3"}},
      {"entrance lines without it",
       {LineaCopia("5", "Entrada", 1, 5, "G"), LineaCopia("5", "Entrada", 1, 5, "G")},
       false,
       false,
       {"2.000000 Entrada 10.000000 1 0"}},
      {"an F line absorbs nothing",
       {LineaCopia("3", "Cafe", 1, 1, "F"), LineaCopia("3", "Cafe", 1, 1)},
       false,
       false,
       {"1.000000 Cafe 1.000000 1 0", "1.000000 Cafe 1.000000 1 0"}},
      {"operators apart with TickVerOpera",
       {LineaCopia("3", "Cafe", 1, 1, "N", "1"), LineaCopia("3", "Cafe", 1, 1, "N", "2")},
       true,
       false,
       {"1.000000 Cafe 1.000000 1 0", "1.000000 Cafe 1.000000 2 0"}},
      {"operators together without it",
       {LineaCopia("3", "Cafe", 1, 1, "N", "1"), LineaCopia("3", "Cafe", 1, 1, "N", "2")},
       false,
       false,
       {"2.000000 Cafe 2.000000 1 0"}},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.nombre);
    // The cases share one program, so both switches are written on each pass; otherwise the true
    // of one case would carry into the next.
    documentos().TickVerOpera = c.tick_ver_opera;
    impresion().ImprimeEntradas = c.entradas;
    EXPECT_EQ(Ordena(c.lineas), c.esperado);
  }
}

TEST_F(OrdenImpresionTest, WithoutImprimirAgruparNothingChangesNotEvenTheGroups) {
  impresion().ImprimirAgrupar = false;
  documentos().ImprimirGrupo = true;
  // The 7 is a mark that clearing or refilling the groups would lose. ImprimirGrupo is on to show
  // that ImprimirAgrupar, being off, decides first.
  grupos_[2].Cantidad = 7;
  EXPECT_EQ(Ordena({LineaCopia("1", "{2}Cerveza", 1, 2.5), LineaCopia("1", "{2}Cerveza", 1, 2.5)}),
            (std::vector<std::string>{"1.000000 {2}Cerveza 2.500000 1 3",
                                      "1.000000 {2}Cerveza 2.500000 1 3"}));
  EXPECT_EQ(grupos_[2].Cantidad, 7);
}

}  // namespace
