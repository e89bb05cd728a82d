#ifndef ZOV_MASTERDATA_DEFINICION_TICKET_H_
#define ZOV_MASTERDATA_DEFINICION_TICKET_H_

#include <array>
#include <string>
#include <string_view>
#include <vector>

class Programa;

// One text line printed at the top or bottom of tickets.
struct LineaCabeceraTicket {
  // The DeftiGlobal row's place code: a service-place code (one field may
  // list several), or a code beginning "cliente", "PRETICKET" or "VISOR";
  // empty for DefTi lines.
  std::string CodigoLugar;
  std::string Texto;
  bool Negrita = false;
  bool Expandido = false;
  // Print the line at all; set for DefTi lines only.
  bool Mostrar = false;
};

// The ticket's header and footer texts, p.Parte<TextosTicket>(), loaded once
// at start-up (CargaDefinicionTicket) and read-only afterwards.
struct TextosTicket {
  explicit TextosTicket(Programa&) {}

  // From DefTi in cod order: entries 0 to 5 the header, 6 to 10 the footer;
  // entries beyond the rows read stay empty.
  std::array<LineaCabeceraTicket, 11> LineasCabeceraTicket;
  // From DeftiGlobal: the rows at 0 to count - 1 in CodigoLugar order, one
  // empty entry after them (a set without rows holds the empty entry 0
  // alone, once loaded).
  std::vector<LineaCabeceraTicket> LineasCabeceraLugar;
  std::vector<LineaCabeceraTicket> LineasPieLugar;
  std::vector<LineaCabeceraTicket> LineasCliente;
  std::vector<LineaCabeceraTicket> LineasPreticket;
  std::vector<LineaCabeceraTicket> LineasVisorPubli;
  bool HayLineasCabeceraLugar = false;
  bool HayLineasPieLugar = false;
  bool HayLineasCliente = false;
  bool HayLineasPreticket = false;
};

// Loads the six sets; the start-up step "Cabecera Pie".
void CargaDefinicionTicket(Programa& p);

// A description beginning exactly ".DTO." is a discount line: the
// percentage, a "%", a blank and the discounted article's description.
// The text after the first "%" trimmed (the whole text trimmed when there is
// none); any other text unchanged.
std::string QuitaPrefijoDescuento(std::string_view descripcion);
// The percentage of a discount line (0 when it is no number in the
// regional format); 0 for any other text. A discount line without "%"
// raises Error(kInvalidProcedureCall).
double DamePorcentajeDescuento(std::string_view descripcion);
// The printed document number: TipoTexto ": " Serie "/" Numero; when the
// installation's currency TipoMoneda is "SOL", the first letter of
// TipoTexto, "C" when SerieC is set or else Serie, "01", "-" and Numero.
std::string FormateaNumeroDocumento(Programa& p, std::string_view TipoTexto, std::string_view Serie,
                                    std::string_view Numero, bool SerieC);

#endif  // ZOV_MASTERDATA_DEFINICION_TICKET_H_
