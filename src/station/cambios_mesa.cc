/*
 * Gives kitchen notices stored without a place one, or retires them, by rewriting their rows in
 * avisococina. The two entry points hand work to each other through the database alone: a table
 * change is stored as an information line of order type 5, still without a place, which is just
 * what the second rewrite queries for. So the table changes have to run first, or a translated row
 * waits for the next cycle. Each pass copies its rows into memory before updating, skips tables of
 * zones the station does not serve, and swallows errors statement by statement.
 */
#include "station/cambios_mesa.h"

#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "config/ajustes_locales.h"
#include "core/errores.h"
#include "core/programa.h"
#include "data/entorno_datos.h"
#include "data/lineas_mesa_sql.h"
#include "masterdata/articulos_memoria.h"
#include "platform/datetime.h"
#include "platform/regional_text.h"
#include "platform/variant.h"
#include "salesrules/mesas_camareros.h"
#include "station/ciclo_panel.h"
#include "station/conversiones.h"
#include "station/descartes.h"
#include "station/estado_estacion.h"
#include "station/lectura_aviso.h"
#include "station/zonas_estacion.h"

namespace {

using platform::Variant;

// The widths of the avisococina columns the table change writes: a longer
// text would make a database server refuse the whole rewrite.
constexpr size_t kAnchoDescripcion = 100;
constexpr size_t kAnchoNombreMesa = 50;

// The pending rows of the query, whose one marker is now less one day.
std::vector<FilaAvisoCocina> LeeFilas(Programa& p, const std::string& sql) {
  // The rows are copied out and the recordset is closed before the caller updates the same table.
  // When the read fails halfway, the rows gathered so far are still returned. A row the reader
  // rejects is left out.
  std::vector<FilaAvisoCocina> filas;
  // One clock reading serves both the one-day limit and the row reader, so every row of a pass is
  // judged against the same moment.
  const platform::DateTime ahora = p.Reloj().Now();
  IgnoraError([&] {
    platform::Recordset rs = DE(p).Connection1().Execute(sql, {Variant(ahora.AddDays(-1))});
    const ColumnasAvisoCocina columnas(rs);
    for (; !rs.Eof(); rs.MoveNext()) {
      if (std::optional<FilaAvisoCocina> fila = LeeFilaAvisoCocina(columnas, ahora)) {
        filas.push_back(std::move(*fila));
      }
    }
  });
  return filas;
}

bool Servida(Programa& p, const EstadoEstacion& estado, const FilaAvisoCocina& fila) {
  // The range is tested before the cast because a larger number would wrap onto another table:
  // 40000 would be looked up as -25536. A row without a table is served too.
  if (!fila.NMesa || *fila.NMesa < INT16_MIN || *fila.NMesa > INT16_MAX) return true;
  // Starts as true, so a zone lookup that fails counts the row as served instead of leaving it
  // untouched.
  bool servida = true;
  IgnoraError([&] { servida = MesaEnZonasServidas(p, estado, static_cast<int16_t>(*fila.NMesa)); });
  return servida;
}

// Empty for a row without a table, since the result also goes into log lines and query values.
std::string TextoMesa(const FilaAvisoCocina& fila) {
  return fila.NMesa ? std::to_string(*fila.NMesa) : "";
}

// Logging to the panel must not stop a rewrite, so its errors end here.
void Anota(Programa& p, const std::string& texto) {
  IgnoraError([&] { AnotaEnPanel(p, texto); });
}

// The table a change names, as avisococina's NMesa holds it; none for a
// text that is no whole number of that range.
std::optional<int32_t> MesaNueva(const std::string& texto) {
  std::optional<int32_t> mesa;
  IgnoraError([&] {
    // A conversion that raises leaves the result empty, the same as a number outside 32 bits, so
    // the caller has one case to handle.
    const int64_t n = EnteroSql(texto, "mesa nueva");
    if (n >= std::numeric_limits<int32_t>::min() && n <= std::numeric_limits<int32_t>::max()) {
      mesa = static_cast<int32_t>(n);
    }
  });
  return mesa;
}

// Marks the row printed; true when the statement ran.
bool MarcaImpresa(platform::Connection& c, int64_t id) {
  return IgnoraError(
      [&] { c.Execute("update avisococina set impreso=1 where id=?", {Variant(id)}); });
}

// Works on the copy of the row read earlier, so the old table number stays at hand after the
// stored row has moved to the new one.
void TraduceCambio(Programa& p, platform::Connection& c, const FilaAvisoCocina& fila) {
  const std::string vieja = TextoMesa(fila);
  const std::string pedida = fila.Descripcion.value_or("");
  Anota(p, "Cambio mesa  de nº" + vieja + " a nº" + pedida);
  const std::optional<int32_t> nueva = MesaNueva(pedida);
  if (!nueva) {
    // Left pending it would be tried, and logged, in every cycle.
    if (MarcaImpresa(c, fila.Id)) {
      // Logged as given up only once the row is marked; if the marking fails, the row stays
      // pending and is tried again next cycle.
      RegistraAvisoDescartado(p, fila, "cambio a una mesa que no es un numero");
    }
    return;
  }
  const std::string mesa = std::to_string(*nueva);
  const Variant lugar = TextoDeCola(DameLugarMesa(p, mesa), kAnchoNombreMesa);
  const Variant nombre = TextoDeCola(DameDescripcionMesa(p, mesa), kAnchoNombreMesa);
  const Variant texto =
      TextoDeCola(" Cambio " + DameTextoMesaLugar(p, vieja) + " -> " + DameTextoMesaLugar(p, mesa),
                  kAnchoDescripcion);
  // Place and printed mark are left alone, so the row still matches the queries of
  // ResuelveAvisosSinLugar. The new order type takes it out of the query for table changes, so it
  // is not translated twice.
  IgnoraError([&] {
    c.Execute(
        "update avisococina set descripcionlugar=?, descripcionmesa=?, nmesa=?, descripcion=?, "
        "tipoorden=5, estado=0, tipoarticulo='I' where id=?",
        {lugar, nombre, Variant(*nueva), texto, Variant(fila.Id)});
  });
  // Only the order's rows on the old table: the same order number may be
  // in use on another table.
  if (!fila.NumeroPedido || !fila.NMesa) return;
  // Matches on the old table number. For order 12 moving from table 4 to 9, the rows with order 12
  // and table 4 become table 9. The text, order type and printed mark of those rows stay as they
  // were.
  IgnoraError([&] {
    c.Execute(
        "update avisococina set descripcionlugar=?, descripcionmesa=?, nmesa=? where "
        "numeropedido=? and nmesa=?",
        {lugar, nombre, Variant(*nueva), Variant(*fila.NumeroPedido), Variant(*fila.NMesa)});
  });
}

// The places of the table's lines in the kitchen, as stored; none when the
// query failed.
std::optional<std::vector<Variant>> LugaresEnCocina(platform::Connection& c,
                                                    const std::string& mesa) {
  std::vector<Variant> lugares;
  const bool leidos = IgnoraError([&] {
    platform::Recordset rs = c.Execute(
        "select distinct LugarPreparacion from mesas where nmesa=? and cocina=1", {Variant(mesa)});
    for (; !rs.Eof(); rs.MoveNext()) lugares.push_back(rs["LugarPreparacion"]);
  });
  // A read that breaks off halfway also gives none: a partial list would look like the table's
  // full set of places.
  if (!leidos) return std::nullopt;
  return lugares;
}

// Ends in one of three ways: the request gets its places, it is marked printed because nothing can
// be sent, or it stays untouched because the kitchen lines could not be read.
void ResuelveSiguientes(Programa& p, platform::Connection& c, const FilaAvisoCocina& fila) {
  const EstadoEstacion& estado = p.Parte<EstadoEstacion>();
  Anota(p,
        "Tratando orden de " + fila.Descripcion.value_or("") + " linea " + std::to_string(fila.Id));
  const std::string mesa = TextoMesa(fila);
  // A read that failed gives nothing up: the request waits for the next
  // cycle.
  const std::optional<std::vector<Variant>> en_cocina = LugaresEnCocina(c, mesa);
  if (!en_cocina) return;
  if (en_cocina->empty()) {
    Anota(p, "NO hay nada en cocina para enviar siguientes platos codigo mesa " + mesa);
    MarcaImpresa(c, fila.Id);
    return;
  }
  const std::string& office = p.Parte<AjustesImpresion>().PuertoOfficeExclu;
  std::vector<std::string> lista;
  // One stored value may itself hold several places joined with "#", so distinct rows can still
  // repeat a place. With nothing excluded, the values "A#B" and "B#C" give the list A, B, C and
  // the text "A#B#C". Errors are caught per value, so a bad one costs only its own places.
  for (const Variant& valor : *en_cocina) {
    IgnoraError([&] {
      if (valor.IsNull()) return;
      AnadeLugaresUnicos(lista, QuitaLugaresExcluidos(estado, TextoDe(valor)), office);
    });
  }
  std::string lugares;
  for (const std::string& lugar : lista) lugares += (lugares.empty() ? "" : "#") + lugar;
  if (lugares.empty()) {
    // Left pending without a place it would be read, and logged, in every
    // cycle of its day and never printed.
    if (MarcaImpresa(c, fila.Id)) {
      RegistraAvisoDescartado(p, fila, "todos los lugares de la mesa sin siguientes platos");
    }
    return;
  }
  IgnoraError([&] {
    c.Execute("update mesas set cocina=1, lugarpreparacion=? where tipoarticulo='I' and nmesa=?",
              {Variant(lugares), Variant(mesa)});
  });
  // Once this is stored the request no longer matches the place-less queries, and the intake,
  // which asks for rows with a place, can take it.
  IgnoraError([&] {
    c.Execute("update avisococina set lugarpreparacion=? where id=?",
              {Variant(lugares), Variant(fila.Id)});
  });
}

}  // namespace

