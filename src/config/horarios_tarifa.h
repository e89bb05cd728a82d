#ifndef ZOV_CONFIG_HORARIOS_TARIFA_H_
#define ZOV_CONFIG_HORARIOS_TARIFA_H_

#include <cstdint>
#include <vector>

#include "core/paso_inicio.h"
#include "data/entorno_datos.h"
#include "platform/datetime.h"

class Programa;

// The tariff timetable: for each of ten schedules, each weekday and each
// half hour, the tariff that applies. Loaded once at start-up from the
// main database's TablaHorarios; the tariff lookup reads it for the rest
// of the run.

inline constexpr int kHorariosTarifa = 10;
inline constexpr int kDiasHorario = 7;
inline constexpr int kFranjasDia = 48;
inline constexpr int kFilasHorarios = kHorariosTarifa * kDiasHorario * kFranjasDia;

inline const ComandoAlmacenado kListadoHorarios{"ListadoHorarios",
                                                "SELECT * FROM TablaHorarios ORDER BY id", 1};

// One half hour of one schedule and day. Empty: the times at the old
// runtime's zero date (30/12/1899 00:00), the numbers 0.
struct FranjaHorario {
  platform::DateTime HoraIni = platform::DateTime::FromOleDate(0);
  platform::DateTime HoraFin = platform::DateTime::FromOleDate(0);
  int16_t Tarifa = 0;
  int16_t Dia = 0;
  int16_t Codigo = 0;
};

// HorariosTarifa: the records by schedule 1 to 10, day 1 to 7 and slot 1
// to 48. It has no bounds until the first load dimensions it: until then
// every access raises kSubscriptOutOfRange, as do indexes out of range.
class HorariosTarifaMemoria {
 public:
  explicit HorariosTarifaMemoria(Programa&) {}
  HorariosTarifaMemoria(const HorariosTarifaMemoria&) = delete;
  HorariosTarifaMemoria& operator=(const HorariosTarifaMemoria&) = delete;

  // Dimensions the array anew, every record empty.
  void ReDim();
  bool Dimensionado() const { return !franjas_.empty(); }
  FranjaHorario& operator()(int horario, int dia, int franja);
  const FranjaHorario& operator()(int horario, int dia, int franja) const;

 private:
  std::vector<FranjaHorario> franjas_;
};

// The loading, step of the start-up step whose TextoPaso the caller has set
// to "Intentando cargar tabla horarios": dimensions HorariosTarifa anew,
// reruns ListadoHorarios and copies row k of the id order into the k-th
// record (schedule by schedule, day by day, slot by slot: row 49 is
// schedule 1, day 2, slot 1), Codigo, Dia, HoraFin, HoraIni and Tarifa in
// that order, the numbers as 16-bit integers, the times as dates; then
// closes the record set. Each copy and each move is one statement of the
// step: an error (no row left, a Null or unconvertible value) goes to the
// step's handler, leaves that field empty, and the loading goes on, so a
// short table leaves the records after its last row empty. There is no
// test for the end of the rows; rows after the 3,360th are not read.
void CargaHorariosTarifa(Programa& p, PasoInicio& paso);

#endif  // ZOV_CONFIG_HORARIOS_TARIFA_H_
