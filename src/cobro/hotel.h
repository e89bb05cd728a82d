#ifndef ZOV_COBRO_HOTEL_H_
#define ZOV_COBRO_HOTEL_H_

#include <cstdint>
#include <set>
#include <string>

class Programa;
class TransaccionCobro;
struct DatosCobro;

// The hotel program's database (Connection3, opened for each call and
// closed before it returns): its rooms' guests and its charges.

// The name of the room's first guest (guest 1) or second (any other), in
// capitals; empty when the room has no row or the name is empty. Opens the
// file RutaHotel + NombreHotel (the default place for RutaHotel "LOCAL"). Errors (a missing or
// locked file) reach the caller; the connection is closed all the same.
std::string DameHuespedHabitacion(Programa& p, int16_t habitacion, int16_t huesped);

// The room charge of the recorded document `documento` (the collection's
// room, DatosCobro::cargo, its taxable base `base` and the sales VAT
// percentage), inside the sale's transaction: a pending charge is written
// with the sale and sent to the hotel after the commit
// (EnviaCargosHabitacion). Nothing when the collection charges no room.
// Errors reach the caller.
void ApuntaCargoHabitacion(const DatosCobro& d, TransaccionCobro& t, const std::string& documento,
                           double base);

// The kept room charges whose failure to reach the hotel was said this
// run: each said once, however many passes try it.
struct EstadoCargosHabitacion {
  explicit EstadoCargosHabitacion(Programa&) {}
  std::set<std::string> Avisados;
};

// Sends every pending room charge to the hotel's CARGOS (a document the
// hotel already holds is not charged twice: the look and the charge are
// one writing transaction of the hotel's database) and forgets those sent.
// A charge that cannot be sent stays pending for the next time (the next
// charge, or the station's next pass over the print orders): the message
// list says once a run "Cargo a habitación pendiente" with the document
// and the reason in plain words (MotivoLlano), the log the same with the
// error's description, and the log says "Cargo a
// habitación enviado" with the document once it is sent. Raises nothing.
// The number sent.
int EnviaCargosHabitacion(Programa& p);

#endif  // ZOV_COBRO_HOTEL_H_
