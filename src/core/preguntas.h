#ifndef ZOV_CORE_PREGUNTAS_H_
#define ZOV_CORE_PREGUNTAS_H_

#include <string>

class Programa;

// Puts a yes/no question to the user: TipoMensaje 2, FrmMensaje.EsImportante
// on when importante (the warning look), TextoMensaje the question, the
// question appended to the main window's message list (AgregaMensajeLista),
// then FrmMensaje shown modally for the answer. Returns RespuestaMensaje:
// true for yes. With nobody at the screen (Unattended) the answer is no,
// without a dialog. Errors of the message list reach the caller.
bool PreguntaSiNo(Programa& p, const std::string& texto, bool importante = false);

// Asks for a code: the prompt in TextoMensaje, FrmClave shown modally with
// its cancel key hidden (Escape still cancels). Leaves the typed code in
// ValorIntroducido, "" when the user cancelled, the keypad was closed
// otherwise or nobody is at the screen (Unattended: no dialog).
void PideClave(Programa& p, const std::string& prompt);

#endif  // ZOV_CORE_PREGUNTAS_H_
