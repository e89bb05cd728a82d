#include "documentos/servicios_programa.h"

#include "core/errores.h"
#include "core/formato.h"
#include "core/mensajes.h"
#include "core/programa.h"
#include "core/registro.h"
#include "data/entorno_datos.h"
#include "documentos/codigo_internet.h"
#include "documentos/pagina_documento.h"
#include "documentos/primitivas_pagina.h"
#include "documentos/qr_certificado.h"
#include "fiscal/qr_ticketbai.h"
#include "masterdata/definicion_ticket.h"
#include "platform/page_printer.h"
#include "salesrules/busquedas_codigo.h"
#include "salesrules/busquedas_memoria.h"
#include "salesrules/claves_documento.h"
#include "salesrules/franjas_horarias.h"
#include "salesrules/lineas_ticket.h"
#include "salesrules/mesas_camareros.h"
#include "salesrules/textos_venta.h"
#include "ticketprinter/qr_documento.h"
#include "ticketprinter/qr_documento_grafico.h"
#include "ticketprinter/rutas_impresora.h"
#include "ticketprinter/salidas_impresora.h"

DataEnvironment1& ServiciosImpresionPrograma::Datos() { return DE(p_); }

void ServiciosImpresionPrograma::Registra(const std::string& texto) { EscribeLog(p_, texto); }

bool ServiciosImpresionPrograma::ConRegistro(const std::string& prefijo,
                                             const std::function<void()>& cuerpo) {
  return ::ConRegistro(p_, prefijo, cuerpo);
}

std::string ServiciosImpresionPrograma::NombreCamarero(const std::string& codigo) {
  return DameNombreFotoCamarero(p_, codigo).Nombre;
}

std::string ServiciosImpresionPrograma::TextoMesaLugar(const std::string& mesa) {
  return DameTextoMesaLugar(p_, mesa);
}

std::string ServiciosImpresionPrograma::NumeroPedidoMesa(const std::string& mesa) {
  return DameNumeroPedidoMesa(p_, mesa);
}

double ServiciosImpresionPrograma::SaldoTarjeta(const std::string& cliente) {
  return DameSaldoTarjeta(p_, cliente);
}

std::string ServiciosImpresionPrograma::NumeroDocumento(std::string_view tipo,
                                                        std::string_view serie,
                                                        std::string_view numero, bool serie_c) {
  return FormateaNumeroDocumento(p_, tipo, serie, numero, serie_c);
}

bool ServiciosImpresionPrograma::HayLineaTicketRegalo(const std::vector<LineaPedido>& lineas) {
  return ::HayLineaTicketRegalo(p_, lineas);
}

std::string ServiciosImpresionPrograma::TextoImporte(const std::string& texto) {
  return ::TextoImporte(p_, texto);
}

std::string ServiciosImpresionPrograma::TextoCantidad(const std::string& texto) {
  return ::TextoCantidad(p_, texto);
}

std::string ServiciosImpresionPrograma::CodigoBarrasDocumento(const std::string& tipo,
                                                              const std::string& serie,
                                                              std::string& numero) {
  return GeneraCodigoBarrasDocumento(p_, tipo, serie, numero);
}

bool ServiciosImpresionPrograma::AntesCambioDia(const platform::DateTime& hora) {
  return EsAntesCambioDia(p_, hora);
}

FinCertificado ServiciosImpresionPrograma::FinCertificadoDe(const DocumentoImpresion& doc,
                                                            int ancho, bool pre) {
  return PreparaFinCertificado(p_, doc, ancho, pre);
}

std::string ServiciosImpresionPrograma::RutaAplicacion() { return ::RutaAplicacion(p_); }

std::string ServiciosImpresionPrograma::RutaHost(const std::string& ruta) {
  return p_.Rutas().ToHost(ruta);
}

std::string ServiciosImpresionPrograma::ExisteFichero(const std::string& ruta) {
  return ::ExisteFichero(p_, ruta);
}

void ServiciosImpresionPrograma::GeneraDatosQr(const std::string& codigo, const std::string& total,
                                               const std::string& mesa,
                                               const std::string& operador) {
  generaDAtosFicheroQr(p_, codigo, total, "0", mesa, operador);
}

