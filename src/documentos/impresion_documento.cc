#include "documentos/impresion_documento.h"

#include <exception>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "config/ajustes_locales.h"
#include "core/errores.h"
#include "core/estado_nucleo.h"
#include "core/mensajes.h"
#include "core/programa.h"
#include "core/registro.h"
#include "documentos/documento_disenado.h"
#include "documentos/pagina_documento.h"
#include "documentos/ticket_puerto.h"
#include "platform/page_printer.h"
#include "platform/regional.h"
#include "salesrules/textos_venta.h"
#include "ticketprinter/documento_ticket.h"
#include "ticketprinter/fallo_impresion.h"
#include "ticketprinter/rutas_impresora.h"
#include "ticketprinter/salidas_impresora.h"

namespace {

// The device name of the first installed page printer whose name equals
// `nombre` in any case; nullopt when none does or the list cannot be read
// (logged with `quien`: a failing test selects nothing).
std::optional<std::string> ImpresoraInstalada(ServiciosDocumento& s, const std::string& nombre,
                                              const std::string& quien) {
  std::vector<std::string> nombres;
  if (!s.ConRegistro(quien, [&] { nombres = s.Dispositivos(); })) return std::nullopt;
  const std::string buscado = platform::UCase(nombre);
  for (const std::string& n : nombres) {
    if (platform::UCase(n) == buscado) return n;
  }
  return std::nullopt;
}

// A failure of a route: on the message list in plain words and in the
// daily log with the error's own text.
bool Fallo(DocumentoCliente& d, const std::string& quien, const std::exception& e) {
  d.fallo = AvisoFalloImpresion(e);
  IgnoraError([&] { d.servicios->Avisa(d.fallo); });
  d.servicios->Registra(quien + DescripcionError(e));
  return false;
}

}  // namespace

std::string ImpresoraDelTipo(const DocumentoCliente& d, const std::string& tipo) {
  return ImpresorasDelDocumento(d).DelTipo(tipo);
}

ImpresorasDocumento ImpresorasDelDocumento(const DocumentoCliente& d) {
  return d.impresoras ? *d.impresoras : ImpresorasDeAjustes(d.impresion);
}

bool ImprimeDocumentoCliente(DocumentoCliente& d, const std::string& tipo, bool IvaIncluido,
                             bool Pre) {
  if (RutaDe(ImpresoraDelTipo(d, tipo), OrdenRuta::kRecibo) != RutaImpresora::kPuerto) {
    // The paper first; the copy for the customer's e-mail whatever the
    // paper did, so a jammed printer never loses the copy.
    const bool impreso = ImprimirFactura(d, IvaIncluido, Pre, tipo);
    const bool copia = ImprimirFacturaPdf(d, IvaIncluido, Pre);
    return impreso && copia;
  }
  if (tipo == "F" && d.impresion.FacturasSlip) {
    return d.servicios->ImprimeRejilla(d, IvaIncluido);
  }
  return ImprimeTicketPuerto(
      d, d.impresion.TicketCorto ? FormaTicketPuerto::kEstrecho : FormaTicketPuerto::kAncho,
      IvaIncluido, Pre);
}

bool ImprimirFactura(DocumentoCliente& d, bool IvaIncluido, bool Pre, const std::string& tipo) {
  const std::string& siguiente = d.fijados.ImpresoraSiguienteDocumento;
  const std::string nombre = siguiente.empty() ? ImpresoraDelTipo(d, tipo) : siguiente;
  try {
    switch (RutaDe(nombre)) {
      case RutaImpresora::kOpos:
        ImprimirDocumentoOpos(d.ajustes, *d.servicios, d.Datos(), IvaIncluido, Pre, nombre);
        return true;
      case RutaImpresora::kHibrido: {
        const std::unique_ptr<TrabajoSpooler> trabajo = d.servicios->AbreTrabajo(nombre);
        ImprimirDocumentoHibrido(d.ajustes, *d.servicios, d.Datos(), *trabajo, IvaIncluido, Pre,
                                 nombre);
        return true;
      }
      case RutaImpresora::kPuerto:
      case RutaImpresora::kImpresora:
        // A port's name here prints on the page printer of that name.
        break;
    }
    const std::string dispositivo =
        ImpresoraInstalada(*d.servicios, nombre, "imprimir factura").value_or("");
    bool ticket = false;
    d.servicios->ConRegistro("imprimir factura", [&] {
      ticket = d.impresion.TicketDefWindows && d.servicios->EsImpresoraFacturaTicket(nombre);
    });
    return d.servicios->ImprimeDisenado(
        d, dispositivo, ticket ? ConjuntoDisenado::kFacturaTicket : ConjuntoDisenado::kFactura,
        IvaIncluido, Pre);
  } catch (const std::exception& e) {
    return Fallo(d, "imprimir factura", e);
  }
}

bool ImprimirFacturaPdf(DocumentoCliente& d, bool IvaIncluido, bool Pre) {
  if (!LlevaCopiaPdf(d.doc)) return true;
  const std::string nombre = platform::Trim(d.impresion.ImpresoraFacturaPdf);
  if (nombre.empty()) {
    d.servicios->Registra("imprimir factura pdfsin impresora pdf");
    return false;
  }
  const std::optional<std::string> dispositivo =
      ImpresoraInstalada(*d.servicios, nombre, "imprimir factura pdf");
  if (!dispositivo) {
    d.servicios->Registra("imprimir factura pdfno se encuentra la impresora " + nombre);
    return false;
  }
  try {
    return d.servicios->ImprimeDisenado(d, *dispositivo, ConjuntoDisenado::kEmail, IvaIncluido,
                                        Pre);
  } catch (const std::exception& e) {
    return Fallo(d, "imprimir factura pdf", e);
  }
}
