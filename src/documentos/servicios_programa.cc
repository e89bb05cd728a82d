/*
 * Answers the requests of the customer document printers by passing each one, with the program p_,
 * to a free function or to an object the program holds. Data goes straight through: no method
 * checks its arguments, catches a failure or keeps anything in this object. Whatever lasts between
 * calls therefore lives in the program, so a text printed through ImprimeTexto has to come before
 * its height is asked for, and PreparaHuella before Huella.
 */
#include "documentos/servicios_programa.h"

#include "core/mensajes.h"
#include "core/programa.h"
#include "documentos/codigo_internet.h"
#include "documentos/pagina_documento.h"
#include "documentos/primitivas_pagina.h"
#include "documentos/qr_certificado.h"
#include "fiscal/qr_ticketbai.h"
#include "platform/page_printer.h"
#include "salesrules/busquedas_memoria.h"
#include "salesrules/mesas_camareros.h"
#include "salesrules/textos_venta.h"
#include "ticketprinter/cajon_impresora.h"
#include "ticketprinter/qr_documento_grafico.h"
#include "ticketprinter/salidas_impresora.h"

void ServiciosImpresionPrograma::Avisa(const std::string& texto) { ListaMensaje(p_, texto); }

// Blocks the calling thread through the program's clock object, not a direct system sleep, so the
// clock the program holds decides how the wait passes.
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
  // The leading :: is needed here and in the other calls that have it: the method's own name hides
  // the free function inside the class, and the call with p_ would not compile.
  return ::FinTicketCertificado(p_, doc, trabajo);
}

bool ServiciosImpresionPrograma::EsImpresoraFacturaTicket(const std::string& impresora) {
  return ::EsImpresoraFacturaTicket(p_, impresora);
}

// Each call builds a new job that the caller owns. The interface's header only forward declares
// the type, so code that lets the pointer go must include the full definition.
std::unique_ptr<TrabajoSpooler> ServiciosImpresionPrograma::AbreTrabajo(const std::string& nombre) {
  return std::make_unique<TrabajoSpooler>(p_, nombre);
}

std::unique_ptr<TrabajoPuerto> ServiciosImpresionPrograma::AbrePuerto(const std::string& nombre) {
  return std::make_unique<TrabajoPuerto>(p_, nombre);
}

void ServiciosImpresionPrograma::AbrirCajon(TrabajoPuerto& abierto) { ::AbrirCajon(p_, abierto); }

std::vector<std::string> ServiciosImpresionPrograma::Dispositivos() {
  return p_.Impresoras().DeviceNames();
}

std::unique_ptr<platform::PagePrinter> ServiciosImpresionPrograma::AbreDispositivo(
    const std::string& nombre) {
  return p_.Impresoras().Open(nombre);
}

bool ServiciosImpresionPrograma::ImprimeDisenado(DocumentoCliente& d,
                                                 const std::string& dispositivo,
                                                 ConjuntoDisenado conjunto, bool IvaIncluido,
                                                 bool Pre) {
  return ImprimeDocumentoPagina(p_, d, dispositivo, conjunto, IvaIncluido, Pre);
}

bool ServiciosImpresionPrograma::ImprimeRejilla(DocumentoCliente& d, bool IvaIncluido) {
  return ImprimirDocumentoMatricial(p_, d, IvaIncluido);
}

void ServiciosImpresionPrograma::ImprimeTexto(platform::PagePrinter& impresora,
                                              const TextoPosicion& t) {
  ImprimirTextoPosicion(p_, impresora, t);
}

double ServiciosImpresionPrograma::AltoUltimoCampo() {
  // The height is kept in the program's EstadoPrimitivas, so two answers built on the same program
  // read the same value. Take it before printing another text.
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
