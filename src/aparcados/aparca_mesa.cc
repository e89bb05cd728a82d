/*
 * Moves a table's order into parked rows and back again. Parking reads the header and lines, takes
 * a number, writes one row for each line, checks that the number holds only those rows, and
 * empties the table last. The way back writes the header first and then one table line for each
 * parked row. Both directions read columns through the same small helpers, so a Null becomes an
 * empty text, zero or false in either. An error can leave either direction half written, and the
 * caller's rollback is what restores the order.
 */
#include "aparcados/aparca_mesa.h"

#include <string>
#include <vector>

#include "core/programa.h"
#include "data/dialecto_sql.h"
#include "data/entorno_datos.h"
#include "data/esquema_operaciones.h"
#include "data/linea_pedido.h"
#include "data/lineas_aparcadas.h"
#include "data/lineas_mesa.h"
#include "data/lineas_mesa_lectura.h"
#include "data/lugar_pedidos.h"
#include "platform/regional_dates.h"
#include "platform/regional_format.h"
#include "platform/regional_text.h"
#include "platform/variant.h"
#include "salesrules/busquedas_codigo.h"
#include "tables/comandos_mesa.h"
#include "tables/preticket_pedidos.h"

namespace {

using platform::Variant;

// Null and empty text look the same to the caller; code that needs another default, such as "0"
// for a customer, tests IsNull itself.
std::string TextoAparcado(const platform::Recordset& rs, const char* columna) {
  const Variant& v = rs[columna];
  return v.IsNull() ? std::string() : v.AsText();
}
double NumeroAparcado(const platform::Recordset& rs, const char* columna) {
  const Variant& v = rs[columna];
  return v.IsNull() ? 0 : v.AsDouble();
}
bool MarcaAparcada(const platform::Recordset& rs, const char* columna) {
  const Variant& v = rs[columna];
  return !v.IsNull() && v.AsBool();
}
std::string FechaAparcada(const platform::Recordset& rs, const char* columna, const char* mascara) {
  const Variant& v = rs[columna];
  return v.IsNull() ? std::string() : platform::FormatDate(v.AsDateTime(), mascara);
}
// Only the test is trimmed: three blanks give "0", while a value with blanks around it is returned
// as stored.
std::string LugarAparcado(const platform::Recordset& rs) {
  const std::string lugar = TextoAparcado(rs, "LugarPreparacion");
  return platform::Trim(lugar).empty() ? "0" : lugar;
}

// The table's header as the parking reads it: Norden, the customer and the
// customer's discount.
struct CabeceraAntesDeAparcar {
  std::string Norden;
  std::string Cliente = "0";
  double Descuento = 0;
};

CabeceraAntesDeAparcar LeeCabeceraMesa(Programa& p, const std::string& mesa) {
  DataEnvironment1& de = DE(p);
  platform::Recordset& rs = de.Rs(kImpreso.Nombre);
  // The recordset is shared under the command's name, so one left open by an earlier read is
  // closed before the command runs again.
  if (rs.State() == 1) rs.Close();
  de.Ejecuta(kImpreso, {Variant(mesa)});
  CabeceraAntesDeAparcar c;
  platform::Recordset& leido = de.Rs(kImpreso.Nombre);
  // A table without a header row stops the parking here, before anything has been written.
  if (leido.Eof()) platform::Raise(platform::kNoCurrentRecord);
  c.Norden = TextoAparcado(leido, "Norden");
  if (!leido["Cliente"].IsNull()) c.Cliente = leido["Cliente"].AsText();
  c.Descuento = NumeroAparcado(leido, "Descuento");
  leido.Close();
  return c;
}

// The values are matched by position, so this column order and the order in which
// InsertaPedidoAparcado builds its list must change together. This form takes 30 values, with
// NPedido between Puntos and Clientes.
const ComandoAlmacenado kAnadeParkingPedidosPedido{
    "AñadeParkingPedidosPedido",
    "INSERT INTO AparcadosPedidos (Aparcado, Caja, Calificador1, Calificador2, Calificador3, "
    "Calificador4, Calificador5, Cantidad, Cocina, Codigo, CodigoFamilia, Descripcion, Fecha, "
    "Grupo, Hora, Impreso, IvaArticulo, LugarPreparacion, NMESA, Norden, Operador, Precio, "
    "Punitario, TipoArticulo, Puntos, NPedido, Clientes, loca, casa, Prepago) VALUES (?, ?, ?, ?, "
    "?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
    1};
// The same insert without NPedido, 29 values, for when orders are not active.
const ComandoAlmacenado kAnadeParkingPedidos{
    "AñadeParkingPedidos",
    "INSERT INTO AparcadosPedidos (Aparcado, Caja, Calificador1, Calificador2, Calificador3, "
    "Calificador4, Calificador5, Cantidad, Cocina, Codigo, CodigoFamilia, Descripcion, Fecha, "
    "Grupo, Hora, Impreso, IvaArticulo, LugarPreparacion, NMESA, Norden, Operador, Precio, "
    "Punitario, TipoArticulo, Puntos, Clientes, loca, casa, Prepago) VALUES (?, ?, ?, ?, ?, ?, ?, "
    "?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
    1};

// What every row of one parking shares.
struct ComunAparcado {
  int16_t numero = 0;
  std::string caja;
  std::string mesa;
  std::string norden;
  bool numerada = false;
  std::string cliente;
  std::string pedido;
  bool con_pedido = false;
};

// A customer order's row, its values typed as the columns hold them.
void InsertaPedidoAparcado(Programa& p, const platform::Recordset& l, const ComunAparcado& c,
                           const ReglasAparcar& r) {
  // One reading serves both Fecha and Hora, so a row cannot straddle midnight; the line's own date
  // and time are not used. The clock is read again for each row, so the rows of one parking may
  // differ slightly.
  const platform::DateTime ahora = p.Reloj().Now();
  std::vector<Variant> v{Variant(static_cast<int64_t>(c.numero)), Variant(c.caja)};
  for (const char* cal :
       {"Calificador1", "Calificador2", "Calificador3", "Calificador4", "Calificador5"}) {
    // The cast drops decimals, so 2.7 is stored as 2, unlike the ticket path, which passes the
    // number on as text.
    v.emplace_back(static_cast<int64_t>(NumeroAparcado(l, cal)));
  }
  v.insert(v.end(),
           {Variant(NumeroAparcado(l, "Cantidad")), Variant(MarcaAparcada(l, "Cocina")),
            Variant(TextoAparcado(l, "Codigo")), Variant(TextoAparcado(l, "CodigoFamilia")),
            Variant(TextoAparcado(l, "Descripcion")), Variant(ahora.DateOnly()),
            Variant(TextoAparcado(l, "Grupo")), Variant(ahora), Variant(c.numerada),
            Variant(NumeroAparcado(l, "IvaArticulo")), Variant(LugarAparcado(l)), Variant(c.mesa),
            Variant(c.norden), Variant(TextoAparcado(l, "Operador")),
            Variant(NumeroAparcado(l, "Precio")), Variant(NumeroAparcado(l, "Punitario")),
            Variant(TextoAparcado(l, "TipoArticulo")),
            Variant(static_cast<int64_t>(NumeroAparcado(l, "Puntos")))});
  // Must stay between Puntos and Clientes. The same flag picks the statement below, so the value
  // count and the placeholders agree: 25 values so far, then one or none, then four.
  if (c.con_pedido) v.emplace_back(c.pedido);
  v.insert(v.end(),
           {Variant(c.cliente), Variant(false), Variant(r.ParaLlevar), Variant(r.Prepago)});
  DE(p).Ejecuta(c.con_pedido ? kAnadeParkingPedidosPedido : kAnadeParkingPedidos, v);
}

// A parked ticket's row through the data layer's parking inserts.
void InsertaTicketAparcado(Programa& p, const platform::Recordset& l, const ComunAparcado& c,
                           const ReglasAparcar& r) {
  LineaAparcada a;
  a.Aparcado = std::to_string(c.numero);
  a.Caja = c.caja;
  const char* calificadores[] = {"Calificador1", "Calificador2", "Calificador3", "Calificador4",
                                 "Calificador5"};
  for (size_t i = 0; i < 5; ++i) {
    a.Calificador[i] = platform::CStr(NumeroAparcado(l, calificadores[i]));
  }
  a.Cantidad = platform::CStr(NumeroAparcado(l, "Cantidad"));
  a.Cocina = MarcaAparcada(l, "Cocina") ? "1" : "0";
  a.Codigo = TextoAparcado(l, "Codigo");
  a.CodigoFamilia = TextoAparcado(l, "CodigoFamilia");
  a.Descripcion = TextoAparcado(l, "Descripcion");
  // Date and time travel as text, day first; a Null leaves them empty.
  a.Fecha = FechaAparcada(l, "Fecha", "dd/mm/yyyy");
  a.Grupo = TextoAparcado(l, "Grupo");
  a.Hora = FechaAparcada(l, "Hora", "hh:mm:ss");
  // With ImpresoDeLinea a half-printed table keeps its mix of flags; without it every row gets the
  // same flag, on only when the table has a document number.
  const bool impreso = r.ImpresoDeLinea ? MarcaAparcada(l, "Impreso") : c.numerada;
  a.Impreso = impreso ? "1" : "0";
  a.IvaArticulo = platform::CStr(NumeroAparcado(l, "IvaArticulo"));
  a.LugarPreparacion = LugarAparcado(l);
  a.NMESA = c.mesa;
  a.Norden = c.norden;
  a.Operador = TextoAparcado(l, "Operador");
  a.Precio = platform::CStr(NumeroAparcado(l, "Precio"));
  a.Punitario = platform::CStr(NumeroAparcado(l, "Punitario"));
  a.TipoArticulo = TextoAparcado(l, "TipoArticulo");
  a.Puntos = platform::CStr(NumeroAparcado(l, "Puntos"));
  a.Npedido = c.pedido;
  a.Clientes = c.cliente;
  if (c.con_pedido) {
    AparcarLineaPedido(p, a);
  } else {
    AparcarLinea(p, a);
  }
}

}  // namespace

