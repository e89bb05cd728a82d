#ifndef ZOV_TICKETPRINTER_SALIDAS_IMPRESORA_H_
#define ZOV_TICKETPRINTER_SALIDAS_IMPRESORA_H_

#include <cstdint>
#include <memory>
#include <optional>
#include <set>
#include <string>

#include "platform/error.h"
#include "platform/raw_spooler.h"
#include "ticketprinter/bytes_control.h"
#include "ticketprinter/texto_ticket.h"

class Programa;

// Where each printer name's bytes go, as the installation's settings say
// (application "ZupRestaurantes"):
// - ports: "COM"/"LPT" names through the port map (section "Puertos"); a
//   network port "\\host\printer" through the key of its upper-cased name
//   in the same section (a device), or else as the file the path map gives;
// - raw-spooler printers: the queue of section "ColasTicket", key the
//   upper-cased printer name, or else the printer's own name; the queues
//   are those of the CUPS server "ServidorCups" of section "Instalacion"
//   ("" the computer's own), or, when "CarpetaTickets" of that section names
//   a folder, the folder printers in it (each job one file);
// - page printers: the program's printer list (p.Impresoras()), by name; a
//   name can have a raw queue and a page queue at once.
// The OPOS hand-over folder DestinoOpos and the error folder
// CarpetaErrorOpos are that section's keys of the same names, program
// texts ("" the root of the current drive, C:).
struct MapaImpresoras {
  explicit MapaImpresoras(Programa& p);

  // A port's host path, and whether it is a device (else a plain file).
  struct DestinoPuerto {
    std::string ruta;
    bool dispositivo = true;
  };
  // nullopt when the name is no port's.
  std::optional<DestinoPuerto> Puerto(const std::string& nombre) const;
  std::string ColaTicket(const std::string& nombre) const;

  // The raw spooler's back end; a test may replace it.
  std::unique_ptr<platform::RawSpooler> spooler;
  std::string DestinoOpos;
  std::string CarpetaErrorOpos;

 private:
  Programa& p_;
};

// The raw-spooler state, program-wide: one spooler job open at a time.
struct EstadoSpooler {
  explicit EstadoSpooler(Programa&) {}

  // The number of the job opened last (1, 2, ...; 0 when its open failed).
  int32_t HandleImpresora = 0;
  // The queue's number of the last job it took.
  int32_t TrabajoImpresion = 0;
  // The result of the last open, write or close: nonzero is success.
  int32_t ResultadoImpresora = 0;
  int32_t BytesEscritosSpooler = 0;
  // The bytes of the last write.
  std::string TextoSpooler;
  const std::string NombreDocumentoImpresora = "TICKET";
  const std::string FicheroSalidaImpresora;
  const std::string TipoDatosImpresora;
  // The control-byte settings of the open (or last) job.
  AjustesBytesTicket ajustes;

  // Writes bytes to the open job in one write, recording the result; a
  // failure (also no job open) loses them and is kept for the close.
  void Escribe(const std::string& bytes);
  bool HayTrabajo() const { return abierto_; }

 private:
  friend class TrabajoSpooler;
  bool abierto_ = false;
  int32_t numero_ = 0;
  std::unique_ptr<platform::RawJob> trabajo_;
  std::optional<platform::Error> fallo_;
};

// One raw-spooler job of a printer name, from its open to its close. Its
// failures do not stop the document (the writes go on being recorded in
// ResultadoImpresora) but are never lost: Cerrar raises the first of them.
// Destroyed unclosed (the road failed), it is closed all the same.
class TrabajoSpooler {
 public:
  // Opens the queue of nombre for the job "TICKET"; raises std::logic_error
  // when a spooler job is open already.
  TrabajoSpooler(Programa& p, const std::string& nombre);
  ~TrabajoSpooler();
  TrabajoSpooler(const TrabajoSpooler&) = delete;
  TrabajoSpooler& operator=(const TrabajoSpooler&) = delete;

  // Ends the job: the queue gets it and prints it. Raises
  // Error(kPrinterError) when the open, a write or the close failed.
  void Cerrar();
  EstadoSpooler& Estado() { return estado_; }

 private:
  void Termina();

  EstadoSpooler& estado_;
};

// The ports that documents hold open in the program, by their names in
// capitals, p.Parte<PuertosAbiertos>(): a port is open from its job's
// making to its close.
struct PuertosAbiertos {
  explicit PuertosAbiertos(Programa&) {}
  std::set<std::string> nombres;
};

// One document on a port, from its open to its close: the bytes are
// gathered and written to the port when it is closed (opening a port for
// output starts a fresh stream, so the whole document goes in one opening).
// Destroyed unclosed (the road failed), what was written still goes out,
// as it would have on the port, and a failure then is dropped.
class TrabajoPuerto {
 public:
  // Raises Error(kBadFileNameOrNumber) when nombre is no port, and
  // Error(kFileAlreadyOpen) when another job of the program holds it open.
  TrabajoPuerto(Programa& p, const std::string& nombre);
  ~TrabajoPuerto();
  TrabajoPuerto(const TrabajoPuerto&) = delete;
  TrabajoPuerto& operator=(const TrabajoPuerto&) = delete;

  // A control sequence or text without a line end, and a text line with
  // CR LF after it. Text takes the printer's euro bytes.
  void Escribe(const TextoTicket& texto);
  void EscribeLinea(const TextoTicket& texto);
  // Writes the document to the port. Raises the port's error
  // (platform/port_file.h) when it cannot be opened or written.
  void Cerrar();

  const AjustesBytesTicket& Ajustes() const { return ajustes_; }
  // The port's name, in capitals.
  const std::string& Nombre() const { return clave_; }
  // What was written so far.
  const std::string& Bytes() const { return bytes_; }

 private:
  const MapaImpresoras::DestinoPuerto destino_;
  std::set<std::string>& abiertos_;
  const std::string clave_;
  const AjustesBytesTicket ajustes_;
  const std::string euro_;
  std::string bytes_;
  bool cerrado_ = false;
};

#endif  // ZOV_TICKETPRINTER_SALIDAS_IMPRESORA_H_
