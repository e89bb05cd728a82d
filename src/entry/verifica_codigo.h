#ifndef ZOV_ENTRY_VERIFICA_CODIGO_H_
#define ZOV_ENTRY_VERIFICA_CODIGO_H_

#include <string>

#include "platform/database.h"

class Programa;

// The typed-code road: the code standing in TxtCodigo (typed, scanned or
// put there by a caller) becomes the current table's lines by the
// article's type letter. Each letter's block is given the article record
// (which it may re-point at its components, BuscaComponente): "T", "A"
// and "V" CombinadoTecleado (combinados.h), "F" MenuComidaRapida
// (comida_rapida.h), "M" MenuPlatosTecleado (menus.h), "L" LicorTecleado
// (licores.h, kFinPrecuenta when its bottle dialog was accepted), any
// other the ordinary article below.

// How a block of the road ends.
enum class FinBloque {
  kFin,              // the end of the road: the code box emptied
  kFinPrecuenta,     // the same, after the table's pre-bill is printed
  kSalidaInmediata,  // the road left at once: the entry stays as it is
};

// Which block a type letter takes on the typed road: compared exactly, so
// a lower-case letter, like any other text (the empty one included), is an
// ordinary article.
enum class BloqueTecleado {
  kOrdinario,
  kCombinadoComponentes,  // "T"
  kMenuComidaRapida,      // "F"
  kMenuPlatos,            // "M"
  kCombinadoSegundo,      // "A"
  kLicorConRefresco,      // "L"
  kCombinadoTercero,      // "V"
};
BloqueTecleado BloqueDeTipo(const std::string& tipo);

// The road. The first article of a table without lines stamps it open
// (PonerContadoresDeMesaAbierta); the chosen modifiers are zeroed; the
// article is read by code or saleable barcode (BuscarArticuloCodigo).
// A code without an article: with no family shown the message "El articulo
// no existe <code>" CR "si quiere crear el articulo, necesita seleccionar
// una familia"; with one shown, nothing unless the new-article key sent it
// (then the new-article form, UltimoCodigoTecleado the code). A database
// error of the look-up is logged as "VerificaCodigo" and its description
// and put on the message list, and the entry ends there with the code in
// the box; no setting changes. A found article sets TipoArticuloActual,
// IvaArticuloActual, PuntosActual and TxtCodigo (its own code), takes the
// scale's weight when it is sold by weight (StockMax 1), and runs its
// letter's block; the road's end prints the pre-bill when the block asked
// for it and empties TxtCodigo. Every failing step is logged as
// "VerificaCodigo" and its description and the next one runs; raises
// nothing.
void VerificaCodigo(Programa& p);

// The ordinary article: at most one line, through the line steps with
// the modifiers on both paths, the top-up "E" (quantity PVP2 when it is
// positive and at least PVP1, else PVP1; price PVP1) and the "Y" article
// priced at 0, which asks for its price like any other and is written only
// at a price given (PrecioDado); without one it waits in the entry line
// (kSalidaInmediata).
FinBloque LineaArticuloOrdinario(Programa& p, platform::Recordset& articulo);

#endif  // ZOV_ENTRY_VERIFICA_CODIGO_H_
