#ifndef ZOV_CONFIG_PUERTOS_INICIO_H_
#define ZOV_CONFIG_PUERTOS_INICIO_H_

#include <cstdint>
#include <string>
#include <string_view>

#include "core/paso_inicio.h"

class Programa;

// The serial devices of this computer at start-up: the line settings of the
// ticket and invoice printers' serial ports, the customer display's
// greeting, and the card scanner's and operator wristband reader's ports
// reduced to bare port numbers (the main window opens them later).

// What the display shows at start-up, kept as the system writes it (41
// characters; a model "1" display shows the first 40).
inline constexpr char kSaludoVisor[] = "*****   ESTRIX  ********** Software *****";

// The port number of a printer named "COM1" to "COM<ultimo>" exactly; 0 for
// any other name, whose port gets no preset.
int16_t NumeroPuertoImpresora(std::string_view nombre, int ultimo);

// A reader's port setting as a bare port number: for a name that begins
// with "COM" (exactly, in capitals) and names a port (every digit counts,
// "COM12" gives "12"), its number as text; otherwise "".
std::string NumeroPuertoLector(std::string_view nombre);

// Step of the start-up step, every statement with its errors ignored and
// no log line: the ticket printer's port ("COM1" to "COM11") and then the
// invoice printer's ("COM1" to "COM9") are set on the start form's
// PuertoCom (closed first when open) with XON/XOFF handshaking and
// "9600,N,8,1", opened and closed again. A printer that is no such port,
// or a port that is missing or busy, gets nothing; the ports are left
// closed.
void PreajustaPuertosImpresoras(Programa& p, PasoInicio& paso);

// Step of the start-up step: when the display is present (VisorActivo of
// the display's settings, core/visor.h), 40 blanks and then kSaludoVisor
// go to EscribeVisor, which switches the display off itself on a failure.
void SaludaVisor(Programa& p, PasoInicio& paso);

// Steps of the start-up step, for a reader whose port setting is not blank:
// when it equals, exactly, the port of the ticket printer, the cash
// drawer, the display or the invoice printer, it is emptied and "Revise la
// configuracion del puerto del ..." goes on the message list; otherwise it
// becomes NumeroPuertoLector of itself. Each statement runs under the
// step's handler.
void AjustaPuertoScaner(Programa& p, PasoInicio& paso);
void AjustaPuertoPulsera(Programa& p, PasoInicio& paso);

#endif  // ZOV_CONFIG_PUERTOS_INICIO_H_
