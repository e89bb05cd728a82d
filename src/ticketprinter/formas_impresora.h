#ifndef ZOV_TICKETPRINTER_FORMAS_IMPRESORA_H_
#define ZOV_TICKETPRINTER_FORMAS_IMPRESORA_H_

#include <string_view>

#include "ticketprinter/salidas_impresora.h"

// The control operations of the ticket printers in their two forms. The
// port form writes the bytes of the port's model to the document with no
// line end; the spooler form writes them to the open spooler job, each
// write followed by CR LF. Neither opens, closes or flushes anything, and
// neither raises: a spooler write that fails is recorded in
// ResultadoImpresora and reported by the job's close.

// The end-of-document cut; nothing for "SINCORTE".
void CortarPapelPuerto(TrabajoPuerto& puerto);
void CortarPapelHibrido(EstadoSpooler& spooler);
// The partial cut of kitchen slips and change chits.
void CortarPapelParcialPuerto(TrabajoPuerto& puerto);
// The drawer-kick pulse that sounds the kitchen buzzer.
void ActivarAvisadorPuerto(TrabajoPuerto& puerto);
// Only tests call it: the change chits compose their text first and take the
// same bytes from BytesAvisador.
void ActivarAvisadorHibrido(EstadoSpooler& spooler);
// The logo stored in the printer for a document type ("T", "F", "A").
void ImprimirLogoPuerto(TrabajoPuerto& puerto, std::string_view tipo_documento);
void ImprimirLogoHibrido(EstadoSpooler& spooler, std::string_view tipo_documento);

#endif  // ZOV_TICKETPRINTER_FORMAS_IMPRESORA_H_
