#ifndef ZOV_TICKETPRINTER_DOCUMENTO_TICKET_SECCIONES_H_
#define ZOV_TICKETPRINTER_DOCUMENTO_TICKET_SECCIONES_H_

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>

#include "platform/page_printer.h"
#include "ticketprinter/documento_ticket.h"
#include "ticketprinter/servicios_impresion.h"
#include "ticketprinter/texto_ticket.h"

class TrabajoSpooler;

// One customer document while it prints: its arguments, the output it goes
// to and the working state its sections hand on, from the first section to
// the last. The raw rendering writes to trabajo; the OPOS rendering
// (trabajo null) appends elements to the job file fichero_opos.
struct ImpresionDocumento {
  ImpresionDocumento(const AjustesDocumentoTicket& ajustes_documento,
                     ServiciosImpresion& servicios_impresion,
                     const DatosDocumentoTicket& datos_documento, bool iva_incluido, bool pre,
                     std::string nombre_impresora, TrabajoSpooler* trabajo_raw)
      : ajustes(ajustes_documento),
        servicios(servicios_impresion),
        datos(datos_documento),
        IvaIncluido(iva_incluido),
        Pre(pre),
        NombreImpresora(std::move(nombre_impresora)),
        trabajo(trabajo_raw) {}

  // The settings the sections read, and what they ask of the house.
  AjustesDocumentoTicket ajustes;
  ServiciosImpresion& servicios;
  // The document printed; no section reads the print data of the program.
  DatosDocumentoTicket datos;
  bool IvaIncluido = false;
  bool Pre = false;
  std::string NombreImpresora;
  TrabajoSpooler* trabajo = nullptr;
  std::string fichero_opos;

  // "Dto " or "Spl " when the table has a discount, else "".
  std::string etiqueta_descuento;
  // The customer block was printed (cleared on the customer-orders table).
  bool cliente = false;
  // Points earned by the lines, printed near the end.
  double puntos = 0;
  // The OPOS rendering's own voucher-barcode flag (the raw one is
  // DocumentoImpresion::ImprimirCodigoBarrasVale).
  bool vale_opos = false;

  // Set by the set-up of the first half, for this document only.
  // The unit-price column: always in the raw rendering, by the setting
  // ImprimePUnitario in the OPOS one (the setting itself is never changed).
  bool precio_unitario = false;

  bool Opos() const { return trabajo == nullptr; }

  // Raw rendering. A composed line (ComponerLineaTicket over
  // AnchoUtilTicket, the margin in front), a plain line, a rule of "-"
  // AnchoUtilTicket long, a blank line; each ends with CR LF.
  void Compuesta(std::string_view textos, std::string_view alineaciones, std::string_view estilos,
                 TextoTicket::Clase clase = TextoTicket::Clase::kTexto);
  void Plana(const TextoTicket& texto);
  void Plana(std::string_view texto) { Plana(TextoTicket::Texto(texto)); }
  void Regla();
  void Blanco();

  // OPOS rendering: one element, a blank element (1, 1, 1), a rule
  // (9, 1, 1) "-" and a heavy rule (9, 4, 1) "-".
  void Elemento(int32_t tipo, int32_t tamano, int32_t alineacion, const TextoTicket& texto);
  void Elemento(int32_t tipo, int32_t tamano, int32_t alineacion, std::string_view texto) {
    Elemento(tipo, tamano, alineacion, TextoTicket::Texto(texto));
  }
  void BlancoOpos();
  void ReglaOpos();
  void ReglaGruesaOpos();

  // Used by the end of the document.
  // The program's current page printer, which the QR picture selects and
  // leaves selected; null: the picture opens a printer of its own.
  std::unique_ptr<platform::PagePrinter>* impresora_pagina = nullptr;
};

// The set-up, the header, the order block, the customer block, the title
// lines, the notices, the column heading, the item lines and the group
// subtotals, in either rendering.
void ImprimeInicioDocumento(ImpresionDocumento& d);
// The payment form, the totals, the surcharge, the credit, points and
// balance notes, the room charge or signature box, the footers, entrance
// tickets, barcodes, the texts by place and customer, the pre-bill texts,
// and the end: QR picture or feed and cut, the raw job closed or the OPOS
// job handed over.
void ImprimeFinDocumento(ImpresionDocumento& d);

#endif  // ZOV_TICKETPRINTER_DOCUMENTO_TICKET_SECCIONES_H_
