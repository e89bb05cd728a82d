#ifndef ZOV_COMMS_INSTALACION_H_
#define ZOV_COMMS_INSTALACION_H_

class Programa;

// Registers the parts of the communications (the e-mail window among
// them) and fills the slots of earlier folders they implement. The
// composition root runs it once, in building order.
void InstalaComunicaciones(Programa& p);

#endif  // ZOV_COMMS_INSTALACION_H_