int16_t AparcaLineasMesa(Programa& p, const std::string& mesa, const ReglasAparcar& reglas) {
  // Read first because the reset at the end overwrites these very values.
  const CabeceraAntesDeAparcar cabecera = LeeCabeceraMesa(p, mesa);
  platform::Recordset lineas = LeerLineasMesa(p, mesa);
  // Leaves before a number is looked for; 0 is unambiguous because parking numbers start at 1.
  if (lineas.Eof()) return 0;
  ComunAparcado c;
  // Nothing is reserved yet: the number becomes taken only when rows carrying it are inserted.
  c.numero = DameProximoAparcadoEn(p, *reglas.Tabla);
  c.caja = p.Parte<AjustesPedidos>().CajaDefecto;
  c.mesa = mesa;
  // A Norden of "152" is kept and marks the table as numbered; an empty one or "0" is stored as
  // "0" and leaves it unnumbered.
  c.numerada = !cabecera.Norden.empty() && cabecera.Norden != "0";
  c.norden = c.numerada ? cabecera.Norden : "0";
  c.cliente = cabecera.Cliente;
  c.pedido = DameNumeroPedidoMesa(p, mesa);
  c.con_pedido = p.Parte<AjustesGlobalesDatos>().PedidosActivos;
  int64_t escritas = 0;
  for (; !lineas.Eof(); lineas.MoveNext()) {
    // The insert may run twice for one line, so the cursor moves only after it returns and the
    // second run builds the same row.
    InsertaConEnsanche(p, *reglas.Tabla, [&] {
      // Compares addresses, not contents: rules pointing to a copy of kPedidos would take the
      // ticket path.
      if (reglas.Tabla == &kPedidos) {
        InsertaPedidoAparcado(p, lineas, c, reglas);
      } else {
        InsertaTicketAparcado(p, lineas, c, reglas);
      }
    });
    ++escritas;
  }
  // Rows are found by number alone, so two parkings sharing one would come back as a single order.
  // If 3 rows were written and 5 are counted, another till used the number, and the error is
  // raised while the table's lines are still in place.
  if (FilasAparcadas(p, *reglas.Tabla, c.numero) != escritas) {
    throw AparcadoAjeno("El aparcado " + std::to_string(c.numero) + " lo tomo otra caja");
  }
  DataEnvironment1& de = DE(p);
  // A customer order keeps its own discount: the header's goes back to 0,
  // and the next order on the table must not take this one's.
  if (reglas.Tabla == &kPedidos && ExisteColumna(p, "Descuento", kPedidos.Tabla)) {
    // Reaches every row of the number, which the count above has shown to be this order's alone.
    de.Connection1().Execute("UPDATE AparcadosPedidos SET Descuento = ? WHERE Aparcado = ?",
                             {Variant(cabecera.Descuento), Variant(c.numero)});
  }
  BorrarLineasMesa(p, mesa);
  // The values go by position; the fifth is "0" to close the table and "1" in DevuelveFilasAMesa
  // to open it.
  de.Ejecuta(kCambioImpreso, {Variant("0"), Variant("0"), Variant("1"),
                              Variant(reglas.OperadorCabecera), Variant("0"), Variant(mesa)});
  de.Ejecuta(kCambiaClienteMesa, {Variant("0"), Variant("0"), Variant(mesa)});
  de.Ejecuta(kMetePedidoEnMesa, {Variant("0"), Variant(mesa)});
  return c.numero;
}

