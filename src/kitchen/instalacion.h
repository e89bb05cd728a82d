#ifndef ZOV_KITCHEN_INSTALACION_H_
#define ZOV_KITCHEN_INSTALACION_H_

class Programa;

// Registers the parts of the kitchen orders of the sales screen (the
// kitchen send and its routes, the notices of changed lines) and fills the
// slots of earlier folders they implement. The composition root runs it
// after the article entry's folder.
void InstalaCocina(Programa& p);

#endif  // ZOV_KITCHEN_INSTALACION_H_
