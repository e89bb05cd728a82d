#ifndef ZOV_STATION_INSTALACION_H_
#define ZOV_STATION_INSTALACION_H_

class Programa;

// The folder's files.
//
// In `station/`, `cambios_mesa.h` rewrites table changes and place-less
// notices in the queue before each intake of `avisos_cocina.h`.
// `progreso_impresoras.h` keeps, in the station's own table
// `AvisoCocinaImpresoras`, which printers already printed a notice that goes to
// several, written in the transaction that marks each slip's rows, so a restart
// prints on each printer only what it has not; `filas_retenidas.h` holds a slip
// that printed but could not be marked, whose marking the next cycle retries
// before anything else prints (`marcado.h`).

// Registers the parts of the print station and fills the slots of earlier folders
// that this folder implements. The program's composition root runs it once,
// in building order.
void InstalaEstacion(Programa& p);

#endif  // ZOV_STATION_INSTALACION_H_
