#include "kitchen/pantalla_cambios.h"

#include <array>
#include <exception>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/errores.h"
#include "core/estado_nucleo.h"
#include "core/mensajes.h"
#include "core/programa.h"
#include "core/registro.h"
#include "data/entorno_datos.h"
#include "data/linea_pedido.h"
#include "data/lineas_mesa_lectura.h"
#include "data/lineas_mesa_sql.h"
#include "data/sesion_venta.h"
#include "keyboard/clic_linea.h"
#include "kitchen/fallos_cocina.h"
#include "kitchen/insercion_aviso.h"
#include "platform/database.h"
#include "platform/regional.h"
#include "platform/variant.h"
#include "salesrules/busquedas_codigo.h"

namespace {

using platform::Variant;

constexpr char kSoloSqlServer[] = "Opción solo habilitada por SqlServer";
constexpr char kNoEncontrado[] = "Articulo no encontrado en cocina";
constexpr char kFalloPantalla[] = "No se pudo enviar datos a pantalla cocina";

using Calificadores = std::array<int16_t, 5>;

// The line's kitchen row: what the notices take from it.
struct FilaCocina {
  Variant Id;
  Variant TipoArticulo;
  Variant Codigo;
  Variant ArticulosPonerExtras;
  Variant ParaLlevar;
};

// The current table as avisococina's NMesa holds it, a whole number.
Variant MesaCola(Programa& p) {
  return Variant(EnteroSql(p.Parte<SesionVenta>().MesaActual(), "mesa"));
}

// The table's order number as avisococina's NumeroPedido holds it; a text
// that is no number is bound as it is and so matches no row.
Variant PedidoCola(Programa& p) {
  const std::string numero = DameNumeroPedidoMesa(p, p.Parte<SesionVenta>().MesaActual());
  if (platform::IsNumeric(numero)) return Variant(platform::CDbl(numero));
  return Variant(numero);
}

// A stored modifier code; Null is a line without that modifier.
int16_t CodigoCalificador(const Variant& v) {
  return v.IsNull() ? int16_t{0} : platform::CInt(v.AsDouble());
}

Calificadores CalificadoresElegidos(Programa& p) {
  const auto& c = p.Parte<SesionVenta>().CalificadoresElegidos();
  return {c[1], c[2], c[3], c[4], c[5]};
}

std::array<std::string, 5> DescripcionesMayusculas(Programa& p, const Calificadores& codigos) {
  std::array<std::string, 5> d;
  for (size_t k = 0; k < codigos.size(); ++k) {
    d[k] = platform::UCase(DameDescripcionCalificador(p, codigos[k]));
  }
  return d;
}

// The first kitchen row of the table's order, line and article, in the
// order they were queued, sent with that course group and those modifiers.
// Only the line's own rows: the same dish on another line of the order
// must not be taken for it.
std::optional<FilaCocina> BuscaFilaCocina(Programa& p, const Variant& mesa, const Variant& pedido,
                                          int32_t nlinea, const std::string& codigo,
                                          const std::string& grupo,
                                          const Calificadores& calificadores) {
  const std::array<std::string, 5> buscadas = DescripcionesMayusculas(p, calificadores);
  platform::Recordset rs = DE(p).Connection1().Execute(
      "select * from avisococina where nmesa=? and numeropedido=? and nlinea=? and codigo=? "
      "order by id",
      {mesa, pedido, Variant(int64_t{nlinea}), Variant(codigo)});
  for (; !rs.Eof(); rs.MoveNext()) {
    const Variant& g = rs["Grupo"];
    if (g.IsNull() || g.AsText() != grupo) continue;
    bool iguales = true;
    for (size_t k = 0; k < buscadas.size() && iguales; ++k) {
      const Variant& c = rs["Calificador" + std::to_string(k + 1)];
      iguales = !c.IsNull() && platform::UCase(c.AsText()) == buscadas[k];
    }
    if (!iguales) continue;
    return FilaCocina{rs["Id"], rs["TipoArticulo"], rs["Codigo"], rs["ArticulosPonerExtras"],
                      rs["ParaLlevar"]};
  }
  return std::nullopt;
}

// The cancellation of the line NumeroLinea of the current table, as
// `linea` gives it (read inside the trap).
void AnulaFilaPantalla(Programa& p, int32_t NumeroLinea,
                       const std::function<LineaPedido()>& linea) {
  try {
    if (!p.Nucleo().EsSqlServer) {
      Avisa(p, kSoloSqlServer);
      return;
    }
    const Variant mesa = MesaCola(p);
    const Variant pedido = PedidoCola(p);
    const LineaPedido l = linea();
    const std::optional<FilaCocina> fila =
        BuscaFilaCocina(p, mesa, pedido, NumeroLinea, l.Codigo, l.Grupo, CalificadoresDe(l));
    if (!fila) {
      EscribeLog(p, kNoEncontrado);
      return;
    }
    // Every row of the line (an earlier modification row too), but only
    // this table's and order's: numbers repeat across tables and days.
    DE(p).Connection1().Execute(
        "update avisococina set impreso=0, estado=2, fechahora=? where nmesa=? and "
        "numeropedido=? and nlinea=?",
        {Variant(p.Reloj().Now()), mesa, pedido, Variant(int64_t{NumeroLinea})});
  } catch (const std::exception& e) {
    CuentaFalloImpresora(p);
    EscribeLog(p, "EnviarAnulacionPantallaCocina " + DescripcionError(e));
    p.Nucleo().TipoMensaje = 1;
    // The table, so the kitchen can be told by hand.
    p.Nucleo().TextoMensaje = std::string(kFalloPantalla) + " la mesa " +
                              p.Parte<SesionVenta>().MesaActual() + ": " + MotivoLlano(e);
    IgnoraError([&] { AgregaMensajeLista(p); });
  }
}

}  // namespace

