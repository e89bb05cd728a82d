/*
 * Pins down how the operations of ClienteMesaActual change its two customers, the table's and the
 * document's. A table of cases gives the pair before, one operation and the pair after. "0" means
 * no customer and is kept apart from the empty text, since several operations turn one into the
 * other.
 */
#include "data/cliente_mesa_actual.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

// Where a road starts from: the table's customer and the document's.
ClienteMesaActual Con(const std::string& mesa, const std::string& documento) {
  // The order matters: ClienteDeDocumento sets both customers, ClienteElegido only the table's.
  // For "5" and "6" the pair goes 6/6 and then 5/6; the other way round it would end as 6/6.
  ClienteMesaActual c;
  c.ClienteDeDocumento(documento);
  c.ClienteElegido(mesa);
  return c;
}

TEST(ClienteMesaActualTest, ANewHeaderHasNoCustomer) {
  const ClienteMesaActual c;
  EXPECT_EQ(c.ClienteMesa(), "0");
  EXPECT_EQ(c.ClienteDocumento(), "0");
}

TEST(ClienteMesaActualTest, EachRoadLeavesTheTwoCustomersItsOwnWay) {
  struct Caso {
    const char* road;
    std::string mesa, documento;  // before
    std::function<void(ClienteMesaActual&)> cambia;
    std::string mesa_despues, documento_despues;
  };
  // Most rows start from two different customers, so a copy from one to the other shows.
  // ClienteDeCabecera passes the table's customer to the document and then blanks a "0" at the
  // table: "0"/"6" ends as ""/"0". ClienteDeCopia goes the other way and leaves the document's as
  // it was: "5"/"0" also ends as ""/"0".
  const std::vector<Caso> casos = {
      {"the table's load", "5", "6", [](auto& c) { c.CargaCliente("7"); }, "7", "7"},
      {"the load of a table without one", "5", "6", [](auto& c) { c.CargaCliente("0"); }, "0", "0"},
      {"a customer chosen", "5", "6", [](auto& c) { c.ClienteElegido("7"); }, "7", "6"},
      {"taken back with a parked ticket", "5", "6", [](auto& c) { c.ClienteDeAparcado("7"); }, "7",
       "6"},
      {"brought by a document", "5", "6", [](auto& c) { c.ClienteDeDocumento("7"); }, "7", "7"},
      {"cleared after a sale", "5", "6", [](auto& c) { c.QuitaCliente(); }, "0", "0"},
      {"a sale with an empty customer", "", "6", [](auto& c) { c.VentaSinClienteVacio(); }, "0",
       "0"},
      {"a sale with a customer", "5", "6", [](auto& c) { c.VentaSinClienteVacio(); }, "5", "6"},
      {"a card payment with an empty customer", "", "6",
       [](auto& c) { c.PagoTarjetaSinClienteVacio(); }, "0", "6"},
      {"a card payment with a customer", "5", "6", [](auto& c) { c.PagoTarjetaSinClienteVacio(); },
       "5", "6"},
      {"a waiter's order parked", "5", "6", [](auto& c) { c.AparcadoSinCliente(); }, "0", "6"},
      {"a recharge refused", "5", "6", [](auto& c) { c.RecargaRechazada(); }, "0", "6"},
      {"the bill's header", "5", "6", [](auto& c) { c.ClienteDeCuenta(); }, "5", "5"},
      {"a header's first print", "5", "6", [](auto& c) { c.ClienteDeCabecera(); }, "5", "5"},
      {"a header's first print without customer", "0", "6", [](auto& c) { c.ClienteDeCabecera(); },
       "", "0"},
      {"a header's first print, empty customer", "", "6", [](auto& c) { c.ClienteDeCabecera(); },
       "", ""},
      {"a header's copy", "5", "6", [](auto& c) { c.ClienteDeCopia(); }, "6", "6"},
      {"a header's copy of a document without one", "5", "0", [](auto& c) { c.ClienteDeCopia(); },
       "", "0"},
      {"a header's copy, empty document customer", "5", "", [](auto& c) { c.ClienteDeCopia(); }, "",
       ""},
  };
  for (const Caso& caso : casos) {
    SCOPED_TRACE(caso.road);
    // A new object for each row, so no case sees what the one before it left.
    ClienteMesaActual c = Con(caso.mesa, caso.documento);
    caso.cambia(c);
    EXPECT_EQ(c.ClienteMesa(), caso.mesa_despues);
    EXPECT_EQ(c.ClienteDocumento(), caso.documento_despues);
  }
}

}  // namespace
