#ifndef ZOV_CORE_VENTANAS_H_
#define ZOV_CORE_VENTANAS_H_

#include <cstdint>

namespace platform {
class Control;
class Form;
}  // namespace platform

// The rounded windows and the flashing background of the touch dialogs.

// Gives the form's window a rounded-rectangle region as large as its inside
// in pixels, with corner ellipses Radio x Radio pixels (0 gives the plain
// rectangle; a form without width or height gets an empty region). The
// form's ScaleMode is the same afterwards. Traps nothing: a form that is not
// loaded raises Error(kInvalidProcedureCall).
void RedondeaFormulario(platform::Form& Formulario, int32_t Radio);

// Gives a control's window rounded corners of 25 pixels: its rectangle
// (0, 0, W, H) less the four corner pieces outside the corner ellipses.
// With Convertir, W and H are its Width and Height turned from twips into
// pixels; without it (what every caller passes) they are Width and Height
// as they are, in the container's units, so a control measured in twips gets
// a region far larger than itself and only its top-left corner is cut.
// Traps every error: a control without a window is left unchanged.
void RedondeaControl(platform::Control& Objeto, bool Convertir);

// One tick of a flashing dialog (its Timer1, every 250 ms). Acts only while
// the dialog is the screen's active form, the names compared in upper case:
// with the counter c (the dialog's own, read unsigned) above 20 it sets the
// counter to 0; at 0 it sets BackColor to 255 (red); from 1 to 10 it takes
// 15 from BackColor and from 11 to 20 it adds 15; then it adds 1 to the
// counter. Traps nothing.
void ParpadeaFondo(platform::Form& Dialogo, int16_t& ContadorParpadeo);

#endif  // ZOV_CORE_VENTANAS_H_
