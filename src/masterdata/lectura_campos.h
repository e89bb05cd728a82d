#ifndef ZOV_MASTERDATA_LECTURA_CAMPOS_H_
#define ZOV_MASTERDATA_LECTURA_CAMPOS_H_

#include <cstdint>
#include <string>
#include <vector>

#include "platform/database.h"

class Programa;

// Reads the fields of the current row of a master-data query for the caches
// that must survive an incomplete row: a Null field gives the empty value
// of its type (empty text, 0, off) and its column is noted, so that the
// loader can log the row and go on. Any other failure (an unknown column,
// no current row, a text that is no number) raises as the record set does.
class LectorFila {
 public:
  explicit LectorFila(const platform::Recordset& rs) : rs_(rs) {}

  // The field as text.
  std::string Texto(const std::string& campo);
  // The field as a double.
  double Doble(const std::string& campo);
  // The field as a flag: a number not 0, or "True".
  bool Bandera(const std::string& campo);
  // The field as a 16-bit integer, rounded half to even; out of range
  // raises kOverflow.
  int16_t Entero16(const std::string& campo);

  // The columns read as Null so far, in reading order.
  const std::vector<std::string>& Nulos() const { return nulos_; }

 private:
  // The field, or nullptr after noting the column when it is Null.
  const platform::Variant* Valor(const std::string& campo);

  const platform::Recordset& rs_;
  std::vector<std::string> nulos_;
};

// When the row had Null fields, writes to the daily log the line
// "<procedimiento>: <que> <clave> con nulos en <col1>,<col2>" and returns
// true. Keys and column names only: never a field's value.
bool AnotaFilaConNulos(Programa& p, const std::string& procedimiento, const std::string& que,
                       const std::string& clave, const LectorFila& fila);

#endif  // ZOV_MASTERDATA_LECTURA_CAMPOS_H_
