#ifndef ZOV_TICKETPRINTER_CLIENTES_DOCUMENTO_H_
#define ZOV_TICKETPRINTER_CLIENTES_DOCUMENTO_H_

#include <exception>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/database.h"

// The Clientes rows of the customers a document names (its table's and
// its own), read once by the road that makes the print data, so that the
// printers print the customer from a value and reach no database. A
// reading that failed is kept and raised where a printer asks for that
// customer, as the reading itself raised there before.
class ClientesDocumento {
 public:
  // The rows the query returned for `codigo`, as a record set of their own
  // on the first row (at EOF when the customer has none). Raises the
  // reading's error; a code that was not read raises kItemNotFound, for a
  // road that made the print data without its customers.
  platform::Recordset Filas(const std::string& codigo) const;

  // What the reading of `codigo` returned: the record set's rows from its
  // current one on (the set is left at EOF), or its error.
  void Guarda(const std::string& codigo, platform::Recordset& rs);
  void GuardaFallo(const std::string& codigo, std::exception_ptr fallo);

 private:
  struct Leidas {
    std::shared_ptr<const std::vector<std::string>> nombres;
    std::vector<std::vector<platform::Variant>> filas;
    std::exception_ptr fallo;
  };
  std::map<std::string, Leidas> leidas_;
};

#endif  // ZOV_TICKETPRINTER_CLIENTES_DOCUMENTO_H_
