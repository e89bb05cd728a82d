#ifndef ZOV_FISCAL_DOCUMENTO_TICKETBAI_H_
#define ZOV_FISCAL_DOCUMENTO_TICKETBAI_H_

#include <cstdint>
#include <optional>
#include <string>

#include "fiscal/escritor_ticketbai.h"
#include "salesrules/claves_documento.h"

class Programa;

// The TicketBAI document of one stored ticket or invoice, handed unsigned
// to the signing program: the file <id>.xml in its input folder
// (CarpetaEntradaFirmador). Everything written comes from the main
// database (Connection1), every value bound as a parameter.

// The issuer's data, read on first use and kept for the run; while one is
// empty it is read again at every document.
struct EstadoTicketBai {
  explicit EstadoTicketBai(Programa&) {}
  std::string TerritorioTicketBai;
  std::string CifEmisor;
  std::string NombreComercialEmisor;
};

// The software registration data: settings of section "Instalacion" (the
// names below), each with its default. The installation's installer sets
// the real ones; the defaults only make a document the schema accepts.
struct AjustesSoftwareTicketBai {
  std::string LicenciaPruebasBizkaia;   // "LicenciaTbaiPruebasBizkaia"
  std::string LicenciaPruebasAraba;     // "LicenciaTbaiPruebasAraba"
  std::string LicenciaPruebasGipuzkoa;  // "LicenciaTbaiPruebasGipuzkoa"
  std::string LicenciaBizkaia;          // "LicenciaTbaiBizkaia"
  std::string LicenciaGipuzkoa;         // "LicenciaTbaiGipuzkoa"
  std::string NifDesarrollador;         // "NifDesarrolladorTbai"
  std::string NombreSoftware;           // "NombreSoftwareTbai"
};
AjustesSoftwareTicketBai AjustesSoftwareTicketBaiDe(Programa& p);

// The licence code by test mode and territory (compared upper-cased):
// test mode gives Bizkaia's test code for "BIZKAIA", Araba's for "ALAVA"
// and Gipuzkoa's pre-production code for any other; production gives
// Bizkaia's code for "BIZKAIA" and Gipuzkoa's for any other.
std::string LicenciaTicketBai(const AjustesSoftwareTicketBai& ajustes, bool pruebas,
                              const std::string& territorio);

// TerritorioTicketBai from the first row of FCertificada ("" when it has
// none). A Null territory raises kInvalidUseOfNull; database errors reach
// the caller.
void LeeTerritorioTicketBai(Programa& p);

// One row of the chain table FCertificadaConcatena.
struct FilaConcatena {
  int64_t Id = 0;
  std::string Documento;
  std::string Serie;
  std::string Fecha;
  std::string SignatureValue;
  // The issue instant the document is declared with ("" for a row written
  // before it was kept).
  std::string Expedicion;
};

// The series a document of key parts `partes` is declared under: its type
// letter and its till's series, so a ticket and an invoice of one number
// are told apart; a rectifying invoice's carries its "R" (TAR). Parts of
// no valid key raise kTypeMismatch.
std::string SerieDeclaradaTicketBai(const PartesDocumento& partes);

// The document `id` is chained to: when `id` has its chain row, the row of
// its series just before it (the highest Id below its own) that the
// signing program did not refuse (a refused one is no link), which must be
// signed (one that is not yet raises kApplicationDefined "Documento
// anterior <doc> sin firmar", so a document is never chained past its
// predecessor); without its own row, the row of the series with the
// highest Id whose signature is readable (FirmaLegible). None when the series has no such row.
std::optional<FilaConcatena> DocumentoAnteriorSerie(Programa& p, const std::string& id);

// The signing program has the row of document `id` in
// FCertificadaDocumento with a signature: the document was signed, under
// the identifier that row holds. That table is never pruned, so it answers
// for documents whose chain rows are gone. A row whose signature is empty
// or unreadable (not FirmaLegible; a Null one is a signer that keeps none
// there) is no signature: the document is still to be signed.
bool DocumentoDeclarado(Programa& p, const std::string& id);

// The signing program answered document `id` with a row whose signature
// is empty or unreadable, and with no row of a real one.
bool FirmaIlegibleDeclarada(Programa& p, const std::string& id);

// The issue date document `id` was declared with, "DD-MM-YYYY": from the
// document the signer keeps, else its chain row's instant, else its sale's
// date (open or closed day). "" when none holds it.
std::string FechaDeclaradaTicketBai(Programa& p, const std::string& id);

// Deletes the signed rows of the series `serie` older than the previous
// document's row `id_anterior`, other than `id`'s: the newest signed row
// stays until its successor is signed, the unsigned ones always.
void BorraFirmadosAnteriores(Programa& p, const std::string& serie, const std::string& id,
                             int64_t id_anterior);

// The document of sale `id` as GeneraXmlTicketBai writes it, read from
// the database; it also leaves the document's lines in LineasImpresion and
// its VAT breakdown in TiposIvaEnMemoria and TotalesMesa. Prices exclude
// VAT when the header's IVA is not 0; the breakdown is then adjusted to
// that recorded VAT (DesgloseIvaTicketBai), so it declares what was
// recorded. Each line's ImporteTotal is its amount with VAT in cents (the
// rule on its own amount), and the lines of each rate add up to the rate's
// total in the breakdown (what is left goes to the rate's last line,
// worked in cents); the unit price is without VAT, with its sign.
// One DetalleIVA per rate of the lines that a VAT row holds, from its
// first such row; a rate no row holds gets none.
// The date and time are the issue instant of the document's chain row
// (Expedicion), so a ticket whose paper shows its table's opening time is
// declared when it was issued; the header's Fecha and Hora only for a row
// without one. A sale whose DocumentoAnula names another is the
// rectifying invoice of that one, by difference ("I": it carries the
// negated amounts), "R5" when the corrected one is a ticket, "R1" when an
// invoice, naming it by its declared series, number and date.
// The previous document's date is its chain row's instant too.
// A customer code Null, empty or 0 means no recipient; a customer's Null
// columns read as empty texts. Raises what the reads raise (no header, a
// customer code without its row, Null amounts, no settings row).
DocumentoTicketBai LeeDocumentoTicketBai(Programa& p, const std::string& id);

// Writes the document of sale `id` (a ClaveDocumento): nothing unless
// certified invoicing is on, nothing for a delivery note ("A"); when its
// file is already in the input folder, logs "Xml ya generado " + id and
// leaves it; when the signing program already signed it
// (DocumentoDeclarado), logs "Documento ya firmado " + id and writes
// nothing, so a document is never signed twice. The file is written whole
// under a temporary name and then given its own, so the signing program
// never reads half a document.
// After the save, BorraFirmadosAnteriores. Traps nothing: an error ends it
// with nothing saved and no chain row deleted.
void GeneraXmlTicketBai(Programa& p, const std::string& id);

#endif  // ZOV_FISCAL_DOCUMENTO_TICKETBAI_H_
