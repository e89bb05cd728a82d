#include "data/usuarios.h"

#include "core/programa.h"
#include "platform/error.h"

void UsuariosGrupos::ReDim(int64_t ultimo) {
  if (ultimo < 0) platform::Raise(platform::kSubscriptOutOfRange);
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
  return const_cast<UsuariosGrupos&>(*this)[indice];
}

void CargaUsuarios(Programa& p, platform::Recordset& rs) {
  UsuariosGrupos& usuarios = p.Parte<UsuariosGrupos>();
  const int64_t cuenta = rs.RecordCount();
  usuarios.ReDim(cuenta);
  for (int64_t i = 1; i <= cuenta; ++i) {
    usuarios[i].Grupo = rs["Grupo"].AsText();
    usuarios[i].Usuario = rs["Usuario"].AsText();
    rs.MoveNext();
  }
}
