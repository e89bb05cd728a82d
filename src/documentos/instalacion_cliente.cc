#include <string>

#include "config/ajustes_globales.h"
#include "config/ajustes_locales.h"
#include "config/conexion_inicio.h"
#include "core/programa.h"
#include "documentos/cuenta_f1.h"
#include "documentos/documento_cliente.h"
#include "documentos/impresion_documento.h"
#include "documentos/instalacion.h"
#include "documentos/orden_impresion.h"
#include "documentos/pagina_documento.h"
#include "documentos/ticket_puerto.h"
#include "mainwindow/puerto_documentos.h"
#include "salesrules/documento_impresion.h"

void InstalaDocumentosCliente(Programa& p) {
  p.Registra<ImpresionPagina>();
  PuertoDocumentos& puerto = p.Parte<PuertoDocumentos>();
  const char* const carpeta = "documentos";
  puerto.CmdF1_Click.Llena(carpeta, [&p] { CmdF1_Click(p); });
  puerto.ImprimirPreticket.Llena(carpeta,
                                 [&p](bool sin_cocina, const ImpresorasDocumento& impresoras) {
                                   ImprimirPreticket(p, sin_cocina, impresoras);
                                 });
  puerto.imprimirticket.Llena(carpeta, [&p](bool iva, bool pre) {
    ImprimeTicketPuerto(DocumentoClienteDe(p), FormaTicketPuerto::kAncho, iva, pre);
  });
  puerto.ImprimirTicketEstrecho.Llena(carpeta, [&p](bool iva, bool pre) {
    ImprimeTicketPuerto(DocumentoClienteDe(p), FormaTicketPuerto::kEstrecho, iva, pre);
  });
  puerto.ImprimirTicketCobroPuerto.Llena(carpeta, [&p](bool iva, bool pre) {
    ImprimeTicketCobroPuerto(DocumentoClienteDe(p), iva, pre);
  });
  puerto.ImprimirFactura.Llena(carpeta, [&p](bool iva, bool pre, const std::string& tipo) {
    ImprimirFactura(DocumentoClienteDe(p), iva, pre, tipo);
  });
  puerto.ImprimirDocumentoEn.Llena(
      carpeta, [&p](ViaDocumento via, const ImpresorasDocumento& impresoras, bool iva, bool pre,
                    const std::string& tipo) {
        const DocumentoCliente d = DocumentoClienteDe(p, impresoras);
        switch (via) {
          case ViaDocumento::kTicket:
            ImprimeTicketPuerto(d, FormaTicketPuerto::kAncho, iva, pre);
            break;
          case ViaDocumento::kTicketEstrecho:
            ImprimeTicketPuerto(d, FormaTicketPuerto::kEstrecho, iva, pre);
            break;
          case ViaDocumento::kFactura:
            ImprimirFactura(d, iva, pre, tipo);
            break;
        }
      });
  puerto.ImprimirDocumentoMatricial.Llena(carpeta, [&p](bool iva) {
    p.Parte<ImpresionPagina>().ImprimirDocumentoMatricial(DocumentoClienteDe(p), iva);
  });
  puerto.ImprimirFacturaPdf.Llena(carpeta, [&p](bool iva, bool pre, const std::string&) {
    ImprimirFacturaPdf(DocumentoClienteDe(p), iva, pre);
  });
  puerto.ordenarparaimprimir1.Llena(carpeta, [&p] {
    ordenarparaimprimir1(p, p.Parte<DocumentoImpresion>().LineasImpresion,
                         p.Parte<GruposImpresionMemoria>().GruposImpresion,
                         p.Parte<AjustesImpresion>(), p.Parte<AjustesDocumentos>());
  });
}
