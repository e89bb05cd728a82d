#ifndef ZOV_COBRO_RECIBO_DIGITAL_H_
#define ZOV_COBRO_RECIBO_DIGITAL_H_

#include <string>

class Programa;

// The customer's identity with the digital-receipt service, which the sale
// header asks for a customer of the table (the receipt itself is written
// by the documents' GrabarFicheroFandol after the sale is committed).

// Clientes.fandolqr of the customer whose codinterno is the code (bound):
// the code itself when no customer has it, empty when the column is Null or
// empty, and empty on any error.
std::string DameFandolQrCliente(Programa& p, const std::string& cliente);

#endif  // ZOV_COBRO_RECIBO_DIGITAL_H_
