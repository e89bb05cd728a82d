/*
 * Tries the hotel database once at start-up and settles two things for the rest of the run:
 * whether HotelActivo stays on and which folder RutaHotel names. EnlazaHotel deals with files that
 * are missing, while FalloHotel, called from the step's handler, deals with a file that is there
 * but does not open. ConectandoHotel ties the two together, so it has to be set before the first
 * attempt and cleared after the last.
 */
#include "config/hotel_inicio.h"

#include "config/ajustes_locales.h"
#include "core/mensajes.h"
#include "core/programa.h"
#include "core/registro.h"
#include "data/emergencia_sql.h"
#include "data/esquema_operaciones.h"
#include "data/servicios_inicio.h"

namespace {

// One information message on the main window's list.
bool Existe(Programa& p, const std::string& ruta) { return !ExisteFichero(p, ruta).empty(); }

std::string TextoRutaSecundaria(Programa& p) {
  const AjustesSistema& s = p.Parte<AjustesSistema>();
  return "Se ha perdido la unidad de red con el Hotel, Se tratara de conectar con la ruta "
         "secundaria " +
         std::string(kCR) + s.RutaSecundariaHot + s.NombreHotel;
}

std::string TextoDesactivado() {
  return "No se puede conectar con la ruta secundaria " + std::string(kCR) + kCR +
         "Se desabilita las opciones del Hotel";
}

}  // namespace

std::string RutaHotelPorDefecto(Programa& p) {
  return RaizUnidadLocal(p) + "tz4600\\" + p.Parte<AjustesSistema>().NombreHotel;
}

void EnlazaHotel(Programa& p, PasoInicio& paso) {
  EstadoHotel& hotel = p.Parte<EstadoHotel>();
  AjustesSistema& s = p.Parte<AjustesSistema>();
  if (!paso.Si([&] { return hotel.HotelActivo; })) return;

  paso([&] { p.Parte<VariablesInicio>().TextoPaso = " Abriendo el Hotel"; });
  paso([&] { MuestraEstadoInicio(p, "Buscando hotel ..."); });
  paso([&] { hotel.ConectandoHotel = true; });
  // Shared by the two branches that find no file. It leaves ConectandoHotel alone, since the
  // common end of the step clears it.
  const auto desactiva = [&] {
    paso([&] { Avisa(p, TextoDesactivado()); });
    paso([&] { hotel.HotelActivo = false; });
  };
  // The comparison is exact, so "local" would be taken as a folder name. A missing file in this
  // branch turns the hotel off without looking at the secondary path; only a failed opening gets
  // there, through FalloHotel.
  if (paso.Si([&] { return s.RutaHotel == "LOCAL"; })) {
    if (paso.Si([&] { return Existe(p, RutaHotelPorDefecto(p)); })) {
      paso([&] { ConectaBaseHotel(p, RutaHotelPorDefecto(p)); });
    } else {
      desactiva();
    }
  } else if (paso.Si([&] { return Existe(p, s.RutaHotel + s.NombreHotel); })) {
    // Folder and name are joined with nothing between them, so RutaHotel must carry its own final
    // backslash, as must RutaSecundariaHot.
    paso([&] { ConectaBaseHotel(p, s.RutaHotel + s.NombreHotel); });
  } else {
    paso([&] { Avisa(p, TextoRutaSecundaria(p)); });
    if (paso.Si([&] { return Existe(p, s.RutaSecundariaHot + s.NombreHotel); })) {
      // RutaHotel is changed before connecting because the next statement builds its path from it.
      paso([&] { s.RutaHotel = s.RutaSecundariaHot; });
      paso([&] { ConectaBaseHotel(p, s.RutaHotel + s.NombreHotel); });
    } else {
      desactiva();
    }
  }
  // Runs on every branch, also when no file was found and nothing was opened.
  paso([&] { DesconectaBaseHotel(p); });
  // Cleared here, so that a later E_FAIL of the step is no hotel failure.
  paso([&] { hotel.ConectandoHotel = false; });
}

PasoInicio::Respuesta FalloHotel(Programa& p) {
  AjustesSistema& s = p.Parte<AjustesSistema>();
  Avisa(p, TextoRutaSecundaria(p));
  const std::string secundaria = s.RutaSecundariaHot + s.NombreHotel;
  if (Existe(p, secundaria)) {
    // Changed before the attempt, so it keeps the secondary folder even if the opening fails; a
    // "LOCAL" value is replaced in the same way.
    s.RutaHotel = s.RutaSecundariaHot;
    try {
      ConectaBaseHotel(p, secundaria);
      // The step resumes after the failed statement, so EnlazaHotel still reaches its
      // disconnection and the clearing of ConectandoHotel.
      return PasoInicio::kSigue;
    } catch (const std::exception&) {
      // Neither file can be opened: the hotel is off, as when none is found.
    }
  }
  Avisa(p, TextoDesactivado());
  p.Parte<EstadoHotel>().HotelActivo = false;
  return PasoInicio::kSigue;
}
