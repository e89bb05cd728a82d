#ifndef ZOV_DATA_CLIENTE_MESA_ACTUAL_H_
#define ZOV_DATA_CLIENTE_MESA_ACTUAL_H_

#include <string>

// The customer of a table's header (CabeceraMesa, and so SesionVenta for
// the current table): the table's customer code and the customer of the
// document to print, "0" for none. Anyone reads them; only the operations
// below write them, one for each road that changes the customer, so a road
// cannot leave the table's customer and the document's apart by accident.
// The table's discount (PorcentajeDescuento, ImportesMesaActual) is no
// part of it: the offers and the collection change it without the customer.
class ClienteMesaActual {
 public:
  // --- Reading -----------------------------------------------------------
  const std::string& ClienteMesa() const { return cliente_mesa_; }
  const std::string& ClienteDocumento() const { return cliente_documento_; }

  // --- Writing -----------------------------------------------------------
  // The table's load: the customer its row names ("0" when none), also the
  // document's.
  void CargaCliente(const std::string& cliente);
  // A customer chosen for the table (the parked orders' list); the
  // document's customer is set when its header is made.
  void ClienteElegido(const std::string& cliente) { cliente_mesa_ = cliente; }
  // The customer taken back with a parked ticket or order.
  void ClienteDeAparcado(const std::string& cliente) { cliente_mesa_ = cliente; }
  // A document brings its customer to the table, also as the document's:
  // a quotation brought to the table, a close order's document, the
  // reprinted document.
  void ClienteDeDocumento(const std::string& cliente);
  // The table is left without a customer: after a sale, a transfer or a
  // parking, the table emptied, the customer's order cancelled.
  void QuitaCliente() { ClienteDeDocumento("0"); }
  // The sale's record: a table whose customer is empty has none.
  void VentaSinClienteVacio();
  // A card payment: an empty table customer is none; the document's stays.
  void PagoTarjetaSinClienteVacio();
  // A waiter's order parked: the table keeps no customer; the document's
  // stays.
  void AparcadoSinCliente() { cliente_mesa_ = "0"; }
  // A customer card's recharge refused: the table keeps no customer.
  void RecargaRechazada() { cliente_mesa_ = "0"; }
  // The bill's header: the document's customer is the table's.
  void ClienteDeCuenta() { cliente_documento_ = cliente_mesa_; }
  // A designed document's header, first print: the document's customer is
  // the table's, and the table's becomes "" when it has none.
  void ClienteDeCabecera();
  // A designed document's header, a copy: the table's customer is the
  // document's own, "" when the document has none.
  void ClienteDeCopia();
  // The table's own document printed: the customers as its print left them
  // (a designed header runs one of the two above on the document's copy).
  void ClienteDeImpresion(const ClienteMesaActual& impreso) { *this = impreso; }

 private:
  std::string cliente_mesa_ = "0";
  std::string cliente_documento_ = "0";
};

#endif  // ZOV_DATA_CLIENTE_MESA_ACTUAL_H_
