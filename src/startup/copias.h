#ifndef ZOV_STARTUP_COPIAS_H_
#define ZOV_STARTUP_COPIAS_H_

#include <string>

#include "data/entorno_datos.h"

class Programa;

// What the shadow and backup copies of the shutdown form name their
// folders and files by. The copies themselves are FrmApagar's steps
// (startup/apagar.h).

// The backup copy jobs, one row each, in run order.
inline const ComandoAlmacenado kCopiaSeguridad{
    "CopiaSeguridad", "SELECT Destino, Orden, Origen FROM CopiasSeguridad ORDER BY Orden", 1};

// The first four characters of today's full weekday name in Spanish
// ("lune", "mart", "miér", "juev", "vier", "sába", "domi"): each weekday's
// copy replaces the one made seven days before.
std::string PrefijoDia(Programa& p);

// The root of the shadow copies: the program folder's drive root followed
// by "shadow" ("C:\shadow"); and today's folder under it ("C:\shadow\lune").
std::string RaizShadow(Programa& p);
std::string CarpetaShadowDia(Programa& p);

// The position, counted in characters from 1, of the last "\" or "/" of
// the path; 0 when it holds neither.
int PosicionUltimaBarra(const std::string& ruta);

#endif  // ZOV_STARTUP_COPIAS_H_
