#ifndef ZOV_MAINWINDOW_AUDITORIA_H_
#define ZOV_MAINWINDOW_AUDITORIA_H_

#include <string>

class Programa;

// The audit rows of sensitive till actions, one routine per action. Each
// writes one row of Anulaciones through GrabarAnulacion with the current
// date and time, the current operator (SesionVenta::NombreOperadorActual), this till
// (CajaDefecto), quantity 1, place "000", family "00", Z "0" and both
// printed flags true; only the description, the marker nMesa and the
// amount differ. None raises: when the row cannot be written, the mouse
// pointer goes back to the default and the routine's failure text, a
// carriage return and the error's description go to the main window's
// message list as an information message (TipoMensaje 1); nothing is
// written and nothing retried.

// A cancelled part of a document: the first 75 characters of texto,
// marker "*** ANULA LINEA DOC", the amount as given.
// Only tests call it: no road of this program records a cancelled part of a
// document.
void GrabaAnulaLineaDoc(Programa& p, const std::string& texto, const std::string& importe);

// A cancelled document: the first 75 characters of texto, marker
// "*** ANULA DOC", the amount as given.
void GrabaAnulaDoc(Programa& p, const std::string& texto, const std::string& importe);

// A cancellation refused because the drawer had not validated the
// document: "*** Intento anulacion sin validar cajon " and texto whole.
void GrabaIntentoAnulacion(Programa& p, const std::string& texto);

// An action on a document (its repetition): etiqueta followed by asunto,
// whole ("Repite doc " + the document code).
void GrabaAuditoria(Programa& p, const std::string& asunto, const std::string& etiqueta);

// The drawer opened with the drawer key: "*** Apertura cajon".
void GrabaAperturaCajon(Programa& p);

// The drawer control switched off: "*** DESACTIVA CONTROL cajon".
void GrabaDesactivaControlCajon(Programa& p);

// The drawer seen closed after an opening: "*** Cerrado cajon".
void GrabaCierreCajon(Programa& p);

#endif  // ZOV_MAINWINDOW_AUDITORIA_H_
