#ifndef ZOV_KITCHEN_DOCUMENTO_PAGINA_H_
#define ZOV_KITCHEN_DOCUMENTO_PAGINA_H_

#include <functional>
#include <string>

#include "platform/page_printer.h"

// Ends the document a kitchen routine began on the page printer on every
// way out of that routine, so a failing step never leaves it open for the
// next slip to be appended to. Fin() ends it where the routine says and
// lets its error reach the routine; if the routine leaves without it (an
// error, an early return), the destructor ends the document and a failure
// there is logged through `registra` as `registro` followed by its
// description. Ending a printer with no document open does nothing.
class DocumentoPagina {
 public:
  DocumentoPagina(std::function<void(const std::string&)> registra,
                  platform::PagePrinter& impresora, std::string registro);
  ~DocumentoPagina();
  DocumentoPagina(const DocumentoPagina&) = delete;
  DocumentoPagina& operator=(const DocumentoPagina&) = delete;

  void Fin();

 private:
  std::function<void(const std::string&)> registra_;
  platform::PagePrinter& impresora_;
  std::string registro_;
  bool terminado_ = false;
};

#endif  // ZOV_KITCHEN_DOCUMENTO_PAGINA_H_
