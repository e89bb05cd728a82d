#ifndef ZOV_EDITOR_INSTALACION_H_
#define ZOV_EDITOR_INSTALACION_H_

class Programa;

// In `editor/`: `estado_editor` the editor's own variables and its close,
// `descriptores` the descriptors form of a line.

// Registers the parts of the line editor and the vouchers, and fills the slots of earlier folders
// they implement. The composition root runs it once, in building order.
void InstalaEditor(Programa& p);

#endif  // ZOV_EDITOR_INSTALACION_H_
