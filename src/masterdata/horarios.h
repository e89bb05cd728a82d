#ifndef ZOV_MASTERDATA_HORARIOS_H_
#define ZOV_MASTERDATA_HORARIOS_H_

#include <cstdint>
#include <string>
#include <vector>

#include "data/entorno_datos.h"
#include "platform/datetime.h"

class Programa;

// The time-dependent master data read at start-up: the maximum sales
// amounts by time slot, the time bands in which a till reuses its numbers,
// the windows of the quick-product buttons and the holidays. Each array
// holds its entries from index 1; index 0 is the runtime array's unused
// first entry.

// A row of HorarioDes: the maximum sales amount of a slot of one weekday.
struct FranjaDescuento {
  platform::DateTime HoraIni;
  platform::DateTime HoraFin;
  double importe = 0;
  // 1 Monday to 7 Sunday.
  int16_t Dia = 0;
};

// A row of HorarioReutiliza: a time band of one till.
struct FranjaReutiliza {
  platform::DateTime HoraIni;
  platform::DateTime HoraFin;
  std::string Caja;
};

// A row of rapidoshorario: the quick products whose mostrarcontarifa is
// Codigo show from HoraIni to HoraFin (times of day).
struct FranjaRapidos {
  platform::DateTime HoraIni;
  platform::DateTime HoraFin;
  std::string Codigo;
};

struct HorariosMemoria {
  explicit HorariosMemoria(Programa&) {}

  // By dia, then horaini. Left as it was when HorarioDes has no row.
  std::vector<FranjaDescuento> HorarioDescuentos;
  bool HayHorarioDescuentos = false;
  // By caja, then horaini.
  std::vector<FranjaReutiliza> HorarioReutilizaCaja;
  bool HayHorarioReutiliza = false;
  // In the table's order; one window "T" from 00:00 to 23:59 when the table
  // is empty.
  std::vector<FranjaRapidos> HorariosRapidos;
  // The Fecha of each row of festivos as the short date text; "1/1/1973"
  // (never matched) for an empty table, one empty entry after a failure.
  std::vector<std::string> FechasFestivas;
};

inline const ComandoAlmacenado kHorarioDes{"HorarioDes",
                                           "SELECT * FROM HorarioDes ORDER BY dia,horaini", 1};
inline const ComandoAlmacenado kReutiliza{
    "Reutiliza", "SELECT * FROM HorarioReutiliza ORDER BY caja, horaini", 1};

// Fills HorarioDescuentos and HorarioReutilizaCaja and their flags (a flag
// is on when its table has a row). Any error turns HayHorarioDescuentos off
// (even when the first table was loaded), leaves HayHorarioReutiliza off and
// puts "La base de datos necesita ser actualizada desde el backoffice",
// CR, "HORARIO DES", CR, "si el error persiste avise a su distribuidor" in
// the main window's message list (mode 1). Never raises.
void CargaHorariosDescuento(Programa& p);

// Fills HorariosRapidos from "select * from rapidoshorario": a Null start is
// 00:00 and a Null end 23:59, others read as "HH:MM" (FormatoHoraSql); a
// row with a Null Codigo leaves its entry empty. No handler: an error
// raises to the loader.
void CargaHorarioRapidos(Programa& p);

// Fills FechasFestivas from "select * from festivos "; any error leaves one
// empty entry, silently.
void CargaFestivos(Programa& p);

#endif  // ZOV_MASTERDATA_HORARIOS_H_
