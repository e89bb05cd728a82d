#ifndef ZOV_APARCADOS_PANTALLA_APARCADOS_H_
#define ZOV_APARCADOS_PANTALLA_APARCADOS_H_

#include <exception>
#include <string>

#include <cstdint>

class Programa;
struct SesionVenta;

// The error the store raises for a row another user deleted, and what the
// parkings then tell.
inline constexpr int32_t kBorradoPorOtroUsuario = static_cast<int32_t>(0x80040E23u);
inline constexpr char kBorradosOtroUsuario[] = "Datos borrados por otro usuario";

// The current table has lines: the line at the grid's cursor has a number.
bool MesaConLineas(const SesionVenta& s);

// What the parking roads do on the sales screen around their database
// work. Each does nothing of the window's when the main window does not
// exist.

// The start of a parking: the total key hidden, TmrTarifa off, the
// hourglass. The end: the normal pointer and TmrTarifa on again.
void EmpiezaAparcar(Programa& p);
void AcabaAparcar(Programa& p);

// The current table read back from the line store after a parking or a
// return (cargarMesadespuesParking), the grid refilled, the cursor on its
// last line.
void RecargaTrasAparcar(Programa& p);

// The operator of the table (OperadorMesa) on the screen: its name in
// NombreOperadorActual and Label2, its photo on CmdOperador when it has one
// ("SINFOTO" is none) and the file exists.
void MuestraOperadorMesa(Programa& p);

// A message of one line on the message list (TipoMensaje 1).
void MensajeAparcados(Programa& p, const std::string& texto);

#endif  // ZOV_APARCADOS_PANTALLA_APARCADOS_H_
