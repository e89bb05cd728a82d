// The unit taken from a K line: which line gives it, its quantity and
// amount in memory and in the line store of either layout, and a failed
// statement.

#include "editor/unidad_linea_k.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "comun/errores_prueba.h"
#include "core/programa.h"
#include "data/sesion_venta.h"
#include "editor/linea_editada_prueba.h"
#include "platform/error.h"

namespace {

// Takes units off table 12's K lines with DescontarUnidadLineaK and compares the session's
// LineasMesa with the stored rows, which must agree after each change. The lines are searched in
// order, and the first K line whose quantity rounds to at least one gives the unit. Its amount
// then follows from the unit price, except on an invited line, which stays at 0.
class UnidadLineaKTest : public EditorDosDialectos {};

TEST_P(UnidadLineaKTest, EachUnitComesFromTheFirstKLineThatStillHasOne) {
  struct Caso {
    const char* nombre;
    std::vector<std::string> tipos;
    std::vector<double> antes;
    int unidades;
    std::vector<double> despues;
    // At 2.45 a unit, to the cent.
    std::vector<double> precios;
  };
  // Halves round to the even number: 0.5 counts as 0 and is passed over, while 1.5 counts as 2 and
  // drops to 0.5. A quantity of 0.6 counts as 1, so it goes down to -0.4 and its amount to -0.98.
  const Caso casos[] = {
      {"below a half counts as none", {"K", "K"}, {0.4, 2}, 1, {0.4, 1}, {0.98, 2.45}},
      {"above a half counts as one", {"K"}, {0.6}, 1, {-0.4}, {-0.98}},
      {"a half rounds to the even none", {"K", "K"}, {0.5, 1.5}, 1, {0.5, 0.5}, {1.23, 1.23}},
      {"three units from two lines", {"K", "N", "K"}, {1, 5, 5}, 3, {0, 5, 3}, {0, 12.25, 7.35}},
      {"no K line", {"N", "R"}, {2, 1}, 1, {2, 1}, {4.9, 2.45}},
  };
  for (const Caso& caso : casos) {
    SCOPED_TRACE(caso.nombre);
    // A new fixture for each case, so no line of an earlier case can give the unit.
    LineaEditada t(GetParam());
    std::vector<LineaPedido> lineas;
    for (size_t i = 0; i < caso.tipos.size(); ++i) {
      lineas.push_back(
          LineaDe("9" + std::to_string(i), "Bono", caso.antes[i], 2.45, caso.tipos[i]));
    }
    const std::vector<std::string> n = t.Mesa(lineas);
    // Each press searches from the first line again: with 1, 5 and 5 the first press empties the
    // first line, and the next two skip the N line and take from the third.
    for (int u = 0; u < caso.unidades; ++u) t.Pulsa([&] { DescontarUnidadLineaK(t.p(), "12"); });
    for (size_t i = 0; i < n.size(); ++i) {
      SCOPED_TRACE(i);
      const double precio = caso.precios[i];
      // The lines start at index 1 of LineasMesa, hence the shift from the stored numbers in n.
      EXPECT_DOUBLE_EQ(t.s().LineasMesa[i + 1].Cantidad, caso.despues[i]);
      EXPECT_DOUBLE_EQ(t.s().LineasMesa[i + 1].Precio, precio);
      EXPECT_DOUBLE_EQ(t.Guardado(n[i], "Cantidad").AsDouble(), caso.despues[i]);
      EXPECT_DOUBLE_EQ(t.Guardado(n[i], "Precio").AsDouble(), precio);
      EXPECT_EQ(t.Guardado(n[i], "TipoArticulo"), platform::Variant(caso.tipos[i]));
    }
  }
}

TEST_P(UnidadLineaKTest, AnInvitedKLineStaysFree) {
  LineaPedido bono = LineaDe("90", "Invita.Bono", 3, 2.45, "K");
  // Set to 0 by hand to make the line an invited one; recomputing it from the unit price would
  // charge 2 x 2.45 = 4.9.
  bono.Precio = 0;
  const std::string n = t_.Mesa({bono})[0];
  t_.Pulsa([&] { DescontarUnidadLineaK(p(), "12"); });
  EXPECT_EQ(t_.Guardado(n, "Cantidad").AsDouble(), 2);
  EXPECT_EQ(t_.Guardado(n, "Precio").AsDouble(), 0);
}

TEST_P(UnidadLineaKTest, AStatementTheStoreRefusesLeavesMemoryAsItWas) {
  const std::string n = t_.Mesa({LineaDe("90", "Bono", 3, 2.45, "K")})[0];
  // Only UPDATE is refused, so finding the line still works and the failure comes at the write.
  t_.inst().FallaSi([](const std::string& sql) { return EsSentencia(sql, "UPDATE"); });
  EXPECT_EQ(ErrorDe([&] { t_.Pulsa([&] { DescontarUnidadLineaK(p(), "12"); }); }),
            platform::kEFail);
  t_.inst().FallaSi(nullptr);
  // Memory may change only once the store has accepted the statement, otherwise the two would
  // differ after the error.
  EXPECT_EQ(t_.s().LineasMesa[1].Cantidad, 3);
  EXPECT_EQ(t_.Guardado(n, "Cantidad").AsDouble(), 3);
}

INSTANTIATE_TEST_SUITE_P(Dialectos, UnidadLineaKTest,
                         testing::Values(Dialecto::kSqlServer, Dialecto::kAccess), NombreDialecto);

}  // namespace
