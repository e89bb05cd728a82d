#ifndef ZOV_APP_PLATAFORMA_H_
#define ZOV_APP_PLATAFORMA_H_

#include <memory>
#include <string>

#include "core/programa.h"
#include "platform/web_door.h"

// The real platform of the installation in carpeta: the system clock, its
// settings file, the file printers of carpeta/impresoras and the CUPS
// queues, real processes, the SQLite engines and ODBC. The computer is
// powered off, restarted or logged off for real only when the installation
// says so (setting ApagadoReal "S"); otherwise the request is only recorded.
Plataforma PlataformaInstalacion(const std::string& carpeta);

// The installation's secrets out of reach of this computer's other users,
// at every start: the main database's catalog folder and its files, the
// settings file and the per-computer parameter file are made readable and
// writable by their owner only, or also by the group the setting
// GrupoFicheros names (the suite's other programs, run by other users of
// that group). The codes stay in the tables as the suite's other stations
// read them. What cannot be changed is logged and the start goes on.
void ProtegeFicherosInstalacion(Programa& programa, const std::string& carpeta);

// A port number, 0 (any free port) to 65535; -1 for a text that is none.
int LeePuerto(const std::string& texto);

// The windows in a browser: on puerto_pedido, or when it is -1 on the
// installation's setting PuertoWeb (none: no door, nullptr); on loopback
// unless DireccionWeb says otherwise, which needs ClaveWeb (without it, or
// with one that is no key (platform::WebKeyFault), the door stays on
// loopback and the daily log says why); beyond loopback without a
// certificate the log says the door speaks plain HTTP; over HTTPS when
// CertificadoWeb and ClaveCertificadoWeb name the PEM files. Prints the one
// line that tells where.
// A port that cannot be opened ends the program.
std::unique_ptr<platform::WebDoor> AbrePuertaWeb(Programa& programa, const std::string& carpeta,
                                                 int puerto_pedido);

#endif  // ZOV_APP_PLATAFORMA_H_
