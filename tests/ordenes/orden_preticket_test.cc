// The pre-bill order (kind 1).

#include "ordenes/ordenes_impresion.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ordenes/ejecutor_ordenes_prueba.h"

namespace {

// Follows a pre-bill order to its end: the table's two lines give "preticket 5 2", and operador
// '2' of the order row becomes the table's Operador in DefMesas.
TEST_F(EjecutorOrdenes, APreBillOrderPrintsTheTableWithTheOrdersWaiterAndIsMarked) {
  m_.Linea("5", "1");
  m_.Linea("5", "2");
  const std::string n = Orden("5", "1", ", operador", ", '2'");
  Pasa();
  EXPECT_EQ(hechas_, (std::vector<std::string>{"preticket 5 2"}));
  EXPECT_EQ(Impreso(n), "1");
  EXPECT_EQ(Valor("select Operador from DefMesas where nMesa = 5"), "2");
  EXPECT_TRUE(Contiene(Panel(), "Preticket nmesa CODIGO 5"));
}

}  // namespace
