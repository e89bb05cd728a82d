/*
 * Gathers what the drawing steps of a designed document share into one DocumentoDisenado, then
 * runs those steps against a page printer as a single print job. The header, body and footer steps
 * work on the same bundle in that order, so what one leaves in it is there for the next. Whichever
 * layout set is chosen, the steps end up in ImprimePasosPagina, which turns their exceptions into
 * log entries and decides between ending the job and killing it. The PDF route adds the choice of
 * device before joining the same path.
 */
#include "documentos/documento_disenado.h"

#include <exception>
#include <memory>
#include <string>

#include "config/ajustes_globales.h"
#include "config/ajustes_locales.h"
#include "config/conexion_inicio.h"
#include "core/errores.h"
#include "core/programa.h"
#include "core/registro.h"
#include "data/entorno_datos.h"
#include "data/servicios_inicio.h"
#include "data/sesion_venta.h"
#include "documentos/cabecera_factura.h"
#include "documentos/cuerpo_factura.h"
#include "documentos/diseno_formatos.h"
#include "documentos/documento_cliente.h"
#include "documentos/pie_factura.h"
#include "documentos/pie_ticket.h"
#include "documentos/servicios_programa.h"
#include "fiscal/facturacion_certificada.h"
#include "masterdata/definicion_ticket.h"
#include "masterdata/tipos_iva.h"
#include "platform/regional_text.h"
#include "salesrules/documento_impresion.h"
#include "startup/servicios_apagado.h"
#include "ticketprinter/documento_ticket.h"

namespace {

// doc, mesa and the program's settings are held by reference, so the bundle must not outlive the
// caller's objects or p; the VAT rows, groups and customers are copied in. Without servicios, a
// new ServiciosImpresionPrograma over p serves the bundle.
DocumentoDisenado DisenadoDe(Programa& p, DocumentoImpresion& doc, CabeceraMesa& mesa,
                             const std::vector<TotalesIva>& tipos_iva,
                             const std::vector<LineaPedido>& grupos,
                             const ClientesDocumento& clientes, bool numerar_al_cobrar,
                             std::shared_ptr<ServiciosDocumento> servicios = nullptr) {
  const EstadoFacturacionCertificada& certificada = p.Parte<EstadoFacturacionCertificada>();
  return DocumentoDisenado{
      .servicios = servicios ? servicios : std::make_shared<ServiciosImpresionPrograma>(p),
      .doc = doc,
      .mesa = mesa,
      .formatos = p.Parte<FormatosDocumento>(),
      .documentos = p.Parte<AjustesDocumentos>(),
      .impresion = p.Parte<AjustesImpresion>(),
      .tipos_iva = tipos_iva,
      .grupos = grupos,
      .clientes = clientes,
      .ImprimirPlatosMenu = p.Parte<AjustesCocinaEstacion>().ImprimirPlatosMenu,
      .EsTienda = p.Parte<AjustesSistema>().EsTienda,
      .NumerarAlCobrar = numerar_al_cobrar,
      .FacturacionCertificada = certificada.FacturacionCertificada,
      .GeneradorQrActivo = p.Parte<InterruptoresServicios>().GeneradorQrActivo,
      .ModoEmergencia = p.Parte<EstadoEmergencia>().ModoEmergencia,
      .textos = p.Parte<TextosTicket>(),
      .CabeceraAltoDocumento = p.Parte<FormatosDocumento>().FormatoFactura.Dimensiones.CabeceraAlto,
  };
}

}  // namespace

DocumentoDisenado DocumentoDisenadoDe(Programa& p) {
  SesionVenta& s = p.Parte<SesionVenta>();
  return DisenadoDe(
      p, p.Parte<DocumentoImpresion>(), s, p.Parte<TiposIvaMemoria>().TiposIvaEnMemoria,
      p.Parte<GruposImpresionMemoria>().GruposImpresion, ClientesDocumentoDe(DE(p), s),
      p.Parte<EstadoFacturacionCertificada>().NumerarAlCobrar);
}

// Only the data, NumerarAlCobrar and the services come from c; layouts, texts and switches are
// still read from p. The steps write into c, which has to live as long as the bundle.
DocumentoDisenado DocumentoDisenadoDe(Programa& p, DocumentoCliente& c) {
  return DisenadoDe(p, c.doc, c.mesa, c.tipos_iva, c.grupos, c.clientes, c.NumerarAlCobrar,
                    c.servicios);
}

AmbitoDocumentoPagina::~AmbitoDocumentoPagina() {
  // An exception leaving a destructor would terminate the program, hence IgnoraError.
  if (!terminado_) IgnoraError([&] { impresora_.EndDoc(); });
}

