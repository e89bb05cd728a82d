#ifndef ZOV_TICKETPRINTER_SERVICIOS_IMPRESION_H_
#define ZOV_TICKETPRINTER_SERVICIOS_IMPRESION_H_

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "ticketprinter/qr_ticket_certificado.h"

class MapaImpresoras;
class Programa;
class TextoTicket;
struct AjustesBytesTicket;
struct AjustesCocinaEstacion;
struct AjustesDocumentos;
struct AjustesGlobalesAnadidos;
struct AjustesGlobalesDatos;
struct AjustesImpresion;
struct AjustesParametrosGlobales;
struct AjustesPedidos;
struct AjustesSistema;
struct AjustesTarifasArticulos;
struct AjustesVenta;
struct DocumentoImpresion;
struct EnvioCocinaVentana;
struct EstadoEmergencia;
struct EstadoHotel;
struct InterruptoresServicios;
struct LineaPedido;
struct TextosTicket;
struct VariablesArranque;

namespace platform {
class DateTime;
class PagePrinter;
}  // namespace platform

// The settings a customer document's printers read, all read-only: the
// program's own parts, taken by reference where the road starts.
struct AjustesDocumentoTicket {
  const AjustesImpresion& impresion;
  const AjustesVenta& venta;
  const AjustesDocumentos& documentos;
  const AjustesSistema& sistema;
  const AjustesCocinaEstacion& cocina;
  const AjustesTarifasArticulos& tarifas;
  const AjustesGlobalesDatos& globales;
  const AjustesPedidos& pedidos;
  // TarjetaEmpresaActiva, TextoTicketRegalo.
  const AjustesParametrosGlobales& parametros;
  // TipoMoneda, for the euro sign's bytes.
  const AjustesGlobalesAnadidos& anadidos;
  // HotelActivo.
  const EstadoHotel& hotel;
  // ModoEmergencia.
  const EstadoEmergencia& emergencia;
  // GeneradorQrActivo.
  const InterruptoresServicios& interruptores;
  const TextosTicket& textos;
  // MargenIzquierdoTicket.
  const VariablesArranque& arranque;
  // EstePedidoParaLlevar: which kitchen the customer order's banner names.
  const EnvioCocinaVentana& envio;
  // CarpetaErrorOpos and DestinoOpos.
  const MapaImpresoras& mapa;

  // The bytes settings of the euro sign and the logos.
  AjustesBytesTicket Bytes() const;
};
// The program's settings parts.
AjustesDocumentoTicket AjustesDocumentoTicketDe(Programa& p);

// What a customer document's printers ask of the house as they print: the
// lookups of the waiter and the table in the caches, the fiscal end, the
// QR picture, the daily log, and the OPOS job's file. No database and
// nothing else of the program is within their reach: the customer's row,
// the card balance and the order number come in the print data
// (documento_ticket.h). The road that starts a print hands one down.
class ServiciosImpresion {
 public:
  virtual ~ServiciosImpresion() = default;

  // A line of the daily log.
  virtual void Registra(const std::string& texto) = 0;
  // `cuerpo` run, an error it raises logged with `prefijo` and dropped;
  // true when it ran through.
  virtual bool ConRegistro(const std::string& prefijo, const std::function<void()>& cuerpo) = 0;

  // The operator's name ("..." for an unknown one).
  virtual std::string NombreCamarero(const std::string& codigo) = 0;
  // The table's description with its place ("Mesa Borrada" for a gone one).
  virtual std::string TextoMesaLugar(const std::string& mesa) = 0;
  // The series the document `codigo` (key or code) is declared under with
  // certified invoicing on: a ticket's or invoice's type letter and series
  // (TA, FA; T and F on a till without a series), so that its paper names
  // it as its declaration and its QR do and a ticket and an invoice of one
  // number never print alike; "" with certified invoicing off and for any
  // other document.
  virtual std::string SerieDeclarada(const std::string& codigo) = 0;
  // The title's document number as the currency's country writes it.
  virtual std::string NumeroDocumento(std::string_view tipo, std::string_view serie,
                                      std::string_view numero, bool serie_c) = 0;
  // Whether the lines hold the gift-ticket line.
  virtual bool HayLineaTicketRegalo(const std::vector<LineaPedido>& lineas) = 0;
  // An amount and a quantity as the database writes them.
  virtual std::string TextoImporte(const std::string& texto) = 0;
  virtual std::string TextoCantidad(const std::string& texto) = 0;
  // The document's EAN-13 digits; `numero` is left as its numeric value
  // ("000042" is "42"), as the document prints it after.
  virtual std::string CodigoBarrasDocumento(const std::string& tipo, const std::string& serie,
                                            std::string& numero) = 0;
  // Whether `hora` falls before the business day's change.
  virtual bool AntesCambioDia(const platform::DateTime& hora) = 0;
  // The fiscal identifier and QR the document ends with.
  virtual FinCertificado FinCertificadoDe(const DocumentoImpresion& doc, int ancho, bool pre) = 0;

  // The program's folder, in the installation's form.
  virtual std::string RutaAplicacion() = 0;
  // The host path of an installation path.
  virtual std::string RutaHost(const std::string& ruta) = 0;
  // The file's name when it exists, else "".
  virtual std::string ExisteFichero(const std::string& ruta) = 0;
  // The QR generator's data for the document written and its picture
  // asked for.
  virtual void GeneraDatosQr(const std::string& codigo, const std::string& total,
                             const std::string& mesa, const std::string& operador) = 0;
  // The generator's QR picture printed on the page printer `actual` (or
  // one opened for `impresora`).
  virtual void ImprimeQr(std::unique_ptr<platform::PagePrinter>& actual,
                         const std::string& impresora) = 0;

  // The OPOS agent's error file of `carpeta` on the message list, naming
  // the printer; true when there is one.
  virtual bool AvisaErrorOpos(const std::string& carpeta, const std::string& impresora) = 0;
  // A new job file's name, in the program's folder.
  virtual std::string FicheroOpos() = 0;
  // One element appended to the job file.
  virtual void LineaOpos(const std::string& fichero, int32_t tipo, int32_t tamano,
                         int32_t alineacion, const TextoTicket& texto) = 0;
  // The job file handed over to the agent's folder.
  virtual void EntregaOpos(const std::string& fichero, const std::string& carpeta) = 0;
};

// The series a document's number prints under: the one it is declared
// under (ServiciosImpresion::SerieDeclarada) when it has one, else its
// code's own (none on a till without a series).
std::string SerieImpresa(ServiciosImpresion& s, const std::string& codigo);
// The number as a layout that prints no series writes it: "TA/8" for a
// document declared under TA, `numero` itself for any other.
std::string NumeroImpreso(ServiciosImpresion& s, const std::string& codigo,
                          const std::string& numero);
// What follows "Anulación Doc." on the paper of a cancelling document:
// the cancelled one, `anulado` a key or code, by the series it is
// declared under and its number after a blank (" TA/1"), so no two
// documents read alike; a bare number, or a document declared under
// none, by its number alone ("1"; "000123" gives "123").
std::string DocumentoAnuladoImpreso(ServiciosImpresion& s, const std::string& anulado);
// The line of its own the table's opening prints on under the document's
// date: "Apertura: 24/12/26 23:50"; "" when the document has none
// (AperturaDocumento).
std::string LineaApertura(const DocumentoImpresion& doc);

#endif  // ZOV_TICKETPRINTER_SERVICIOS_IMPRESION_H_
