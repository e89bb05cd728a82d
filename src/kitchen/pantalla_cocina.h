#ifndef ZOV_KITCHEN_PANTALLA_COCINA_H_
#define ZOV_KITCHEN_PANTALLA_COCINA_H_

#include <string>

class Programa;
struct MesaEnCurso;
struct ParaLlevarEnvio;

// The kitchen-display route of the sales screen's send: one avisococina row
// (pending, impreso 0) per line of LineasMesa that names the place Lugar
// (LugarEnLista) and is not sent in the line store (EstaEnCocina, asked for
// each line as it is reached), in the layout the hand-held terminals write.
// Nothing is written when no such line exists. A fast-food menu ("F") takes
// the "W" lines right after it as its extras ("+ "/"- " in place of
// ConFast/SinFast and a blank), and those are marked sent at once (in
// CopiaLineasMesa and the line store) so they get no row of their own; the
// other lines are left for the send to mark. Every value is bound; the
// times are typed dates of the program's clock. The result tells whether
// the place had a line to send.
// Each statement is trapped: "imprimirCocina pantalla" and the error's
// description go to the daily log and the route goes on (a line whose
// state cannot be read is sent; a diners count out of range goes as 0). A
// failed insert loses that row only and leaves its line undelivered
// (LineaNoEntregada); the first of a call is reported as a printer that
// missed its slip (AvisaFalloImpresora, naming NombreImpresora,
// "PANTALLA" when empty, and the table), later ones are only logged.
// Raises nothing.
bool ImprimirCocinaPantalla(Programa& p, const std::string& Lugar,
                            const std::string& NombreImpresora);
// The same with the take-away the send hands (the one above takes
// ParaLlevarDe: the setting and the window's answer as they stand).
bool ImprimirCocinaPantalla(Programa& p, const std::string& Lugar,
                            const std::string& NombreImpresora, const ParaLlevarEnvio& llevar);
// The same for the table at work `m` (the screen's own is SesionVenta).
bool ImprimirCocinaPantalla(Programa& p, const MesaEnCurso& m, const std::string& Lugar,
                            const std::string& NombreImpresora, const ParaLlevarEnvio& llevar);

#endif  // ZOV_KITCHEN_PANTALLA_COCINA_H_
