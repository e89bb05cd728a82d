#include "data/lugar_pedidos.h"

#include <cmath>

#include "core/errores.h"
#include "core/programa.h"
#include "data/dialecto_sql.h"
#include "data/esquema_operaciones.h"
#include "platform/regional.h"

namespace {

// The program's own statement; its values are bound. The original wrote
// the values into the text and ran the whole text through ExpresionSql,
// which lower-cased them: the bound texts are lower-cased to store the
// same row, and nothing else of that rewrite touches them.
constexpr char kInsertaDefinicionSql[] =
    "INSERT INTO DefMesas (Comensales, Descripcion, Fecha, hora, Foto, Impreso, Lugar, "
    "MesaAbierta, nMesa, Norden, Operador, PosX, PosY, Ancho, Largo, Visible, Prepago, Codigo, "
    "Reservada, Cliente, Avisado, horaFin, DesactivaIva, Modificado) VALUES (?, ?, "
    "Convert(Date, getdate()), substring(Convert(VarChar, sysdatetime()), 11, 9), ?, ?, ?, ?, ?, "
    "?, ?, ?, ?, ?, ?, ?, ?, ?, 0, 0, 0, 'SinHora', 0, 0)";

platform::Variant TextoSql(const platform::Variant& v) { return platform::LCase(v.AsText()); }

// A value the statement wrote bare: it must be a number.
platform::Variant NumeroDesnudo(const platform::Variant& v) {
  double numero = v.AsDouble();
  if (numero == std::trunc(numero) && std::fabs(numero) < 9e15) {
    return static_cast<int64_t>(numero);
  }
  return numero;
}

void InsertaEnSqlServer(Programa& p, const DefinicionMesa& d) {
  std::string visible = d.Visible.AsText();
  visible = ExpresionSql(p, visible);
  std::string sql = kInsertaDefinicionSql;
  sql = ExpresionSql(p, sql);
  DE(p).Connection1().Execute(
      sql,
      {TextoSql(d.Comensales), TextoSql(d.Descripcion), TextoSql(d.Foto), TextoSql(d.Impreso),
       TextoSql(d.Lugar), TextoSql(d.MesaAbierta), TextoSql(d.nMesa), TextoSql(d.Norden),
       TextoSql(d.Operador), NumeroDesnudo(d.PosX), NumeroDesnudo(d.PosY), NumeroDesnudo(d.Ancho),
       NumeroDesnudo(d.Largo), TextoSql(visible), TextoSql(d.Prepago), NumeroDesnudo(d.Codigo)});
}

}  // namespace

void InsertarDefinicionMesa(Programa& p, const DefinicionMesa& d) {
  IgnoraError([&] {
    if (p.Nucleo().EsSqlServer) {
      InsertaEnSqlServer(p, d);
      return;
    }
    DE(p).Ejecuta(kComandoAnadeMesa,
                  {"0", d.Descripcion, "01/01/01", "SINFOTO", "0", d.Lugar, "0", d.nMesa, "0", "0",
                   "0", "0", "900", "900", "-1", "0", d.nMesa});
  });
}

void CrearLugarYMesaPedidos(Programa& p) {
  IgnoraError([&] {
    const AjustesPedidos& ajustes = p.Parte<AjustesPedidos>();
    platform::Connection& c = DE(p).Connection1();
    if (c.Execute("select * FROM LugaresServicios where codigo = '000'").RecordCount() == 0) {
      DE(p).Ejecuta(kComandoAnadePedidos,
                    {ajustes.CajaDefecto, "000", "255", "T", "T", "T", "SINFOTO",
                     AdaptarSql(p, "-1"), "Pedidos", "0", "0", "---", "A", "1", "1", "1", "1"});
    }
    // The setting keeps the blanks it was typed with; the code is its number.
    const std::string codigo = platform::Trim(ajustes.PedidosMesa);
    if (!EsCodigoMesa(codigo)) return;
    if (c.Execute("select * from defmesas where nmesa=?", {codigo}).RecordCount() != 0) return;
    if (!p.Nucleo().EsSqlServer && !ExisteTabla(p, codigo)) {
      // Only the line table: the shop's table row that CreaTablaMesa adds
      // would give the code a second DefMesas row, in the wrong place.
      CreaTablaLineasMesa(p, codigo);
    }
    InsertarDefinicionMesa(p, {"0", "MESAPEDIDOS", "01/01/01", "00:00:00", "29", 0, "000", "0",
                               codigo, "0", "0", "0", "0", "900", "900", "-1", "0", codigo});
  });
}