void ServiciosImpresionPrograma::ImprimeQr(std::unique_ptr<platform::PagePrinter>& actual,
                                           const std::string& impresora) {
  ImprimirQr(p_, actual, impresora);
}

bool ServiciosImpresionPrograma::AvisaErrorOpos(const std::string& carpeta,
                                                const std::string& impresora) {
  return HayErrorImpresora(p_, carpeta, impresora);
}

std::string ServiciosImpresionPrograma::FicheroOpos() { return FicheroTicketOpos(p_); }

void ServiciosImpresionPrograma::LineaOpos(const std::string& fichero, int32_t tipo, int32_t tamano,
                                           int32_t alineacion, const TextoTicket& texto) {
  EscribirLineaOpos(p_, fichero, tipo, tamano, alineacion, texto);
}

void ServiciosImpresionPrograma::EntregaOpos(const std::string& fichero,
                                             const std::string& carpeta) {
  GenerarCopiaOpos(p_, fichero, carpeta);
}

void ServiciosImpresionPrograma::Avisa(const std::string& texto) { ListaMensaje(p_, texto); }

void ServiciosImpresionPrograma::Pausa(int32_t milisegundos) { p_.Reloj().Sleep(milisegundos); }

const RegistroMesa* ServiciosImpresionPrograma::Mesa(const std::string& mesa) {
  return MesaEnCache(p_, mesa);
}

std::string ServiciosImpresionPrograma::DescripcionFormaPago(const std::string& codigo) {
  return DameDescripcionFormaPago(p_, codigo);
}

std::string ServiciosImpresionPrograma::CodigoInternet() { return DameCodigoInternet(p_); }

bool ServiciosImpresionPrograma::FinTicketCertificado(const DocumentoImpresion& doc,
                                                      TrabajoSpooler& trabajo) {
  return ::FinTicketCertificado(p_, doc, trabajo);
}

bool ServiciosImpresionPrograma::EsImpresoraFacturaTicket(const std::string& impresora) {
  return ::EsImpresoraFacturaTicket(p_, impresora);
}

std::unique_ptr<TrabajoSpooler> ServiciosImpresionPrograma::AbreTrabajo(const std::string& nombre) {
  return std::make_unique<TrabajoSpooler>(p_, nombre);
}

std::unique_ptr<TrabajoPuerto> ServiciosImpresionPrograma::AbrePuerto(const std::string& nombre) {
  return std::make_unique<TrabajoPuerto>(p_, nombre);
}

std::vector<std::string> ServiciosImpresionPrograma::Dispositivos() {
  return p_.Impresoras().DeviceNames();
}

std::unique_ptr<platform::PagePrinter> ServiciosImpresionPrograma::AbreDispositivo(
    const std::string& nombre) {
  return p_.Impresoras().Open(nombre);
}

ImpresionPagina& ServiciosImpresionPrograma::Pagina() { return p_.Parte<ImpresionPagina>(); }

void ServiciosImpresionPrograma::ImprimeTexto(platform::PagePrinter& impresora,
                                              const TextoPosicion& t) {
  ImprimirTextoPosicion(p_, impresora, t);
}

double ServiciosImpresionPrograma::AltoUltimoCampo() {
  return p_.Parte<EstadoPrimitivas>().AltoUltimoCampo;
}

void ServiciosImpresionPrograma::ImprimeGrafico(platform::PagePrinter& impresora, double columna,
                                                double fila, double largo, double alto,
                                                const std::string& ruta) {
  ImprimirGrafico(p_, impresora, columna, fila, largo, alto, ruta);
}

void ServiciosImpresionPrograma::PreparaHuella(const DocumentoImpresion& doc,
                                               const std::string& codigo) {
  PreparaHuellaDocumento(p_, doc, codigo);
}

std::string ServiciosImpresionPrograma::Huella() { return HuellaTicketBai(p_); }

double ServiciosImpresionPrograma::ImprimeHuellaPie(const DocumentoImpresion& doc,
                                                    platform::PagePrinter& impresora,
                                                    const CampoFormato& campo, double fila,
                                                    const std::string& codigo) {
  return ::ImprimeHuellaPie(p_, doc, impresora, campo, fila, codigo);
}
