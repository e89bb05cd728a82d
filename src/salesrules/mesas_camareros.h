#ifndef ZOV_SALESRULES_MESAS_CAMAREROS_H_
#define ZOV_SALESRULES_MESAS_CAMAREROS_H_

#include <cstdint>
#include <string>
#include <vector>

class DataEnvironment1;
class Programa;

// Operators and dining tables in memory, indexed by their number, so that
// names, photos, places and card codes are found without a query. Filled
// by the start-up loader's operators and tables steps and again whenever a
// loader runs; between loads they do not follow the database.

// One operator of Operadores.
struct RegistroCamarero {
  // "Sin Nombre" when the column is Null; "..." in a vacant cache entry.
  std::string Nombre;
  // The operator number as text; empty in a vacant cache entry.
  std::string Codigo;
  // Path of the operator's picture; "SINFOTO" when the column is Null,
  // "NOFOTO" in a vacant cache entry.
  std::string Foto;
  bool Activo = false;
  bool Reparto = false;
  // The card codes: CodigoBarras before its first "*" and after it. Both
  // "0" when the column is Null; the second is empty when there is none
  // or it is "0".
  std::string CodigoBarras;
  std::string CodigoBarras2;
};

// One dining table of DefMesas with its service place.
struct RegistroMesa {
  // DefMesas.nMesa as text; empty in a vacant cache entry.
  std::string NMesa;
  // The table's name on screen and paper; "Mesa Borrada" in a vacant entry.
  std::string Descripcion;
  // LugaresServicios.IvaIncluido of the table's place.
  bool IvaIncluido = false;
  // LugaresServicios.Nombre; empty in a vacant entry.
  std::string NombreLugar;
  // DefMesas.Lugar, the place code; "XXX" in a vacant entry.
  std::string Lugar;
  // SoloDigitos(Descripcion); empty in a vacant entry.
  std::string DigitosDescripcion;
};

// Two texts: the photo path or tax id (Detalle) and the name.
struct RegistroNombre {
  std::string Detalle;
  std::string Nombre;
};

// The operator caches and what CargaCamareros derives from them.
struct CamarerosMemoria {
  explicit CamarerosMemoria(Programa&) {}

  // Entries 1..N in the query's order; entry 0 stays empty. Empty until
  // the first load.
  std::vector<RegistroCamarero> ListaCamareros;
  // Entries 0..H, H the highest operator code; a code no operator has
  // holds the placeholder ("...", "NOFOTO"). Empty until the first load.
  std::vector<RegistroCamarero> CamarerosPorCodigo;
  // Length of the longest first card code; the wristband reader takes a
  // read of exactly this length as a complete code.
  int16_t LongitudCodigoOperador = 0;
  // Some operator has a Comision above 0.
  bool ImprimeComisiones = false;
};

// The table cache.
struct MesasMemoria {
  explicit MesasMemoria(Programa&) {}

  // Entries 0..T, T the highest table number; a number without a loaded
  // table holds the placeholder ("Mesa Borrada", "XXX"). Empty until the
  // first load.
  std::vector<RegistroMesa> MesasPorNumero;
};

// Rebuilds ListaCamareros and CamarerosPorCodigo from every operator,
// inactive ones too (LeerOperadores: by name when OrdernaOperadores is on,
// else by numeric code), and sets LongitudCodigoOperador and
// ImprimeComisiones anew (a Null Comision counts as none). Two operators
// with one code: the later one in query order holds the code's cache
// entry. Traps nothing, and what was filled before an error stays: a
// failed query, a code that is no number (13), one above 32767 (6) or a
// Null Codigo, Activo or Reparto (94) stops the load while it reads the
// rows, so CamarerosPorCodigo keeps its previous contents; a negative code
// stops it afterwards (9), with CamarerosPorCodigo partly rebuilt.
void CargaCamareros(Programa& p);

// {Foto, Nombre} of the cached operator with that code, {"SINFOTO", "..."}
// for a vacant code. Only when the code is no number, lies outside the
// cache or the cache was never loaded, runs the stored command Camarero:
// no row gives {"SINFOTO", "..."}, a Null Foto "SINFOTO"; an error of that
// query, or a Null Nombre (94), reaches the caller.
RegistroNombre DameNombreFotoCamarero(Programa& p, const std::string& codigo);
// The same from the caches `camareros`, the query on `de`.
RegistroNombre DameNombreFotoCamarero(const CamarerosMemoria& camareros, DataEnvironment1& de,
                                      const std::string& codigo);

// Rebuilds MesasPorNumero from the tables of DefMesas whose Lugar has a
// LugaresServicios row (the others are not loaded), and stores "0:00" in
// DefMesas.Hora of each loaded table whose Hora is Null or blank (stored
// command PonHoraCeroMesa, run while the rows are read). Traps nothing,
// and what was done before an error stays: a failed statement, a table
// number above 32767 (6) or a Null nMesa, Descripcion, Lugar, place Nombre
// or IvaIncluido (94) stops the load while it reads the rows, so
// MesasPorNumero keeps its previous contents; a negative number stops it
// afterwards (9), with MesasPorNumero partly rebuilt.
void CargaMesas(Programa& p);

// The characters 0 to 9 of the text in their order; "-1" when it has
// none.
std::string SoloDigitos(const std::string& texto);

// The cached entry of the table of that number (a vacant one too), or
// nullptr when the number is no number, lies outside the cache or the
// cache was never loaded. Never raises.
const RegistroMesa* MesaEnCache(Programa& p, const std::string& mesa);
const RegistroMesa* MesaEnCache(Programa& p, int32_t mesa);

// "Descripcion en NombreLugar" of the cached table ("Mesa 4 en Terraza");
// "Mesa Borrada" for a vacant entry, a table so named, a number that is
// not numeric or lies outside the cache, or an unloaded cache. Never
// raises. DameTextoMesaEnLugar is the same lookup for its own callers.
std::string DameTextoMesaLugar(Programa& p, const std::string& mesa);
std::string DameTextoMesaEnLugar(Programa& p, const std::string& mesa);

// The cached table's Descripcion; "Mesa Borrada" on any failure of the
// lookup. Never raises.
std::string DameDescripcionMesa(Programa& p, const std::string& mesa);

// The cached table's NombreLugar; "Lugar Borrado" for an entry whose
// Descripcion is "Mesa Borrada" and on any failure of the lookup. Never
// raises.
std::string DameLugarMesa(Programa& p, const std::string& mesa);

#endif  // ZOV_SALESRULES_MESAS_CAMAREROS_H_
