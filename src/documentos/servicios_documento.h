#ifndef ZOV_DOCUMENTOS_SERVICIOS_DOCUMENTO_H_
#define ZOV_DOCUMENTOS_SERVICIOS_DOCUMENTO_H_

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "ticketprinter/servicios_impresion.h"

enum class ConjuntoDisenado;
class TrabajoPuerto;
class TrabajoSpooler;
struct CampoFormato;
struct DocumentoCliente;
struct RegistroMesa;
struct TextoPosicion;

// What the customer documents' printers of this folder ask of the house
// besides what the ticket printers ask: the message list, the printer's
// pause, the table's cache entry, the payment forms' names, the web code,
// the fiscal end of a raw job, and the outputs a route opens (a raw job,
// a port, a page printer, a designed document, the slip printer's grids). The base is
// virtual so the program's answer takes the ticket printers' answers
// (ticketprinter/servicios_impresion_programa.h) by deriving from them too.
class ServiciosDocumento : public virtual ServiciosImpresion {
 public:
  // The text on the message list (TipoMensaje 1).
  virtual void Avisa(const std::string& texto) = 0;
  // The pause a narrow printer needs between its parts.
  virtual void Pausa(int32_t milisegundos) = 0;
  // The table's entry in the tables' cache; null for none.
  virtual const RegistroMesa* Mesa(const std::string& mesa) = 0;
  // The payment form's description.
  virtual std::string DescripcionFormaPago(const std::string& codigo) = 0;
  // The code that opens the customer's web order (DameCodigoInternet).
  virtual std::string CodigoInternet() = 0;
  // The fiscal identifier and QR written into the raw job; true when any.
  virtual bool FinTicketCertificado(const DocumentoImpresion& doc, TrabajoSpooler& trabajo) = 0;
  // Whether the page printer takes the ticket-sized set.
  virtual bool EsImpresoraFacturaTicket(const std::string& impresora) = 0;

  // A raw job opened on the printer name's queue, and a port's job.
  virtual std::unique_ptr<TrabajoSpooler> AbreTrabajo(const std::string& nombre) = 0;
  virtual std::unique_ptr<TrabajoPuerto> AbrePuerto(const std::string& nombre) = 0;
  // The drawer on the ticket printer opened from a document printing on a
  // port (ticketprinter/cajon_impresora.h).
  virtual void AbrirCajon(TrabajoPuerto& abierto) = 0;
  // The installed page printers' device names.
  virtual std::vector<std::string> Dispositivos() = 0;
  // The page printer of a device name.
  virtual std::unique_ptr<platform::PagePrinter> AbreDispositivo(const std::string& nombre) = 0;
  // The designed document on a page printer, and the invoice layout's
  // text grids on the slip printer (documentos/pagina_documento.h).
  virtual bool ImprimeDisenado(DocumentoCliente& d, const std::string& dispositivo,
                               ConjuntoDisenado conjunto, bool IvaIncluido, bool Pre) = 0;
  virtual bool ImprimeRejilla(DocumentoCliente& d, bool IvaIncluido) = 0;

  // The page primitives: a text at its place (documentos/primitivas_pagina.h),
  // the height of the last one printed, in twips, and a picture.
  virtual void ImprimeTexto(platform::PagePrinter& impresora, const TextoPosicion& t) = 0;
  virtual double AltoUltimoCampo() = 0;
  virtual void ImprimeGrafico(platform::PagePrinter& impresora, double columna, double fila,
                              double largo, double alto, const std::string& ruta) = 0;
  // The fiscal identifier of the document `codigo` made ready, the one
  // made ready ("" for none), and the identifier and QR printed in a
  // designed footer (documentos/qr_certificado.h).
  virtual void PreparaHuella(const DocumentoImpresion& doc, const std::string& codigo) = 0;
  virtual std::string Huella() = 0;
  virtual double ImprimeHuellaPie(const DocumentoImpresion& doc, platform::PagePrinter& impresora,
                                  const CampoFormato& campo, double fila,
                                  const std::string& codigo) = 0;
};

#endif  // ZOV_DOCUMENTOS_SERVICIOS_DOCUMENTO_H_
