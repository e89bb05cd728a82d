#ifndef ZOV_TABLES_DINERO_INICIO_H_
#define ZOV_TABLES_DINERO_INICIO_H_

#include <string>

#include "data/entorno_datos.h"

class Programa;

// The opening cash of this till's cash session: its amount, its cash
// movement "INICIACAJA" and the receipt "INICIO DE CAJA" on the ticket
// printer.

// The suite's amount keypad, which this program does not have: shown by
// name through the dialog host with the prompt in TextoMensaje and the mode
// "NONEGATIVOS" in ParametroDialogo; it hands the amount back in
// ValorIntroducido and sets Cancelado when the user gives up.
inline constexpr char kTecladoImporte[] = "FrmTecladoNumerico";
// This computer's setting (ZupRestaurantes, ValoresDefecto): the opening
// amount is asked when it is exactly "SI", which it is when missing. The
// receipt's own setting is "ReciboCaja" (ImprimeReciboCaja).
inline constexpr char kAjusteDinero[] = "Dinero";

// The tills' descriptions, the till bound as a parameter.
inline const ComandoAlmacenado kComandoDescripcionCaja{
    "DescripcionCaja", "SELECT ncaja, DescripcionCaja FROM Cajas WHERE ncaja = ?", 1};

// The DescripcionCaja of the till; "" for no row or a Null description. A
// failed query reaches the caller.
std::string DameDescripcionCaja(Programa& p, const std::string& caja);

// Records the opening cash of CajaDefecto. Resets Cancelado and puts the
// prompt "Dinero para iniciar la sesión en " and the till's description in
// TextoMensaje, "NONEGATIVOS" in ParametroDialogo and "0" in
// ValorIntroducido; then the amount comes from the cash recycler when
// CajonAutomaticoActivo is on (the slot ConsultaDineroCajon; nothing
// above 0 lists "El cajon no dispone de dinero para dar cambios" as an
// important message), else from the amount keypad when "Dinero" is "SI".
// A cancelled keypad ends the road. An amount above 0 is written to MovCaja
// through GrabarMovimientoCaja (Z "0", "INICIACAJA", the till, the amount,
// an entry of money, today, the time, "Inicio Caja "), and only a movement
// written gets its receipt, when "ReciboCaja" is "SI" (Imprimerecibo).
// ValorIntroducido keeps the amount afterwards.
//
// Every step traps its own error and the next one runs: TipoMensaje 1,
// TextoMensaje "Error al inicio de sesiòn " and the error in plain words
// (MotivoLlano), listed (AgregaMensajeLista), and "DineroInicioSesion"
// and the description in the daily log. A missing keypad or recycler
// slot fails so, and the amount stays "0". Raises nothing.
void DineroInicioSesion(Programa& p);

// Prints the opening-cash receipt for the amount in ValorIntroducido on
// PuertoTicket, by the route RutaDe chooses in the receipts' order
// (OrdenRuta::kRecibo): the port (14 lines with
// CR LF, LineasFinTicket empty lines, the model's cut), the raw spooler (14
// lines and two empty ones, the cut, one job), an OPOS job file handed to
// DestinoOpos (13 elements) or the page printer (five lines in "ARIAL" 12,
// a centimetre apart, on the installed printer whose upper-cased name is
// PuertoTicket exactly, else on the default printer). Nothing while the
// cash recycler is active. A failure ends the receipt and is written to
// the daily log as "Imprimerecibo" and its description; nothing is left
// open. Raises nothing.
void Imprimerecibo(Programa& p);

#endif  // ZOV_TABLES_DINERO_INICIO_H_
