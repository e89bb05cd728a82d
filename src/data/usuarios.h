#ifndef ZOV_DATA_USUARIOS_H_
#define ZOV_DATA_USUARIOS_H_

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/clave.h"
#include "data/entorno_datos.h"
#include "platform/database.h"

class Programa;

// The users of the main database with their groups, and the access codes of
// the protected operations. Codes are secrets: nothing here writes one to
// the log, the message list or a screen, and no error text carries one.
// None of these operations traps errors: a failure reaches the caller.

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
// environment (record set rsUsuarios): fields Usuario and Grupo.
inline constexpr char kConsultaUsuarios[] =
    "SELECT Usuarios.Descripcion AS Usuario, Grupos.Descripcion AS Grupo FROM Grupos, Usuarios "
    "WHERE Grupos.Descripcion = Usuarios.Grupo";
inline const ComandoAlmacenado kComandoUsuarios{"Usuarios", kConsultaUsuarios, 1};

// Rebuilds UsuariosGrupos from the record set: elements 0 to its record
// count, row k (counted from the current row) into element k. Leaves the
// record set after its last row. A closed record set raises kClosedObject
// and leaves the array as it was; a Null field raises kInvalidUseOfNull
// with the rows before it stored.
void CargaUsuarios(Programa& p, platform::Recordset& rs);

// The matching rule of a stored code value: a value without "," matches
// only a code equal to it (so an empty value matches only the empty code);
// a comma list matches a code equal to one of its non-empty pieces, the
// last one included. Comparisons are exact and case-sensitive; nothing is
// trimmed.
bool CodigoEnLista(std::string_view valor, std::string_view codigo);

// The group checks. Each takes the group of the first user, from element 1
// on, whose Usuario matches the code (CodigoEnLista) and compares it
// exactly with the names of the check; no matching user gives no group.
// UsuariosGrupos not loaded yet raises kSubscriptOutOfRange.
//
// EsAdministrador, EsAvanzado and EsUsuarioValido: only tests call them;
// the protected keys of this program ask EsUsuarioAvanzado or NivelUsuario.
//
// "ADMINISTRADORES".
bool EsAdministrador(Programa& p, std::string_view codigo);
// "AVANZADOS".
bool EsAvanzado(Programa& p, std::string_view codigo);
// "AVANZADOS", "ADMINISTRADORES" or "FRANQUICIADOS".
bool EsUsuarioAvanzado(Programa& p, std::string_view codigo);
// "AVANZADOS", "ADMINISTRADORES", "OPERADORES" or "FRANQUICIADOS".
bool EsUsuarioValido(Programa& p, std::string_view codigo);
// 3 "FRANQUICIADOS", 2 "ADMINISTRADORES", 1 "AVANZADOS", 0 any other
// group, 10 when no user has the code.
uint8_t NivelUsuario(Programa& p, std::string_view codigo);

// Puts the prompt in TextoMensaje, reruns the stored command Usuarios and
// answers whether ValorIntroducido equals, exactly and whole, the Usuario
// of a row whose Grupo is "AVANZADOS" or "ADMINISTRADORES" (comma lists
// are not split; "FRANQUICIADOS" is not accepted; a Null field matches
// nothing). The record set is closed again. A failing query raises to the
// caller.
bool EsClaveAvanzadaBd(Programa& p, const std::string& prompt);

// One access-code entry: the operation key ("C_B_LINEA", "DESCUENTO",
// "C_CAJON") and its code, several codes separated by ",", or "" when the
// operation asks for no code.
struct ClaveAcceso {
  std::string Codigo;
  std::string Valor;
};

// The Valor that no keypad produces, for keys whose code could not be read:
// the operation stays protected and no typed code opens it.
inline constexpr char kClaveIlegible[] =
    "\x7F"
    "ILEGIBLE";

// The program's access codes (ClavesAcceso), filled once at start-up from
// the table claves by the master-data loader: entries 1 to n in the query's
// order, entry 0 empty. Empty (no entry 0) until loaded.
struct ClavesAccesoPrograma {
  explicit ClavesAccesoPrograma(Programa&) {}

  std::vector<ClaveAcceso> ClavesAcceso;
  // Set by the loader when the table could not be read: a key that is not
  // in ClavesAcceso then answers kClaveIlegible instead of "".
  bool ClavesIlegibles = false;
};

// The Valor of the first entry, from entry 1 on, whose Codigo equals the
// key exactly; "" when none does (kClaveIlegible while ClavesIlegibles).
// ClavesAcceso not loaded yet raises kSubscriptOutOfRange.
std::string DameClaveAcceso(Programa& p, std::string_view clave);

// Whether the code is accepted for the operation key: CodigoEnLista of the
// key's DameClaveAcceso and the code, so a key with no stored code (or not
// in the table) accepts only the empty code. Errors as DameClaveAcceso.
bool VerificaClaveAcceso(Programa& p, std::string_view clave, std::string_view codigo);

// The keypad's checks (ArmaComprobacionClave) of the two kinds of code: an
// advanced user's (kClavesUsuarios; no user is one before the users are
// loaded) and an operation key's (the key is the kind). A check that
// raises refuses the code. A wrong code answers `erronea`: kErronea for a
// road that asks once (the keypad asks again), kDevuelta for one that
// shows the keypad anew.
ComprobacionClave ComprobacionUsuarioAvanzado(Programa& p,
                                              ClaveComprobada erronea = ClaveComprobada::kErronea);
ComprobacionClave ComprobacionAcceso(Programa& p, std::string clave);

#endif  // ZOV_DATA_USUARIOS_H_
