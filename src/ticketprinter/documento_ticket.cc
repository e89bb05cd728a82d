#include "ticketprinter/documento_ticket.h"

#include <string>

#include "core/programa.h"
#include "salesrules/documento_impresion.h"
#include "ticketprinter/documento_ticket_secciones.h"
#include "ticketprinter/salidas_impresora.h"

void ImprimirDocumentoHibrido(Programa& p, TrabajoSpooler& trabajo, bool IvaIncluido, bool Pre,
                              const std::string& NombreImpresora) {
  // The document empties the cancelled number and the room-charge texts as
  // it prints them; a copy the printer lost gives them back, so that the
  // copy printed again is the whole document.
  DocumentoImpresion& doc = p.Parte<DocumentoImpresion>();
  const std::string anulado = doc.DocumentoAnulado;
  const std::string cargo = doc.NombreHuespedCargo;
  const std::string huesped = doc.NombreHuespedHotel;
  const std::string habitacion = doc.HabitacionCargo;
  try {
    ImpresionDocumento d(p, IvaIncluido, Pre, NombreImpresora, &trabajo);
    ImprimeInicioDocumento(d);
    ImprimeFinDocumento(d);
  } catch (...) {
    doc.DocumentoAnulado = anulado;
    doc.NombreHuespedCargo = cargo;
    doc.NombreHuespedHotel = huesped;
    doc.HabitacionCargo = habitacion;
    throw;
  }
}

void ImprimirDocumentoOpos(Programa& p, bool IvaIncluido, bool Pre,
                           const std::string& NombreImpresora) {
  // The set-up names the job file.
  ImpresionDocumento d(p, IvaIncluido, Pre, NombreImpresora, nullptr);
  ImprimeInicioDocumento(d);
  ImprimeFinDocumento(d);
}
