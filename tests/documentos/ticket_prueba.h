#ifndef ZOV_TESTS_DOCUMENTOS_TICKET_PRUEBA_H_
#define ZOV_TESTS_DOCUMENTOS_TICKET_PRUEBA_H_

#include <initializer_list>
#include <string>
#include <vector>

#include "data/linea_pedido.h"
#include "masterdata/definicion_ticket.h"
#include "masterdata/maestros_prueba.h"

// A customer document ready for the ticket printer on port COM3 (a file of
// the program folder), on the installation's schema: the header lines
// "  Casa Pepe " (large), "CIF B999" (bold), "Calle Sol 3" and a hidden one;
// table 5 "Mesa 5" of the place "Salon" (S) with 4 diners and its operator
// 3 "Lucía Gómez"; ticket T 42 of 15/12/26 10:30; the lines 2 Caña at 1,50
// (1 point each), 1 Menú día at 12,00 (both 10 %) and 0,5 Vino at 8,00
// (21 %, 2 points): total 19,00, VAT 10 % 13,64 + 1,36, 21 % 3,31 + 0,69.
// No customer, no discount; two blank rows before the generic cut ESC i.
class TicketPrueba {
 public:
  TicketPrueba();

  Programa& p() { return base_.p(); }
  BaseMaestros& base() { return base_; }
  // The bytes the port received since the last call.
  std::string Bytes();
  // The customer 7 "Peña Ñu" with every field, or 8 "Ana" whose Dni,
  // poblacion, provincia and Puntos are Null.
  void ConCliente(const std::string& codigo);

 private:
  BaseMaestros base_;
};

// A header or footer text line of a place (empty for the ticket's own),
// shown.
LineaCabeceraTicket LineaTexto(const std::string& lugar, const std::string& texto, bool expandido,
                               bool negrita, bool mostrar = true);

// Printer bytes: ESC ! n, a row (CR LF after it), a converted text.
std::string E(unsigned char n);
std::string R(const std::string& fila);
std::string Cv(const std::string& utf8);
// The bytes of codes.
std::string Bs(std::initializer_list<unsigned char> codigos);
// The euro sign as the default PaginaCodigoEuro prints it.
extern const std::string kEuroTicket;
// The header rows of the fixture, wide and narrow.
std::string CabeceraAncha();
std::string CabeceraEstrecha();
// The fixture's two blank rows and the cut.
std::string FinTicket();

#endif  // ZOV_TESTS_DOCUMENTOS_TICKET_PRUEBA_H_
