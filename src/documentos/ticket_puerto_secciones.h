#ifndef ZOV_DOCUMENTOS_TICKET_PUERTO_SECCIONES_H_
#define ZOV_DOCUMENTOS_TICKET_PUERTO_SECCIONES_H_

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "documentos/documento_cliente.h"
#include "platform/variant.h"
#include "ticketprinter/salidas_impresora.h"
#include "ticketprinter/texto_ticket.h"

struct LineaCabeceraTicket;

// One ticket on the port while it prints: the open port, the width and
// what its sections hand on (the customer printed, the discount label,
// the points summed). The sections shared by the three tickets of the
// family live here; each ticket runs them in its own order.
struct TicketEnCurso {
  DocumentoCliente& d;
  TrabajoPuerto& puerto;
  // The narrow ticket; the collection ticket is wide.
  bool estrecho = false;
  bool Pre = false;
  bool IvaIncluido = false;

  bool ClienteImpreso = false;
  std::string EtiquetaDescuento;
  double PuntosTicket = 0;

  // A row (CR LF after it) and bytes alone.
  void Fila(const TextoTicket& t) { puerto.EscribeLinea(t); }
  void Fila(const std::string& t) { puerto.EscribeLinea(TextoTicket::Texto(t)); }
  void Solo(const TextoTicket& t) { puerto.Escribe(t); }
  // The base mode of the ticket: ESC ! 1 narrow, ESC ! 0 wide.
  unsigned char Base() const { return estrecho ? 1 : 0; }
  int16_t Ancho() const { return estrecho ? 40 : 42; }
};

// ESC ! n, a converted text and a plain text as printer runs.
inline TextoTicket M(unsigned char n) { return ModoImpresion(n); }
inline TextoTicket A(const std::string& t) { return TextoTicket::Acentos(t); }
inline TextoTicket T(const std::string& t) { return TextoTicket::Texto(t); }

// The header lines 0 to 5 of the ticket definition that are shown: wide
// large ESC ! 32, bold ESC ! 8, plain alone (each back to ESC ! 0); the
// narrow ticket 29, 9 and a plain line between ESC ! 1.
void CabeceraFija(TicketEnCurso& t);
// The document line (the name, ":", the number, padded, and the date
// text; underlined on a pre-bill) and under it the table's opening when
// the document has one (LineaApertura), the table line and the waiter
// line.
// con_hora: the time after the date when ImprimeHora is on.
void LineaDocumento(TicketEnCurso& t, bool con_hora);
void LineaMesaCamarero(TicketEnCurso& t);
// The rows of LineasImpresion; partes divides quantities and amounts
// (the collection ticket), 1 otherwise. Sums the points and turns "P"
// lines with an amount into "O".
void FilasLineas(TicketEnCurso& t, bool precio_unitario, int16_t partes, bool cobro);

// The fields of the customer's row that the tickets print.
struct FichaCliente {
  platform::Variant Nombre, Dni, Telefono, Direccion, poblacion, CodigoPostal, provincia, Puntos,
      SaldoActual;
};
// The row of Clientes of ClienteMesa (as the document's customers hold
// it); nullopt when it has none or its name is Null, logged as quien,
// ": sin cliente " and the code: the ticket then prints no customer block.
// A failed reading of it raises.
std::optional<FichaCliente> LeeFichaCliente(TicketEnCurso& t, const std::string& quien);
// A field's text: "" for Null, a number in the regional general format.
std::string TextoCampo(const platform::Variant& v);
bool EnBlanco(const platform::Variant& v);

// How a frame tells of a port it cannot find.
enum class AvisoPuerto {
  // "Fallo al Imprimir ," CR and the error in plain words, as any failure;
  // the daily log keeps the description.
  kFallo,
  // "No se encuentra la impresora " and PuertoTicket: the reprint's text
  // for a name that no device or file answers (PuertoNoEncontrado).
  kNoEncontrada,
};

// The frame: opens PuertoTicket, runs cuerpo, feeds LineasFinTicket rows,
// cuts and closes; a failure is reported (see ticket_puerto.h, and
// AvisoPuerto above) and gives false.
bool EnPuerto(DocumentoCliente& d, bool estrecho, bool Pre, bool IvaIncluido,
              const std::function<void(TicketEnCurso&)>& cuerpo,
              AvisoPuerto aviso = AvisoPuerto::kFallo);

// Whether a port's failure says that no device or file of its name is
// there: a name the port map does not know, a file or path not found, a
// device that is absent.
bool PuertoNoEncontrado(const std::exception& e);

#endif  // ZOV_DOCUMENTOS_TICKET_PUERTO_SECCIONES_H_
