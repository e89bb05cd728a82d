#ifndef ZOV_TICKETPRINTER_SERVICIOS_IMPRESION_PROGRAMA_H_
#define ZOV_TICKETPRINTER_SERVICIOS_IMPRESION_PROGRAMA_H_

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "ticketprinter/servicios_impresion.h"

class Programa;

// The ticket printers' requests answered by the running program: the
// house's lookups (the waiters' and tables' caches), the fiscal end, the QR generator and the OPOS
// job's file. The one answer to them: the customer documents' own requests add to it
// (documentos/servicios_programa.h), and the ticket printers' tests use it
// as it is. The base is virtual so a wider set of requests built on
// ServiciosImpresion can take these answers by deriving from both.
class ServiciosImpresionDelPrograma : public virtual ServiciosImpresion {
 public:
  explicit ServiciosImpresionDelPrograma(Programa& p) : p_(p) {}

  void Registra(const std::string& texto) override;
  bool ConRegistro(const std::string& prefijo, const std::function<void()>& cuerpo) override;
  std::string NombreCamarero(const std::string& codigo) override;
  std::string TextoMesaLugar(const std::string& mesa) override;
  std::string SerieDeclarada(const std::string& codigo) override;
  std::string NumeroDocumento(std::string_view tipo, std::string_view serie,
                              std::string_view numero, bool serie_c) override;
  bool HayLineaTicketRegalo(const std::vector<LineaPedido>& lineas) override;
  std::string TextoImporte(const std::string& texto) override;
  std::string TextoCantidad(const std::string& texto) override;
  std::string CodigoBarrasDocumento(const std::string& tipo, const std::string& serie,
                                    std::string& numero) override;
  bool AntesCambioDia(const platform::DateTime& hora) override;
  FinCertificado FinCertificadoDe(const DocumentoImpresion& doc, int ancho, bool pre) override;
  std::string RutaAplicacion() override;
  std::string RutaHost(const std::string& ruta) override;
  std::string ExisteFichero(const std::string& ruta) override;
  void GeneraDatosQr(const std::string& codigo, const std::string& total, const std::string& mesa,
                     const std::string& operador) override;
  void ImprimeQr(std::unique_ptr<platform::PagePrinter>& actual,
                 const std::string& impresora) override;
  bool AvisaErrorOpos(const std::string& carpeta, const std::string& impresora) override;
  std::string FicheroOpos() override;
  void LineaOpos(const std::string& fichero, int32_t tipo, int32_t tamano, int32_t alineacion,
                 const TextoTicket& texto) override;
  void EntregaOpos(const std::string& fichero, const std::string& carpeta) override;

 private:
  Programa& p_;
};

#endif  // ZOV_TICKETPRINTER_SERVICIOS_IMPRESION_PROGRAMA_H_
