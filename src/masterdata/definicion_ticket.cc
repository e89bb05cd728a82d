#include "masterdata/definicion_ticket.h"

#include <cstddef>
#include <exception>
#include <string>
#include <vector>

#include "config/ajustes_locales.h"
#include "core/errores.h"
#include "core/programa.h"
#include "data/consultas.h"
#include "data/dialecto_sql.h"
#include "data/entorno_datos.h"
#include "platform/database.h"
#include "platform/error.h"

namespace {

const ComandoAlmacenado kDefTiGlobal{
    "DefTiGlobal",
    "SELECT * FROM DeftiGlobal WHERE cabecera = ? AND codigolugar NOT LIKE 'client%' AND "
    "codigolugar NOT LIKE 'PRETICKET%' AND codigolugar NOT LIKE 'VISOR%' ORDER BY codigolugar",
    1};
const ComandoAlmacenado kDeftiGlobalClientes{
    "DeftiGlobalClientes",
    "SELECT * FROM DeftiGlobal WHERE codigolugar LIKE 'cliente%%'  ORDER BY codigolugar", 1};
const ComandoAlmacenado kDeftiGlobalPre{
    "DeftiGlobalPre",
    "SELECT * FROM DeftiGlobal WHERE codigolugar LIKE 'PRETICKET%%'  ORDER BY codigolugar", 1};
const ComandoAlmacenado kDeftiVisorPubli{
    "deftivISORpUBLI",
    "SELECT * FROM DeftiGlobal WHERE codigolugar LIKE 'VISOR%%' ORDER BY codigolugar", 1};

// Where the loading is, for the error line: the index of the row being
// read in the set being loaded.
struct Progreso {
  size_t fila = 0;
};

// Runs one of the DeftiGlobal commands and fills its set: the rows at 0 to
// count - 1, the empty entry after them. A field that is Null raises, and
// ends the loading with the set as far as it got.
// The set's flag, when it has one, goes on with the first row.
void CargaConjunto(Programa& p, const ComandoAlmacenado& comando,
                   const std::vector<platform::Variant>& valores,
                   std::vector<LineaCabeceraTicket>& conjunto, bool* hay, Progreso& progreso) {
  DataEnvironment1& de = DE(p);
  platform::Recordset& rs = de.Rs(comando.Nombre);
  CierraSiAbierto(rs);
  progreso.fila = 0;
  de.Ejecuta(comando, valores);
  conjunto.assign(static_cast<size_t>(rs.RecordCount()) + 1, LineaCabeceraTicket{});
  for (; !rs.Eof(); rs.MoveNext(), ++progreso.fila) {
    LineaCabeceraTicket& linea = conjunto[progreso.fila];
    if (hay != nullptr) *hay = true;
    linea.CodigoLugar = rs["CodigoLugar"].AsText();
    linea.Texto = rs["Linea"].AsText();
    linea.Negrita = rs["Negrita"].AsBool();
    linea.Expandido = rs["Expandido"].AsBool();
  }
  CierraSiAbierto(rs);
}

// The dialect's true or false for the cabecera column, as a number.
platform::Variant Cabecera(Programa& p, bool cabecera) {
  return static_cast<int64_t>(std::stoll(AdaptarSql(p, cabecera ? "-1" : "0")));
}

}  // namespace

void CargaDefinicionTicket(Programa& p) {
  TextosTicket& t = p.Parte<TextosTicket>();
  // Loaded once; a set the loading does not reach stays as it is here.
  t = TextosTicket(p);
  Progreso progreso;
  try {
    platform::Recordset rs = DE(p).Connection2().Execute(
        "SELECT Expandido, Linea as texto, Mostrar, Negrita FROM DefTi ORDER BY cod");
    for (; !rs.Eof(); rs.MoveNext(), ++progreso.fila) {
      // A twelfth row does not fit the eleven entries.
      if (progreso.fila >= t.LineasCabeceraTicket.size()) {
        platform::Raise(platform::kSubscriptOutOfRange);
      }
      LineaCabeceraTicket& linea = t.LineasCabeceraTicket[progreso.fila];
      linea.Texto = rs["texto"].AsText();
      linea.Mostrar = rs["Mostrar"].AsBool();
      linea.Negrita = rs["Negrita"].AsBool();
      linea.Expandido = rs["Expandido"].AsBool();
    }
    rs.Close();

    CargaConjunto(p, kDefTiGlobal, {Cabecera(p, true)}, t.LineasCabeceraLugar,
                  &t.HayLineasCabeceraLugar, progreso);
    CargaConjunto(p, kDefTiGlobal, {Cabecera(p, false)}, t.LineasPieLugar, &t.HayLineasPieLugar,
                  progreso);
    CargaConjunto(p, kDeftiGlobalClientes, {}, t.LineasCliente, &t.HayLineasCliente, progreso);
    CargaConjunto(p, kDeftiGlobalPre, {}, t.LineasPreticket, &t.HayLineasPreticket, progreso);
    CargaConjunto(p, kDeftiVisorPubli, {}, t.LineasVisorPubli, nullptr, progreso);
    // The customer display shows no advertising without its texts.
    if (t.LineasVisorPubli.size() <= 1) p.Parte<AjustesDispositivos>().VisorPubli = 0;
  } catch (const std::exception& e) {
    EscribeLog(p, "Error en la def n de ticket " + std::to_string(progreso.fila) + "\r" +
                      DescripcionError(e));
  }
}
