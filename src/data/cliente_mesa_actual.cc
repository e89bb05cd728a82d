/*
 * Moves customer codes between the table and its document, where both "" and "0" stand for no
 * customer.
 */
#include "data/cliente_mesa_actual.h"

namespace {

bool SinCliente(const std::string& cliente) { return cliente.empty() || cliente == "0"; }

}  // namespace

void ClienteMesaActual::CargaCliente(const std::string& cliente) { ClienteDeDocumento(cliente); }

void ClienteMesaActual::ClienteDeDocumento(const std::string& cliente) {
  cliente_mesa_ = cliente;
  cliente_documento_ = cliente;
}

void ClienteMesaActual::VentaSinClienteVacio() {
  // An empty table code resets the document's code to "0" as well.
  if (cliente_mesa_.empty()) QuitaCliente();
}

void ClienteMesaActual::PagoTarjetaSinClienteVacio() {
  if (cliente_mesa_.empty()) cliente_mesa_ = "0";
}

void ClienteMesaActual::ClienteDeCabecera() {
  // Copied before the clearing, so a table at "0" leaves "0" in the document and "" in itself.
  cliente_documento_ = cliente_mesa_;
  if (SinCliente(cliente_mesa_)) cliente_mesa_.clear();
}

void ClienteMesaActual::ClienteDeCopia() {
  cliente_mesa_ = SinCliente(cliente_documento_) ? std::string() : cliente_documento_;
}
