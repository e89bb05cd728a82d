/*
 * Decides what an entered code may do, from two sets of data held in memory: the users with their
 * groups and the access codes of the protected operations. CargaUsuarios must fill the users
 * before a group check can run; a check then walks elements 1 to UBound, matches the code with
 * CodigoEnLista and compares the group it finds. EsClaveAvanzadaBd passes that memory by and
 * queries the database again. The two Comprobacion functions wrap checks as callbacks for the
 * keypad.
 */
#include "data/usuarios.h"

#include <functional>
#include <initializer_list>
#include <utility>

#include "core/clave.h"
#include "core/programa.h"
#include "platform/error.h"

namespace {

constexpr std::string_view kAdministradores = "ADMINISTRADORES";
constexpr std::string_view kAvanzados = "AVANZADOS";
constexpr std::string_view kOperadores = "OPERADORES";
constexpr std::string_view kFranquiciados = "FRANQUICIADOS";

// The group of the first user whose codes include the code; empty when no
// user has it.
std::string GrupoDelCodigo(Programa& p, std::string_view codigo) {
  const UsuariosGrupos& usuarios = p.Parte<UsuariosGrupos>();
  const int64_t ultimo = usuarios.UBound();
  for (int64_t i = 1; i <= ultimo; ++i) {
    // The first match decides, even when a later user shares the code: with "12,34" in element 1
    // and "34" in element 2, the code "34" gets the group of element 1.
    if (CodigoEnLista(usuarios[i].Usuario, codigo)) return usuarios[i].Grupo;
  }
  return std::string();
}

bool EsDeGrupo(Programa& p, std::string_view codigo,
               std::initializer_list<std::string_view> grupos) {
  // An unknown code leaves grupo empty, which equals none of the names the checks pass, so it is
  // refused without a test of its own.
  const std::string grupo = GrupoDelCodigo(p, codigo);
  for (std::string_view g : grupos) {
    if (grupo == g) return true;
  }
  return false;
}

// A Null field equals nothing, as a comparison with Null is never true.
bool Igual(const platform::Variant& campo, std::string_view texto) {
  return !campo.IsNull() && campo.AsText() == texto;
}

}  // namespace

void UsuariosGrupos::ReDim(int64_t ultimo) {
  if (ultimo < 0) platform::Raise(platform::kSubscriptOutOfRange);
  // One element more than ultimo, so ReDim(0) still counts as dimensioned: with no users UBound is
  // 0 and the walks from 1 make no turn instead of raising.
  elementos_.assign(static_cast<size_t>(ultimo) + 1, UsuarioGrupo{});
}

int64_t UsuariosGrupos::UBound() const {
  if (elementos_.empty()) platform::Raise(platform::kSubscriptOutOfRange);
  return static_cast<int64_t>(elementos_.size()) - 1;
}

UsuarioGrupo& UsuariosGrupos::operator[](int64_t indice) {
  if (indice < 0 || indice >= static_cast<int64_t>(elementos_.size())) {
    platform::Raise(platform::kSubscriptOutOfRange);
  }
  return elementos_[static_cast<size_t>(indice)];
}

const UsuarioGrupo& UsuariosGrupos::operator[](int64_t indice) const {
  // The cast only shares the bounds check; the element goes out as const again.
  return const_cast<UsuariosGrupos&>(*this)[indice];
}

void CargaUsuarios(Programa& p, platform::Recordset& rs) {
  UsuariosGrupos& usuarios = p.Parte<UsuariosGrupos>();
  // Read before ReDim, so that a record set that raises here leaves the users loaded earlier in
  // place.
  const int64_t cuenta = rs.RecordCount();
  usuarios.ReDim(cuenta);
  for (int64_t i = 1; i <= cuenta; ++i) {
    usuarios[i].Grupo = rs["Grupo"].AsText();
    usuarios[i].Usuario = rs["Usuario"].AsText();
    rs.MoveNext();
  }
}

bool CodigoEnLista(std::string_view valor, std::string_view codigo) {
  // This whole comparison is the one place where an empty value can match the empty code; the loop
  // below skips empty pieces.
  if (valor.find(',') == std::string_view::npos) return valor == codigo;
  size_t inicio = 0;
  // Traced on "12,34": the first piece is "12" and inicio becomes 3; no further comma is found, so
  // fin is the size, 5, and the piece is "34"; inicio becomes 6 and the loop ends.
  while (inicio <= valor.size()) {
    size_t fin = valor.find(',', inicio);
    if (fin == std::string_view::npos) fin = valor.size();
    const std::string_view pieza = valor.substr(inicio, fin - inicio);
    if (!pieza.empty() && pieza == codigo) return true;
    inicio = fin + 1;
  }
  return false;
}

