/*
 * Gathers the program's settings for a ticket into one structure and forms the printed texts for a
 * document's series, number, voided document and opening. The series and number functions first
 * ask ServiciosImpresion for a declared series and, when it is empty, fall back on the document
 * code's own parts or on the number alone.
 */
#include "ticketprinter/servicios_impresion.h"

#include "config/adders_globales.h"
#include "config/ajustes_globales.h"
#include "config/ajustes_locales.h"
#include "config/hotel_inicio.h"
#include "core/programa.h"
#include "data/linea_pedido.h"
#include "data/lugar_pedidos.h"
#include "data/servicios_inicio.h"
#include "masterdata/definicion_ticket.h"
#include "platform/regional.h"
#include "salesrules/claves_documento.h"
#include "salesrules/documento_impresion.h"
#include "startup/inicio_estado.h"
#include "startup/servicios_apagado.h"
#include "ticketprinter/bytes_control.h"
#include "ticketprinter/salidas_impresora.h"

AjustesBytesTicket AjustesDocumentoTicket::Bytes() const {
  return AjustesBytesTicket::De(impresion, cocina, anadidos, documentos);
}

AjustesDocumentoTicket AjustesDocumentoTicketDe(Programa& p) {
  // The parts are matched by position, so their order here must follow the structure's.
  return AjustesDocumentoTicket{p.Parte<AjustesImpresion>(),
                                p.Parte<AjustesVenta>(),
                                p.Parte<AjustesDocumentos>(),
                                p.Parte<AjustesSistema>(),
                                p.Parte<AjustesCocinaEstacion>(),
                                p.Parte<AjustesTarifasArticulos>(),
                                p.Parte<AjustesGlobalesDatos>(),
                                p.Parte<AjustesPedidos>(),
                                p.Parte<AjustesParametrosGlobales>(),
                                p.Parte<AjustesGlobalesAnadidos>(),
                                p.Parte<EstadoHotel>(),
                                p.Parte<EstadoEmergencia>(),
                                p.Parte<InterruptoresServicios>(),
                                p.Parte<TextosTicket>(),
                                p.Parte<VariablesArranque>(),
                                p.Parte<EnvioCocinaVentana>(),
                                p.Parte<MapaImpresoras>()};
}

std::string SerieImpresa(ServiciosImpresion& s, const std::string& codigo) {
  const std::string declarada = s.SerieDeclarada(codigo);
  return declarada.empty() ? PartesClaveDocumento(codigo).serie : declarada;
}

// With declared series "B" the number "125" prints as "B/125", and without one as "125".
std::string NumeroImpreso(ServiciosImpresion& s, const std::string& codigo,
                          const std::string& numero) {
  const std::string declarada = s.SerieDeclarada(codigo);
  return declarada.empty() ? numero : declarada + "/" + numero;
}

std::string DocumentoAnuladoImpreso(ServiciosImpresion& s, const std::string& anulado) {
  // A first character that is a digit marks a bare number, which is not split as a document code
  // and has no series looked up. An empty text takes the document code path.
  const bool numero_solo = !anulado.empty() && anulado[0] >= '0' && anulado[0] <= '9';
  // Passing through Val and CStr drops leading zeros, so "000125" prints as "125".
  const std::string numero =
      platform::CStr(platform::Val(numero_solo ? anulado : PartesClaveDocumento(anulado).numero));
  // The leading space comes only with a series: " B/125" against "125".
  const std::string declarada = numero_solo ? "" : s.SerieDeclarada(anulado);
  return declarada.empty() ? numero : " " + declarada + "/" + numero;
}

// Without an opening the result is empty, not the label alone.
std::string LineaApertura(const DocumentoImpresion& doc) {
  return doc.AperturaDocumento.empty() ? "" : "Apertura: " + doc.AperturaDocumento;
}
