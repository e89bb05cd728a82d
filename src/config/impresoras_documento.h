#ifndef ZOV_CONFIG_IMPRESORAS_DOCUMENTO_H_
#define ZOV_CONFIG_IMPRESORAS_DOCUMENTO_H_

#include <string>

#include "config/ajustes_locales.h"

// The printers a customer document goes to, by its type letter: handed to
// the print with the document, so that a road printing a copy elsewhere (a
// customer order's copy on ImpresoraPedidos) names its printers instead of
// rewriting the settings around the print.
struct ImpresorasDocumento {
  // "T", "F" and "A".
  std::string Ticket;
  std::string Factura;
  std::string Albaranes;

  // The printer of a type letter; any other letter "".
  std::string DelTipo(const std::string& tipo) const {
    if (tipo == "T") return Ticket;
    if (tipo == "F") return Factura;
    if (tipo == "A") return Albaranes;
    return "";
  }
};

// Each type on its own printer: PuertoTicket, ImpresoraFactura,
// ImpresoraAlbaranes.
inline ImpresorasDocumento ImpresorasDeAjustes(const AjustesImpresion& a) {
  return ImpresorasDocumento{a.PuertoTicket, a.ImpresoraFactura, a.ImpresoraAlbaranes};
}

// Every type on the customer orders' printer ImpresoraPedidos, as it is
// (even blank).
inline ImpresorasDocumento ImpresorasPedidos(const AjustesImpresion& a) {
  return ImpresorasDocumento{a.ImpresoraPedidos, a.ImpresoraPedidos, a.ImpresoraPedidos};
}

#endif  // ZOV_CONFIG_IMPRESORAS_DOCUMENTO_H_
