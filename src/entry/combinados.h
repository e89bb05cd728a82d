#ifndef ZOV_ENTRY_COMBINADOS_H_
#define ZOV_ENTRY_COMBINADOS_H_

#include <functional>
#include <string>

#include "entry/verifica_codigo.h"
#include "platform/database.h"

class Programa;
struct BotonArticulo;
struct ContextoMulti;
struct FinEntradaTactil;

// Articles made of chosen components (combinations, chosen-component and
// timed articles, and the liquor's mixers): the article itself gets no
// line; the combination dialog leaves one article code per unit in
// EstadoNucleo::ComponentesCombinado (from index 1, an empty entry a unit
// left without article), and every chosen component becomes a line of its
// own, with its own description, places, family and tariff price, and the
// VAT rate of the combination article.

// The combination dialog, not part of this program: given
// TipoArticuloSeleccion, TextoMensaje (the article's description),
// ParametroDialogo (its code) and ValorIntroducido (the units to choose),
// it fills ComponentesCombinado and may set Cancelado.
inline constexpr char kDialogoCombinacion[] = "FrmCombinacion";

// The messages of a chosen code that names no article.
inline constexpr char kCombinacionNoGenerada[] = "Combinación no generada";
inline constexpr char kCombinadoNoGenerado[] = "Combinado no generado";

// What the combination dialog is told besides the message protocol,
// p.Parte<SeleccionCombinado>().
struct SeleccionCombinado {
  explicit SeleccionCombinado(Programa&) {}
  // The type letter of the article the dialog is opened for.
  std::string TipoArticuloSeleccion;
};

// Prepares and shows the combination dialog: TipoArticuloSeleccion takes
// `letra`, ValorIntroducido `unidades`, TextoMensaje TxtDescripcion's
// caption (the caller has put the article's description there),
// ParametroDialogo TxtCodigo's text. The list and Cancelado are emptied
// first, so only what this dialog returns is read: an absent dialog
// (logged as `registro` and its description) or a cancelled one leaves the
// list empty.
void MuestraCombinacion(Programa& p, const std::string& registro, const std::string& letra,
                        const std::string& unidades);

// Which modifiers a component line asks for.
enum class CalificadoresComponente {
  kNinguno,
  // The component's own Calificador, and only when it has PararCantidad.
  kDelComponenteConParada,
  // The combination's Calificador, only for components with PararCantidad.
  kDeLaCombinacionConParada,
  // The combination's Calificador, for every component.
  kDeLaCombinacionSiempre,
};

// How one road runs the component loop; the defaults are the rules every
// letter of the typed road shares, each letter setting its own.
struct ReglasCombinado {
  // The daily log's name for the loop's own failing steps.
  std::string Registro = "VerificaCodigo";
  // The message of a chosen code that names no article.
  std::string MensajeFalta = kCombinacionNoGenerada;
  // txtCantidad becomes "1" before each component is priced.
  bool CantidadUno = false;
  // TxtCodigo takes the component row's Codigo once it is read.
  bool CodigoDelComponente = false;
  // TipoArticuloActual becomes each component's TipoArticulo.
  bool TipoDelComponente = false;
  // DescripcionTactilActual is left as the caller set it (the combination's
  // description) instead of each component's Descripcion.
  bool DescripcionDeLaCombinacion = false;
  // PuntosActual becomes each component's Puntos (0 when Null).
  bool PuntosDelComponente = false;
  // A component not itself of type "A" extends the table's end time by the
  // duration written after the last "-" of its description.
  bool AmpliaHora = false;
  // The price prompt of a component without PararCantidad is told
  // ParametroDialogo "cantidad".
  bool CantidadEnPrecio = false;
  CalificadoresComponente Calificadores = CalificadoresComponente::kDelComponenteConParada;
  // The combination article's own Calificador.
  bool CalificadorCombinacion = false;
  // Several operators: the operator's share of the points and of each
  // component line's quantity and amount (CantidadDeParte,
  // PrecioDeParteLinea), no quantity prompt and no modifiers. Null for one
  // operator.
  ContextoMulti* Multi = nullptr;
  // With Multi: the points shared as block V rounds them.
  bool PuntosRedondeados = false;
  // Runs after each component, written or not, and for each empty entry;
  // given the last component row read, nullptr before the first.
  std::function<void(const platform::Recordset* ultimo)> TrasComponente;
};

// The component loop over ComponentesCombinado from index 1. Every chosen
// code is looked up (stored command Articulo) before any line is written:
// a code that names no article writes none, puts MensajeFalta on the
// message list, leaves that code in TxtCodigo, selected, and PuntosActual 0,
// and gives false; the road then leaves at once. Otherwise each component
// fills the entry line and is written by the line steps (quantity stop for
// PararCantidad, modifiers by the rules, price stop for a price "0",
// GrabaLineaMesa), and the loop gives true. An empty list writes nothing.
// Failing steps are logged as reglas.Registro (or "VerificaCodigo" inside
// the shared line steps) and the next one runs.
bool BucleComponentes(Programa& p, const ReglasCombinado& reglas);

// The text after the last "-" of texto, trimmed of blanks; a text without
// "-" whole, trimmed.
std::string sacahora(const std::string& texto);

// Extends the current table's paid time (DefMesas' HoraFin, Avisado
// cleared) by the duration "HH:MM" ending the description: from the end
// time when the table was warned, else from its opening time, wrapping past
// midnight. A duration or base time that is not a time of day changes
// nothing and is logged as `registro` and the reason; a database error is
// logged the same way.
void AmpliaHoraMesa(Programa& p, const std::string& registro, const std::string& descripcion);

// The typed road's block of the letter "T", "A" or "V" (the article
// record is the typed combination): TxtDescripcion takes its description
// ("A" with the hourglass pointer), the combination dialog is shown for
// the letter and the typed units, and the component loop writes the lines
// by the letter's rules: "T" puts each component's code in TxtCodigo, "A"
// writes every component once and says kCombinadoNoGenerado of a missing
// one (the others kCombinacionNoGenerada), "V" tells a component's price
// prompt "cantidad". kSalidaInmediata when a chosen code names no article,
// else kFin.
FinBloque CombinadoTecleado(Programa& p, platform::Recordset& articulo, const std::string& letra);

// The touch entry's block of the letter "Z", "T", "V" or "A": the
// combination dialog is shown for the letter and the typed units, and the
// component loop writes the lines by the letter's rules ("Z" keeps each
// component's own type, "Z" and "A" one unit each, "A" stretches the
// table's time); the entry leaves at once (SalirYa) when a chosen code
// names no article.
void CombinadoTactil(Programa& p, BotonArticulo& articulo, const std::string& letra,
                     FinEntradaTactil& fin);

// The several-operators block of the same letters, for ctx.Operador: the
// first operator alone is shown the dialog, for his share of Q, and each
// takes the same components at his share. False when a chosen code names
// no article.
bool CombinadoVariosOperadores(Programa& p, BotonArticulo& articulo, const std::string& letra,
                               ContextoMulti& ctx);

#endif  // ZOV_ENTRY_COMBINADOS_H_
