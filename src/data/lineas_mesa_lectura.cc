/*
 * Runs the SELECTs over the tables' lines and judges some of what they return. A read usually
 * hands LeeMesa two spellings of one statement, one for the shared `mesas` table and one for the
 * table's own Access table; LeeMesa picks by EsSqlServer and passes the choice to
 * EjecutaUltimaSql, which records the text and runs it. Line numbers go through LineaLeida, so a
 * text that is not a whole number raises before its statement runs. The kitchen and amount checks
 * are built on these reads and stop at the first line that decides the answer.
 */
#include "data/lineas_mesa_lectura.h"

#include <exception>
#include <vector>

#include "core/errores.h"
#include "core/limite_importe.h"
#include "core/programa.h"
#include "core/registro.h"
#include "data/entorno_datos.h"
#include "data/lineas_mesa_sql.h"
#include "data/sesion_venta.h"

namespace {

using platform::Variant;

bool EsServidorLectura(Programa& p) { return p.Nucleo().EsSqlServer; }

// Binds the number as an integer; EnteroSql raises kTypeMismatch for anything else, with "Numero
// de linea" opening the message.
Variant LineaLeida(const std::string& nlinea) {
  return Variant(EnteroSql(nlinea, "Numero de linea"));
}

// The read of the table's rows: on SQL Server `servidor` with the table code
// bound first, on Access the table's own table followed by `access`.
platform::Recordset LeeMesa(Programa& p, const std::string& mesa, const std::string& servidor,
                            const std::string& access_antes, const std::string& access,
                            std::vector<Variant> valores = {}) {
  if (EsServidorLectura(p)) {
    // The code goes in front because nmesa=? is the first placeholder of the server texts; a line
    // number, when there is one, answers the second. A new server statement must keep that order.
    valores.insert(valores.begin(), Variant(mesa));
    return EjecutaUltimaSql(p, servidor, valores);
  }
  // A table name cannot be a bound parameter, so it is joined into the text. TablaLineasPorMesa
  // raises on a bad code before EjecutaUltimaSql is entered, which leaves UltimaSql as it was.
  return EjecutaUltimaSql(p, access_antes + TablaLineasPorMesa(mesa) + access, valores);
}

// Splits at each separator and keeps empty parts: "2#15" gives "2" and "15", "7#" gives "7" and
// "". An empty text gives no part at all, not one empty part; EstaEnCocina relies on this to
// answer false for an empty list.
std::vector<std::string> Divide(const std::string& texto, char separador) {
  std::vector<std::string> partes;
  if (texto.empty()) return partes;
  size_t inicio = 0;
  while (true) {
    size_t fin = texto.find(separador, inicio);
    partes.push_back(texto.substr(inicio, fin == std::string::npos ? fin : fin - inicio));
    if (fin == std::string::npos) break;
    inicio = fin + 1;
  }
  return partes;
}

}  // namespace

platform::Recordset ImporteMesa(Programa& p, const std::string& mesa) {
  return LeeMesa(p, mesa, "SELECT SUM(Precio)as Importe FROM mesas where nmesa=?",
                 "SELECT SUM(Precio)as Importe FROM ", "");
}

platform::Recordset LeerLineaMesa(Programa& p, const std::string& mesa, const std::string& nlinea) {
  return LeeMesa(p, mesa, "SELECT * FROM  Mesas WHERE nmesa=? and nlinea =?", "SELECT * FROM ",
                 " WHERE nlinea =?", {LineaLeida(nlinea)});
}

platform::Recordset BuscarLineaMesa(Programa& p, const std::string& mesa,
                                    const std::string& nlinea) {
  return LeeMesa(p, mesa, "SELECT * FROM mesaS where nmesa=? and nlinea =?", "SELECT * FROM ",
                 " WHERE nlinea =?", {LineaLeida(nlinea)});
}

platform::Recordset LeerLineasMesa(Programa& p, const std::string& mesa) {
  return LeeMesa(p, mesa, "select * from mesas where nmesa=? order by nlinea", "select * from ",
                 " order by nlinea");
}

platform::Recordset LeerLineasMesaImpresas(Programa& p, const std::string& mesa, bool impreso) {
  if (impreso) {
    return LeeMesa(p, mesa, "SELECT * FROM MESAS where nmesa=? and    impreso = 1 order by nlinea ",
                   "SELECT * FROM ", " WHERE   impreso = true order by nlinea ");
  }
  return LeeMesa(p, mesa, "SELECT * FROM MESAS where nmesa=? and   impreso = 0 order by nlinea ",
                 "SELECT * FROM ", " WHERE   impreso = false order by nlinea ");
}

platform::Recordset ContarLineasImpresas(Programa& p, const std::string& mesa, bool impreso) {
  if (impreso) {
    return LeeMesa(p, mesa,
                   "SELECT count(Nlinea) as  suma FROM MESAS where nmesa=? and impreso = 1",
                   "SELECT count(Nlinea) as  suma FROM ", " WHERE (impreso)");
  }
  return LeeMesa(p, mesa, "SELECT count(Nlinea) as  suma FROM MESAS where nmesa=? and impreso = 0",
                 "SELECT count(Nlinea) as  suma FROM ", " WHERE (impreso = false)");
}

platform::Recordset LeerLineasCocina(Programa& p, const std::string& mesa, bool cocina) {
  if (cocina) {
    return LeeMesa(p, mesa, "SELECT * FROM MESAS where nmesa=? and    cocina = 1 ",
                   "SELECT * FROM ", " WHERE   cocina = true ");
  }
  return LeeMesa(p, mesa, "SELECT * FROM MESAS where nmesa=? and   cocina = 0 ", "SELECT * FROM ",
                 " WHERE   cocina = false ");
}

