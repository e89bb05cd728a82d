// A till of the document numbering's process tests (caja_proceso.h): it
// takes ticket numbers of series A.
#include <string>

#include "fiscal/caja_proceso.h"
#include "fiscal/numeracion_documentos.h"

int main(int argc, char** argv) {
  return CajaNumeracion(argc, argv, "TA",
                        [](Programa& p) { return SiguienteNumeroDocumento(p, "A", "T"); });
}
