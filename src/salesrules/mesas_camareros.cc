/*
 * Loads operators and dining tables from the database into vectors indexed by their number, and
 * answers lookups from them. Each loader reads its rows into a list while tracking the highest
 * number, sizes the cache to it, fills it with placeholders and then puts the rows in place.
 * Lookups turn the number text into an index through IndiceEnCache, which gives none instead of
 * raising. Table lookups then fall back to fixed texts, while operator lookups query the database.
 * The caches live in the program's CamarerosMemoria and MesasMemoria parts, which must be
 * registered before use.
 */
#include "salesrules/mesas_camareros.h"

#include <algorithm>
#include <exception>
#include <optional>
#include <string>
#include <utility>

#include "core/programa.h"
#include "data/consultas.h"
#include "data/entorno_datos.h"
#include "data/linea_pedido.h"
#include "platform/error.h"
#include "platform/regional.h"
#include "salesrules/comandos_busqueda.h"

namespace {

using platform::Recordset;
using platform::Variant;

// The name "..." doubles as the vacancy mark that NombreFotoEnCache tests, so the two must change
// together.
RegistroCamarero CamareroVacante() {
  RegistroCamarero r;
  r.Nombre = "...";
  r.Foto = "NOFOTO";
  return r;
}

// DameTextoMesaLugar and DameLugarMesa recognise a vacant entry by this Descripcion, so the text
// must match theirs exactly.
RegistroMesa MesaVacante() {
  RegistroMesa r;
  r.Descripcion = "Mesa Borrada";
  r.Lugar = "XXX";
  return r;
}

// The card codes of Operadores.CodigoBarras: before and after its first
// "*", a second code "0" counting as none.
void PartirCodigosBarras(const Variant& columna, RegistroCamarero& r) {
  if (columna.IsNull()) {
    r.CodigoBarras = "0";
    r.CodigoBarras2 = "0";
    return;
  }
  const std::string texto = columna.AsText();
  const size_t asterisco = texto.find('*');
  if (asterisco == std::string::npos) {
    r.CodigoBarras = texto;
    r.CodigoBarras2.clear();
    return;
  }
  // Only the first "*" splits: "123*456" gives "123" and "456", "1*2*3" gives "1" and "2*3", and
  // "123*0" leaves the second code empty.
  r.CodigoBarras = texto.substr(0, asterisco);
  r.CodigoBarras2 = texto.substr(asterisco + 1);
  if (r.CodigoBarras2 == "0") r.CodigoBarras2.clear();
}

// Keeps the highest number seen: the text compared as a number (a text that
// is none raises kTypeMismatch) and kept as a 16-bit integer (above 32767
// raises kOverflow).
void AnotaMaximo(const std::string& numero, int16_t& maximo) {
  const double valor = platform::CDbl(numero);
  // The maximum starts at 0 in both loaders, so a negative number never changes it and is caught
  // only later, by Indice.
  if (valor > maximo) maximo = platform::CInt(valor);
}

// The index a number given as text takes in a cache of `tamano` entries;
// raises kTypeMismatch for a text that is no number and
// kSubscriptOutOfRange outside the cache.
size_t Indice(const std::string& numero, size_t tamano) {
  const int32_t indice = platform::CLng(numero);
  // The sign is tested before the cast, since a negative value made unsigned would become a huge
  // index.
  if (indice < 0 || static_cast<size_t>(indice) >= tamano) {
    platform::Raise(platform::kSubscriptOutOfRange);
  }
  return static_cast<size_t>(indice);
}

// Indice, or none where it raises. A number in plain digits, as every
// recorded table and operator code is, is found or missed without the
// general number rules and their raise: a code the cache lacks is no
// failure.
std::optional<size_t> IndiceEnCache(const std::string& numero, size_t tamano) {
  // Nine digits reach at most 999999999, which fits an unsigned long of 32 bits, so stoul cannot
  // raise here.
  if (!numero.empty() && numero.size() <= 9 &&
      std::all_of(numero.begin(), numero.end(), [](char c) { return c >= '0' && c <= '9'; })) {
    const size_t indice = std::stoul(numero);
    if (indice < tamano) return indice;
    return std::nullopt;
  }
  try {
    // Empty text, text with a sign, blank or other character, and numbers over nine digits come
    // this way.
    return Indice(numero, tamano);
  } catch (const std::exception&) {
    return std::nullopt;
  }
}

}  // namespace

