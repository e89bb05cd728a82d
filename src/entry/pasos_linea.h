#ifndef ZOV_ENTRY_PASOS_LINEA_H_
#define ZOV_ENTRY_PASOS_LINEA_H_

#include <functional>
#include <string>

#include "core/paso_inicio.h"
#include "data/entorno_datos.h"
#include "platform/database.h"

class Programa;

// The small steps every block of the typed road builds its lines with:
// the entry filled from the article record, the quantity, modifiers and
// price stops, and the look-up of a component by the code in TxtCodigo.
// The article record is the materialised row of MaestroArticulos the road
// holds (columns found by name in any case). Every step runs under the
// road's rule: a failure is written to the daily log as "VerificaCodigo"
// and its description, its target keeps what it held, and the next step
// runs. None raises. The steps a touch road shares take the text its own
// failures are logged with.

// The article row with that Codigo, every column (rsArticulo).
inline const ComandoAlmacenado kComandoArticulo{"Articulo",
                                                "SELECT * FROM MaestroArticulos WHERE Codigo = ?"};

// The dialogs of the article entry that belong to other programs of the
// suite: shown by name, absent unless someone registers them.
// The modifiers dialog: given ValorIntroducido "NOGRABAR", it leaves the
// chosen codes in SesionVenta::CalificadoresElegidos 1 to 5.
inline constexpr char kDialogoCalificadores[] = "FrmCalificadores";
inline constexpr char kDialogoNuevoArticulo[] = "FrmNuevoArticulo";
// The number keypad of the quantity prompt (given TextoMensaje "Cambio de
// cantidad", ValorIntroducido the quantity to start from and
// ParametroDialogo "cantidad"; it hands back the quantity in
// ValorIntroducido and may hand a unit price in ParametroDialogo) and of the
// price prompt ("Introduzca el Precio", "0"). Both set Cancelado. Shown only
// where an installation has one, so a till without it takes the preset
// answers.
inline constexpr char kDialogoTecladoNumerico[] = "FrmTecladoNumerico";

// What the steps' failures are logged with unless the road names its own.
inline constexpr char kRegistroEntrada[] = "VerificaCodigo";

// The prompt texts of the stops.
inline constexpr char kTextoCambioCantidad[] = "Cambio de cantidad";
inline constexpr char kTextoIntroducePrecio[] = "Introduzca el Precio";
// The keypad's mode of a price prompt: any number, cancel offered.
inline constexpr char kModoPrecio[] = "precio";

// Runs one step under the road's rule; true when it ran without an error.
bool PasoEntrada(Programa& p, const std::function<void()>& paso);
// A condition under the road's rule: a test that fails is logged and
// counts as met, so the steps it guards run.
bool CondicionEntrada(Programa& p, const std::function<bool()>& prueba);
// The handler of a touch road that runs its statements as one step
// (PasoInicio): a failure is written to the daily log as `registro` and its
// description, and the road goes on with its next statement.
PasoInicio::Manejador ManejadorEntrada(Programa& p, std::string registro);

// Where the description step takes the line's touch description from.
enum class DescripcionTactilLinea {
  kLeyenda,   // TxtDescripcion's caption, just set from Descripcion
  kColumna,   // the record's DescripcionTactil
  kSinTocar,  // left as the line written before it left it
};

// TxtDescripcion's caption becomes the record's Descripcion, and
// DescripcionTactilActual follows `origen`.
void PasoDescripcion(Programa& p, const platform::Recordset& articulo,
                     DescripcionTactilLinea origen);
// txtPrecio becomes the price of the tariff in force of the record's PVP1
// to PVP10 (PrecioTarifaEntrada), a Null price counting as 0.
void PasoPrecioTarifa(Programa& p, const platform::Recordset& articulo);
// An empty txtCantidad becomes "1".
void PasoCantidadDefecto(Programa& p);
// LugarPreparacionActual becomes the record's LugarPreparacion ("0" when
// Null or empty), FamiliaActual its CodigoFamilia (kept when Null).
void PasoLugaresYFamilia(Programa& p, const platform::Recordset& articulo);

// The record's PararCantidad and Calificador flags; Null is false.
bool PideCantidadArticulo(Programa& p, const platform::Recordset& articulo);
bool TomaCalificadoresArticulo(Programa& p, const platform::Recordset& articulo);

// The quantity stop: when txtCantidad is not a number or is exactly "1",
// the prompt "Cambio de cantidad" (ParametroDialogo "cantidad") is prepared
// with its answer preset to "1", Cancelado reset before it, the number
// keypad shown when there is one, and txtCantidad takes the answer; with precio_del_parametro a
// numeric ParametroDialogo then becomes txtPrecio. A cancelled prompt abandons the entry
// (borrarlinea): false. True when the entry goes on, always when no prompt
// was asked: Cancelado is read only as this prompt left it.
bool ParadaCantidad(Programa& p, bool precio_del_parametro = false);
// The modifiers step: the pending modifiers and the dialog's answers
// (CalificadoresElegidos, Cancelado) cleared, ValorIntroducido "NOGRABAR",
// the modifiers dialog shown (absent: logged), and the codes it chose made
// the pending modifiers.
void PasoCalificadores(Programa& p, const char* registro = kRegistroEntrada);
// The number keypad of the quantity and price prompts, shown only where the
// installation has one; its failure is logged as the entry's.
void TecladoNumerico(Programa& p, const char* registro = kRegistroEntrada);
// The price prompt of a price "0": Cancelado reset, ValorIntroducido
// preset to "0", TextoMensaje "Introduzca el Precio", ParametroDialogo the
// keypad's mode, then the number keypad when there is one and con_teclado.
// The caller reads the answer back.
void PreguntaPrecio(Programa& p, bool con_teclado = true, const char* registro = kRegistroEntrada,
                    const char* modo = kModoPrecio);
// The price prompt was answered with a price: not cancelled, a number,
// not 0.
bool PrecioDado(Programa& p);
// The price stop: when txtPrecio is exactly "0", the price prompt (in the
// keypad's mode `modo`), its answer into txtPrecio, then the entry
// abandoned when it was cancelled; otherwise (or when it was not) the line
// written (GrabaLineaMesa), with antes_de_grabar, when given, run just
// before it.
void ParadaPrecio(Programa& p, const std::function<void()>& antes_de_grabar = nullptr,
                  const char* modo = kModoPrecio);

// The component look-up: the article row whose Codigo is TxtCodigo's text
// through the stored command Articulo, taken out of rsArticulo (which is
// closed) as the record the block goes on with. A code without an article
// gives a record at its end. A database error is logged and gives a closed
// record, whose every read then fails.
platform::Recordset BuscaComponente(Programa& p);

#endif  // ZOV_ENTRY_PASOS_LINEA_H_
