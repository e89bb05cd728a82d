#ifndef ZOV_CORE_PREGUNTAS_H_
#define ZOV_CORE_PREGUNTAS_H_

#include <cstdint>
#include <string>

#include "core/clave.h"

class Programa;

// The prompts. Each one resets the answers it is read by before it starts
// (RespuestaMensaje to no, Cancelado off, ValorIntroducido empty), so an
// answer an earlier dialog left behind never decides a later question, and
// a prompt that opens no dialog answers no.

// Puts a yes/no question to the user: the question appended to the main
// window's message list (ListaMensaje), then TipoMensaje 2,
// FrmMensaje.EsImportante on when importante (the warning look),
// TextoMensaje the question, and FrmMensaje shown modally for the answer. Returns RespuestaMensaje:
// true for yes. With nobody at the screen (Unattended) the answer is no,
// without a dialog. Errors of the message list reach the caller.
bool PreguntaSiNo(Programa& p, const std::string& texto, bool importante = false);

// A yes/no question that answers itself no after `segundos` seconds on the
// program's clock: TipoMensaje 2, TextoMensaje the question, FrmMensaje shown
// modally, its own self-close (miTiempo, which would answer yes) kept off.
// Returns RespuestaMensaje: true only when the user pressed yes. With nobody
// at the screen (Unattended) the answer is no, without a dialog.
bool PreguntaSiNoTemporizada(Programa& p, const std::string& texto, int32_t segundos);

// A question that only goes to the message list, where nobody can answer
// it: the question appended with ListaMensaje, then TipoMensaje 2 and
// TextoMensaje the question. Answers no: RespuestaMensaje is false afterwards.
// Errors of the message list reach the caller.
bool PreguntaEnLista(Programa& p, const std::string& texto);

// Asks for a code: the prompt in TextoMensaje, FrmClave shown modally with
// its cancel key hidden (Escape, or the accept key with nothing typed,
// still cancels). Leaves the typed code in
// ValorIntroducido, "" when the user cancelled or the keypad was closed
// otherwise (Cancelado then on), and "" with Cancelado off when nobody is at
// the screen (Unattended: no dialog). The caller clears ValorIntroducido as
// soon as it has checked the code.
void PideClave(Programa& p, const std::string& prompt);
// The same keypad armed with a check (ArmaComprobacionClave): it hands back
// only a code the check accepts (or hands back), or a cancel.
void PideClave(Programa& p, const std::string& prompt, ComprobacionClave comprobacion);

// An information for the person at the screen: the text appended to the
// main window's message list (ListaMensaje), then TipoMensaje 1,
// TextoMensaje the text and FrmMensaje shown modally with its accept key
// alone; with `segundos` (1 to 32) it accepts itself after that many
// seconds (miTiempo), so a screen nobody watches is not held. With nobody
// at the screen (Unattended) it is only listed. Errors of the list and of
// the dialog reach the caller.
void MuestraInformacion(Programa& p, const std::string& texto, int16_t segundos = 0);

#endif  // ZOV_CORE_PREGUNTAS_H_