CabeceraAparcada LeeCabeceraAparcada(platform::Recordset& filas) {
  CabeceraAparcada c;
  // Without a current row the defaults are returned, with "0" for Norden, customer and order
  // number.
  if (filas.Eof()) return c;
  filas.MoveFirst();
  if (!filas["Norden"].IsNull()) c.Norden = filas["Norden"].AsText();
  c.Impreso = MarcaAparcada(filas, "Impreso");
  c.Operador = TextoAparcado(filas, "Operador");
  if (!filas["Clientes"].IsNull()) c.Clientes = filas["Clientes"].AsText();
  if (!filas["Npedido"].IsNull()) c.Npedido = filas["Npedido"].AsText();
  // The rows come from a SELECT * over either table, so the column is looked for by name, in any
  // letter case, before it is read.
  for (int i = 0; i < filas.FieldCount(); ++i) {
    if (platform::UCase(filas.FieldName(i)) != "PREPAGO") continue;
    // A stored blank still counts as present: " " gives HayPrepago true with an empty Prepago,
    // while Null gives false.
    c.HayPrepago = !filas["Prepago"].IsNull();
    if (c.HayPrepago) c.Prepago = platform::Trim(filas["Prepago"].AsText());
  }
  for (int i = 0; i < filas.FieldCount(); ++i) {
    if (platform::UCase(filas.FieldName(i)) != "DESCUENTO") continue;
    // Keeps a real discount of 0 apart from none at all, which DevuelveFilasAMesa needs when it
    // chooses between the row's and the caller's.
    c.HayDescuento = !filas["Descuento"].IsNull();
    c.Descuento = NumeroAparcado(filas, "Descuento");
  }
  // Each row overwrites the flag, so the last one wins: printed, printed, not printed gives
  // Impreso true and ImpresoUltima false.
  for (; !filas.Eof(); filas.MoveNext()) c.ImpresoUltima = MarcaAparcada(filas, "Impreso");
  filas.MoveFirst();
  return c;
}

