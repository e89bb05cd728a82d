#ifndef ZOV_DEVICES_DOCUMENTOS_TRATADOS_H_
#define ZOV_DEVICES_DOCUMENTOS_TRATADOS_H_

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

class Programa;

// The documents handed to a payment device (the cash recycler, the card
// terminal's program) and the recycler's confirmations.
//
// The day's list (EstadoCajonAutomatico::DocumentosTratados) holds document
// codes (type, series, number without zeros: TA123) compared exactly, and
// always ends with one empty slot. It is mirrored, one code a line, in the
// day file "\log_tarjetas_tratadas_Central_" + DDMMYYYY + ".dat" of the
// program folder, the date taken at each write.

// The day file of today.
std::string FicheroDocumentosTratados(Programa& p);
// Puts the code into the last slot, adds a new empty one and appends the
// code to the day file, on the disk when it returns, so that a restart
// after a power cut still awaits the document's answer (a failed write is
// ignored).
void AnotaDocumentoTratado(Programa& p, const std::string& documento);
// The code is listed (exactly).
bool EstaDocumentoTratado(Programa& p, const std::string& documento);
// Takes every entry equal to the code out of the list and rewrites the day
// file with the others, in order, whole (the old file or the new one
// after a power cut, never none). A failure is logged as "error al
// eliminarDocEnListado." and its description; never raises.
void eliminarDocEnListado(Programa& p, const std::string& documento);
// Rebuilds the list from today's day file (a line holding "#" gives a
// document per piece), the file written anew, whole as above; also from
// yesterday's file while today's has none, so a restart after midnight
// keeps the documents of the evening (yesterday's file deleted once
// today's holds them). Errors end it silently.
void CargaDocumentosTratados(Programa& p);

// The sweep of the recycler's reply folder: each file in name order is
// archived (ArchivaFicheroRespuesta). A missing folder is created and the
// sweep ends. The replies a wait of this run is still polling for are left.
void ArchivaRespuestasCajon(Programa& p, const std::string& carpeta);
// A reply "V<code>.OK" (exactly so) gives a ControlTicketsCajon row of the
// code at the clock's now; then the file is copied into the program
// folder's "seg_CAJON" (created when missing) and, once copied, deleted
// (a file that cannot be copied stays for the next sweep). The copy is
// tried whatever the row did; errors are ignored.
void ArchivaFicheroRespuesta(Programa& p, const std::string& nombre, const std::string& carpeta);
// The card terminal's recorded result file copied into "seg_tarjetas",
// without the row, and then deleted from its folder even when the copy
// could not be kept (that is logged); the kept copy has its card number
// masked to its last four characters (GuardaResultadoTarjeta, which only
// keeps the copy: false when it could not be written). Never raises.
void ArchivaResultadoTarjeta(Programa& p, const std::string& nombre, const std::string& carpeta);
bool GuardaResultadoTarjeta(Programa& p, const std::string& nombre, const std::string& carpeta);
// A device's reply that the program cannot read, moved out of its folder
// into the "ilegibles" subfolder of the device's archive folder
// (`archivo`: "seg_CAJON" or "seg_tarjetas", in the program folder; a
// card number in it masked as in the kept copies), so that no sweep or
// wait takes it again; logged as "Respuesta ilegible apartada " + its path
// + ": " + why. When it cannot be kept there it is deleted all the same.
// Never raises.
void ApartaRespuestaIlegible(Programa& p, const std::string& nombre, const std::string& carpeta,
                             const std::string& archivo, const std::string& motivo);
// The name of a reply a device wait of this run polls for: the sweep
// leaves it (EsperandoRespuesta counts the waits).
struct EsperaRespuestaCajon {
  explicit EsperaRespuestaCajon(Programa&) {}
  std::string ok;
  std::string ko;
};

// 1 when the recycler confirmed the document's sale (a ControlTicketsCajon
// row), 2 when not or on any error.
int16_t EstadoDocumentoCajon(Programa& p, const std::string& documento);

// Records the amounts charged and given back for a document (texts in the
// regional format, stored as numbers) in ControlTicketsCajonCobrosManuales
// with the current operator's name and today's date. A failed insert logs
// "No puedo añadir ControlTicketsCajonCobrosManuales " and the description
// and, when the table is missing, creates it; never raises.
void GrabaCobroManualDocumento(Programa& p, const std::string& documento,
                               const std::string& cobrado, const std::string& devolucion,
                               bool manual, double importe_manual, int16_t tarjetas,
                               const std::string& mas_datos);
// Sets ImporteTarjetaCobrado and ImporteTarjetaDevuelto from the
// document's first manual-payment row ("" both without one). Database
// errors reach the caller.
void LeeCobroManualDocumento(Programa& p, const std::string& documento);
// The cash part of a stored sale (open day first, then the closed days):
// the amount of a "CON" payment, or of the "CON" part of a split "XXX" one
// (the second part winning), as text; "0" when none. Database errors reach
// the caller.
std::string DameEfectivoDocumento(Programa& p, const std::string& tipo, const std::string& serie,
                                  const std::string& numero);

// The amounts a stored sale of the open day (VentasSinZeta) took by the
// payment forms `es_forma` names: its whole amount, or the parts of a
// split payment ("XXX") so paid; none without the sale, and none for a sale that a
// cancelling document answers (its DocumentoAnula), which no device may
// take money for any more. `documento` is the devices' code (TA12) or the
// stored one. Database errors reach the caller.
std::vector<double> PartesVentaVigente(Programa& p, const std::string& documento,
                                       bool (*es_forma)(std::string_view codigo));

#endif  // ZOV_DEVICES_DOCUMENTOS_TRATADOS_H_
