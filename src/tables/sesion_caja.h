#ifndef ZOV_TABLES_SESION_CAJA_H_
#define ZOV_TABLES_SESION_CAJA_H_

#include "data/entorno_datos.h"

class Programa;

// The cash session of this till (CajaDefecto): one row of EstadoSesion,
// open or closed. This program never closes a session; a session closed
// from outside is opened again here with the installation's reopening key,
// the Claves row "SESION", typed on the keypad FrmClave.

// The stored commands of the session, on Connection1, every value bound.
inline const ComandoAlmacenado kComandoEstadoSesion{
    "EstadoSesion",
    "SELECT Estado, UltimaApertura, FechaInicio, FechaCierre FROM EstadoSesion WHERE ncaja = ?", 1};
inline const ComandoAlmacenado kComandoClaves{"Claves", "SELECT Valor FROM Claves WHERE Codigo = ?",
                                              1};
inline const ComandoAlmacenado kComandoInicioSesion{
    "InicioSesion",
    "UPDATE EstadoSesion SET Estado = ?, FechaInicio = ?, UltimaApertura = ? WHERE ncaja = ?", 1};
inline const ComandoAlmacenado kComandoExisteInicioCaja{
    "ExisteInicioCaja",
    "SELECT * FROM MovCaja WHERE NCaja = ? AND Z = 0 AND TMOVIMI = 'INICIACAJA'", 1};

// Wrong keys allowed; the next one shuts the computer down.
inline constexpr int kIntentosSesion = 7;

// Both checks do nothing for an open session. For a closed one they ask,
// pass after pass, for the key under the prompt "Sesión cerrada en ", the
// till's description, CR, " Fecha de ultimo Cierre ", the closing date,
// CR, " Clave para abrirla", and compare it exactly with the "SESION"
// key's Valor; the typed key leaves ValorIntroducido right after that.
// - The right key opens the session (InicioSesion: Estado "1", the current
//   date and time, UltimaApertura "0000") and, when the open day has no
//   "INICIACAJA" movement of the till, records the opening cash
//   (DineroInicioSesion).
// - A wrong key lists "Clave erronea para abrir la sesión. Le quedan " n
//   " intentos." with the keys left; the eighth first lists the shutdown
//   message and shows the shutdown form FrmApagar with NoCopia off, which
//   ends the program.
// - With no "SESION" key defined (no row, a Null or blank Valor) no key
//   opens the session: the refusal is listed and counts as no attempt.
// Every step traps its error, logged under the check's name followed by
// the description, and the next step runs; a failed read of the key counts
// as a wrong key. With nobody at the screen (Unattended) the check asks
// nothing and the session stays closed; once the program is ending
// (Screen::Closing), a keypad given up ends the check as it is, nothing
// counted.

// The check that also creates the till's missing row, open ("-1",
// FechaCierre "01/01/03", now, UltimaApertura "0000"), listing "Sesión
// abierta por primera Vez". The state is read again before each pass: a
// session opened at another station ends the check. A cancelled keypad is
// a wrong key. With no key defined the check ends after the refusal.
void CalculaEstadoSesion(Programa& p);

// The check on leaving the sales screen: a till without its row counts as
// closed; the closing date is shown "DD/MM/YYYY". After the right key the
// operator is identified again (the slot CambiaOperadorAparcando; the
// operator key CmdOperador_click when that is empty). A cancelled keypad leads
// to "Introduzca clave de Administrador o usuario Avanzado para salir a
// Windows", asked until an advanced user's code (EsUsuarioAvanzado) is
// typed, which ends the check and unloads the main window; giving that
// keypad up goes back to the session's key.
void CalculaestadoSesionSalir(Programa& p);

#endif  // ZOV_TABLES_SESION_CAJA_H_
