#ifndef ZOV_DOCUMENTOS_DISENO_FORMATOS_H_
#define ZOV_DOCUMENTOS_DISENO_FORMATOS_H_

#include <optional>
#include <span>
#include <string>
#include <vector>

class Programa;

// The document layouts users design in the main database (tables
// DimensionFactura, FacturaCabecera, FacturaCuerpo, FacturaPie, keyed by the
// layout number NFactura): a paper width, the heights of a header, a body and
// a footer, and per section the elements placed at columns and rows. On the
// page printer the numbers are centimetres (567 twips each); in a text-grid
// document they count characters and lines. Loaded once at start-up, read
// afterwards.

// One layout element, a row of a section's table, read exactly as stored
// (no trimming, no change of case).
struct CampoFormato {
  // What the element prints; the printing sections compare it exactly,
  // letter case included.
  std::string TipoDato;
  // The literal text; the empty text when Null.
  std::string Texto;
  double Columna = 0;
  double Fila = 0;
  std::string Fuente;
  // The font size in points; shapes use it as a size.
  double Tamano = 0;
  bool Negrita = false;
  // A number aligned to the right within its width.
  bool EsNumero = false;
  // The second size: a text's or number's width in characters (0 no
  // limit); shapes and pictures use it as a size. 0 when Null.
  double Alto = 0;
  // The decimal text of a colour number (red in the low byte); "0" when
  // Null.
  std::string Color = "0";
  // A number printed as an amount with decimals.
  bool FormatoDecimal = false;
};

// The one DimensionFactura row of a layout number. The Z and menu sets keep
// the three heights only (AnchoPapel 0, CargaCentral false).
struct DimensionesFormato {
  double AnchoPapel = 0;
  // The body starts below the header.
  double CabeceraAlto = 0;
  // The body's height, for page overflow.
  double CuerpoAlto = 0;
  double PieAlto = 0;
  // Kept with the set; nothing reads it.
  bool CargaCentral = false;
};

// The elements of one section: element 0 empty and elements 1 to n in the
// order of Fila, then Columna. A section never loaded holds no array at
// all, and asking for its elements raises as asking for the bounds of an
// array never dimensioned does.
class CamposFormato {
 public:
  bool Cargada() const { return campos_.has_value(); }
  // n, the last index (0 for a section without rows). Raises
  // Error(kSubscriptOutOfRange) when never loaded.
  int UltimoIndice() const;
  // Elements 1 to n, in order. Raises as UltimoIndice.
  std::span<const CampoFormato> Elementos() const;
  // Element i, 0 to n. Raises Error(kSubscriptOutOfRange) when never
  // loaded or out of range.
  const CampoFormato& operator[](int i) const;

  // A fresh array of n + 1 empty elements (the loader's; tests set
  // elements up with it too); nothing of the former content survives.
  void Dimensiona(int n);
  CampoFormato& Elemento(int i);

 private:
  std::optional<std::vector<CampoFormato>> campos_;
};

// One layout set: its dimensions and its three sections.
struct ConjuntoFormato {
  DimensionesFormato Dimensiones;
  CamposFormato CamposCabecera;
  CamposFormato CamposCuerpo;
  CamposFormato CamposPie;
};

// The five layout sets, p.Parte<FormatosDocumento>(). The system's names
// of their variables read as set and field: AnchoPapelFactura is
// FormatoFactura.Dimensiones.AnchoPapel, CamposCuerpoFacturaTicket is
// FormatoFacturaTicket.CamposCuerpo. Before the loaders every dimension is
// 0 and no section is loaded. After start-up only the ticket-set header
// writes a set (FormatoFactura.Dimensiones.CabeceraAlto, for the body that
// follows it).
struct FormatosDocumento {
  explicit FormatosDocumento(Programa&) {}

  // The invoice (layout number NumeroFormatoFactura, local FACTURASNUMERO).
  ConjuntoFormato FormatoFactura;
  // The invoice sent as PDF by e-mail (NumeroFormatoEmail).
  ConjuntoFormato FormatoFacturaEmail;
  // The ticket on a Windows printer (NumeroFormatoTicket).
  ConjuntoFormato FormatoFacturaTicket;
  // The Z report (NumeroFormatoZeta) and the menu (layout 98): heights only.
  ConjuntoFormato FormatoZeta;
  ConjuntoFormato FormatoMenu;
};

// The menu set's fixed layout number.
inline constexpr int kNumeroFormatoMenu = 98;

// The loaders, run by the start form's step "Cabecera Pie Factura":
// CargaFormatoFactura, then CargaFormatoMenu. Each traps its own failures:
// at the first one it skips its remaining steps, appends its message, a
// carriage return and the error's description to the main window's message
// list (TipoMensaje 1, no dialog) and returns; what was read before stays.
//
// A full set (invoice, e-mail, ticket) with no dimension row gets one of
// zeros inserted (CargaCentral named false) and loads with it; a reduced set
// (Z, menu) without one takes heights of 0 and loads no section. A Null
// TipoDato, Columna, Fila, Fuente or Tamaño, or a Null dimension column,
// fails the set; Texto, Color, Alto and the three flags have defaults
// (a Null CargaCentral reads false).
//
// The invoice set, with VariablesInicio::NumeroFormatoFactura; when it
// loads whole, the Z, e-mail and ticket sets follow, in that order; a
// failure leaves those three unloaded. It also gives the invoice footer's
// height to AjustesImpresion::PieAltoFactura, which kitchen slips read.
// "Error al Inicializar el Formato factura."
void CargaFormatoFactura(Programa& p);
// "Error al Inicializar el Formato factura email"
void CargaFormatoFacturaEmail(Programa& p);
// "Error al Inicializar el Formato factura Ticket"
void CargaFormatoFacturaTicket(Programa& p);
// "Error al Inicializar el Formato zeta."
void CargaFormatoZeta(Programa& p);
// "Error al Inicializar el Formato menu."
void CargaFormatoMenu(Programa& p);

#endif  // ZOV_DOCUMENTOS_DISENO_FORMATOS_H_
