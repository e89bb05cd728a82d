#ifndef ZOV_CONFIG_HOTEL_INICIO_H_
#define ZOV_CONFIG_HOTEL_INICIO_H_

#include <string>

#include "core/paso_inicio.h"

class Programa;

// The hotel link at start-up: the hotel program's Access database is
// looked for and opened once on its main folder, or else on its secondary
// one, and closed again; when it cannot be had, the hotel options are off
// for the run. Later hotel operations open it when they need it.

struct EstadoHotel {
  explicit EstadoHotel(Programa&) {}

  // The hotel link is in use; true from the program's start.
  bool HotelActivo = true;
  // Set while the start-up step links the hotel, so that the step's
  // handler takes an E_FAIL for a hotel failure.
  bool ConectandoHotel = false;
};

// The hotel database's default place, for RutaHotel "LOCAL": the root of
// the program folder's drive, "tz4600\" and NombreHotel.
std::string RutaHotelPorDefecto(Programa& p);

// Step of the start-up step, run when HotelActivo: TextoPaso " Abriendo el
// Hotel", "Buscando hotel ..." on the status label, ConectandoHotel set;
// then ConectaBaseHotel on the default place (RutaHotel "LOCAL") or on
// RutaHotel + NombreHotel, falling back on RutaSecundariaHot + NombreHotel
// (which then becomes RutaHotel) with "Se ha perdido la unidad de red con
// el Hotel, ..." on the message list. A file found nowhere puts "No se
// puede conectar con la ruta secundaria ..." on the list and switches
// HotelActivo off. In every case DesconectaBaseHotel closes the hotel
// connection and ConectandoHotel is cleared. Each statement runs under
// the step's handler.
void EnlazaHotel(Programa& p, PasoInicio& paso);

// The branch of the step's handler for an E_FAIL while ConectandoHotel is
// set (a hotel file that exists but cannot be opened): "Se ha perdido la
// unidad de red con el Hotel, ..." on the message list; when the secondary
// file exists it becomes RutaHotel and is opened. When it is missing, or
// cannot be opened either, "No se puede conectar con la ruta secundaria
// ..." goes on the list and HotelActivo is switched off. The step always
// goes on with its next statement. Errors of the message list reach the
// caller.
PasoInicio::Respuesta FalloHotel(Programa& p);

#endif  // ZOV_CONFIG_HOTEL_INICIO_H_