void TraduceCambiosMesa(Programa& p) {
  IgnoraError([&] {
    const EstadoEstacion& estado = p.Parte<EstadoEstacion>();
    platform::Connection& c = DE(p).Connection1();
    // The whole list is read before the first rewrite, so the updates below do not alter a result
    // still being walked.
    const std::vector<FilaAvisoCocina> cambios =
        LeeFilas(p,
                 "select * from avisococina where fechahora > ? and tipoOrden=3 and "
                 "lugarpreparacion='' and impreso=0 order by id");
    for (const FilaAvisoCocina& fila : cambios) {
      if (Servida(p, estado, fila)) TraduceCambio(p, c, fila);
    }
  });
}

void ResuelveAvisosSinLugar(Programa& p) {
  IgnoraError([&] {
    const EstadoEstacion& estado = p.Parte<EstadoEstacion>();
    const ArticulosMemoria& articulos = p.Parte<ArticulosMemoria>();
    platform::Connection& c = DE(p).Connection1();
    const std::vector<FilaAvisoCocina> informacion =
        LeeFilas(p,
                 "select * from avisococina where fechahora > ? and tipoarticulo='I' and "
                 "lugarpreparacion='' and impreso=0 order by id");
    for (const FilaAvisoCocina& fila : informacion) {
      if (!Servida(p, estado, fila)) continue;
      const std::string lugar = DameLugarArticulo(articulos, fila.Codigo);
      // Without an article place the row stays as it is. If it is of order type 5, the second
      // query below picks it up.
      if (lugar.empty()) continue;
      IgnoraError([&] {
        c.Execute("update avisococina set lugarpreparacion=? where id=?",
                  {Variant(lugar), Variant(fila.Id)});
      });
    }
    // Queried again rather than filtered from the first list, so that lines which have just
    // received their article's place are no longer among them.
    const std::vector<FilaAvisoCocina> siguientes =
        LeeFilas(p,
                 "select * from avisococina where fechahora > ? and tipoarticulo='I' and "
                 "lugarpreparacion='' and impreso=0 and tipoorden=5 order by id");
    for (const FilaAvisoCocina& fila : siguientes) {
      if (Servida(p, estado, fila)) ResuelveSiguientes(p, c, fila);
    }
  });
}

