#include "ticketprinter/instalacion.h"

#include "core/programa.h"

void InstalaImpresoraTicket(Programa&) {}