const RegistroMesa* MesaEnCache(Programa& p, const std::string& mesa) {
  const std::vector<RegistroMesa>& mesas = p.Parte<MesasMemoria>().MesasPorNumero;
  const std::optional<size_t> i = IndiceEnCache(mesa, mesas.size());
  // The pointer leads into the cache itself, so it must not be kept across a CargaMesas, which
  // refills the vector.
  return i ? &mesas[*i] : nullptr;
}

const RegistroMesa* MesaEnCache(Programa& p, int32_t mesa) {
  const std::vector<RegistroMesa>& mesas = p.Parte<MesasMemoria>().MesasPorNumero;
  if (mesa < 0 || static_cast<size_t>(mesa) >= mesas.size()) return nullptr;
  return &mesas[static_cast<size_t>(mesa)];
}

void CargaCamareros(Programa& p) {
  CamarerosMemoria& c = p.Parte<CamarerosMemoria>();
  // Both values are reset ahead of the query, so if it fails they stay at false and 0 while the
  // two operator lists keep their earlier contents.
  c.ImprimeComisiones = false;
  c.LongitudCodigoOperador = 0;
  Recordset rs = LeerOperadores(p, !p.Parte<AjustesGlobalesDatos>().OrdernaOperadores);

  // The extra entry is the unused index 0. The loop below writes by position without a bounds
  // check, so it relies on RecordCount covering the rows it walks.
  c.ListaCamareros.assign(static_cast<size_t>(rs.RecordCount()) + 1, RegistroCamarero{});
  int16_t mayor = 0;
  for (size_t i = 1; !rs.Eof(); ++i, rs.MoveNext()) {
    RegistroCamarero& r = c.ListaCamareros[i];
    r.Codigo = rs["Codigo"].AsText();
    r.Nombre = rs["Nombre"].IsNull() ? "Sin Nombre" : rs["Nombre"].AsText();
    r.Activo = rs["Activo"].AsBool();
    PartirCodigosBarras(rs["CodigoBarras"], r);
    const int longitud = platform::Len(r.CodigoBarras);
    // An operator with a Null CodigoBarras counts with length 1, because the code was set to "0".
    if (longitud > c.LongitudCodigoOperador) c.LongitudCodigoOperador = platform::CInt(longitud);
    r.Foto = rs["Foto"].IsNull() ? "SINFOTO" : rs["Foto"].AsText();
    r.Reparto = rs["Reparto"].AsBool();
    AnotaMaximo(r.Codigo, mayor);
    const Variant& comision = rs["Comision"];
    if (!comision.IsNull() && comision.AsDouble() > 0) c.ImprimeComisiones = true;
  }

  // Every entry starts vacant, the highest one too: with no operator at all
  // entry 0 is a vacant code like any other.
  c.CamarerosPorCodigo.assign(static_cast<size_t>(mayor) + 1, CamareroVacante());
  // A second pass is needed because the cache size depends on the highest code, known only after
  // the last row. Codes 3 and 7 give eight entries, 0 to 7, with only 3 and 7 filled.
  for (size_t i = 1; i < c.ListaCamareros.size(); ++i) {
    const RegistroCamarero& r = c.ListaCamareros[i];
    c.CamarerosPorCodigo[Indice(r.Codigo, c.CamarerosPorCodigo.size())] = r;
  }
  rs.Close();
}

namespace {

// No value means the code has no place in the cache, and the callers then query. A vacant code
// does return a value, so it ends the lookup without a query.
std::optional<RegistroNombre> NombreFotoEnCache(const CamarerosMemoria& camareros,
                                                const std::string& codigo) {
  const std::vector<RegistroCamarero>& cache = camareros.CamarerosPorCodigo;
  const std::optional<size_t> i = IndiceEnCache(codigo, cache.size());
  if (!i) return std::nullopt;
  const RegistroCamarero& r = cache[*i];
  // The photo is given as "SINFOTO" rather than the entry's own "NOFOTO", so a vacant code looks
  // the same here as one the query does not find.
  if (r.Nombre == "...") return RegistroNombre{"SINFOTO", "..."};
  return RegistroNombre{r.Foto, r.Nombre};
}

// An operator beyond the cache may have been added since the load.
RegistroNombre NombreFotoDeConsulta(DataEnvironment1& de, const std::string& codigo) {
  // The command's result is fetched by the command's name on the next line, so it has to run
  // first.
  de.Ejecuta(kCamarero, {Variant(codigo)});
  Recordset& rs = de.Rs(kCamarero.Nombre);
  if (rs.RecordCount() == 0) return {"SINFOTO", "..."};
  RegistroNombre r;
  r.Nombre = rs["Nombre"].AsText();
  r.Detalle = rs["Foto"].IsNull() ? "SINFOTO" : rs["Foto"].AsText();
  return r;
}

}  // namespace

