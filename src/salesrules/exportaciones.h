#ifndef ZOV_SALESRULES_EXPORTACIONES_H_
#define ZOV_SALESRULES_EXPORTACIONES_H_

#include <string>
#include <vector>

class Programa;

// The text files handed to programs outside this one. Both are ANSI text
// with CR LF line ends.

// Records a kitchen order sent from the sales screen, once, in pedidos.csv
// ("<pedido>;DD/MM/YY HH:MM:SS;LLEVAR|LOCAL") in RutaServidor (the program
// folder when it is "LOCAL"), and rewrites ALGONUEVO.csv there with the
// time of the export. An order already in the file changes nothing. Errors
// are logged as "No se puede escribir pedido"; a failed append leaves
// ALGONUEVO.csv untouched.
void ExportaPedidoCsv(Programa& p, const std::string& pedido, bool llevar);

// Whether a line of the file, before its first ";" and trimmed, equals the
// trimmed order number. False for a missing file and, logged as in
// ExportaPedidoCsv, for one that cannot be read.
bool ExistePedidoEnCsv(Programa& p, const std::string& ruta, const std::string& pedido);

// Appends the e-mail lines (from index 1; index 0 is never written) to
// <carpeta>\<asunto>.txt for the outgoing mail folder's sender: before the
// first line, the installation's identification line and, with
// cabecera_listado, the non-empty list headings _CAB_LISTADO1 to 7. The
// subject gets "<prefijo>#" in front when a prefix is given and has "/" made
// "-" and ":" made "_" (the caller's variable changes), so a subject never
// leaves the folder. The folder's last level is made when missing. Errors
// are logged as "No se puede enviar a la carpeta email"; what was written
// stays.
void EscribeFicheroCarpetaEmail(Programa& p, const std::vector<std::string>& lineas,
                                bool cabecera_listado, std::string& asunto,
                                const std::string& carpeta, const std::string& prefijo);

#endif  // ZOV_SALESRULES_EXPORTACIONES_H_
