#ifndef ZOV_KEYBOARD_INSTALACION_H_
#define ZOV_KEYBOARD_INSTALACION_H_

class Programa;

// Registers the parts of the ticket grid and the article keyboard (the
// line writer among them) and fills the slots of earlier folders they
// implement. The composition root runs it after the tables' folder.
void InstalaTeclado(Programa& p);

#endif  // ZOV_KEYBOARD_INSTALACION_H_
