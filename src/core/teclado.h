#ifndef ZOV_CORE_TECLADO_H_
#define ZOV_CORE_TECLADO_H_

#include <cstdint>
#include <functional>

#include "platform/controls_array.h"
#include "platform/controls_basic.h"
#include "platform/controls_text.h"

// The digit keys of the touch keypads, 735 twips square, in three columns
// as a telephone's: 7 8 9 on the top row, 0 alone under the 1; a fourth
// column holds each keypad's commands. Rows and columns count from 0.
inline constexpr int32_t kLadoTecla = 735;
// The left edge of each column and the top of each row inside the keypad's
// frame, under its title and its box.
inline constexpr int32_t kColumnasTeclado[] = {600, 1440, 2280, 3120};
inline constexpr int32_t kFilasTeclado[] = {1920, 2760, 3600, 4440};

// The key codes the keypads answer.
inline constexpr int16_t kTeclaBorrar = 8;
inline constexpr int16_t kTeclaIntro = 13;
inline constexpr int16_t kTeclaEscape = 27;

struct PosicionTecla {
  int16_t digito;
  int32_t fila;
  int32_t columna;
};

inline constexpr PosicionTecla kDigitosTeclado[] = {{7, 0, 0}, {8, 0, 1}, {9, 0, 2}, {4, 1, 0},
                                                    {5, 1, 1}, {6, 1, 2}, {1, 2, 0}, {2, 2, 1},
                                                    {3, 2, 2}, {0, 3, 0}};

// Lays the ten digit keys of a keypad inside its frame, each captioned
// with its digit.
void ColocaDigitosTeclado(platform::Frame& marco,
                          platform::ControlArray<platform::CommandButton>& numeros);

// The top of a keypad of digits typed into a box: its frame within the
// form, the title, the box wide over the key columns, and the warning line
// between the box and the keys.
void ColocaCabeceraTeclado(platform::Frame& marco, platform::Label& titulo, platform::TextBox& caja,
                           platform::Label& aviso);

// Lays a keypad's command column inside its frame: the tall accept key
// beside the two lower rows, the delete key at the top and the cancel key
// under it ("OK", "<", "Salir").
void ColocaMandosTeclado(platform::Frame& marco, platform::CommandButton& aceptar,
                         platform::CommandButton& borrar, platform::CommandButton& salir);

// A digit key typed into a keypad's box: appended, or replacing a selected
// text; the caret goes to the end.
void TecleaDigito(platform::TextBox& caja, int16_t digito);

// Connects a digits keypad's commands: `aceptar` runs acepta, `borrar`
// deletes the last character of `caja`, `salir` runs cancela; typed into
// `caja`, Enter accepts, Escape cancels, and only digits and Backspace go
// in.
void ConectaMandosDigitos(platform::TextBox& caja, platform::CommandButton& aceptar,
                          platform::CommandButton& borrar, platform::CommandButton& salir,
                          std::function<void()> acepta, std::function<void()> cancela);

#endif  // ZOV_CORE_TECLADO_H_
