/*
 * Each operation picks its control bytes from the printer settings of the port or spooler it is
 * given, through a builder function, and writes them there in at most one call.
 */
#include "ticketprinter/formas_impresora.h"

#include <string>

#include "ticketprinter/rutas_impresora.h"

namespace {

void EscribeControl(TrabajoPuerto& puerto, const std::string& bytes) {
  puerto.Escribe(TextoTicket::Control(bytes));
}

}  // namespace

void CortarPapelPuerto(TrabajoPuerto& puerto) {
  EscribeControl(puerto, BytesCortePuerto(puerto.Ajustes().modelo));
}

void CortarPapelHibrido(EstadoSpooler& spooler) {
  const std::string bytes = BytesCorteHibrido(spooler.ajustes.modelo);
  // With no cut bytes the write is skipped whole, since the CR LF alone would still reach the
  // printer as a line end.
  if (!bytes.empty()) spooler.Escribe(bytes + "\r\n");
}

void CortarPapelParcialPuerto(TrabajoPuerto& puerto) {
  EscribeControl(puerto, BytesCorteParcialPuerto(puerto.Ajustes().modelo));
}

void ActivarAvisadorPuerto(TrabajoPuerto& puerto) {
  EscribeControl(puerto, BytesAvisador(puerto.Ajustes().CocinaAvisadorTipo));
}

void ActivarAvisadorHibrido(EstadoSpooler& spooler) {
  // EscribirLineaHibrido ends the line itself, so no CR LF is added here.
  EscribirLineaHibrido(spooler,
                       TextoTicket::Control(BytesAvisador(spooler.ajustes.CocinaAvisadorTipo)));
}

void ImprimirLogoPuerto(TrabajoPuerto& puerto, std::string_view tipo_documento) {
  EscribeControl(puerto, BytesLogoPuerto(puerto.Ajustes(), tipo_documento));
}

void ImprimirLogoHibrido(EstadoSpooler& spooler, std::string_view tipo_documento) {
  // Unlike the cut, this sends its CR LF even when the logo bytes are empty.
  spooler.Escribe(BytesLogoHibrido(spooler.ajustes, tipo_documento) + "\r\n");
}
