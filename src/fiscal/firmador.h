#ifndef ZOV_FISCAL_FIRMADOR_H_
#define ZOV_FISCAL_FIRMADOR_H_

#include <optional>
#include <string>
#include <vector>

class Programa;

// The hand-over to the suite's signing program, a program of its own that
// runs on this computer: it takes <id>.xml from its input folder, signs it,
// writes the document's row of FCertificadaDocumento (Huella, Url) and the
// signature into its chain row, and leaves <id>.xml (signed) and
// <id>_firma.txt in its output folder, the .xml last.

// The location file in the program folder whose first line is the signing
// program's folder; the program's file in that folder; the archive of the
// signed files; the start file written for an operator to read; the marker
// that this computer sends the signed documents to the tax servers.
inline constexpr char kFicheroRutaFirmador[] = "Zovedadoz_Ruta_FCertificada.dat";
inline constexpr char kProgramaFirmador[] = "Durlix.exe";
inline constexpr char kCarpetaCertificados[] = "XmlCertificados";
inline constexpr char kFicheroArranqueFirmador[] = "Durlix.bat";
inline constexpr char kMarcaEnvioDatos[] = "EnvioDatos.dat";

// The first line of a text file; on any error (missing, empty) the file is
// deleted and the answer is RutaAplicacion + "\Durlix".
std::string LeePrimeraLinea(Programa& p, const std::string& ruta);

// The signing program's folder from the location file (written with
// RutaAplicacion + "\Durlix" when missing); sets CarpetaEntradaFirmador
// (folder + "\input"), CarpetaSalidaFirmador (folder + "\output") and
// CarpetaRechazosFirmador (folder + "\rechazados") and returns folder +
// "\Durlix.exe". On any error the default folder.
std::string LeeRutaFirmador(Programa& p);

// The signing program's folder: RutaProgramaFirma without its file name.
std::string CarpetaFirmador(Programa& p);

// RutaProgramaFirma names a file that exists.
bool ExisteProgramaFirmas(Programa& p);

// A process whose executable is RutaProgramaFirma runs, so another
// program's process of the same name is not taken for the signer. A
// relative or empty path: false.
bool EstaFirmadorActivo(Programa& p);

// This computer sends the signed documents: "\Durlix\EnvioDatos.dat" under
// the program folder exists.
bool EnvioDesdeEsteEquipo(Programa& p);

// Ends the signing program and starts it again. Only processes whose
// executable is RutaProgramaFirma are ended; a relative or empty path is
// refused and logged ("Ruta del programa de firmas no valida: " + path),
// and nothing is ended or started. When the file exists: the start file
// "\Durlix.bat" of the program folder is written anew, its two lines "cd "
// + the signer's folder and "start /I /MIN durlix.exe " + RutaServidorSql +
// " " + NombreBase + " " + "True"/"False" (EnvioDesdeEsteEquipo), for an
// operator to read; the program is started directly from that argument
// list, its folder the working directory, never through a shell; after
// 0.5 s the start file is deleted. When the file is missing, or a step
// fails: the box "No se ha podido arrancar la certificacion " + the path,
// titled "La certificación no funciona.", the same log line, and for a
// failure its description.
void ReiniciaFirmador(Programa& p);

// Moves <id>.xml and <id>_firma.txt from the output folder into
// RutaAplicacion + "\XmlCertificados" (made when missing), replacing files
// of those names. Any error ends it silently where it stands.
void ArchivaDocumentoFirmado(Programa& p, const std::string& id);

// The signed copies a wait gave up on: with certified invoicing on, every
// <id>.xml waiting in the output folder is archived (ArchivaDocumentoFirmado)
// and logged ("Copia firmada archivada " + id). A copy whose "_firma.txt"
// is missing is archived once and then left where it is, as the archiving
// leaves it. Only a listing of the folder when there is nothing to do; no
// folder, or certified invoicing off, is nothing. Raises nothing.
void ArchivaFirmadosPendientes(Programa& p);

// The signing program's refusal of document `id`: its reason, the text of
// <id>.txt in the refusals folder (UTF-8, or the system's Windows-1252 when
// it is no UTF-8), its lines joined by a blank and its blanks trimmed, or
// "sin motivo" when it says none. Nothing when there is no such file (or
// no refusals folder is set).
std::optional<std::string> LeeRechazoFirmador(Programa& p, const std::string& id);

// Moves <id>.txt and the refused <id>.xml from the refusals folder into
// RutaAplicacion + "\XmlCertificados\rechazados" (made when missing),
// replacing files of those names. Any error ends it silently where it
// stands.
void ArchivaRechazoFirmador(Programa& p, const std::string& id);

// The documents whose refusal waits in the refusals folder (an <id>.txt),
// in the order of their names; a refused <id>.xml left there after its
// reason was archived is archived too. With certified invoicing off, or no
// such folder, none. Raises nothing.
std::vector<std::string> RechazosFirmadorPendientes(Programa& p);

// Waits for the signed copy <id>.xml in the output folder, on the
// program's clock: "Esperando resultado firma.", then readings 200 ms
// apart (the installation's "PausaFirmaMs" may shorten the pause; the
// phases below keep their length of 31 pauses of 200 ms); the copy found
// is archived and one more pause ends the wait. 31 pauses without it: "Salimios sin respuesta del
// programa de firma", "Intentamos arrancar durlix.exe", ReiniciaFirmador, 1 s, and 31 more; then
// "No se esta pudiendo firmar los documentos.". Ends with "Fin resultado firma. Tardo " + the
// seconds part of the elapsed time + " seg". True when the copy came. A refusal of the document
// (LeeRechazoFirmador) is an answer too: the wait ends at the reading that finds it, false. Traps
// nothing.
bool EsperaFirmaDocumento(Programa& p, const std::string& id);

#endif  // ZOV_FISCAL_FIRMADOR_H_
