#ifndef ZOV_TESTS_TICKETPRINTER_DOCUMENTO_PRUEBA_H_
#define ZOV_TESTS_TICKETPRINTER_DOCUMENTO_PRUEBA_H_

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "data/linea_pedido.h"
#include "masterdata/maestros_prueba.h"
#include "ticketprinter/documento_ticket_secciones.h"
#include "ticketprinter/servicios_prueba.h"

// A customer document ready to print on the installation's schema: the
// header lines "Casa Pepe" (large), "CIF B999" (bold), "Calle Sol 3" and a
// hidden one; table 5 "Mesa 5" of the place "Salon" (S) with 4 diners, its
// operator 3 "Lucía Gómez" and the customer 7 "Peña Ñu" (tax id, address,
// town and postcode, province Castilla, 120 points, a prepaid balance of 12,5 and
// real observations); ticket TA/000042 of 15/12/26 10:30, a 10 % discount;
// three lines: 2 Caña at 1,50 (10 %, 1 point each), 1 Menú día at 12,00
// (10 %) and 0,5 Vino at 8,00 (21 %, 2 points each). The raw rendering
// prints into the folder printer TICKET1, the OPOS one into a job file of
// the program folder.
class DocumentoPrueba {
 public:
  DocumentoPrueba();

  Programa& p() { return base_.p(); }
  BaseMaestros& base() { return base_; }
  // The program's document as a printing road hands it to the printers.
  ImpresionPrograma& impresion() { return impresion_; }

  // Prints the first half in the raw rendering and returns the job's lines
  // (split at CR LF; the bytes as the printer gets them).
  std::vector<std::string> Raw(bool pre = false);
  // Prints the first half as an OPOS job and returns its element lines.
  std::vector<std::string> Opos(bool pre = false);
  // The working state the last print handed on to the second half.
  const ImpresionDocumento& Estado() const { return *ultimo_; }

  // The lines of the document, entry 0 unused.
  std::vector<LineaPedido>& Lineas();
  static LineaPedido Linea(const std::string& descripcion, double cantidad, double punitario,
                           const std::string& tipo = "N", int32_t puntos = 0);

 private:
  BaseMaestros base_;
  ImpresionPrograma impresion_{base_.p()};
  std::unique_ptr<ImpresionDocumento> ultimo_;
};

// Printer bytes of a converted text (accented letters in the printer's code
// page).
std::string Conv(const std::string& utf8);

// The euro sign as the printer gets it (code page 858 for the one
// character), and as a total row of the OPOS rendering ends with it (the
// open ESC t closed with table 19).
inline const std::string kEuro("\x1b\x74\x13\xd5\x1b\x74\x00", 7);
inline const std::string kEuroOpos("\x20\x1b\x74\x13\xd5\x1b\x74\x13", 8);

#endif  // ZOV_TESTS_TICKETPRINTER_DOCUMENTO_PRUEBA_H_