void AmbitoDocumentoPagina::Termina() {
  // Marked before EndDoc runs: if EndDoc throws, the destructor does not call it a second time.
  terminado_ = true;
  impresora_.EndDoc();
}

bool ImprimePasosPagina(Programa& p, platform::PagePrinter& impresora, const std::string& registro,
                        std::initializer_list<std::function<void()>> pasos, std::string* fallo) {
  ServiciosImpresionPrograma servicios(p);
  return ImprimePasosPagina(servicios, impresora, registro, pasos, fallo);
}

bool ImprimePasosPagina(ServiciosImpresion& servicios, platform::PagePrinter& impresora,
                        const std::string& registro,
                        std::initializer_list<std::function<void()>> pasos, std::string* fallo) {
  std::string primero;
  // Catches std::exception only; anything else thrown leaves the function, and the scope below
  // ends the document on the way out.
  const auto corre = [&](const std::function<void()>& paso) {
    try {
      paso();
      return true;
    } catch (const std::exception& e) {
      const std::string descripcion = DescripcionError(e);
      servicios.Registra(registro + descripcion);
      // An error without a description is reported as registro, because an empty text in fallo
      // means that nothing failed.
      if (primero.empty()) primero = descripcion.empty() ? registro : descripcion;
      return false;
    }
  };
  AmbitoDocumentoPagina ambito(impresora);
  bool completo = true;
  // &= does not short-circuit: with results true, false, true the third step still runs and
  // completo stays false.
  for (const std::function<void()>& paso : pasos) completo &= corre(paso);
  if (completo) {
    // Ending goes through corre as well, so a refusal by the printer is logged and turns the
    // answer to false.
    completo = corre([&] { ambito.Termina(); });
  } else {
    impresora.KillDoc();
  }
  if (fallo) *fallo = primero;
  return completo;
}

bool ImprimeDocumentoDisenado(DocumentoDisenado& d, platform::PagePrinter& impresora,
                              ConjuntoDisenado conjunto, bool IvaIncluido, bool Pre) {
  if (conjunto == ConjuntoDisenado::kEmail) {
    return ImprimePasosPagina(*d.servicios, impresora, "imprimir factura pdf",
                              {[&] { ImprimirCabeceraFacturaEmail(d, impresora, Pre); },
                               [&] { ImprimirCuerpoFacturaEmail(d, impresora, Pre); },
                               [&] { ImprimirPieFacturaEmail(d, impresora, IvaIncluido); }});
  }
  // Both invoice sets share the body step and differ there only in the fields passed; header and
  // footer have a function per set.
  const bool ticket = conjunto == ConjuntoDisenado::kFacturaTicket;
  const ConjuntoFormato& formato =
      ticket ? d.formatos.FormatoFacturaTicket : d.formatos.FormatoFactura;
  return ImprimePasosPagina(
      *d.servicios, impresora, "imprimir factura",
      {[&] {
         if (ticket) {
           ImprimirCabeceraFacturaTicket(d, impresora, Pre);
         } else {
           ImprimirCabeceraFactura(d, impresora, Pre);
         }
       },
       [&] { ImprimirCuerpoFactura(d, impresora, formato.CamposCuerpo, Pre, false); },
       [&] {
         if (ticket) {
           ImprimirPieFacturaTicket(d, impresora, IvaIncluido, Pre);
         } else {
           ImprimirPieFactura(d, impresora, IvaIncluido, Pre);
         }
       }});
}

bool ImprimeFacturaPdfDisenada(DocumentoDisenado& d, bool IvaIncluido, bool Pre) {
  // True here means that no copy is owed, so callers do not count it as a failure.
  if (!LlevaCopiaPdf(d.doc)) return true;
  const std::string nombre = platform::UCase(platform::Trim(d.impresion.ImpresoraFacturaPdf));
  if (nombre.empty()) {
    d.servicios->Registra("imprimir factura pdf: no hay impresora PDF");
    return false;
  }
  std::unique_ptr<platform::PagePrinter> pdf;
  for (const std::string& dispositivo : d.servicios->Dispositivos()) {
    if (platform::UCase(dispositivo) == nombre) {
      // A device that matches but fails to open returns here, which keeps it from being logged
      // below as not installed.
      if (!d.servicios->ConRegistro("imprimir factura pdf",
                                    [&] { pdf = d.servicios->AbreDispositivo(dispositivo); })) {
        return false;
      }
      break;
    }
  }
  if (!pdf) {
    d.servicios->Registra("imprimir factura pdf: no está instalada la impresora " + nombre);
    return false;
  }
  return ImprimeDocumentoDisenado(d, *pdf, ConjuntoDisenado::kEmail, IvaIncluido, Pre);
}
