#ifndef ZOV_DOCUMENTOS_SERVICIOS_PROGRAMA_H_
#define ZOV_DOCUMENTOS_SERVICIOS_PROGRAMA_H_

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "documentos/servicios_documento.h"

class Programa;

// The printers' requests answered by the program: the house's lookups (the
// waiters' and tables' caches, the customer's row, the order numbers), the
// fiscal end and the QR generator take the whole program, so this is the
// one place a customer document's printers reach it through. Built where a
// printing road starts (DocumentoClienteDe).
class ServiciosImpresionPrograma final : public ServiciosDocumento {
 public:
  explicit ServiciosImpresionPrograma(Programa& p) : p_(p) {}

  DataEnvironment1& Datos() override;
  void Registra(const std::string& texto) override;
  bool ConRegistro(const std::string& prefijo, const std::function<void()>& cuerpo) override;
  std::string NombreCamarero(const std::string& codigo) override;
  std::string TextoMesaLugar(const std::string& mesa) override;
  std::string NumeroPedidoMesa(const std::string& mesa) override;
  double SaldoTarjeta(const std::string& cliente) override;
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

  void Avisa(const std::string& texto) override;
  void Pausa(int32_t milisegundos) override;
  const RegistroMesa* Mesa(const std::string& mesa) override;
  std::string DescripcionFormaPago(const std::string& codigo) override;
  std::string CodigoInternet() override;
  bool FinTicketCertificado(const DocumentoImpresion& doc, TrabajoSpooler& trabajo) override;
  bool EsImpresoraFacturaTicket(const std::string& impresora) override;
  std::unique_ptr<TrabajoSpooler> AbreTrabajo(const std::string& nombre) override;
  std::unique_ptr<TrabajoPuerto> AbrePuerto(const std::string& nombre) override;
  std::vector<std::string> Dispositivos() override;
  std::unique_ptr<platform::PagePrinter> AbreDispositivo(const std::string& nombre) override;
  ImpresionPagina& Pagina() override;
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
