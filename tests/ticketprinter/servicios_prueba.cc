/*
 * Takes the ticket settings once, at construction, but the document at each call.
 */
#include "ticketprinter/servicios_prueba.h"

ImpresionPrograma::ImpresionPrograma(Programa& p)
    : p_(p), ajustes_(AjustesDocumentoTicketDe(p)), servicios_(p) {}

DatosDocumentoTicket ImpresionPrograma::datos() { return DatosDocumentoEnCurso(p_); }
