// Parking by operator on the default table: an order belongs to every
// operator who has a line on it, parks when another takes the till, and
// comes back to any of its operators.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "aparcados/aparcados_prueba.h"
#include "aparcados/tickets_aparcados.h"
#include "core/estado_nucleo.h"
#include "data/sesion_venta.h"

namespace {

class OperadorAparcadoTest : public testing::Test, public AparcadosPrueba {};

TEST_F(OperadorAparcadoTest, AnOrderIsEveryOneOfItsOperatorsAndAnEmptyTableAnyones) {
  m().Abre(kDefecto);
  EXPECT_TRUE(EsTicketDelOperador(p(), "4"));
  m().Abre(kDefecto, {Linea("101", 1, "3"), Linea("102", 1, "5"), Linea("103", 1, "5")});
  for (const auto& [operador, suyo] :
       std::vector<std::pair<std::string, bool>>{{"3", true}, {"5", true}, {"4", false}}) {
    SCOPED_TRACE(operador);
    EXPECT_EQ(EsTicketDelOperador(p(), operador), suyo);
  }
}

TEST_F(OperadorAparcadoTest, AnotherOperatorsTurnParksTheOrderAndItsOperatorGetsItBack) {
  m().Abre(kDefecto, {Linea("101", 1, "3"), Linea("102", 1, "5")});
  m().Sql("UPDATE DefMesas SET Norden = 'T0000000000000009' WHERE nMesa = '16'");
  s().CargaOperadorMesa("4");
  AparcaPedidoOperador(p());
  EXPECT_EQ(CodigosAparcados("Aparcados", 1), (std::vector<std::string>{"101", "102"}));
  EXPECT_EQ(m().Valor("SELECT MIN(Impreso) || '/' || MAX(Norden) FROM Aparcados"),
            "1/T0000000000000009");
  EXPECT_TRUE(CodigosMesa(kDefecto).empty());
  EXPECT_EQ(frm().Label4.Caption(), "1");
  EXPECT_EQ(DameAparcadoOperador(p(), "3"), "1");
  EXPECT_EQ(DameAparcadoOperador(p(), "5"), "1");
  EXPECT_EQ(DameAparcadoOperador(p(), "4"), "");
  // Operator 4 has nothing parked: the table only takes the operator.
  RecuperaPedidoOperador(p(), "4");
  EXPECT_TRUE(CodigosMesa(kDefecto).empty());
  EXPECT_EQ(m().Valor("SELECT Operador FROM DefMesas WHERE nMesa = '16'"), "4");
  EXPECT_EQ(s().OperadorActual(), "4");
  // Operator 5 comes back to it.
  s().CargaOperadorMesa("5");
  RecuperaPedidoOperador(p(), "5");
  EXPECT_EQ(CodigosMesa(kDefecto), (std::vector<std::string>{"101", "102"}));
  EXPECT_TRUE(Numeros("Aparcados").empty());
  EXPECT_EQ(s().LineasMesa.Cuantas(), 2);
  EXPECT_TRUE(s().MesaImpresa());
  EXPECT_EQ(frm().Label4.Caption(), "");
  EXPECT_EQ(p().Nucleo().ValorIntroducido, "");
}

}  // namespace
