// The room charge order (kind 3).

#include "ordenes/ordenes_impresion.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ordenes/ejecutor_ordenes_prueba.h"

namespace {

// Runs a room charge through the pass and checks the recorded call and the row: FormaPago1 '204'
// with cliente 2 comes out as HUESPED 204-2.
TEST_F(EjecutorOrdenes, ARoomChargeIsMarkedByItsCollectionAndGetsTheGuest) {
  m_.Linea("6", "1");
  const std::string n = Orden("6", "3", ", FormaPago1, FormaPago2, cliente", ", '204', 'REST', 2");
  Pasa();
  EXPECT_EQ(hechas_,
            (std::vector<std::string>{"habitacion 6 204 REST 1 HUESPED 204-2 marcada 01"}));
  EXPECT_EQ(Impreso(n), "1");
}

// With marcar_en_venta_ false the collection leaves the row unmarked, yet Impreso must still end
// at 1, since a pending row is read again.
TEST_F(EjecutorOrdenes, ARoomChargeWhoseCollectionDidNotMarkItIsMarkedAfterIt) {
  marcar_en_venta_ = false;
  m_.Linea("6", "1");
  const std::string n = Orden("6", "3", ", FormaPago1, FormaPago2, cliente", ", '204', 'REST', 1");
  Pasa();
  EXPECT_EQ(hechas_,
            (std::vector<std::string>{"habitacion 6 204 REST 0 HUESPED 204-1 marcada 00"}));
  EXPECT_EQ(Impreso(n), "1");
}

}  // namespace