bool EsAdministrador(Programa& p, std::string_view codigo) {
  return EsDeGrupo(p, codigo, {kAdministradores});
}

bool EsAvanzado(Programa& p, std::string_view codigo) { return EsDeGrupo(p, codigo, {kAvanzados}); }

bool EsUsuarioAvanzado(Programa& p, std::string_view codigo) {
  return EsDeGrupo(p, codigo, {kAvanzados, kAdministradores, kFranquiciados});
}

bool EsUsuarioValido(Programa& p, std::string_view codigo) {
  return EsDeGrupo(p, codigo, {kAvanzados, kAdministradores, kOperadores, kFranquiciados});
}

uint8_t NivelUsuario(Programa& p, std::string_view codigo) {
  const UsuariosGrupos& usuarios = p.Parte<UsuariosGrupos>();
  const int64_t ultimo = usuarios.UBound();
  for (int64_t i = 1; i <= ultimo; ++i) {
    if (!CodigoEnLista(usuarios[i].Usuario, codigo)) continue;
    const std::string& grupo = usuarios[i].Grupo;
    if (grupo == kFranquiciados) return 3;
    if (grupo == kAdministradores) return 2;
    if (grupo == kAvanzados) return 1;
    // A known user of another group, "OPERADORES" included, gets 0, which keeps it apart from the
    // 10 of an unknown code.
    return 0;
  }
  return 10;
}

bool EsClaveAvanzadaBd(Programa& p, const std::string& prompt) {
  p.Nucleo().TextoMensaje = prompt;
  DataEnvironment1& de = DE(p);
  de.Ejecuta(kComandoUsuarios, {});
  platform::Recordset& rs = de.Rs(kComandoUsuarios.Nombre);
  const std::string& introducido = p.Nucleo().ValorIntroducido;
  bool encontrado = false;
  const int64_t cuenta = rs.RecordCount();
  for (int64_t i = 1; i <= cuenta && !encontrado; ++i) {
    const platform::Variant& grupo = rs["Grupo"];
    if ((Igual(grupo, kAvanzados) || Igual(grupo, kAdministradores)) &&
        Igual(rs["Usuario"], introducido)) {
      encontrado = true;
    } else {
      rs.MoveNext();
    }
  }
  rs.Close();
  return encontrado;
}

std::string DameClaveAcceso(Programa& p, std::string_view clave) {
  const ClavesAccesoPrograma& claves = p.Parte<ClavesAccesoPrograma>();
  if (claves.ClavesAcceso.empty()) platform::Raise(platform::kSubscriptOutOfRange);
  // Entry 0 is the empty filler and would match an empty key.
  for (size_t i = 1; i < claves.ClavesAcceso.size(); ++i) {
    if (claves.ClavesAcceso[i].Codigo == clave) return claves.ClavesAcceso[i].Valor;
  }
  // With "" VerificaClaveAcceso would accept the empty code, so a key missing because the table
  // could not be read must answer the marker instead.
  return claves.ClavesIlegibles ? std::string(kClaveIlegible) : std::string();
}

bool VerificaClaveAcceso(Programa& p, std::string_view clave, std::string_view codigo) {
  return CodigoEnLista(DameClaveAcceso(p, clave), codigo);
}

namespace {

ClaveComprobada Veredicto(const std::function<bool()>& comprueba,
                          ClaveComprobada erronea = ClaveComprobada::kErronea) {
  bool correcta = false;
  try {
    correcta = comprueba();
  } catch (const platform::Error&) {
    correcta = false;
  }
  return correcta ? ClaveComprobada::kCorrecta : erronea;
}

}  // namespace

ComprobacionClave ComprobacionUsuarioAvanzado(Programa& p, ClaveComprobada erronea) {
  // The callback runs after this function has returned: it copies erronea but holds p by
  // reference, so p must outlive it.
  return {kClavesUsuarios, [&p, erronea](const std::string& codigo) {
            return Veredicto(
                [&] {
                  // Before the first load UBound would raise; asking Dimensionado first makes that
                  // case a plain wrong code.
                  return p.Parte<UsuariosGrupos>().Dimensionado() && EsUsuarioAvanzado(p, codigo);
                },
                erronea);
          }};
}

ComprobacionClave ComprobacionAcceso(Programa& p, std::string clave) {
  const std::string tipo = clave;
  return {tipo, [&p, clave = std::move(clave)](const std::string& codigo) {
            return Veredicto([&] { return VerificaClaveAcceso(p, clave, codigo); });
          }};
}
