/*
 * Reads the fields of one row so that a Null costs only that field. The typed readers go through
 * Valor, which notes the column, and AnotaFilaConNulos turns the notes into one log line. The
 * notes are never cleared, so each row needs its own LectorFila, logged after its last read.
 */
#include "masterdata/lectura_campos.h"

#include "core/registro.h"
#include "platform/regional.h"

const platform::Variant* LectorFila::Valor(const std::string& campo) {
  const platform::Variant& v = rs_.Field(campo);
  if (v.IsNull()) {
    nulos_.push_back(campo);
    return nullptr;
  }
  return &v;
}

std::string LectorFila::Texto(const std::string& campo) {
  const platform::Variant* v = Valor(campo);
  return v ? v->AsText() : std::string();
}

double LectorFila::Doble(const std::string& campo) {
  const platform::Variant* v = Valor(campo);
  return v ? v->AsDouble() : 0.0;
}

bool LectorFila::Bandera(const std::string& campo) {
  const platform::Variant* v = Valor(campo);
  return v ? v->AsBool() : false;
}

int16_t LectorFila::Entero16(const std::string& campo) {
  const platform::Variant* v = Valor(campo);
  // CInt rounds halves to the even number, so 2.5 gives 2 and 3.5 gives 4.
  return v ? platform::CInt(v->AsDouble()) : int16_t{0};
}

bool AnotaFilaConNulos(Programa& p, const std::string& procedimiento, const std::string& que,
                       const std::string& clave, const LectorFila& fila) {
  if (fila.Nulos().empty()) return false;
  std::string columnas;
  for (const std::string& c : fila.Nulos()) {
    if (!columnas.empty()) columnas += ",";
    columnas += c;
  }
  EscribeLog(p, procedimiento + ": " + que + " " + clave + " con nulos en " + columnas);
  return true;
}
