/*
 * Keeps the rows read for each customer code, or the error that reading them raised, and gives
 * either back on request. Guarda or GuardaFallo must have run for a code before Filas asks for it.
 */
#include "ticketprinter/clientes_documento.h"

#include <utility>

#include "platform/database_errors.h"
#include "platform/error.h"

platform::Recordset ClientesDocumento::Filas(const std::string& codigo) const {
  const auto it = leidas_.find(codigo);
  if (it == leidas_.end()) {
    throw platform::Error(platform::kItemNotFound, "Cliente no leído: " + codigo);
  }
  const Leidas& l = it->second;
  // The stored failure is raised again at each request, as if the read had just failed.
  if (l.fallo) std::rethrow_exception(l.fallo);
  return platform::Recordset(l.nombres, l.filas);
}

void ClientesDocumento::Guarda(const std::string& codigo, platform::Recordset& rs) {
  auto nombres = std::make_shared<std::vector<std::string>>();
  for (int i = 0; i < rs.FieldCount(); ++i) nombres->push_back(rs.FieldName(i));
  Leidas l{std::move(nombres), {}, nullptr};
  for (; !rs.Eof(); rs.MoveNext()) {
    std::vector<platform::Variant> fila;
    for (int i = 0; i < rs.FieldCount(); ++i) fila.push_back(rs.Field(i));
    l.filas.push_back(std::move(fila));
  }
  // Stored only after the last row, so an error while reading leaves the code's earlier entry
  // untouched.
  leidas_[codigo] = std::move(l);
}

void ClientesDocumento::GuardaFallo(const std::string& codigo, std::exception_ptr fallo) {
  leidas_[codigo] = Leidas{nullptr, {}, std::move(fallo)};
}
