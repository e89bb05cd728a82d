#ifndef ZOV_EDITOR_OPERACION_EDITOR_H_
#define ZOV_EDITOR_OPERACION_EDITOR_H_

#include <exception>
#include <functional>
#include <string>
#include <string_view>

#include "data/linea_pedido.h"
#include "platform/database.h"

class Programa;

// How the line editor's operations run: the operation access check, one
// transaction for the store changes of one operation, and the report of an
// operation that failed.

// The operation access check of a key ("C_INVITA", "DESCUENTO"): true at
// once when ClavesAcceso holds no code for it (DameClaveAcceso, read at
// every check); otherwise the prompt on the code keypad (PideClave) and
// true only when the typed code verifies (VerificaClaveAcceso: the code or
// one of its comma-separated codes). A cancelled keypad, or nobody at the
// screen, is a refusal. The typed code is cleared from ValorIntroducido
// before this returns and is never logged. Errors of the code cache reach
// the caller.
bool ClaveOperacionConcedida(Programa& p, std::string_view clave, const std::string& prompt);

// Runs `cambios` as one transaction on Connection1 (opening a released
// connection first): committed when it returns; when it raises, rolled
// back, so the store is as it was, and the error reaches the caller. Inside
// a caller's transaction it is one more level of it.
void EnTransaccionEditor(Programa& p, const std::function<void()>& cambios);

// The current row of a line-store record set as an order line: Nlinea,
// Grupo, LugarPreparacion, CodigoFamilia, Codigo, Descripcion, Cantidad,
// Punitario, Precio, Calificador1 to 5, Operador, TipoArticulo,
// IvaArticulo, Puntos and Cocina; a Null text is "", a Null number 0, a
// Null flag off. A missing row raises Error(kNoCurrentRecord).
LineaPedido LineaGuardadaEditor(const platform::Recordset& rs);
// The row's Impreso, a Null one off.
bool LineaGuardadaImpresa(const platform::Recordset& rs);

// The report of an operation whose changes were rolled back: the daily log
// gets the operation's name, a blank and the error's description; the
// message list gets `aviso`, a carriage return and the description.
// Raises nothing.
void AvisaFalloEditor(Programa& p, const std::string& operacion, const std::string& aviso,
                      const std::exception& e);

#endif  // ZOV_EDITOR_OPERACION_EDITOR_H_
