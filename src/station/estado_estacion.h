#ifndef ZOV_STATION_ESTADO_ESTACION_H_
#define ZOV_STATION_ESTADO_ESTACION_H_

#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "station/texto_cocina.h"

class Programa;

// The print station's state for the whole run. The panel boxes and labels
// are controls of the main window, which comes after the station: the
// window keeps Text1 and Text2 here equal to its two boxes, and fills the
// two slots that show a caption (left empty, nothing is shown).
struct EstadoEstacion {
  explicit EstadoEstacion(Programa&) {}

  // Highest avisococina id taken, as decimal text; empty until the first
  // row is taken.
  std::string UltimoIdAviso;
  // The notices (Id and Estado: a cancellation of a printed line is a new
  // notice) taken and still pending at the last read: a notice that waits
  // (its printer refuses) is logged once, when it is first taken, not again
  // at every cycle. In order, each once (a read takes its rows in id
  // order, so each is added at the end).
  std::vector<std::pair<int64_t, int64_t>> AvisosEnEspera;
  // Ticks left before the next cycle.
  int16_t SegundosParaConsulta = 0;
  // Text1 split at ",": the zones served (one empty entry = all zones).
  std::vector<std::string> ZonasServidas{""};
  // Text2 split at ",": the places that get no next-course notices.
  std::vector<std::string> LugaresSinSiguientes{""};

  // The texts of the panel's two boxes: the served zones and the places
  // without next-course notices, names separated by ",".
  std::string Text1;
  std::string Text2;

  // Caption of Label11 (the highest id taken) and of Label19 ("Perfil
  // impresoras " and the forced profile code).
  std::function<void(const std::string&)> MuestraLabel11;
  std::function<void(const std::string&)> MuestraLabel19;

  // The kitchen texts of the articles read in the current cycle.
  TextosCocinaCiclo TextosCocina;
};

#endif  // ZOV_STATION_ESTADO_ESTACION_H_