CabeceraAparcada DevuelveFilasAMesa(Programa& p, platform::Recordset& filas,
                                    const std::string& mesa, const std::string& comensales,
                                    const std::string& operador, double descuento) {
  // Leaves the cursor on the first row, where the loop below starts.
  const CabeceraAparcada c = LeeCabeceraAparcada(filas);
  DataEnvironment1& de = DE(p);
  de.Ejecuta(kCambioImpreso, {Variant(c.Impreso ? "1" : "0"), Variant(c.Norden),
                              Variant(comensales), Variant(operador), Variant("1"), Variant(mesa)});
  // A row that kept 0 gives 0 even when the caller passes 5; the 5 is used only when the row kept
  // none.
  de.Ejecuta(kCambiaClienteMesa,
             {Variant(c.Clientes), Variant(NumeroSql(p, c.HayDescuento ? c.Descuento : descuento)),
              Variant(mesa)});
  de.Ejecuta(kMetePedidoEnMesa, {Variant(c.Npedido), Variant(mesa)});
  const std::string caja = p.Parte<AjustesPedidos>().CajaDefecto;
  for (; !filas.Eof(); filas.MoveNext()) {
    // A fresh value for each row, so nothing carries over from the previous line.
    ValoresLineaMesa v;
    v.Caja = caja;
    const char* calificadores[] = {"Calificador1", "Calificador2", "Calificador3", "Calificador4",
                                   "Calificador5"};
    for (size_t i = 0; i < 5; ++i) {
      v.Calificador[i] = platform::CStr(NumeroAparcado(filas, calificadores[i]));
    }
    v.Cantidad = platform::CStr(NumeroAparcado(filas, "Cantidad"));
    v.Cocina = MarcaAparcada(filas, "Cocina") ? "1" : "0";
    v.Codigo = TextoAparcado(filas, "Codigo");
    v.CodigoFamilia = TextoAparcado(filas, "CodigoFamilia");
    v.Descripcion = TextoAparcado(filas, "Descripcion");
    v.Fecha = FechaAparcada(filas, "Fecha", "dd/mm/yyyy");
    v.Grupo = TextoAparcado(filas, "Grupo");
    v.Hora = FechaAparcada(filas, "Hora", "hh:mm:ss");
    // Customer orders were parked with one flag for all their rows, so those lines come back all
    // printed or all unprinted.
    v.Impreso = MarcaAparcada(filas, "Impreso") ? "1" : "0";
    v.IvaArticulo = platform::CStr(NumeroAparcado(filas, "IvaArticulo"));
    v.LugarPreparacion = LugarAparcado(filas);
    v.NMESA = mesa;
    v.Operador = TextoAparcado(filas, "Operador");
    v.Precio = platform::CStr(NumeroAparcado(filas, "Precio"));
    v.Punitario = platform::CStr(NumeroAparcado(filas, "Punitario"));
    v.TipoArticulo = TextoAparcado(filas, "TipoArticulo");
    v.puntos = platform::CStr(NumeroAparcado(filas, "Puntos"));
    InsertarLineaMesa(p, v);
  }
  // Rewound so that the caller can walk the same rows again.
  filas.MoveFirst();
  return c;
}
