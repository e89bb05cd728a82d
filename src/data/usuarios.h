#ifndef ZOV_DATA_USUARIOS_H_
#define ZOV_DATA_USUARIOS_H_

#include <cstdint>
#include <string>
#include <vector>

#include "platform/database.h"

class Programa;

// One user of the main database as held in memory.
struct UsuarioGrupo {
  // The user's access code, or several codes separated by ",".
  std::string Usuario;
  // The name of the user's group ("ADMINISTRADORES", "AVANZADOS", ...).
  std::string Grupo;
};

// The program's users (UsuariosGrupos): elements 1 to the number of users
// in the order of the users query's rows; element 0 exists and stays empty.
// Until the first load the array has no bounds: every access raises
// kSubscriptOutOfRange, as walking an undimensioned array does.
class UsuariosGrupos {
 public:
  explicit UsuariosGrupos(Programa&) {}
  UsuariosGrupos(const UsuariosGrupos&) = delete;
  UsuariosGrupos& operator=(const UsuariosGrupos&) = delete;

  // Redimensions to elements 0 to ultimo, all empty (ReDim, without
  // Preserve). A negative ultimo raises kSubscriptOutOfRange.
  void ReDim(int64_t ultimo);
  // False until the first ReDim.
  bool Dimensionado() const { return !elementos_.empty(); }
  // The highest index; raises kSubscriptOutOfRange while not dimensioned.
  int64_t UBound() const;
  // The element; raises kSubscriptOutOfRange outside 0 to UBound.
  UsuarioGrupo& operator[](int64_t indice);
  const UsuarioGrupo& operator[](int64_t indice) const;

  // The record set the array was last filled from (RsUsuariosGrupos): the
  // start-up loader and the lost-connection recovery keep it here.
  platform::Recordset& RsUsuariosGrupos() { return rs_; }

 private:
  std::vector<UsuarioGrupo> elementos_;
  platform::Recordset rs_;
};

// The users query, also the stored command Usuarios of the data
// environment: fields Usuario and Grupo.
inline constexpr char kConsultaUsuarios[] =
    "SELECT Usuarios.Descripcion AS Usuario, Grupos.Descripcion AS Grupo FROM Grupos, Usuarios "
    "WHERE Grupos.Descripcion = Usuarios.Grupo";

// Rebuilds UsuariosGrupos from the record set: elements 0 to its record
// count, row k (counted from the current row) into element k. Leaves the
// record set after its last row. Traps nothing: a closed record set raises
// kClosedObject and leaves the array as it was; a Null field raises
// kInvalidUseOfNull with the rows before it stored.
void CargaUsuarios(Programa& p, platform::Recordset& rs);

#endif  // ZOV_DATA_USUARIOS_H_
