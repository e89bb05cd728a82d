#ifndef ZOV_EDITOR_CONSULTAS_LINEA_H_
#define ZOV_EDITOR_CONSULTAS_LINEA_H_

#include <string>

#include "platform/database.h"

class Programa;

// The questions the line editor's operations ask about the edited line and
// its table before they delete or change anything. The edited line is
// CodigoInterno of Mesa (DatosModificarLinea); reads go to the line store
// of the dialect in use on Connection1, with every value bound. Except
// ImpresoraDelLugar, nothing is trapped or reported: a failing read
// reaches the caller.

// The printer name of the first kitchen printer (ImpresorasLotes, in list
// order) whose place code, upper-cased, equals `lugar` as given (the
// argument is not upper-cased); "" when none does.
std::string ImpresoraDelLugar(Programa& p, const std::string& lugar);

// True when the line store holds no line of the table.
bool MesaSinLineas(Programa& p, const std::string& mesa);

// Whether the edited line, printed or not, may be deleted on its own: false
// for a table of fewer than two lines, and false when the edited line is
// the table's only printed line; true otherwise.
bool PuedeBorrarseLineaImpresa(Programa& p, const std::string& mesa);

// The table's lines whose Impreso equals the flag and whose TipoArticulo is
// not "P" (a menu's course goes with its menu), in ascending Nlinea, as a
// materialised copy. The statement, with its markers, is left in the
// editor's Sql.
platform::Recordset LineasMesaPorImpreso(Programa& p, const std::string& mesa, bool impreso);

// True unless the table header's Norden (the number given to the table's
// bill) is exactly "0": an empty or Null Norden counts as a number. A table
// the header command finds no row of raises Error(kNoCurrentRecord).
bool MesaTieneDocumento(Programa& p, const std::string& mesa);

// True when the edited line is not printed, or while PermiteBorrado is on.
// A line the store does not hold raises Error(kNoCurrentRecord).
bool LineaModificable(Programa& p);
// The same for line `nlinea` of table `mesa`.
bool LineaModificable(Programa& p, const std::string& mesa, const std::string& nlinea);

#endif  // ZOV_EDITOR_CONSULTAS_LINEA_H_
