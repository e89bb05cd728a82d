#include "ordenes/paso_ordenes.h"

#include <cstdint>
#include <exception>
#include <string>

#include "core/errores.h"
#include "core/programa.h"
#include "platform/database.h"
#include "station/ciclo_panel.h"

// A room charge order (kind 3): its table settled as a delivery note
// charged to the room.
bool EjecutaCargoHabitacion(PasoOrdenes& paso, const FilaOrdenImpresion& f,
                            const std::string& mesa) {
  if (!paso.rutas.CierraHabitacion || !paso.rutas.DameHuespedHabitacion) return false;
  if (MesaDesconocida(paso, f, mesa)) return true;
  const int16_t habitacion = *f.Habitacion;
  const int16_t huesped = *f.cliente;
  const std::string departamento = *f.FormaPago2;
  // The hotel's database is read before anything is written: while it
  // cannot be read the charge waits, untouched, for it to come back, as
  // an order waits for its printer; a charge is never dropped for it.
  std::string nombre;
  try {
    nombre = paso.rutas.DameHuespedHabitacion(habitacion, huesped);
  } catch (const std::exception& e) {
    DiceEspera(paso, f, mesa, "la base del hotel no esta disponible: " + DescripcionError(e));
    return false;
  }
  AnotaEnPanel(paso.p, "Cerrar nmesa CODIGO hotel " + mesa);
  EnvioCocinaCeroAntes(paso, mesa);
  MesaEnCurso& propia = CargaMesaDeLaOrden(paso, mesa);
  const OrdenCargoHabitacion cargo{.Habitacion = std::to_string(habitacion),
                                   .Departamento = departamento,
                                   .Posicion = std::to_string(huesped - 1),
                                   .NombreHuesped = nombre};
  // Claimed in the charge's own transaction, and marked again after it: a
  // room charge is never posted twice, nor lost to a kill before its
  // commit, and one that failed is not tried again.
  platform::Connection& c = paso.c;
  const int64_t nlinea = f.nlinea;
  bool tomada = false;
  paso.rutas.CierraHabitacion(propia, cargo, [&c, nlinea, &tomada] {
    tomada = !Reclama(c, nlinea);
    return !tomada;
  });
  if (tomada) {
    TomadaPorOtro(paso, f, mesa);
    return true;
  }
  Marca(c, nlinea);
  return true;
}
