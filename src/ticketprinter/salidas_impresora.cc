/*
 * Turns a printer name into a port or a raw queue and carries a document's bytes there in one of
 * two ways. A spooler job opens its queue on construction and sends each write at once, while the
 * shared EstadoSpooler keeps the first platform error until Cerrar raises it. A port job gathers
 * its bytes in memory, its name held in PuertosAbiertos, and sends them in one WritePortFile call
 * at Cerrar. Either job puts what PulsoDebido returns ahead of the document.
 */
#include "ticketprinter/salidas_impresora.h"

#include <stdexcept>
#include <utility>

#include "core/ajustes_instalacion.h"
#include "core/programa.h"
#include "platform/port_file.h"
#include "platform/port_map.h"
#include "platform/regional_text.h"
#include "ticketprinter/cajon_impresora.h"

namespace {

constexpr char kSeccionPuertos[] = "Puertos";
constexpr char kSeccionColas[] = "ColasTicket";
constexpr char kFinLinea[] = "\r\n";

std::unique_ptr<platform::RawSpooler> SpoolerDeAjustes(Programa& p) {
  const std::string carpeta = AjusteInstalacion(p, "CarpetaTickets", "");
  if (!carpeta.empty()) return platform::NewFolderRawSpooler(carpeta);
  return platform::NewCupsRawSpooler(AjusteInstalacion(p, "ServidorCups", ""));
}

// Runs as the first initializer of TrabajoPuerto, so a name that is no port raises before it is
// claimed as open.
MapaImpresoras::DestinoPuerto DestinoDe(Programa& p, const std::string& nombre) {
  auto destino = p.Parte<MapaImpresoras>().Puerto(nombre);
  if (!destino) platform::Raise(platform::kBadFileNameOrNumber);
  return *destino;
}

}  // namespace

MapaImpresoras::MapaImpresoras(Programa& p)
    : spooler(SpoolerDeAjustes(p)),
      DestinoOpos(AjusteInstalacion(p, "DestinoOpos", "")),
      CarpetaErrorOpos(AjusteInstalacion(p, "CarpetaErrorOpos", "")),
      p_(p) {}

std::optional<MapaImpresoras::DestinoPuerto> MapaImpresoras::Puerto(
    const std::string& nombre) const {
  const platform::PortMap puertos(p_.Ajustes());
  if (auto dispositivo = puertos.DeviceOf(nombre)) return DestinoPuerto{*dispositivo, true};
  // Two backslashes alone are no port. A name such as \\caja\tickets is looked up as
  // \\CAJA\TICKETS, and a missing or empty entry leaves the name itself as a plain file path.
  if (nombre.size() > 2 && nombre.rfind("\\\\", 0) == 0) {
    const auto mapeado =
        p_.Ajustes().Get(kAplicacionAjustes, kSeccionPuertos, platform::UCase(nombre));
    if (mapeado && !mapeado->empty()) return DestinoPuerto{*mapeado, true};
    return DestinoPuerto{p_.Rutas().ToHost(nombre), false};
  }
  return std::nullopt;
}

std::string MapaImpresoras::ColaTicket(const std::string& nombre) const {
  const auto cola = p_.Ajustes().Get(kAplicacionAjustes, kSeccionColas, platform::UCase(nombre));
  return cola && !cola->empty() ? *cola : nombre;
}

void EstadoSpooler::Escribe(const std::string& bytes) {
  TextoSpooler = bytes;
  BytesEscritosSpooler = 0;
  ResultadoImpresora = 0;
  if (!abierto_) return;
  if (!trabajo_) return;  // the open failed: kept in fallo_ already
  try {
    trabajo_->Write(bytes);
    BytesEscritosSpooler = static_cast<int32_t>(bytes.size());
    ResultadoImpresora = 1;
  } catch (const platform::Error& e) {
    if (!fallo_) fallo_ = e;
  }
}

