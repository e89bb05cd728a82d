#ifndef ZOV_DOCUMENTOS_INSTALACION_H_
#define ZOV_DOCUMENTOS_INSTALACION_H_

class Programa;

// Registers the parts of the designed and customer documents: the layouts and their drawing, the
// bill, ticket and invoice with their text layouts (they fill the window's documents port), and
// fills the slots of earlier folders they implement. The composition root runs it once, in building
// order.
void InstalaDocumentos(Programa& p);

#endif  // ZOV_DOCUMENTOS_INSTALACION_H_
