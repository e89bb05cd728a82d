#ifndef ZOV_TICKETPRINTER_BYTES_CONTROL_H_
#define ZOV_TICKETPRINTER_BYTES_CONTROL_H_

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>

class Programa;
struct AjustesCocinaEstacion;
struct AjustesDocumentos;
struct AjustesGlobalesAnadidos;
struct AjustesImpresion;

// The control bytes of the ticket-printer models: cut, partial cut, the
// drawer-kick pulse that sounds the kitchen buzzer, the stored logo, the
// euro sign, accented letters and text styles. All results are printer
// bytes (std::string of bytes, not UTF-8). The port and spooler forms that
// write them are in formas_impresora.h.

// The setting ImpresoraTicket as a type: the text compared whole and
// exactly (it is upper-cased when loaded); any other text is a generic
// printer.
enum class ModeloImpresoraTicket {
  kGenerico,
  kSinCorte,         // "SINCORTE": never cut
  kSinCorteParcial,  // "SINCORTEPARCIAL": the ordinary cut for a partial one
  kTmt70,
  kSeiko,
  kCuston,
  kToshiba,
  kTmt88v,
  kTmt20,
};
ModeloImpresoraTicket ModeloDe(std::string_view ajuste);

// The settings the control bytes depend on, as loaded at start-up.
struct AjustesBytesTicket {
  ModeloImpresoraTicket modelo = ModeloImpresoraTicket::kGenerico;
  std::string CocinaAvisadorTipo;
  std::string PaginaCodigoEuro = "1";
  std::string TipoMoneda;
  // UTF-8 text.
  std::string SimboloMoneda = "€";
  uint8_t LogoTicket = 1;
  uint8_t LogoFacturas = 1;
  uint8_t LogoAlbaran = 1;

  // Read from the settings parts of the program.
  static AjustesBytesTicket De(Programa& p);
  // Read from those parts themselves.
  static AjustesBytesTicket De(const AjustesImpresion& impresion,
                               const AjustesCocinaEstacion& cocina,
                               const AjustesGlobalesAnadidos& anadidos,
                               const AjustesDocumentos& documentos);
};

// The end-of-document cut, as the port form and the spooler form send it
// (the spooler form's line end not included); "" for "SINCORTE".
std::string BytesCortePuerto(ModeloImpresoraTicket modelo);
std::string BytesCorteHibrido(ModeloImpresoraTicket modelo);
// The partial cut (kitchen slips and change chits; port form only).
std::string BytesCorteParcialPuerto(ModeloImpresoraTicket modelo);
// The drawer-kick pulse chosen by CocinaAvisadorTipo ("1", "2", any other).
std::string BytesAvisador(std::string_view cocina_avisador_tipo);
// The stored logo of a document type ("T" ticket, "F" invoice, "A" and any
// other text delivery note) in each form.
std::string BytesLogoPuerto(const AjustesBytesTicket& a, std::string_view tipo_documento);
std::string BytesLogoHibrido(const AjustesBytesTicket& a, std::string_view tipo_documento);

// The bytes that stand for the euro sign. numero matters only when it is 9
// (the OPOS customer document): the spooler line writer passes 1, port
// printers their port number. The 9 form ends in ESC t without its
// parameter: the next byte of the text becomes it. An installation's own
// codes that leave the printer in a table other than 0 or 19 are followed
// by ESC t 0, so the text after them prints in the table it is written for.
std::string ObtenerEuroImpresora(const AjustesBytesTicket& a, int16_t numero);
// The euro sign as a layout counts it, in UTF-8 (LetrasImpresora): "€"
// where the printer's euro bytes print one glyph; the currency's own
// letters where they are its text (PaginaCodigoEuro "9": "EUR" for the
// symbol "€"); "" where they print nothing ("0"); a blank for TipoMoneda
// "SOL".
std::string EuroEnLetras(const AjustesBytesTicket& a);
// The euro sign of an OPOS job: the 9 form, its open ESC t closed with 19
// (the table whose euro it printed, whose letters the text shares), since
// nothing of the element's text follows it.
std::string EuroOpos(const AjustesBytesTicket& a);

// Comma-separated decimal codes ("27,116,19,213") to one byte per code; an
// empty item is the code 0. A code above 255 or an item that is not a
// number gives "".
std::string CodigosATexto(std::string_view codigos);

// UTF-8 text to the printer's bytes: the accent table's letters Ñ ñ á é í
// ó ú as its bytes (A5 A4 A0 82 A1 A2 A3), and every character as
// CaracterImpresora gives it, so that each prints as itself in the table
// the printer is in: É 0x90 and º 0xA7, and the capitals Á Í Ó Ú, which
// table 0 lacks, as their plain letters (the table's byte for them is the
// small letter's, and its º byte prints a degree sign). Nothing is trimmed.
std::string ConvertirAcentosImpresora(std::string_view texto);

// As ConvertirAcentosImpresora for the customer display: the table's
// letters in the display's code page, every other character its
// Windows-1252 byte (the euro sign 0x80), as the displays take them.
std::string ConvertirAcentosVisor(std::string_view texto);

// Text styles (ESC ! n): the bytes before and after a field of style "1"
// (emphasised), "2", "3" (underlined); any other style text has none.
std::pair<std::string, std::string> BytesEstilo(std::string_view estilo);
// The double-width and bold header or footer lines of a receipt, and the
// end of any style.
inline constexpr std::string_view kEstiloExpandido{"\x1b\x21\x20", 3};
inline constexpr std::string_view kEstiloNegrita{"\x1b\x21\x08", 3};
inline constexpr std::string_view kFinEstilo{"\x1b\x21\x00", 3};

// The cash drawer's pulse ESC p m t1 t2 as the setting AperturaCajon gives
// it in decimal codes, "27,112,m" with the pulse's on and off times t1 and t2
// after m if it has them: m the pin, 0 or 1 (48 or 49), times it lacks 25
// and 250; a setting that is no such pulse gives the common one, 27 112 0 25
// 250. Opening the drawer is AbrirCajon (cajon_impresora.h).
std::string BytesCajon(std::string_view apertura_cajon);

// The empty hook: does nothing, on purpose.
void NoHaceNada();

#endif  // ZOV_TICKETPRINTER_BYTES_CONTROL_H_