TrabajoSpooler::TrabajoSpooler(Programa& p, const std::string& nombre)
    : estado_(p.Parte<EstadoSpooler>()) {
  // Checked before any state changes: the throw leaves the constructor, so the destructor does not
  // run and the job already open goes on untouched.
  if (estado_.abierto_) throw std::logic_error("a spooler job is open already");
  MapaImpresoras& mapa = p.Parte<MapaImpresoras>();
  estado_.ajustes = AjustesBytesTicket::De(p);
  // Set before the open is tried, so a job whose open fails still counts as open and Cerrar can
  // raise its error.
  estado_.abierto_ = true;
  estado_.fallo_.reset();
  estado_.TrabajoImpresion = 0;
  const std::string cola = mapa.ColaTicket(nombre);
  try {
    estado_.trabajo_ = mapa.spooler->Open(cola, estado_.NombreDocumentoImpresora);
    // Only a successful open takes a number: success, failure, success gives 1, 0, 2.
    estado_.HandleImpresora = ++estado_.numero_;
    estado_.ResultadoImpresora = 1;
  } catch (const platform::Error& e) {
    estado_.fallo_ = e;
    estado_.HandleImpresora = 0;
    estado_.ResultadoImpresora = 0;
    return;
  }
  const std::string pulso = PulsoDebido(p, nombre);
  if (!pulso.empty()) estado_.Escribe(pulso);
}

TrabajoSpooler::~TrabajoSpooler() {
  if (estado_.abierto_) Termina();
}

void TrabajoSpooler::Termina() {
  estado_.abierto_ = false;
  estado_.ResultadoImpresora = 0;
  // Moved out so that the state holds no job even when Close throws. It is null when the open
  // failed, and the result then stays 0.
  std::unique_ptr<platform::RawJob> trabajo = std::move(estado_.trabajo_);
  if (!trabajo) return;
  try {
    estado_.TrabajoImpresion = trabajo->Close();
    estado_.ResultadoImpresora = 1;
  } catch (const platform::Error& e) {
    if (!estado_.fallo_) estado_.fallo_ = e;
  }
}

void TrabajoSpooler::Cerrar() {
  if (!estado_.abierto_) throw std::logic_error("the spooler job is closed already");
  Termina();
  if (estado_.fallo_) {
    const platform::Error fallo = *estado_.fallo_;
    estado_.fallo_.reset();
    throw fallo;
  }
}

TrabajoPuerto::TrabajoPuerto(Programa& p, const std::string& nombre)
    : destino_(DestinoDe(p, nombre)),
      abiertos_(p.Parte<PuertosAbiertos>().nombres),
      clave_(platform::UCase(nombre)),
      ajustes_(AjustesBytesTicket::De(p)),
      // The port's file number: the first free one, never the 9 of the
      // OPOS customer document.
      euro_(ObtenerEuroImpresora(ajustes_, 1)) {
  // The throw skips the destructor, so the entry of the job that holds the port stays in the set.
  if (!abiertos_.insert(clave_).second) platform::Raise(platform::kFileAlreadyOpen);
  bytes_ = PulsoDebido(p, nombre);
}

TrabajoPuerto::~TrabajoPuerto() {
  if (cerrado_) return;
  try {
    Cerrar();
  } catch (const std::exception&) {
    // The road is failing already; its own error is the one reported.
  }
}

void TrabajoPuerto::Escribe(const TextoTicket& texto) { bytes_ += texto.Bytes(euro_); }

void TrabajoPuerto::EscribeLinea(const TextoTicket& texto) {
  bytes_ += texto.Bytes(euro_);
  bytes_ += kFinLinea;
}

void TrabajoPuerto::Cerrar() {
  if (cerrado_) throw std::logic_error("the port is closed already");
  // Marked closed and released before the write, so that if the write fails the destructor does
  // not send the document again and the port can be opened anew.
  cerrado_ = true;
  abiertos_.erase(clave_);
  platform::WritePortFile(destino_.ruta, bytes_, destino_.dispositivo);
}