std::string DameLugarArticulo(const ArticulosMemoria& articulos, const std::string& codigo) {
  std::string lugar;
  if (codigo.empty()) return lugar;
  const std::vector<DatosArticulo>& cache = articulos.ArticulosOrdenCocina;
  // Runs to the end without stopping at a match, so the last entry wins: if entries 2 and 5 both
  // hold the code, the place of entry 5 is returned. A cache of one entry or none gives "".
  for (size_t i = 1; i < cache.size(); ++i) {
    if (cache[i].Codigo == codigo) lugar = cache[i].LugarPreparacion;
  }
  return lugar;
}

bool LugarEnListaExcluidos(const EstadoEstacion& estado, const std::string& lugar) {
  const std::string buscado = platform::UCase(lugar);
  for (const std::string& excluido : estado.LugaresSinSiguientes) {
    // Compares whole names, unlike the office check in AnadeLugaresUnicos: an excluded "OFFICE2"
    // does not exclude "OFFICE" here.
    if (platform::UCase(excluido) == buscado) return true;
  }
  return false;
}

std::string QuitaLugaresExcluidos(const EstadoEstacion& estado, const std::string& lugares) {
  std::string quedan;
  if (lugares.empty()) return quedan;
  for (const std::string& lugar : Parte(lugares, '#')) {
    // Dropping empty pieces keeps stray separators out of the result: "BAR##COCINA" with "bar"
    // excluded gives "COCINA".
    if (lugar.empty() || LugarEnListaExcluidos(estado, lugar)) continue;
    quedan += (quedan.empty() ? "" : "#") + lugar;
  }
  return quedan;
}

void AnadeLugaresUnicos(std::vector<std::string>& lista, const std::string& lugares,
                        const std::string& office_excluidos) {
  const std::string office = platform::UCase(office_excluidos);
  for (const std::string& lugar : Parte(lugares, '#')) {
    if (lugar.empty()) continue;
    // The place is searched for inside the setting, not the other way round: a setting of
    // "OFFICE2" leaves out "OFFICE", but a setting of "OFFICE" keeps "OFFICE2".
    if (office.find(platform::UCase(lugar)) != std::string::npos) continue;
    bool repetido = false;
    // Checks the caller's list, so repeats are caught across successive calls as well as within
    // one text. Letter case counts here: "Bar" and "BAR" are both kept.
    for (const std::string& ya : lista) repetido = repetido || ya == lugar;
    if (!repetido) lista.push_back(lugar);
  }
}
