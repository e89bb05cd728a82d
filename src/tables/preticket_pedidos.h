#ifndef ZOV_TABLES_PRETICKET_PEDIDOS_H_
#define ZOV_TABLES_PRETICKET_PEDIDOS_H_

#include <cstdint>
#include <string>

#include "data/entorno_datos.h"
#include "data/sesion_venta.h"

class Programa;

// The offers loader and the pre-bill of the current table on the printer of
// customer orders (ImpresoraPedidos).

// The two forms the pre-bill addresses, of other programs of the suite,
// shown by name through the dialog host: the one that receives the amount
// handed over, and the series-X question.
inline constexpr char kFormImporteSinIva[] = "FrmImporteSinIva";
inline constexpr char kFormSerieX[] = "FrmPreguntaSerieX";

// The members of those two forms, p.Parte<DatosPreticketPedidos>().
struct DatosPreticketPedidos {
  explicit DatosPreticketPedidos(Programa&) {}

  // Given to kFormImporteSinIva: the amount with VAT when the table's
  // prices include it, else the base.
  double ImporteSinIva = 0;
  // Given to kFormSerieX: the document is a ticket or a delivery note
  // (false for an invoice), and the place's series.
  bool EsTicket = false;
  std::string MiNserie;
  // Handed back by kFormSerieX when accepted: the document's type letter.
  std::string MiTipoDocumento;
};

// (printed flag, key, diners, operator, open flag, table code): the header
// of a table whose document took its number.
inline const ComandoAlmacenado kCambioImpreso{
    "CambioImpreso",
    "UPDATE DefMesas SET Impreso = ?, Norden = ?, Comensales = ?, Operador = ?, MesaAbierta = ? "
    "WHERE nMesa = ?",
    1};

// The type letter of a place's F1 document kind: 0 "F", 2 "A", else "T".
std::string LetraTipoF1(int32_t tipo);
// The header of the current table whose document took the key `clave`:
// printed and open, with its diners and waiter (kCambioImpreso). Database
// errors reach the caller.
void MarcaMesaNumerada(Programa& p, const SesionVenta& s, const std::string& clave);
// Series X as kFormSerieX decides it (its members set, Cancelado and
// ValorIntroducido reset first): accepted, the type letter it hands back
// (the place's F1 letter when none) takes the next X number (PasaASerieX),
// TipoDocumentoVenta takes the letter, `numero` the number and the header
// the key (MarcaMesaNumerada); true. Cancelled, or no X number: false and
// nothing written. An absent form raises kObjectRequired.
bool NumeraSerieX(Programa& p, SesionVenta& s, const std::string& serie, std::string& numero);

// The condition that keeps the customer-only offers out, in the dialect of
// the main database: the bare flag of the Access form, a comparison on SQL
// Server (which refuses a bare column as a condition).
std::string CondicionOfertasGenerales(Programa& p);

// Loads the offers of Ofertas that are not for customers only, ordered by
// DtoFamilia descending, into OfertasEnMemoria (from 1; SoloClientes left
// off) and those valid now (OfertaVigenteAhora) into OfertasCliente (from
// 1, in the same order; no entry at all when none is). OfertasCopia stays.
// A Null column leaves its field empty and logs "CargaTodasOfertas: oferta
// <Norden> con nulos en <columns>"; an offer whose hours cannot be read is
// logged as "CargaTodasOfertas" and its description and is not valid. A
// failed query is logged so and leaves both arrays as they were. Raises
// nothing.
void CargaTodasOfertas(Programa& p);

// The pre-bill of MesaActual on ImpresoraPedidos. It hides the total key,
// stops TmrTarifa, takes TotalTexto from LblTotal and leaves a table
// without lines there (timer on again). Otherwise it reads the header
// (Impreso: printed flag, Norden, the VAT mode of IvaIncluido and
// DesactivaIva), with UsarOfertas applies the offers in force to the lines
// split into units (the article and family offers of OfertasCliente as it
// stands; a tariff offer found for a line changes nothing), applies the
// table's discount to TotalTexto, builds the VAT breakdown and hands the
// amount to kFormImporteSinIva. The document's number then comes in one of
// three ways:
//  1. NumerarAlCobrar off and the table printed: the header's Norden keeps
//     its type letter and number; nothing is written.
//  2. Series X applies (TocaSerieX): kFormSerieX is asked (Cancelado and
//     ValorIntroducido reset first, so a close without an answer counts as
//     a cancel); accepted, the type letter it hands back (MiTipoDocumento;
//     the place's F1 letter when it gives none) takes the next X number
//     (PasaASerieX) and the header gets that key, printed and open.
//  3. Otherwise, or when the question was cancelled or X could not be
//     taken: the F1 letter (0 "F", 1 "T", 2 "A") takes the next number of
//     the place's series (TomaNumeroDocumento) and the header gets that
//     key, printed and open.
// NumeroDocumentoMesa and the document variables follow, the print copy
// is made (sorted by family with OrdenaFamilias, then the
// ordenarparaimprimir1), and one copy is printed on ImpresoraPedidos
// (ImpresorasPedidos handed to the ImprimirDocumentoEn slot; the settings
// are not touched): by port (a name beginning exactly "COM" or "LPT") as
// the narrow ticket with TicketCorto or the wide one, otherwise through
// imprimir factura with type "T". Then TmrTarifa on and the lines kept
// before the offers put back (the grid is not refilled).
// Any error is logged as "Error Pulsar imprimir pre Pedidos" and its
// description and ends the pre-bill; even then TmrTarifa is on again and
// the lines kept before the offers are put back. An absent
// kFormImporteSinIva or kFormSerieX is such an error.
void ImprimirPreticketPedidos(Programa& p);

#endif  // ZOV_TABLES_PRETICKET_PEDIDOS_H_
