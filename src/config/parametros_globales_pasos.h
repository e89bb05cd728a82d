#ifndef ZOV_CONFIG_PARAMETROS_GLOBALES_PASOS_H_
#define ZOV_CONFIG_PARAMETROS_GLOBALES_PASOS_H_

class Programa;

// The follow-up steps of the reading of the installation-wide parameters:
// an ordered list of a condition and an action. They add the rows of the
// codes the reading did not meet, with their defaults and descriptions, and
// settle the settings that depend on several rows. A row added here is
// read at the next start.
//
// Only codes that were not met are inserted, so a code present with an
// empty value is not inserted again at every start. A step whose condition
// is on a setting's value does nothing when its code's row was read, except
// for the settings the step gives whether its insert succeeds or not
// (TipoMoneda "EURO", MenuLineaPvp10 "N", the blind Z band "sin horario"
// and its flag off). A step that adds several codes inserts those of them
// that were not read, and only their settings take the step's values.

// Runs every step whose condition holds, in order. The adders that trap
// their own errors end silently; a refused insert of the steps' own rows,
// of COMBI_VER_PVP, a failing counter check and a lost connection reach
// the caller and end the steps there. The guest-code table that cannot be
// created is written to the daily log ("CreaTablaPinCode: " and the error)
// and the steps go on.
void PasosTrasLaLectura(Programa& p);

#endif  // ZOV_CONFIG_PARAMETROS_GLOBALES_PASOS_H_
