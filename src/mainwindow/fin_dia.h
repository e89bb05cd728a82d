#ifndef ZOV_MAINWINDOW_FIN_DIA_H_
#define ZOV_MAINWINDOW_FIN_DIA_H_

#include <optional>
#include <string>

#include "data/entorno_datos.h"
#include "platform/datetime.h"

class Programa;

// The small jobs of the till's start and end of day that the main window
// holds: the scheduling of the data-transfer program and the clock sync.
// The local copy of an Access main database (CopiaSeguridadLocal,
// BorraCopiasAnteriores) and the release of the printer ports
// (BorraPuertosVirtuales) are the shutdown's own, in startup/.

struct EstadoFinDia {
  explicit EstadoFinDia(Programa&) {}
  // The connection text last built for the list-of-databases file.
  std::string CadenaListaBases;
};

// The list-of-databases file of the data-transfer program, in the program
// folder, and the application under which that program keeps its values.
inline constexpr char kFicheroListaBases[] = "listabases.mdb";
inline constexpr char kAplicacionTransferencia[] = "Halmor";

// The transfer program's time of the next transfer, in its parametros.
inline const ComandoAlmacenado kCambiaHoraTrasferencia{
    "CambiaHoraTrasferencia", "UPDATE parametros SET valor =? WHERE codigo=?", 5};

// The setting of section "Instalacion" that lets the program set the
// computer's clock from the server ("S"); off by default.
inline constexpr char kAjusteSincronizaHora[] = "SincronizaHora";

// Schedules the data-transfer program one minute from now when the till
// leaves for it. Nothing happens in emergency mode or when the program
// folder holds no listabases.mdb. Otherwise: opens Connection5 on that file
// (closed first when open; its text kept in CadenaListaBases), writes
// "TURBOAUTO" to NUEVOSDATOS of ZupRestaurantes/ValoresDefecto unless
// ZApagadoRapido, arms MasTiempo of the timed message window, notes "En
// breve se iniciara la trasferencia" CR "** NO APAGUE EL EQUIPO **" in the
// message list (AnotaMensaje), sets TRASF_ENVIOHORA to the time now cut to
// minutes plus one ("H:mm:00"; "0:00:00" across midnight), writes
// "01/01/2000" to DiaUltimoEnvio of Halmor/ValoresDefecto and closes
// Connection5. Any failure ends it, logged as "Fallo a la hora de
// conectarLista bases" and its description; the steps done stay done.
// Never raises.
void ProgramaEnvioDatos(Programa& p);

// The server's date and time of day in UTC as the network gives it; all
// zeros when the server does not answer.
struct HoraServidor {
  int Anio = 0;
  int Mes = 0;
  int Dia = 0;
  int Horas = 0;
  int Minutos = 0;
  int Segundos = 0;
};

// The text up to, not including, its third backslash: "\\SRV\datos\base"
// gives "\\SRV"; a text with fewer than three comes back whole.
std::string NombreServidorDeRuta(const std::string& texto);

// The time of day of the computer of a folder or server name through the
// system services: this computer for "", otherwise NombreServidorDeRuta of
// the text with "\\" put in front when it does not begin with it. All
// zeros when the computer does not answer.
HoraServidor LeeHoraServidor(Programa& p, const std::string& texto);

// Sets this computer's clock (UTC, through the system services) from the
// computer of the folder or server name and returns the local date and
// time just after, or nullopt when the clock was not set: the installation
// does not enable it (kAjusteSincronizaHora, then the server is not asked
// and a line is logged), the server gave no valid time (all zeros), or the
// system refused the clock. Traps no errors.
std::optional<platform::DateTime> SincronizaHoraServidor(Programa& p, const std::string& texto);

#endif  // ZOV_MAINWINDOW_FIN_DIA_H_
