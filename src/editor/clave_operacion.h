#ifndef ZOV_EDITOR_CLAVE_OPERACION_H_
#define ZOV_EDITOR_CLAVE_OPERACION_H_

#include <string>
#include <string_view>

class Programa;

// The operation access check of a key that an operation asks itself
// ("C_INVITA", "DESCUENTO"): true at once when ClavesAcceso holds no code
// for it (DameClaveAcceso, read at every check); otherwise the prompt on
// the code keypad (PideClave) and true only when the typed code verifies
// (VerificaClaveAcceso: the code or one of its comma-separated codes). A
// cancelled keypad, or nobody at the screen, is a refusal. The typed code
// leaves ValorIntroducido before this returns and is never logged. Errors
// of the code cache reach the caller.
bool ClaveOperacionConcedida(Programa& p, std::string_view clave, const std::string& prompt);

#endif  // ZOV_EDITOR_CLAVE_OPERACION_H_
