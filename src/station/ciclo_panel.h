#ifndef ZOV_STATION_CICLO_PANEL_H_
#define ZOV_STATION_CICLO_PANEL_H_

#include <cstdint>
#include <string>

class Programa;

namespace platform {
class ListBox;
}  // namespace platform

// The station's log on the panel (List1 of the main window), reached from
// code that need not see the window's controls. Each that takes the
// program creates and loads the window when it does not exist yet; errors
// reach the caller.

// The panel's log list itself, for the routines a cycle hands it to.
platform::ListBox& ListaPanel(Programa& p);

// Appends one line at the end of the panel's log.
void AnotaEnPanel(Programa& p, const std::string& texto);

// The start of what a cycle adds to the panel's log: the number of lines
// it holds now. The list keeps only its newest lines (a bound), so that
// the lines a cycle adds can be told by their index, a list more than half
// full drops its oldest lines down to half first.
int32_t InicioLineasPanel(Programa& p);
int32_t InicioLineasPanel(platform::ListBox& lista);

// Writes to the daily log, in order, the panel's lines from index `desde`
// (taken with InicioLineasPanel) to the last: what a cycle showed, so that
// a run nobody watches can be checked afterwards. When the list was emptied
// meanwhile, from its first line; when a cycle added more than half the
// bound, only the lines the list still holds.
void RegistraLineasPanel(Programa& p, int32_t desde);

#endif  // ZOV_STATION_CICLO_PANEL_H_
