/*
 * Reloads a terminal's settings from its local store and redirects the main data connection to
 * match. The local connection is set and opened first, its rows are copied into the shared
 * settings objects, and the resulting folder and file name give the second connection string. That
 * order matters, since the database path depends on the values just read.
 */
#include "tables/parametros_terminal.h"

#include <string>

#include "config/ajustes_locales.h"
#include "config/parametros_locales.h"
#include "core/programa.h"
#include "core/registro.h"
#include "data/conexion.h"
#include "data/credenciales.h"
#include "data/entorno_datos.h"
#include "data/lugar_pedidos.h"
#include "data/recupera_conexion.h"
#include "platform/regional.h"
#include "tables/trampa_mesa.h"

namespace {

// Gives the connection its new string, closing it first, and opens it again
// when it was open or `abrir` asks for it.
void ApuntaConexion(platform::Connection& c, const std::string& cadena, bool abrir) {
  // State 1 is ADO's open state. It is taken before Close, because afterwards it would no longer
  // tell whether to reopen.
  const bool abierta = c.State() == 1;
  if (abierta) c.Close();
  c.SetConnectionString(cadena);
  if (abierta || abrir) c.Open();
}

std::string TextoONada(const platform::Variant& v) { return v.IsNull() ? "" : v.AsText(); }

}  // namespace

void RecargarParametrosLocales(Programa& p) {
  DataEnvironment1& de = DE(p);
  ApuntaConexion(de.Connection2(), p.Parte<EstadoConexion>().CadenaConexionLocal, true);
  de.Ejecuta(kParametrosL, {});
  platform::Recordset filas = TomaFilas(p, kParametrosL.Nombre);
  RutasYNombreBase& rutas = p.Parte<RutasYNombreBase>();
  AjustesVenta& venta = p.Parte<AjustesVenta>();
  AjustesImpresion& impresion = p.Parte<AjustesImpresion>();
  // Set before the loop so that a NOMBRE_BASE row can replace it. The other settings get no such
  // default: without a row they keep their present value.
  rutas.NombreBase = "Base2002.mdb";
  for (; !filas.Eof(); filas.MoveNext()) {
    const std::string codigo = filas["Codigo"].AsText();
    const platform::Variant& valor = filas["Valor"];
    if (codigo == "MESA_DEFECTO") {
      venta.MesaDefecto = valor.AsText();
    } else if (codigo == "CAMARERO" || codigo == "OPERADOR") {
      venta.OperadorDefecto = valor.AsText();
    } else if (codigo == "CAJA_DEFECTO") {
      p.Parte<AjustesPedidos>().CajaDefecto = valor.AsText();
    } else if (codigo == "RUTA_SERVIDOR") {
      rutas.RutaServidor = valor.AsText();
    } else if (codigo == "NOMBRE_BASE") {
      rutas.NombreBase = valor.AsText();
    } else if (codigo == "PUERTOCAJON") {
      p.Parte<AjustesDispositivos>().PuertoCajon = platform::Trim(TextoONada(valor));
    } else if (codigo == "PUERTOTICKET") {
      impresion.PuertoTicket = TextoONada(valor);
    } else if (codigo == "IMPRESORAFACTURA") {
      impresion.ImpresoraFactura = valor.AsText();
    } else if (codigo == "IMPRESORAALBARANES") {
      impresion.ImpresoraAlbaranes = valor.AsText();
    }
  }
  const std::string fichero = rutas.RutaServidor == "LOCAL"
                                  ? RutaAplicacion(p) + "\\" + rutas.NombreBase
                                  : rutas.RutaServidor + rutas.NombreBase;
  // With false, a closed Connection1 just receives the string and stays closed.
  ApuntaConexion(de.Connection1(),
                 "Provider=Microsoft.Jet.OLEDB.4.0;Data Source=" + fichero +
                     ";Jet OLEDB:DataBase Password=" + ClaveAccess(p),
                 false);
  filas.Close();
}
