#ifndef ZOV_DIALOGOS_INSTALACION_H_
#define ZOV_DIALOGOS_INSTALACION_H_

class Programa;

// Registers the common touch dialogs that read the sales screen's state
// with the dialog host (AnfitrionDialogos). The composition root runs it
// once, in building order.
void InstalaDialogos(Programa& p);

#endif  // ZOV_DIALOGOS_INSTALACION_H_
