/*
 * Fills the window's documents port so that the window can print without knowing the printing
 * code. The slots for the current document go through ImprimeDocumentoEnCurso, which hands a
 * DocumentoCliente to a callback; the callback picks the route and returns whether it printed. The
 * callbacks hold the Programa by reference, so it must outlive any use of the port.
 */
#include <string>

#include "core/programa.h"
#include "documentos/cuenta_f1.h"
#include "documentos/documento_cliente.h"
#include "documentos/impresion_documento.h"
#include "documentos/instalacion.h"
#include "documentos/ticket_puerto.h"
#include "mainwindow/puerto_documentos.h"

void InstalaDocumentosCliente(Programa& p) {
  PuertoDocumentos& puerto = p.Parte<PuertoDocumentos>();
  const char* const carpeta = "documentos";
  puerto.CmdF1_Click.Llena(carpeta, [&p] { CmdF1_Click(p); });
  puerto.ImprimirPreticket.Llena(carpeta,
                                 [&p](bool sin_cocina, const ImpresorasDocumento& impresoras) {
                                   ImprimirPreticket(p, sin_cocina, impresoras);
                                 });
  // Each print of the current document applies what it left to the
  // program's print data and current table.
  puerto.ImprimirDocumentoEn.Llena(
      carpeta, [&p](ViaDocumento via, const ImpresorasDocumento& impresoras, bool iva, bool pre,
                    const std::string& tipo) {
        ImprimeDocumentoEnCurso(p, impresoras, [&](DocumentoCliente& d) {
          switch (via) {
            case ViaDocumento::kTicket:
              return ImprimeTicketPuerto(d, FormaTicketPuerto::kAncho, iva, pre);
            case ViaDocumento::kTicketEstrecho:
              return ImprimeTicketPuerto(d, FormaTicketPuerto::kEstrecho, iva, pre);
            case ViaDocumento::kFactura:
              return ImprimirFactura(d, iva, pre, tipo);
          }
          // Reached only with a via outside the three cases; the document then counts as not
          // printed.
          return false;
        });
      });
  // The type letter is ignored, since the PDF copy has its own printer setting.
  puerto.ImprimirFacturaPdf.Llena(carpeta, [&p](bool iva, bool pre, const std::string&) {
    ImprimeDocumentoEnCurso(p,
                            [&](DocumentoCliente& d) { return ImprimirFacturaPdf(d, iva, pre); });
  });
}
