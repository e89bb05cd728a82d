#ifndef ZOV_MAINWINDOW_VISOR_CLIENTE_H_
#define ZOV_MAINWINDOW_VISOR_CLIENTE_H_

#include <cstdint>
#include <string>

#include "platform/path_map.h"
#include "platform/settings_store.h"

struct AjustesVisor;

// The customer pole display: two lines of 20 characters, written through
// its port opened as a file.

// The characters of one display text: the upper line, then the lower.
inline constexpr int32_t kCaracteresVisorCliente = 40;

// The text repeated veces times; "" for veces 0 or less.
std::string RepiteTextoVisor(const std::string& texto, int16_t veces);

// Writes a text of up to 40 characters to the display when VisorActivo.
// VisorTipo is read as a number first: a text that is not one raises
// Error(kTypeMismatch) and nothing is written. Type 2 takes the text as it
// is; every other type converts the accented letters for the display
// (ConvertirAcentosVisor), and every type but exactly "0" first trims
// the blanks around it. A text left empty writes nothing and opens nothing;
// the 40-asterisk line is written as 40 blanks. Exactly "1" places the text
// with the display's cursor sequences (ESC R 7; up to 20 characters: clear,
// line 1, the text; longer: line 1 with the first 20, line 2 with the next
// 40 at most); the other types get the text and CR LF. The port is a port
// name of the installation's port map or else a path the Windows way,
// opened and closed on each call. An empty port name, or a port that
// cannot be opened or written, switches VisorActivo off without a word.
void EscribeVisor(AjustesVisor& visor, platform::SettingsStore& ajustes,
                  const platform::PathMap& rutas, const std::string& texto);

#endif  // ZOV_MAINWINDOW_VISOR_CLIENTE_H_
