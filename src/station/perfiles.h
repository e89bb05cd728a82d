#ifndef ZOV_STATION_PERFILES_H_
#define ZOV_STATION_PERFILES_H_

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "config/impresoras_documento.h"
#include "platform/variant.h"

class Programa;
struct AjustesImpresion;
struct VariablesArranque;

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

// The profile rows as the choice reads them, kept for one intake so that
// the choice for each notice does not read the table again. Each field is
// the value read, or empty when reading it raised (a column the table
// lacks), so that the choice fails on it exactly where a walk of the table
// would.
struct FilaPerfilLeida {
  std::optional<platform::Variant> Codigo, Dias, HoraInicio, HoraFin, Lugares, ticketpda,
      facturapda;
};
struct PerfilesLeidos {
  // False: the choice reads the table itself at every call.
  bool Cargados = false;
  // The query failed: every choice answers 1.
  bool Fallo = false;
  // The rows in the database's order, up to a failure of the walk, if any.
  std::vector<FilaPerfilLeida> Filas;
  // The walk of the rows failed after Filas: a choice that finds no row
  // among them fails.
  bool Cortada = false;
};
struct PerfilesAvisoDatos {
  explicit PerfilesAvisoDatos(Programa&) {}
  PerfilesLeidos Leidos;
};

// Reads the profile rows (on the main connection of `p`) into `datos` for
// as long as it lives (one intake of notices), and forgets them when it
// ends. Raises nothing.
class PerfilesDeUnaLectura {
 public:
  PerfilesDeUnaLectura(Programa& p, PerfilesAvisoDatos& datos);
  ~PerfilesDeUnaLectura();
  PerfilesDeUnaLectura(const PerfilesDeUnaLectura&) = delete;
  PerfilesDeUnaLectura& operator=(const PerfilesDeUnaLectura&) = delete;

 private:
  PerfilesAvisoDatos& datos_;
};

// What the profile choice reads and sets.
struct EleccionPerfil {
  // The forced profile (CocinaPerfil as the caller read it; 0 none).
  int16_t CocinaPerfil = 0;
  // The rows a living PerfilesDeUnaLectura read, if any.
  const PerfilesAvisoDatos& guardados;
  // PuertoTicket and ImpresoraFactura, set by the choice.
  AjustesImpresion& impresion;
  // The start-up ticket and invoice printers.
  const VariablesArranque& arranque;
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
// printers as they were at that moment. Takes the rows a living
// PerfilesDeUnaLectura read, else reads the table at every call (on the
// main connection of `p`, whose clock gives now); the table's place is
// read at most once per call.
int16_t DamePerfilImpresoras(Programa& p, const EleccionPerfil& eleccion, const std::string& mesa);
// The same, the profile's printers also handed back in `impresoras` for a
// road that prints on them (a close order): Ticket and Factura as the
// choice leaves PuertoTicket and ImpresoraFactura, Albaranes the setting.
// The settings keep the last choice's printers for the station's documents
// after it, as they always have.
int16_t DamePerfilImpresoras(Programa& p, const EleccionPerfil& eleccion, const std::string& mesa,
                             ImpresorasDocumento& impresoras);

// True when `lugares` is empty, when the table (DefMesas.nMesa, bound) or
// its place (LugaresServicios) has no row, or when a piece of `lugares`
// cut at "," equals the place's Nombre exactly; any failure gives true.
bool LugarEnListaPerfil(Programa& p, const std::string& lugares, const std::string& mesa);

// Fills `datos` with the rows of the main connection of `p` ordered by
// codigo, or the one "Defecto" profile (1, 1, "LMXJVSD", "00:00", "23:59")
// when there are none. Its first failure ends it, keeping the profiles
// filled so far, and reaches the caller.
void CargarPerfilesImpresoras(Programa& p, PerfilesImpresorasDatos& datos);

#endif  // ZOV_STATION_PERFILES_H_
