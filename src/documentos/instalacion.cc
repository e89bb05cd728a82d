#include "documentos/instalacion.h"

#include "core/programa.h"

void InstalaDocumentos(Programa& p) {
  // The customer documents.
  InstalaDocumentosCliente(p);
  // The reprint of a recorded document.
  InstalaRepeticionDocumentos(p);
}
