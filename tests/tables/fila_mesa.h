#ifndef ZOV_TESTS_TABLES_FILA_MESA_H_
#define ZOV_TESTS_TABLES_FILA_MESA_H_

#include <set>
#include <string>

#include "comun/mesa_en_pantalla.h"
#include "platform/regional.h"

// The `columnas` (a SELECT list) of the DefMesas row of `mesa`, joined by
// "|": the columns named in `banderas` as 1 or 0, Fecha as DD/MM/YYYY,
// hora as HH:MM, Null as "Null", the rest as their text.
inline std::string FilaDefMesas(MesaEnPantalla& m, const std::string& columnas,
                                const std::string& mesa, const std::set<std::string>& banderas) {
  platform::Recordset rs =
      m.Consulta("SELECT " + columnas + " FROM DefMesas WHERE nMesa = ?", {mesa});
  std::string fila;
  for (int i = 0; i < rs.FieldCount(); ++i) {
    const std::string nombre = rs.FieldName(i);
    const platform::Variant& v = rs.Field(i);
    std::string texto;
    if (v.IsNull()) {
      texto = "Null";
    } else if (banderas.count(nombre)) {
      texto = v.AsBool() ? "1" : "0";
    } else if (nombre == "Fecha") {
      texto = platform::FormatDate(v.AsDateTime(), "DD/MM/YYYY");
    } else if (nombre == "hora") {
      texto = platform::FormatDate(v.AsDateTime(), "HH:MM");
    } else {
      texto = v.AsText();
    }
    fila += (i ? "|" : "") + texto;
  }
  return fila;
}

#endif  // ZOV_TESTS_TABLES_FILA_MESA_H_
