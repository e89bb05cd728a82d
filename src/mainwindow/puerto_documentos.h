#ifndef ZOV_MAINWINDOW_PUERTO_DOCUMENTOS_H_
#define ZOV_MAINWINDOW_PUERTO_DOCUMENTOS_H_

#include <string>

#include "config/impresoras_documento.h"
#include "core/ranura.h"

class Programa;

// The route of one copy printed on the printers a road hands
// (ImprimirDocumentoEn): the ticket on a port, the narrow ticket, or
// imprimir factura with the type letter.
enum class ViaDocumento { kTicket, kTicketEstrecho, kFactura };

// The customer documents' prints that the main window, the tables, the
// keyboard, the entry and the kitchen call (p.Parte<PuertoDocumentos>()):
// the pre-bill, the customer orders' copy, the e-mailed invoice, the
// reprint and the app-payment notices. Filled by
// documentos/; the folders after documentos/ call its functions directly.
struct PuertoDocumentos {
  explicit PuertoDocumentos(Programa&) {}

  // Prints the current document on the PDF printer with the e-mail layout,
  // with the type letter. Empty: skipped.
  Ranura<void(bool IvaIncluido, bool Pre, const std::string& Tipo)> ImprimirFacturaPdf{
      "ImprimirFacturaPdf", "documentos", NadaQueHacer()};
  // The F1 key's pre-bill of the table, which a liquor entry may ask for
  // at its end. Empty: skipped.
  Ranura<void()> CmdF1_Click{"CmdF1_Click", "documentos", NadaQueHacer()};
  // The table's pre-bill on the printers handed (ImpresorasDeAjustes for
  // each type's own, ImpresorasPedidos for a customer order's copy);
  // SinAutococina tells it not to start a kitchen send of its own (the
  // kitchen send's customer order). Empty: skipped.
  Ranura<void(bool SinAutococina, const ImpresorasDocumento& Impresoras)> ImprimirPreticket{
      "ImprimirPreticket", "documentos", NadaQueHacer()};
  // One print of the current document on the printers handed instead of
  // the settings' (the customer orders' pre-bill on ImpresoraPedidos): the
  // ticket by port, the narrow ticket, or the invoice on the page printer
  // with the type letter. Empty: skipped, nothing is printed.
  Ranura<void(ViaDocumento Via, const ImpresorasDocumento& Impresoras, bool IvaIncluido, bool Pre,
              const std::string& Tipo)>
      ImprimirDocumentoEn{"ImprimirDocumentoEn", "documentos", NadaQueHacer()};
  // The app-payment notices window FrmAvisosZazare, shown modally. Empty:
  // skipped.
  Ranura<void()> MuestraAvisosZazare{"MuestraAvisosZazare", "documentos", NadaQueHacer()};

  // REpiteUltimoDoc: prints again the recorded document of the open day
  // with that code (type, series, number) on the printer of its type, the
  // open table untouched; true when it printed. Empty: nothing printed.
  Ranura<bool(const std::string& Codigo)> REpiteUltimoDoc{"REpiteUltimoDoc", "documentos",
                                                          [](const std::string&) { return false; }};
  // The code of the newest document this till recorded in the open day;
  // "" when none. Empty: "".
  Ranura<std::string()> UltimoDocumentoCaja{"UltimoDocumentoCaja", "documentos",
                                            [] { return std::string(); }};

  RanurasPuerto Ranuras() const {
    return {&ImprimirFacturaPdf,  &CmdF1_Click,     &ImprimirPreticket,  &ImprimirDocumentoEn,
            &MuestraAvisosZazare, &REpiteUltimoDoc, &UltimoDocumentoCaja};
  }
};

#endif  // ZOV_MAINWINDOW_PUERTO_DOCUMENTOS_H_
