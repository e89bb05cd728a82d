#ifndef ZOV_STATION_PERFILES_H_
#define ZOV_STATION_PERFILES_H_

#include <cstdint>
#include <string>
#include <vector>

class Programa;

// Printer profiles: which kitchen printers (ImpresorasCocina.Grupo) work on
// which weekdays, in which time band and for which service places, and
// which ticket and invoice printers go with them. The rows live in
// ImpresorasRemotasPerfiles of the main database (Connection1).

// One profile row in memory.
struct PerfilImpresorasRemotas {
  int16_t Id = 0;
  int16_t Codigo = 0;
  std::string Descripcion;
  // Weekday letters L M X J V S D.
  std::string Dias;
  // "HH:MM"; HoraInicio "NO" is the whole day; a start later than the end
  // runs past midnight.
  std::string HoraInicio;
  std::string HoraFin;
  bool Emergencias = false;
  // Service place names separated by ","; empty = every place.
  std::string Lugares;
  std::string ticketpda;
  std::string facturapda;
};

// The profiles as loaded when the kitchen printers are loaded.
struct PerfilesImpresorasDatos {
  explicit PerfilesImpresorasDatos(Programa&) {}
  std::vector<PerfilImpresorasRemotas> PerfilesImpresoras;
};

// The forced profile code read now from Parametros (code COCINA_PERFIL):
// its Valor when numeric (rounded half to even into 16 bits); 1 when the
// row is missing, the value is not numeric or anything fails.
int16_t LeerPerfilCocina(Programa& p);

// The code of the profile in force for the table now, setting PuertoTicket
// and ImpresoraFactura from it (a profile's empty or Null ticketpda or
// facturapda gives the start-up printer). With CocinaPerfil not 0: that
// code, its printers taken from its first row (the start-up printers when
// it has none). With CocinaPerfil 0: the first row, in the database's
// order, whose days and time band hold now and whose Lugares list the
// table's place; its Codigo, or 1 with the start-up printers when its
// Codigo is 0 or no row holds. Any failure answers 1 and leaves the two
// printers as they were at that moment. Reads the table at every call.
int16_t DamePerfilImpresoras(Programa& p, const std::string& mesa);

// True when `lugares` is empty, when the table (DefMesas.nMesa, bound) or
// its place (LugaresServicios) has no row, or when a piece of `lugares`
// cut at "," equals the place's Nombre exactly; any failure gives true.
bool LugarEnListaPerfil(Programa& p, const std::string& lugares, const std::string& mesa);

// Fills PerfilesImpresoras with the rows ordered by codigo, or the one
// "Defecto" profile (1, 1, "LMXJVSD", "00:00", "23:59") when there are
// none. Its first failure ends it, keeping the profiles filled so far, and
// reaches the caller.
void CargarPerfilesImpresoras(Programa& p);

#endif  // ZOV_STATION_PERFILES_H_