platform::Recordset LeerLineasCocinaImpreso(Programa& p, const std::string& mesa, bool cocina,
                                            bool impreso) {
  // A true flag is 1 in a SQL Server bit column but -1 in an Access yes/no column, so the literal
  // follows the dialect. For cocina true and impreso false on Access the condition reads "cocina =
  // -1 AND IMPRESO = 0".
  const std::string verdad = EsServidorLectura(p) ? "1" : "-1";
  const std::string k = cocina ? verdad : "0";
  const std::string i = impreso ? verdad : "0";
  const std::string condicion = "   cocina = " + k + " AND IMPRESO = " + i + " ORDER BY NLINEA";
  return LeeMesa(p, mesa, "SELECT * FROM MESAS where nmesa=? and" + condicion, "SELECT * FROM ",
                 " where" + condicion);
}

platform::Recordset MaximoNumeroLinea(Programa& p, const std::string& mesa) {
  if (EsServidorLectura(p)) {
    // Executes on Connection1 directly, since LeeMesa would overwrite UltimaSql.
    return DE(p).Connection1().Execute(
        "SELECT MAX(Nlinea) AS codigointerno from mesas where nmesa =?", {Variant(mesa)});
  }
  return DE(p).Connection1().Execute("SELECT MAX(Nlinea) AS codigointerno FROM " +
                                     TablaLineasPorMesa(mesa));
}

// Builds one placeholder per accepted entry: "2#15" and "1#18" give "nlinea = ? or nlinea= ?" with
// 15 and 18 bound. The quantity before the "#" is not looked at.
platform::Recordset LeerLineasPorNumeros(Programa& p, const std::vector<std::string>& entradas) {
  if (!EsServidorLectura(p)) return platform::Recordset();
  std::string lista;
  std::vector<Variant> numeros;
  for (const std::string& entrada : entradas) {
    std::vector<std::string> PartesLineaOrden = Divide(entrada, '#');
    try {
      if (PartesLineaOrden.size() < 2) platform::Raise(platform::kSubscriptOutOfRange);
      // LineaLeida raises before push_back adds anything, and the catch skips the placeholder
      // below, so `numeros` and `lista` always stay the same length.
      numeros.push_back(LineaLeida(PartesLineaOrden[1]));
    } catch (const platform::Error&) {
      // The entry comes from another station: it never reaches the SQL.
      EscribeLog(p, "LeerLineasPorNumeros linea rechazada: " + entrada);
      continue;
    }
    lista += lista.empty() ? "?" : " or nlinea= ?";
  }
  if (numeros.empty()) {
    // A condition that is never true still yields an open record set with the columns of `mesas`,
    // so callers can test Eof as usual.
    return EjecutaUltimaSql(p, "select * from mesas where 1 = 0 order by nlinea");
  }
  return EjecutaUltimaSql(p, "select * from mesas where nlinea = " + lista + " order by nlinea",
                          numeros);
}

bool EstaEnCocina(Programa& p, const std::string& lineas) {
  return EstaEnCocina(p, p.Parte<SesionVenta>().MesaActual(), lineas);
}

// Reads the lines one at a time, each with its own statement, and leaves at the first that is not
// in the kitchen; later numbers are then neither read nor checked for being whole. `resultado`
// turns true only after a line has passed, so a list without numbers ends as false.
bool EstaEnCocina(Programa& p, const std::string& mesa, const std::string& lineas) {
  bool resultado = false;
  try {
    for (const std::string& numero : Divide(lineas, '#')) {
      platform::Recordset rs =
          LeeMesa(p, mesa, "SELECT Nlinea,cocina,impreso FROM mesas where nmesa =? and  nlinea =?",
                  "SELECT Nlinea,cocina,impreso FROM ", " WHERE nlinea =?", {LineaLeida(numero)});
      const Variant& cocina = rs["COCINA"];
      if (cocina.IsNull() || !cocina.AsBool()) return false;
      resultado = true;
      rs.Close();
    }
  } catch (const std::exception& e) {
    EscribeLog(p, "EstaEnCocina" + DescripcionError(e));
    // Logged and raised again, so a caller cannot mistake a failed read for "not in the kitchen".
    throw;
  }
  return resultado;
}

// Tests the fields in the order Cantidad, Punitario, Precio and reports only the first one
// refused. A double is checked by value and a text by its own routine; a value of another type,
// Null included, leaves `motivo` empty and passes.
std::string ImportesLineaNoAdmitidos(const platform::Recordset& rs) {
  for (const char* campo : {"Cantidad", "Punitario", "Precio"}) {
    const Variant& valor = rs[campo];
    std::string motivo;
    if (valor.type() == platform::VariantType::kDouble) {
      motivo = MotivoImporte(campo, valor.AsDouble());
    } else if (valor.type() == platform::VariantType::kText) {
      motivo = MotivoImporteTexto(campo, valor.AsText());
    }
    if (!motivo.empty()) return "linea " + rs["Nlinea"].AsText() + ": " + motivo;
  }
  return "";
}

std::string ImportesMesaNoAdmitidos(Programa& p, const std::string& mesa) {
  platform::Recordset rs = LeerLineasMesa(p, mesa);
  std::string motivo;
  // State 1 is an open record set, as in ADO. The loop ends once a reason is found, and the same
  // state test guards the Close below.
  for (; motivo.empty() && rs.State() == 1 && !rs.Eof(); rs.MoveNext()) {
    motivo = ImportesLineaNoAdmitidos(rs);
  }
  if (rs.State() == 1) rs.Close();
  return motivo;
}
