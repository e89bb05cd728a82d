/*
 * Answers what the ticket printers ask while they print by handing each request on to the running
 * program, mostly to a free function that takes the program as its first argument. The printers
 * need to know just the ServiciosImpresion interface, so how an answer is found can change behind
 * these forwards. The object holds nothing but a reference to the program, which must outlive it;
 * the name of an OPOS job file, for one, is carried by the caller from call to call.
 */
#include "ticketprinter/servicios_impresion_programa.h"

#include "core/errores.h"
#include "core/formato.h"
#include "core/programa.h"
#include "core/registro.h"
#include "masterdata/definicion_ticket.h"
#include "platform/page_printer.h"
#include "salesrules/claves_documento.h"
#include "salesrules/franjas_horarias.h"
#include "salesrules/lineas_ticket.h"
#include "salesrules/mesas_camareros.h"
#include "ticketprinter/qr_documento.h"
#include "ticketprinter/qr_ticket_certificado.h"
#include "ticketprinter/rutas_impresora.h"

void ServiciosImpresionDelPrograma::Registra(const std::string& texto) { EscribeLog(p_, texto); }

bool ServiciosImpresionDelPrograma::ConRegistro(const std::string& prefijo,
                                                const std::function<void()>& cuerpo) {
  // The leading :: is needed here and wherever a method shares its name with the function it
  // calls: inside the class the member hides the free function, and the call would not compile.
  return ::ConRegistro(p_, prefijo, cuerpo);
}

std::string ServiciosImpresionDelPrograma::NombreCamarero(const std::string& codigo) {
  return DameNombreFotoCamarero(p_, codigo).Nombre;
}

std::string ServiciosImpresionDelPrograma::TextoMesaLugar(const std::string& mesa) {
  return DameTextoMesaLugar(p_, mesa);
}

std::string ServiciosImpresionDelPrograma::SerieDeclarada(const std::string& codigo) {
  return SerieDeclaradaDocumento(p_, codigo);
}

std::string ServiciosImpresionDelPrograma::NumeroDocumento(std::string_view tipo,
                                                           std::string_view serie,
                                                           std::string_view numero, bool serie_c) {
  return FormateaNumeroDocumento(p_, tipo, serie, numero, serie_c);
}

bool ServiciosImpresionDelPrograma::HayLineaTicketRegalo(const std::vector<LineaPedido>& lineas) {
  return ::HayLineaTicketRegalo(p_, lineas);
}

std::string ServiciosImpresionDelPrograma::TextoImporte(const std::string& texto) {
  return ::TextoImporte(p_, texto);
}

std::string ServiciosImpresionDelPrograma::TextoCantidad(const std::string& texto) {
  return ::TextoCantidad(p_, texto);
}

std::string ServiciosImpresionDelPrograma::CodigoBarrasDocumento(const std::string& tipo,
                                                                 const std::string& serie,
                                                                 std::string& numero) {
  // `numero` goes on as the caller's own string, not a copy, so that its rewriting ("000042" to
  // "42") reaches the document that prints it afterwards.
  return GeneraCodigoBarrasDocumento(p_, tipo, serie, numero);
}

bool ServiciosImpresionDelPrograma::AntesCambioDia(const platform::DateTime& hora) {
  return EsAntesCambioDia(p_, hora);
}

FinCertificado ServiciosImpresionDelPrograma::FinCertificadoDe(const DocumentoImpresion& doc,
                                                               int ancho, bool pre) {
  return PreparaFinCertificado(p_, doc, ancho, pre);
}

std::string ServiciosImpresionDelPrograma::RutaAplicacion() { return ::RutaAplicacion(p_); }

std::string ServiciosImpresionDelPrograma::RutaHost(const std::string& ruta) {
  return p_.Rutas().ToHost(ruta);
}

std::string ServiciosImpresionDelPrograma::ExisteFichero(const std::string& ruta) {
  return ::ExisteFichero(p_, ruta);
}

void ServiciosImpresionDelPrograma::GeneraDatosQr(const std::string& codigo,
                                                  const std::string& total, const std::string& mesa,
                                                  const std::string& operador) {
  // The interface has no parameter for the fourth argument, so each document goes out with "0"
  // there.
  generaDAtosFicheroQr(p_, codigo, total, "0", mesa, operador);
}

void ServiciosImpresionDelPrograma::ImprimeQr(std::unique_ptr<platform::PagePrinter>& actual,
                                              const std::string& impresora) {
  // The pointer itself is passed by reference: the caller stays the owner, and a printer put into
  // it by the call is the one the caller goes on with.
  ImprimirQr(p_, actual, impresora);
}

bool ServiciosImpresionDelPrograma::AvisaErrorOpos(const std::string& carpeta,
                                                   const std::string& impresora) {
  return HayErrorImpresora(p_, carpeta, impresora);
}

// A job starts here: the name returned goes to each LineaOpos call, which appends in call order,
// and last to EntregaOpos, once the file is complete.
std::string ServiciosImpresionDelPrograma::FicheroOpos() { return FicheroTicketOpos(p_); }

void ServiciosImpresionDelPrograma::LineaOpos(const std::string& fichero, int32_t tipo,
                                              int32_t tamano, int32_t alineacion,
                                              const TextoTicket& texto) {
  EscribirLineaOpos(p_, fichero, tipo, tamano, alineacion, texto);
}

void ServiciosImpresionDelPrograma::EntregaOpos(const std::string& fichero,
                                                const std::string& carpeta) {
  GenerarCopiaOpos(p_, fichero, carpeta);
}
