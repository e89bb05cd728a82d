#ifndef ZOV_EDITOR_UNIDAD_LINEA_K_H_
#define ZOV_EDITOR_UNIDAD_LINEA_K_H_

#include <string>

class Programa;

// Takes one unit off the first line of LineasMesa (from 1 on) of type "K"
// whose quantity, rounded to a whole number (halves to the even one), is
// above 0; nothing when there is none. Its quantity drops by 1 and its
// amount becomes unit price x quantity rounded to cents (an invited line's
// stays 0): first in the line store, that line of table `mesa` by table
// and line number in the dialect in use (Cantidad and Precio bound), then,
// once the store took it, in memory, so that the next unit is taken from
// what is left. It opens no transaction: the deletion that calls it once
// per unit of an "R" line runs them all in its own. A failing statement
// reaches the caller with memory unchanged.
void DescontarUnidadLineaK(Programa& p, const std::string& mesa);

#endif  // ZOV_EDITOR_UNIDAD_LINEA_K_H_
