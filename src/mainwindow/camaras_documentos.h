#ifndef ZOV_MAINWINDOW_CAMARAS_DOCUMENTOS_H_
#define ZOV_MAINWINDOW_CAMARAS_DOCUMENTOS_H_

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "data/linea_pedido.h"
#include "platform/net.h"

class Programa;

// The text feed of the till's documents to the CCTV recorders: each
// document becomes events, and each event the text lines the recorder
// receives over its link, a TCP connection to CamarasIp:CamarasPuerto (the
// local parameters). The camera mode CamaraSegurTipo decides both.

// The document being printed or cancelled, as the document printers and
// the collection road leave it before they call the feed.
struct DocumentoCamaras {
  // Type letter, one series character, the number in 13 digits.
  std::string CodigoDocumento;
  // "T" ticket, "F" invoice, "A" delivery note; any other a table receipt.
  std::string TipoDocumento;
  std::string NombreOperadorDocumento;
  std::string MesaDocumento;
  std::string ComensalesDocumento;
  // The table's customer code; "" or "0" for none.
  std::string ClienteMesa;
  std::string FormaPagoDocumento;
  double ImporteDocumento = 0;
  // The equal parts the document is split into; 1 when not split.
  int16_t PartesDocumento = 1;
  // The lines at LineasImpresion[1] onwards; entry 0 is unused.
  std::vector<LineaPedido> LineasImpresion;
  std::string NombreOperadorActual;
  // The till of a reprinted or cancelled document.
  std::string CajaDocumento;
};

// The feed's state, p.Parte<EstadoCamaras>().
struct EstadoCamaras {
  explicit EstadoCamaras(Programa&) {}

  // Camera mode 3's texts of the document being sent, at TextosCamara[1]
  // onwards; entry 0 stays empty.
  std::vector<std::string> TextosCamara;
  // The recorder link, open from the first event that reached it.
  std::unique_ptr<platform::TcpStream> Enlace;
  // After a failed connection the link is not tried again for a while, so
  // an absent recorder does not hold the window up at every event: the
  // program clock's MonotonicMs before which events are dropped.
  int64_t ReintentoEnlaceMs = 0;
};

// Event codes of the document feed.
inline constexpr int16_t kEventoCabecera = 2;
inline constexpr int16_t kEventoLineaAnulada = 6;
inline constexpr int16_t kEventoTextoPreparado = 15;
inline constexpr int16_t kEventoTextoLibre = 22;

// The lines (each ended by CR LF) the recorder receives for one event in
// camera mode modo: the text of a prepared text (code 15) or a free text
// line (22), a header (2) followed, outside mode 1 and unless its text
// begins with "PRE", by "TOTAL " + importe, and a cancelled line (6) as
// "ANULADO " + cantidad + " " + texto + " " + importe. The event's other
// values are its context, and the recorder does not show them.
std::string LineasEventoCamaras(int16_t modo, int16_t codigo, const std::string& importe,
                                const std::string& cantidad, const std::string& texto);

// Sends one event to the recorder in the camera mode CamaraSegurTipo, in
// Windows-1252, opening the link when it is closed (1000 ms at most) and
// registering it as the camera connection that CierraCamaras closes.
// Traps its errors: a failure is logged as "EnviaEventoCamaras " and its
// description, and a link that failed is dropped (reopened by the next
// event, or 30 s after a failed connection).
void EnviaEventoCamaras(Programa& p, int16_t codigo, const std::string& documento,
                        const std::string& importe, const std::string& cantidad,
                        const std::string& precio, const std::string& texto,
                        const std::string& operador, const std::string& mesa,
                        const std::string& descripcion_mesa, const std::string& caja,
                        const std::string& extra);

// Appends a text to TextosCamara.
void AnadeTextoCamara(Programa& p, const std::string& texto);

// The short number of a document code (CodigoCortoDocumento): type,
// series and the number without leading zeros ("T10000000000123" gives
// "T1123", "T0000000000123" of a till without a series "T123").
std::string NumeroCortoDocumento(const std::string& codigo);

// Sends the document (pre: a pre-bill, not yet collected): in camera mode 3
// one joined text with its kind, number and operator, order number,
// customer, diners and, collected, its lines and payment form; in the
// other modes a header event and free-text events. Traps its errors: logs
// "error camaras " and the description and ends, the events already sent
// staying sent.
void EnviarDocumentoCamaras(Programa& p, const DocumentoCamaras& documento, bool pre);

// Sends each line of the document being cancelled as a cancelled-line
// event, its quantity and amount divided by PartesDocumento. Traps its
// errors as EnviarDocumentoCamaras does (a line of quantity 0 is one).
// Only tests call it: no road of this program sends a cancelled document to the
// cameras.
void EnviarAnulacionCamaras(Programa& p, const DocumentoCamaras& documento);

// --- The upkeep of the recorder's event queue (the sales window's tick). ---
// The camera-control program queues the events for the recorder in
// EventosCamaras of the main database (Connection1) and marks each one
// Enviado once the recorder took it.

// How long an event may wait in the queue before it counts as failed.
inline constexpr int64_t kPlazoEventoCamarasSegundos = 60;

// Marks Fallido every queued event neither sent nor failed yet that is older
// than kPlazoEventoCamarasSegundos. An error is logged as
// "MarcaFallosCamaras " and its description.
void MarcaFallosCamaras(Programa& p);

// MarcaFallosCamaras, then deletes the events from before yesterday's start,
// sent or not. An error is logged as "PurgaCamaras " and its description.
void PurgaCamaras(Programa& p);

#endif  // ZOV_MAINWINDOW_CAMARAS_DOCUMENTOS_H_
