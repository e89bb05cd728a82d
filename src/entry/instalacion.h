#ifndef ZOV_ENTRY_INSTALACION_H_
#define ZOV_ENTRY_INSTALACION_H_

class Programa;

// Registers the parts of the article entry (typed, scanned and touched
// codes, the tariff in force) and fills the slots of earlier folders it
// implements. The composition root runs it after the keyboard's folder.
void InstalaEntrada(Programa& p);

#endif  // ZOV_ENTRY_INSTALACION_H_