RegistroNombre DameNombreFotoCamarero(Programa& p, const std::string& codigo) {
  if (auto r = NombreFotoEnCache(p.Parte<CamarerosMemoria>(), codigo)) return *r;
  return NombreFotoDeConsulta(DE(p), codigo);
}

// Takes the caches and the data environment directly, so it needs no Programa; the order of cache
// first, query second is the same.
RegistroNombre DameNombreFotoCamarero(const CamarerosMemoria& camareros, DataEnvironment1& de,
                                      const std::string& codigo) {
  if (auto r = NombreFotoEnCache(camareros, codigo)) return *r;
  return NombreFotoDeConsulta(de, codigo);
}

void CargaMesas(Programa& p) {
  Recordset rs = DE(p).Connection1().Execute(
      "SELECT DefMesas.nMesa, DefMesas.Descripcion, DefMesas.Lugar, DefMesas.Hora, "
      "LugaresServicios.Nombre, LugaresServicios.IvaIncluido FROM DefMesas INNER JOIN "
      "LugaresServicios ON DefMesas.Lugar = LugaresServicios.Codigo");

  // The rows go to a local list first, so the cache in use is not touched until the last row has
  // been read.
  std::vector<RegistroMesa> leidas(static_cast<size_t>(rs.RecordCount()) + 1);
  int16_t mayor = 0;
  for (size_t i = 1; !rs.Eof(); ++i, rs.MoveNext()) {
    RegistroMesa& r = leidas[i];
    r.NMesa = rs["nMesa"].AsText();
    r.Descripcion = rs["Descripcion"].AsText();
    r.IvaIncluido = rs["IvaIncluido"].AsBool();
    r.NombreLugar = rs["Nombre"].AsText();
    r.Lugar = rs["Lugar"].AsText();
    AnotaMaximo(r.NMesa, mayor);
    const Variant& hora = rs["Hora"];
    // Null is tested first, so AsText is not called on a Null Hora.
    if (hora.IsNull() || platform::Trim(hora.AsText()).empty()) {
      DE(p).Ejecuta(kPonHoraCeroMesa, {Variant(r.NMesa)});
    }
  }

  std::vector<RegistroMesa>& cache = p.Parte<MesasMemoria>().MesasPorNumero;
  cache.assign(static_cast<size_t>(mayor) + 1, MesaVacante());
  for (size_t i = 1; i < leidas.size(); ++i) {
    RegistroMesa& r = cache[Indice(leidas[i].NMesa, cache.size())];
    r = std::move(leidas[i]);
    // The text is read from the cache entry, because the move above has already emptied the loaded
    // row of its contents.
    r.DigitosDescripcion = SoloDigitos(r.Descripcion);
  }
  rs.Close();
}

// Digits from separate places are joined: "Mesa 4 B12" gives "412", and "Barra" gives "-1".
std::string SoloDigitos(const std::string& texto) {
  std::string digitos;
  for (char c : texto) {
    if (c >= '0' && c <= '9') digitos += c;
  }
  return digitos.empty() ? "-1" : digitos;
}

std::string DameTextoMesaLugar(Programa& p, const std::string& mesa) {
  const RegistroMesa* r = MesaEnCache(p, mesa);
  if (!r || r->Descripcion == "Mesa Borrada") return "Mesa Borrada";
  return r->Descripcion + " en " + r->NombreLugar;
}

std::string DameTextoMesaEnLugar(Programa& p, const std::string& mesa) {
  return DameTextoMesaLugar(p, mesa);
}

std::string DameDescripcionMesa(Programa& p, const std::string& mesa) {
  const RegistroMesa* r = MesaEnCache(p, mesa);
  // A vacant entry needs no test of its own, as its Descripcion already is "Mesa Borrada".
  return r ? r->Descripcion : "Mesa Borrada";
}

std::string DameLugarMesa(Programa& p, const std::string& mesa) {
  const RegistroMesa* r = MesaEnCache(p, mesa);
  // Without the second test a vacant entry would return its empty NombreLugar.
  if (!r || r->Descripcion == "Mesa Borrada") return "Lugar Borrado";
  return r->NombreLugar;
}
