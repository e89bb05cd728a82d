#ifndef ZOV_MAINWINDOW_PROCESOS_COMPANEROS_H_
#define ZOV_MAINWINDOW_PROCESOS_COMPANEROS_H_

#include <cstdint>
#include <memory>
#include <string>

#include "platform/net.h"
#include "startup/procesos.h"

class Programa;

// The small programs of the suite that run beside the till, and the
// internet check. The cash-recycler drivers' starters and MatarProceso are
// the start-up's (startup/procesos.h); this adds what the main window and
// the camera feed use. Processes are those of the program's user, found by
// name without regard to case (platform::ProcessAnswersTo).

// The camera-control program of the CCTV feed, in the program folder.
inline constexpr char kAyudanteCamaras[] = "Vantrel.exe";

// The network the program's routines reach, p.Parte<RedPrograma>(): the
// computer's own, which a test replaces.
struct RedPrograma {
  explicit RedPrograma(Programa&);

  std::unique_ptr<platform::Network> Red;
};

// Logs "Pocesos activos" and the name of each running process in lower
// case (the daily log drops a repeat of the line before), up to the first
// that answers to nombre, where it logs "Existe" and returns true. False
// when none does; on a failure it logs "problema al buscar el proceso
// camaras" and returns false. Never raises.
// Only tests call it: the server's restart ends the program by name without
// listing the processes (ArrancaServidor), and the starters ask IsRunning.
bool ExisteProceso(Programa& p, const std::string& nombre);

// Starts the camera-control program from the program folder when none runs
// and its file is there, without waiting; a missing file does nothing. A
// failure is logged as "problema al buscar el proceso camaras". Never
// raises.
void ArrancarAyudanteCamaras(Programa& p);

// The host the internet check resolves: the setting "HostInternet" of
// section "Instalacion", "example.com" when not set.
std::string HostInternet(Programa& p);

// Resolves HostInternet into IpInternet and pings it once. When the echo
// was not a success, logs "Address to Ping: " + address, "Raw ICMP code: "
// + status, "Ping Response Message : " + its text, "Time : " + the reply
// time + " ms" and "no detect0 internet pero me lanzo". True whenever the
// network could be started, answered or not: the log alone tells an
// unanswered ping. False when it could not start or on any failure.
bool CompruebaInternet(Programa& p);

// The network's start and release (always true on Linux).
bool IniciaWinsock(Programa& p);
void CierraWinsock(Programa& p);

// The host's dotted IPv4 address; "" when it has none, after logging
// "Fallo resolviendo nombre".
std::string ResuelveNombreHost(Programa& p, const std::string& host);

// The reply of one ICMP echo: its status and the reply time in
// milliseconds.
struct RespuestaIcmp {
  int32_t Status = -1;
  int32_t RoundTripTime = 0;
};

// Sends one echo ("hello", 1000 ms) to the dotted IPv4 address, fills
// respuesta and returns its status: 0 answered, -1 when the address is
// not valid or the system gives no ICMP socket, an IP status number
// (11010 timed out, 11003 host unreachable...) otherwise.
int32_t EnviaPingIcmp(Programa& p, const std::string& direccion, RespuestaIcmp& respuesta);

// "Success!" for 0, the IP status name for 11001 to 11018, 11032 and
// 11050 ("IP_REQ_TIMED_OUT" for 11010), "Unknown Response" for any other.
std::string DameTextoEstadoIcmp(int32_t estado);

// Fills the start form's internet check (ServiciosArranque).
void InstalaProcesosCompaneros(Programa& p);

#endif  // ZOV_MAINWINDOW_PROCESOS_COMPANEROS_H_
