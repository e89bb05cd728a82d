#ifndef ZOV_ENTRY_VERIFICA_TACTIL_H_
#define ZOV_ENTRY_VERIFICA_TACTIL_H_

#include <cstdint>
#include <string>

#include "entry/pasos_linea.h"

class Programa;
struct BotonArticulo;

// The touch article entry: one article, handed over as an article-key
// record, becomes the entry line (TxtCodigo, TxtDescripcion, txtCantidad,
// txtPrecio) and SesionVenta's pending article, and by its type letter
// either goes to the block of that type or, priced by the tariff in force,
// to the line writer.

// The dialogs the entry opens by name (core/dialogos.h), besides those of
// entry/pasos_linea.h; none belongs to this program, so showing one is
// logged and the entry goes on.
// The free-text dialog of a "VARIOS" article: given an empty
// ValorIntroducido, TextoMensaje "Modifique el concepto varios" and
// ModoTeclado 10, it hands the text back in ValorIntroducido and sets
// Cancelado.
inline constexpr char kDialogoTextoLibre[] = "FrmTecladoTexto";

// What the next dialog is given besides the message protocol,
// p.Parte<EstadoEntradaTactil>().
struct EstadoEntradaTactil {
  explicit EstadoEntradaTactil(Programa&) {}

  // The keyboard's mode for the free-text dialog: 10 for a free concept.
  uint8_t ModoTeclado = 0;
};

// What a block hands back to the common end of the entry.
struct FinEntradaTactil {
  // Run the pre-bill (PuertoDocumentos::CmdF1_Click) at the end.
  bool PideCuenta = false;
  // Leave the entry at once: the common end does not run.
  bool SalirYa = false;
};

// Enters the article: when the table has no line yet its opening is
// stamped (PonerContadoresDeMesaAbierta); the entry line and the pending
// article take the record's values; a weighed article (StockMax) takes the
// scale's weight (Label7, TxtCantidadPeso, BalanzaTipo) and, while the
// scale shows none, asks for its quantity (the record's PararCantidad is
// switched on for this entry and put back at its end). The letters H, Z,
// T, M, L, F, V and A, compared exactly ("m" is no menu), go to their
// block, which gets the record (whose PararCantidad and Pvp1 it may write)
// and records its lines itself: "H" ArticuloEnDialogo (articulo_dialogo.h),
// "Z", "T", "V" and "A" CombinadoTactil (combinados.h), "M"
// MenuPlatosTactil (menus.h), "L" LicorTactil (licores.h), "F"
// MenuComidaRapidaTactil (comida_rapida.h); every other article is priced
// with PrecioTarifaEntrada, a "VARIOS" one takes its description from the
// free-text dialog (at most 50 characters, never an invitation), the
// modifiers dialog runs for an article with Calificador, a top-up ("E")
// takes its amount from Pvp2 and Pvp1, and the line is recorded
// (GrabaLineaMesa); a "Y" article priced at 0 asks for its price and is
// recorded only at a price given, else it leaves no line and waits in the
// entry line. Every prompt starts from cleared answers, so an earlier dialog's
// Cancelado never abandons an entry. Each failing step is logged as
// "VerificaCodigoTactil" and its description and the next one runs;
// nothing is raised.
void VerificaCodigoTactil(Programa& p, BotonArticulo& articulo);

#endif  // ZOV_ENTRY_VERIFICA_TACTIL_H_
