#ifndef ZOV_CONFIG_PARAMETROS_GLOBALES_ANADIDOS_H_
#define ZOV_CONFIG_PARAMETROS_GLOBALES_ANADIDOS_H_

#include <string>

class Programa;

// The adders of installation-wide parameters and the guest-code table that
// the reading's follow-up steps run, beside the adders of
// config/adders_globales.h. Rows go in through AñadeParametroGlobal on
// Connection1, their values bound as text. None shows or logs anything.

// One row of Parametros. Errors reach the caller.
void AñadeParametroGlobal(Programa& p, const std::string& codigo, const std::string& descripcion,
                          const std::string& valor);

// COMBI_VER_PVP ("N"), then CombiVerPvp "N". A refused insert reaches the
// caller and leaves the setting as it was.
void AnadeCombiVerPvp(Programa& p);

// CLAVE_CONEXION with the code ClaveConexionDefecto, then ClaveConexion
// takes that code. A refused insert ends it silently with ClaveConexion as
// it was.
void CreaParametroClaveConexion(Programa& p);

// PINCODE_ACTUALIZA ("5"); PincodeActualiza does not change. A refused
// insert ends it silently.
void CreaParametroPincodeActualiza(Programa& p);

// Creates the table PinCode (Id, an automatic number; Codigo, text of 50;
// HoraIngreso, text of 5; DiaIngreso, a date) on Connection1 in the main
// database's dialect. Errors reach the caller.
void CreaTablaPinCode(Programa& p);

#endif  // ZOV_CONFIG_PARAMETROS_GLOBALES_ANADIDOS_H_