void EnviarAnulacionPantallaCocina(Programa& p, int32_t NumeroLinea) {
  AnulaFilaPantalla(p, NumeroLinea, [&] {
    // By table and number: the number alone may name another table's line
    // where line numbers are not unique over the store.
    platform::Recordset linea =
        LeerLineaMesa(p, p.Parte<SesionVenta>().MesaActual(), std::to_string(NumeroLinea));
    LineaPedido l;
    l.Calificador1 = CodigoCalificador(linea["Calificador1"]);
    l.Calificador2 = CodigoCalificador(linea["Calificador2"]);
    l.Calificador3 = CodigoCalificador(linea["Calificador3"]);
    l.Calificador4 = CodigoCalificador(linea["Calificador4"]);
    l.Calificador5 = CodigoCalificador(linea["Calificador5"]);
    l.Grupo = linea["Grupo"].AsText();
    l.Codigo = linea["Codigo"].AsText();
    return l;
  });
}

void EnviarAnulacionPantallaCocina(Programa& p, int32_t NumeroLinea, const LineaPedido& Linea) {
  AnulaFilaPantalla(p, NumeroLinea, [&] { return Linea; });
}

void EnviarModificacionPantallaCocina(Programa& p, const std::string& Lugar, int32_t NumeroLinea,
                                      const std::string& Grupo, const std::string& Cantidad,
                                      const std::string& Descripcion) {
  if (!p.Nucleo().EsSqlServer) {
    Avisa(p, kSoloSqlServer);
    return;
  }
  SesionVenta& s = p.Parte<SesionVenta>();
  const DatosModificarLinea& editor = p.Parte<DatosModificarLinea>();
  const Variant mesa = MesaCola(p);
  const Variant pedido = PedidoCola(p);
  platform::Recordset linea = LeerLineaMesa(p, s.MesaActual(), std::to_string(NumeroLinea));
  const std::string codigo = linea["Codigo"].AsText();
  // The row as it was sent: the line before the editor changed it.
  const LineaPedido& original = editor.LineaOriginal;
  const std::optional<FilaCocina> fila = BuscaFilaCocina(p, mesa, pedido, NumeroLinea, codigo,
                                                         original.Grupo, CalificadoresDe(original));
  if (!fila) {
    EscribeLog(p, kNoEncontrado);
    return;
  }
  const double cantidad = platform::CDbl(Cantidad);
  const std::array<std::string, 5> nuevos = DescripcionesMayusculas(p, CalificadoresElegidos(p));
  const bool para_llevar = !fila->ParaLlevar.IsNull() && fila->ParaLlevar.AsBool();
  const Variant ahora(p.Reloj().Now());
  const std::vector<Variant> valores = {
      Variant(int64_t{NumeroLinea}),
      mesa,
      Variant(Descripcion),
      Variant(cantidad),
      Variant(Grupo),
      Variant(Lugar),
      Variant(editor.CamareroActual),
      ahora,
      Variant(nuevos[0]),
      Variant(nuevos[1]),
      Variant(nuevos[2]),
      Variant(nuevos[3]),
      Variant(nuevos[4]),
      fila->TipoArticulo,
      Variant(Lugar),
      Variant(s.DefinicionMesaActual()),
      Variant(s.LugarServicio()),
      Variant(1),
      fila->Id,
      Variant(0),
      pedido,
      Variant(0),
      ahora,
      Variant(int64_t{platform::CLng(platform::Val(s.ComensalesMesa()))}),
      Variant(para_llevar ? 1 : 0),
      fila->ArticulosPonerExtras,
      fila->Codigo,
      Variant(0)};
  DE(p).Connection1().Execute(kInsertaAvisoCocina, valores);
}
