#ifndef ZOV_STARTUP_PROCESOS_H_
#define ZOV_STARTUP_PROCESOS_H_

#include <string>

class Programa;

// The outside programs of the installation, started and ended through the
// process layer (p.Procesos()).

// The driver programs of the cash recyclers, in the program folder.
inline constexpr char kDriverCashlogic[] = "cashlogicestrix.exe";
inline constexpr char kDriverCashguard[] = "cashguardestrix.exe";

// The setting of the defaults section that, set to "SI", tells the scale
// program to stop.
inline constexpr char kMuereBalanza[] = "MUERE_BALANZA";

// Ends the running processes whose name is nombre, compared without regard
// to case (a Windows name such as "balanza.exe" also finds a Linux program
// named "balanza"). Nothing happens when none runs. Never raises: a failure
// is ignored, as the system ignores it.
void MatarProceso(Programa& p, const std::string& nombre);

// Each looks its cash recycler's driver program up among the running
// processes and, when it is not running, starts it from the program folder
// (the folder also its working folder) and waits 3000 ms on the program's
// clock. When the program file is missing it logs "No se ha podido
// arrancar el control del cajon en " and the program's path and turns
// CajonAutomaticoActivo off; any other error turns it off too and logs the
// error's description. Never raises.
void ArrancarControlCashlogic(Programa& p);
void ArrancarControlCashguard(Programa& p);
void ArrancarControlGlory(Programa& p);

// Installs the three starters above in the drawer link's starters
// (ArranqueDriversCajon), through which the start-up reaches them.
void InstalaArranqueDriversCajon(Programa& p);

// Tells the recycler's driver program to stop: unless CajonTipo is "1",
// appends the line "1" to the request file "X" + peticion + ".txt" in the
// drawer's request folder CajonRuta (for models "3" to "6" the request is
// "_muerete"), creating the folder first when it is missing. Awaits no
// reply. Never raises: a failure is swallowed.
void EnviaSalidaDriverCajon(Programa& p, const std::string& peticion);

// Releases the printer ports mapped to the kitchen printers reached
// through a remote computer (the per-computer store's IMPRESORASCOCINA rows
// whose OrdenadorRemoto is neither empty nor "-" and whose PuertoVirtual is
// not "-"). Linux maps no ports, so each release is a logged no-op. A
// failure to read the printers is logged as "BorraPuertosVirtuales " and
// its description. Never raises.
void BorraPuertosVirtuales(Programa& p);

#endif  // ZOV_STARTUP_PROCESOS_H_
