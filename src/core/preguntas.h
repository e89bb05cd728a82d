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
// FrmMensaje.EsImportante on when importante (the warning look) and off
// otherwise, its self-close time and second line cleared (a question waits
// for its answer), TextoMensaje the question, and FrmMensaje shown modally
// for the answer. Returns RespuestaMensaje:
// true for yes. With nobody at the screen (Unattended) the answer is no,
// without a dialog. Errors of the message list reach the caller.
bool PreguntaSiNo(Programa& p, const std::string& texto, bool importante = false);
// The same question with `segunda` as the dialog's second line (Texto2),
// under it; the line is cleared again once the dialog closes.
bool PreguntaSiNoExplicada(Programa& p, const std::string& texto, const std::string& segunda,
                           bool importante = false);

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

// An information message shown where the user looks: the text appended to
// the main window's message list (ListaMensaje), then TipoMensaje 1,
// TextoMensaje the text, and FrmMensaje shown modally with its accept key
// alone until the user presses it, `segunda` under it as its second line
// (Texto2), without the warning look and without closing itself. It asks
// nothing: RespuestaMensaje is left as it was found. With nobody at the
// screen (Unattended), or while the dialog is showing another message, the
// text is only listed. Errors of the message list reach the caller.
void MuestraAviso(Programa& p, const std::string& texto, const std::string& segunda = "");

#endif  // ZOV_CORE_PREGUNTAS_H_
