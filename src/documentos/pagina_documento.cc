#include "documentos/pagina_documento.h"

#include <string>

#include "config/ajustes_locales.h"
#include "core/estado_nucleo.h"
#include "core/mensajes.h"
#include "core/programa.h"
#include "core/registro.h"
#include "documentos/impresion_documento.h"

namespace {

// Nothing is drawn without the designed documents; the road learns it and
// the person at the till is told.
bool SinDisenos(DocumentoCliente& d, const std::string& impresora) {
  d.fallo = "Fallo al Imprimir ,\rNo hay documento diseñado para " +
            (impresora.empty() ? std::string("la impresora por defecto") : impresora);
  d.servicios->Avisa(d.fallo);
  d.servicios->Registra("imprimir factura" + d.fallo);
  return false;
}

}  // namespace

ImpresionPagina::ImpresionPagina(Programa&)
    : ImprimeDocumentoPagina{"ImprimeDocumentoPagina", "documentos",
                             [](DocumentoCliente& d, const std::string& impresora, JuegoDiseno,
                                bool, bool) { return SinDisenos(d, impresora); }},
      ImprimirDocumentoMatricial{
          "ImprimirDocumentoMatricial", "documentos",
          [](DocumentoCliente& d, bool) { return SinDisenos(d, ImpresoraDelTipo(d, "F")); }} {}
