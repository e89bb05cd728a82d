#ifndef ZOV_DOCUMENTOS_SERVICIOS_PROGRAMA_H_
#define ZOV_DOCUMENTOS_SERVICIOS_PROGRAMA_H_

#include <memory>
#include <string>
#include <vector>

#include "documentos/servicios_documento.h"
#include "ticketprinter/servicios_impresion_programa.h"

class Programa;

// The customer documents' printers' requests answered by the program: the
// ticket printers' half as the ticket printers' answer gives it, and this
// folder's own half (the message list, the tables' cache, the raw jobs and
// page printers, the designed documents, the fiscal footers) here.
// The one place a customer document's printers reach the program through.
// Built where a printing road starts (DocumentoClienteDe).
class ServiciosImpresionPrograma final : public ServiciosImpresionDelPrograma,
                                         public ServiciosDocumento {
 public:
  explicit ServiciosImpresionPrograma(Programa& p) : ServiciosImpresionDelPrograma(p), p_(p) {}

  void Avisa(const std::string& texto) override;
  void Pausa(int32_t milisegundos) override;
  const RegistroMesa* Mesa(const std::string& mesa) override;
  std::string DescripcionFormaPago(const std::string& codigo) override;
  std::string CodigoInternet() override;
  bool FinTicketCertificado(const DocumentoImpresion& doc, TrabajoSpooler& trabajo) override;
  bool EsImpresoraFacturaTicket(const std::string& impresora) override;
  std::unique_ptr<TrabajoSpooler> AbreTrabajo(const std::string& nombre) override;
  std::unique_ptr<TrabajoPuerto> AbrePuerto(const std::string& nombre) override;
  void AbrirCajon(TrabajoPuerto& abierto) override;
  std::vector<std::string> Dispositivos() override;
  std::unique_ptr<platform::PagePrinter> AbreDispositivo(const std::string& nombre) override;
  bool ImprimeDisenado(DocumentoCliente& d, const std::string& dispositivo,
                       ConjuntoDisenado conjunto, bool IvaIncluido, bool Pre) override;
  bool ImprimeRejilla(DocumentoCliente& d, bool IvaIncluido) override;
  void ImprimeTexto(platform::PagePrinter& impresora, const TextoPosicion& t) override;
  double AltoUltimoCampo() override;
  void ImprimeGrafico(platform::PagePrinter& impresora, double columna, double fila, double largo,
                      double alto, const std::string& ruta) override;
  void PreparaHuella(const DocumentoImpresion& doc, const std::string& codigo) override;
  std::string Huella() override;
  double ImprimeHuellaPie(const DocumentoImpresion& doc, platform::PagePrinter& impresora,
                          const CampoFormato& campo, double fila,
                          const std::string& codigo) override;

 private:
  Programa& p_;
};

#endif  // ZOV_DOCUMENTOS_SERVICIOS_PROGRAMA_H_
