#include "documentos/instalacion.h"

#include "core/programa.h"
#include "documentos/diseno_formatos.h"
#include "documentos/primitivas_pagina.h"
#include "documentos/rejilla_documento.h"
#include "startup/inicio_estado.h"

void InstalaDocumentos(Programa& p) {
  // The customer documents.
  InstalaDocumentosCliente(p);
  // The designed layouts: the five layout sets, loaded in the start form's
  // step "Cabecera Pie Factura".
  p.Registra<FormatosDocumento>();
  ServiciosArranque& arranque = p.Parte<ServiciosArranque>();
  arranque.CargaFormatoFactura = [&p] { CargaFormatoFactura(p); };
  arranque.CargaFormatoMenu = [&p] { CargaFormatoMenu(p); };
  // The drawing primitives' last text height.
  p.Registra<EstadoPrimitivas>();
  // The text-grid document's three grids.
  p.Registra<RejillasDocumento>();
  // The reprint of a recorded document.
  InstalaRepeticionDocumentos(p);
}
