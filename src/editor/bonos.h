#ifndef ZOV_EDITOR_BONOS_H_
#define ZOV_EDITOR_BONOS_H_

#include <string>

class Programa;

// The voucher window's name with the dialog host, and the name its
// "Consulta" key opens the list of every card by.
inline constexpr char kBuscaCodigoBono[] = "FrmBuscaCodigoBono";
inline constexpr char kListaBonos[] = "FrmListaBonos";

// The mark in front of the description of a line paid with a voucher; the
// whole-table loops skip every line whose description holds ".BONO.".
inline constexpr char kMarcaBono[] = ".BONO. ";
inline constexpr char kMarcaBonoBuscada[] = ".BONO.";

// The voucher window's public variables, p.Parte<DatosBuscaCodigoBono>(),
// set by whoever shows it: the line a card is checked against and applied
// to. The whole-table mode copies each line of the table into Codigo to
// Punitario in turn and puts the shown line back when it has done.
struct DatosBuscaCodigoBono {
  explicit DatosBuscaCodigoBono(Programa&) {}

  // The line's article code and number (Nlinea).
  std::string Codigo;
  std::string CodigoInterno;
  // The line's description.
  std::string Producto;
  // The line's quantity: the uses one application consumes.
  double Cantidad = 0;
  // The document written into the use record.
  std::string Documento;
  // The line's unit price as the regional CStr writes it ("2,5").
  std::string Punitario;
  // The code of the table that holds the line.
  std::string Mesa;
  // Consult only: no card covers any line, so nothing can be applied.
  bool SoloConsulta = false;
};

// The line editor's voucher key: the edited line of DatosModificarLinea
// (Codigo, CodigoInterno, Producto, Cantidad read as a regional number,
// Punitario, Mesa) becomes the voucher window's line, SoloConsulta off and
// Documento left as it was, and the window is shown modally. The editor
// closes itself afterwards. A quantity that is no number raises
// Error(kTypeMismatch) before anything is set; the dialog host's errors
// reach the caller too.
void AbreBuscaCodigoBono(Programa& p);

#endif  // ZOV_EDITOR_BONOS_H_
