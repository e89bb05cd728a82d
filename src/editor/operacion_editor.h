#ifndef ZOV_EDITOR_OPERACION_EDITOR_H_
#define ZOV_EDITOR_OPERACION_EDITOR_H_

#include <exception>
#include <functional>
#include <string>
#include <string_view>

#include "data/linea_pedido.h"
#include "editor/clave_operacion.h"
#include "platform/database.h"

class Programa;

// How the line editor's operations run: the operation access check, one
// transaction for the store changes of one operation, and the report of an
// operation that failed.

// The operation access check is ClaveOperacionConcedida (clave_operacion.h).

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
