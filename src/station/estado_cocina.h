#ifndef ZOV_STATION_ESTADO_COCINA_H_
#define ZOV_STATION_ESTADO_COCINA_H_

#include <string>

class Programa;

// The kitchen state of the current table's lines (SesionVenta::MesaActual,
// LineasMesa from index 1), asked by the sales screen's kitchen send before
// it prints the office slips, and the preparation time of the order.

// True when the line `nlinea` of the current table must stay off the office
// slip: its row in the line store of the dialect in force (on the main
// connection) has place "0" or is already in the kitchen (cocina true; Null
// counts as false), or else its place is listed in PuertoOfficeExclu
// (EstaEnListaLugares). Nothing is trapped: a failed statement, a line
// number that finds no row or is not a whole number, and a Null place on a
// line not in the kitchen raise to the caller.
bool LineaFueraOffice(Programa& p, const std::string& nlinea);

// True when no line of LineasMesa with a place other than "0" is outside
// the kitchen: one EstaEnCocina per line, in index order, whatever its
// place. A table without lines gives true. Errors of EstaEnCocina (logged
// there) reach the caller.
bool TodoEnviadoCocina(Programa& p);

// Asks the preparation time, hour then minutes, proposing the current time
// of the clock of `p`: each step presets ValorIntroducido with the proposal
// ("HH", "MM") and TextoMensaje with "Hora Preparación" or "Minutos", and
// shows the numeric keypad (FrmClave) when the dialog host has it and
// somebody is at the screen; a step is asked again while its value, as a
// 16-bit integer, is out of range (0 to 23, 0 to 59). A value that is not
// numeric (a cancelled keypad hands back an empty one) counts as 0 and
// marks the entry invalid, which leaves HoraPreparacion empty; otherwise
// HoraPreparacion is "HH:MM". The keypad's answer is cleared afterwards.
// Traps nothing: a value too large for a 16-bit integer raises
// Error(kOverflow) and leaves HoraPreparacion as it was.
// Only tests call it: the kitchen send of this program does not ask for a
// preparation time.
void PedirHoraPreparacion(Programa& p);

#endif  // ZOV_STATION_ESTADO_COCINA_H_
