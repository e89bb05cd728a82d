#ifndef ZOV_DEVICES_AJUSTES_TARJETA_H_
#define ZOV_DEVICES_AJUSTES_TARJETA_H_

#include <cstdint>
#include <string>

class Programa;

// The card terminal's settings file, RutaAplicacion + "\Vuviz.ini": section
// "PAYMENTS" with the keys IP, PUERTO, CODIGO_LECTOR, TCOD, NOMBRE_LOCAL and
// POBLACION, and optionally the waits ESPERA_CONEXION and ESPERA_RESPUESTA
// (milliseconds) of the TCP exchange. Keys and the section are matched
// ignoring case; a value is cut to 255 characters.

// How long the TCP exchange waits to connect and for the terminal's reply.
// The reply is waited for without a limit unless the settings give one:
// the customer may take their time at the terminal, and a sale given up
// while the card is being charged would go unrecorded; the operator's
// cancel ends the wait.
struct EsperasTarjeta {
  int64_t conexion_ms = 5000;
  int64_t respuesta_ms = 0;  // 0: no limit
};

// The value of the key in "PAYMENTS", the default when the file or the key
// is missing (a key with an empty value gives "").
std::string LeeIniTarjeta(Programa& p, const std::string& fichero, const std::string& clave,
                          const std::string& defecto);

// Frm_TarjetaVuvizInit's load: CamposTarjeta becomes ten fields, 0, 1, 3,
// 6, 7 and 8 from the file (IP "127.0.0.1", PUERTO "8888", CODIGO_LECTOR
// "74200018", TCOD "", NOMBRE_LOCAL "PAYTEF", POBLACION "28223 MADRID" by
// default); a missing file is written with those six keys and their
// defaults. Returns the exchange's waits, also kept in EstadoTarjeta.
// Errors writing the file are not reported.
EsperasTarjeta CargaAjustesTarjeta(Programa& p);

#endif  // ZOV_DEVICES_AJUSTES_TARJETA_H_
