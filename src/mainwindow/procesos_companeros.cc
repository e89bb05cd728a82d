/*
 * Answers questions about processes, starts the camera helper and checks the internet connection
 * at start-up. The check runs as one chain: start the network, resolve the configured host, ping
 * the address, turn the status into text, log a failed echo and release the network. Each network
 * step reaches the one platform::Network held in RedPrograma, so replacing that object redirects
 * them together. Exceptions are caught in the process routines and in CompruebaInternet; the small
 * network wrappers let them pass to their caller.
 */
#include "mainwindow/procesos_companeros.h"

#include <exception>
#include <string>
#include <vector>

#include "config/ajustes_globales.h"
#include "core/ajustes_instalacion.h"
#include "core/programa.h"
#include "core/registro.h"
#include "platform/process.h"
#include "startup/inicio_estado.h"

namespace {

constexpr char kProblemaCamaras[] = "problema al buscar el proceso camaras";
constexpr char kPayloadPing[] = "hello";
constexpr int kEsperaPingMs = 1000;

// Works on its own copy and lowers A to Z only; accented letters and other bytes stay as they are.
std::string Minusculas(std::string texto) {
  for (char& c : texto) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return texto;
}

// The name a process is listed by: the one it was started under, else the
// kernel's.
const std::string& NombreProceso(const platform::ProcessInfo& proceso) {
  return proceso.program.empty() ? proceso.comm : proceso.program;
}

platform::Network& Red(Programa& p) { return *p.Parte<RedPrograma>().Red; }

}  // namespace

RedPrograma::RedPrograma(Programa&) : Red(platform::NewPosixNetwork()) {}

bool ExisteProceso(Programa& p, const std::string& nombre) {
  try {
    EscribeLog(p, "Pocesos activos");
    for (const platform::ProcessInfo& proceso : p.Procesos().Running()) {
      EscribeLog(p, Minusculas(NombreProceso(proceso)));
      // The match is made on the process itself, not on the lowered text, which serves the log
      // alone.
      if (platform::ProcessAnswersTo(proceso, nombre)) {
        EscribeLog(p, "Existe");
        return true;
      }
    }
    return false;
  } catch (const std::exception&) {
    EscribeLog(p, kProblemaCamaras);
    return false;
  }
}

void ArrancarAyudanteCamaras(Programa& p) {
  try {
    if (p.Procesos().IsRunning(kAyudanteCamaras)) return;
    const std::string ruta = RutaAplicacion(p) + "\\" + kAyudanteCamaras;
    // ExisteFichero answers with text, and an empty one means the file was not found.
    if (ExisteFichero(p, ruta).empty()) return;
    p.Procesos().Start({p.Rutas().ToHost(ruta)}, p.CarpetaPrograma());
  } catch (const std::exception&) {
    EscribeLog(p, kProblemaCamaras);
  }
}

std::string HostInternet(Programa& p) {
  return AjusteInstalacion(p, "HostInternet", "example.com");
}

bool CompruebaInternet(Programa& p) {
  try {
    if (!IniciaWinsock(p)) return false;
    // A reference into the shared settings, so the resolved address stays in IpInternet after the
    // check. A failed resolution leaves it empty and the ping is still tried, ending in the log
    // lines below.
    std::string& direccion = p.Parte<AjustesParametrosGlobales>().IpInternet;
    direccion = ResuelveNombreHost(p, HostInternet(p));
    RespuestaIcmp respuesta;
    EnviaPingIcmp(p, direccion, respuesta);
    const std::string texto = DameTextoEstadoIcmp(respuesta.Status);
    // DameTextoEstadoIcmp gives this text for status 0 alone, so any other status is logged.
    if (texto != "Success!") {
      EscribeLog(p, "Address to Ping: " + direccion);
      EscribeLog(p, "Raw ICMP code: " + std::to_string(respuesta.Status));
      EscribeLog(p, "Ping Response Message : " + texto);
      EscribeLog(p, "Time : " + std::to_string(respuesta.RoundTripTime) + " ms");
      EscribeLog(p, "no detect0 internet pero me lanzo");
    }
    CierraWinsock(p);
    return true;
  } catch (const std::exception&) {
    return false;
  }
}

bool IniciaWinsock(Programa& p) { return Red(p).Startup(); }

void CierraWinsock(Programa& p) { Red(p).Cleanup(); }

std::string ResuelveNombreHost(Programa& p, const std::string& host) {
  std::string direccion = Red(p).ResolveIPv4(host);
  if (direccion.empty()) EscribeLog(p, "Fallo resolviendo nombre");
  return direccion;
}

int32_t EnviaPingIcmp(Programa& p, const std::string& direccion, RespuestaIcmp& respuesta) {
  const platform::PingReply reply = Red(p).Ping(direccion, kPayloadPing, kEsperaPingMs);
  respuesta.Status = reply.status;
  respuesta.RoundTripTime = reply.round_trip_ms;
  return reply.status;
}

std::string DameTextoEstadoIcmp(int32_t estado) {
  static const char* const kNombres[] = {
      "IP_BUF_TOO_SMALL",
      "IP_DEST_NET_UNREACHABLE",
      "IP_DEST_HOST_UNREACHABLE",
      "IP_DEST_PROT_UNREACHABLE",
      "IP_DEST_PORT_UNREACHABLE",
      "IP_NO_RESOURCES",
      "IP_BAD_OPTION",
      "IP_HW_ERROR",
      "IP_PACKET_TOO_BIG",
      "IP_REQ_TIMED_OUT",
      "IP_BAD_REQ",
      "IP_BAD_ROUTE",
      "IP_TTL_EXPIRED_TRANSIT",
      "IP_TTL_EXPIRED_REASSEM",
      "IP_PARAM_PROBLEM",
      "IP_SOURCE_QUENCH",
      "IP_OPTION_TOO_BIG",
      "IP_BAD_DESTINATION",
  };
  if (estado == 0) return "Success!";
  // The table follows the status numbers without gaps, so its order must not change: 11010 - 11001
  // = 9, which is "IP_REQ_TIMED_OUT". The range check keeps the index within 0 to 17.
  if (estado >= 11001 && estado <= 11018) return kNombres[estado - 11001];
  if (estado == 11032) return "IP_NEGOTIATING_IPSEC";
  if (estado == 11050) return "IP_GENERAL_FAILURE";
  return "Unknown Response";
}

void InstalaProcesosCompaneros(Programa& p) {
  // The stored function keeps a reference to p, so it must not be called once the program object
  // is gone.
  p.Parte<ServiciosArranque>().CompruebaInternet = [&p] { return CompruebaInternet(p); };
}
