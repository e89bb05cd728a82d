#ifndef ZOV_TESTS_TICKETPRINTER_SERVICIOS_PRUEBA_H_
#define ZOV_TESTS_TICKETPRINTER_SERVICIOS_PRUEBA_H_

#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "ticketprinter/documento_ticket.h"
#include "ticketprinter/documento_ticket_secciones.h"
#include "ticketprinter/servicios_impresion.h"

class Programa;

// The printers' requests answered by the test's program, as the printing
// roads above this folder answer them.
class ServiciosPrueba final : public ServiciosImpresion {
 public:
  explicit ServiciosPrueba(Programa& p) : p_(p) {}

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

 private:
  Programa& p_;
};

// The program's document now being printed (DatosDocumentoEnCurso) with
// the program's settings and requests, as a printing road hands it.
class ImpresionPrograma {
 public:
  explicit ImpresionPrograma(Programa& p);

  const AjustesDocumentoTicket& ajustes() const { return ajustes_; }
  ServiciosImpresion& servicios() { return servicios_; }
  DatosDocumentoTicket datos();
  ImpresionDocumento Documento(bool iva_incluido, bool pre, std::string nombre_impresora,
                               TrabajoSpooler* trabajo) {
    return ImpresionDocumento(ajustes_, servicios_, datos(), iva_incluido, pre,
                              std::move(nombre_impresora), trabajo);
  }

 private:
  Programa& p_;
  AjustesDocumentoTicket ajustes_;
  ServiciosPrueba servicios_;
};

#endif  // ZOV_TESTS_TICKETPRINTER_SERVICIOS_PRUEBA_H_
