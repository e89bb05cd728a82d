/*
 * Gives the line editor's operations their common ground: a transaction around their store
 * changes, the conversion of a stored row to a LineaPedido, and the report of a failure. The
 * conversion goes through three small readers that settle Null before asking for a value.
 */
#include "editor/operacion_editor.h"

#include <string>

#include "core/errores.h"
#include "core/mensajes.h"
#include "core/preguntas.h"
#include "core/programa.h"
#include "core/registro.h"
#include "data/entorno_datos.h"
#include "data/transaccion.h"
#include "data/usuarios.h"
#include "platform/regional_numbers.h"
#include "platform/variant.h"

namespace {

std::string OperacionTexto(const platform::Recordset& rs, const std::string& columna) {
  const platform::Variant& v = rs[columna];
  return v.IsNull() ? std::string() : v.AsText();
}

// Callers cannot tell a Null from a stored 0; a line whose Precio is Null passes the amount test
// of LineaInvitada.
double OperacionNumero(const platform::Recordset& rs, const std::string& columna) {
  const platform::Variant& v = rs[columna];
  return v.IsNull() ? 0 : v.AsDouble();
}

bool OperacionMarca(const platform::Recordset& rs, const std::string& columna) {
  const platform::Variant& v = rs[columna];
  return !v.IsNull() && v.AsBool();
}

}  // namespace

void EnTransaccionEditor(Programa& p, const std::function<void()>& cambios) {
  EnTransaccion(p, cambios);
}

void AvisaFalloEditor(Programa& p, const std::string& operacion, const std::string& aviso,
                      const std::exception& e) {
  const std::string descripcion = DescripcionError(e);
  EscribeLog(p, operacion + " " + descripcion);
  // The log is written first and the notice is shielded, so an error while showing it cannot
  // escape from the caller's handler.
  IgnoraError([&] { Avisa(p, aviso + kCR + MotivoLlano(e)); });
}

LineaPedido LineaGuardadaEditor(const platform::Recordset& rs) {
  // Fields not filled below, PrecioIncrementoMenu among them, keep the defaults of LineaPedido.
  LineaPedido l;
  l.Nlinea = OperacionTexto(rs, "Nlinea");
  l.Grupo = OperacionTexto(rs, "Grupo");
  l.LugarPreparacion = OperacionTexto(rs, "LugarPreparacion");
  l.CodigoFamilia = OperacionTexto(rs, "CodigoFamilia");
  l.Codigo = OperacionTexto(rs, "Codigo");
  l.Descripcion = OperacionTexto(rs, "Descripcion");
  l.DescripcionTactil = l.Descripcion;
  l.Cantidad = OperacionNumero(rs, "Cantidad");
  l.Punitario = OperacionNumero(rs, "Punitario");
  l.Precio = OperacionNumero(rs, "Precio");
  // Pointers let one loop fill five separate fields: index 0 reads column Calificador1, index 4
  // reads Calificador5.
  int16_t* calificadores[] = {&l.Calificador1, &l.Calificador2, &l.Calificador3, &l.Calificador4,
                              &l.Calificador5};
  for (int i = 0; i < 5; ++i) {
    *calificadores[i] = platform::CInt(OperacionNumero(rs, "Calificador" + std::to_string(i + 1)));
  }
  l.Operador = OperacionTexto(rs, "Operador");
  l.TipoArticulo = OperacionTexto(rs, "TipoArticulo");
  l.IvaArticulo = OperacionNumero(rs, "IvaArticulo");
  l.Puntos = platform::CLng(OperacionNumero(rs, "Puntos"));
  l.Cocina = OperacionMarca(rs, "Cocina");
  return l;
}

bool LineaGuardadaImpresa(const platform::Recordset& rs) { return OperacionMarca(rs, "Impreso"); }
