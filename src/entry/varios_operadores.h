#ifndef ZOV_ENTRY_VARIOS_OPERADORES_H_
#define ZOV_ENTRY_VARIOS_OPERADORES_H_

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "core/dinero.h"
#include "platform/forms.h"

class Programa;
class FrmVentasTactilSuper;
struct BotonArticulo;

// One touched article entered once for every operator chosen with
// VariosOperadores: each operator's lines are recorded under that operator,
// and the quantity and the loyalty points are shared among them.

// What one call shares with the blocks it runs once per operator.
struct ContextoMulti {
  // The operator being entered (0-based) and how many were chosen.
  int16_t Operador = 0;
  int16_t Operadores = 1;
  // txtCantidad's text when the key was touched, and that text as a number
  // (1 when empty).
  std::string CantidadGuardada;
  double Q = 1;
  // The combination or liquor dialog was shown for the first operator;
  // later operators reuse what it left in ComponentesCombinado.
  bool DialogoPreguntado = false;
  // This operator's first line has taken its share of Q: each later line
  // of his is a share of one unit.
  bool CantidadRepartida = false;
  // The whole quantity of the line being entered, every operator's share
  // of it together (CantidadDeParte).
  double CantidadLinea = 0;
};

// An operator's share of x: x / Operadores written by FormatoImporteBd.
std::string ParteOperador(Programa& p, const ContextoMulti& ctx, double x);

// One article shared among the operators of the general path, entry i
// operator i's: the quantity in thousandths in equal shares (ReparteIgual,
// the earlier operators taking the thousandths left over), and the
// article's amount, the quantity times precio in cents, shared by those
// quantities (Reparte), so that each adds up to the article's whole.
struct PartesArticulo {
  std::vector<int64_t> Milesimas;
  std::vector<Centimos> Importes;
};
PartesArticulo RepartoArticulo(double cantidad, double precio, int16_t operadores);

// The unit price a line of `milesimas` thousandths carries so that the
// line writer's amount, its quantity times its unit price rounded to
// cents, is `importe`: `precio` itself when it gives that amount, else the
// price that gives it nearest to `precio` with the fewest decimals (two
// to six); a quantity of nothing keeps `precio`.
double PrecioDeParte(double precio, int64_t milesimas, Centimos importe);

// Before a line's quantity is used, on every block that shares one: the
// line's whole quantity is Q for the operator's first line and one unit
// for each later one (every recorded line empties the box, as the single
// entry's later component lines take 1), kept in ctx.CantidadLinea, and
// txtCantidad becomes this operator's share of it from RepartoArticulo
// (written by FormatoCantidadBd), so that each line's shares add up to it.
void CantidadDeParte(Programa& p, ContextoMulti& ctx);

// Just before the line is written, its price in txtPrecio: when that is a
// number and txtCantidad still holds this operator's share of
// ctx.CantidadLinea (no prompt changed it), txtPrecio becomes the unit
// price PrecioDeParte of his share of the line's amount at that price, so
// that the operators' lines add up to the line's amount exactly.
void PrecioDeParteLinea(Programa& p, const ContextoMulti& ctx);

// An operator's points: the points divided by Operadores, rounded down.
int32_t PuntosOperador(const ContextoMulti& ctx, double puntos);
// The same as block V counts them: the division written by FormatoImporte
// and read back to the nearest whole number, halves to even.
int32_t PuntosOperadorV(const ContextoMulti& ctx, double puntos);

// What the entry's failing steps are logged with, followed by the error's
// description; the blocks log theirs (and hand it to the shared line steps
// of entry/pasos_linea.h) the same way.
inline constexpr char kRegistroMulti[] = "VerificaCodigoTactilMulti";

// The choice of several operators, shown by name through the dialog host:
// an accepted choice leaves them in EstadoNucleo::OperadoresSeleccionados
// and Cancelado false.
inline constexpr char kDialogoVariosOperadores[] = "FrmCamareroGraficoMulti";

// Enters the touched article once for every operator of
// OperadoresSeleccionados, in their order, each line written for that
// operator's code (OperadorLineaActual; an empty list counts as one
// operator with an empty code), the table's waiter untouched. When the table has no line yet its
// opening is stamped first. Each operator starts from txtCantidad's text as it was when the key was
// touched, the article's code, description, type and VAT, no chosen modifier and no points; the
// letters Z, T, M, L, F, V and A (compared exactly; H takes the general path) go to their block,
// which enters the article for that operator and records his lines itself: "Z", "T", "V" and "A"
// CombinadoVariosOperadores (combinados.h), "M" MenuPlatosMulti (menus.h), "L"
// LicorVariosOperadores (licores.h), "F" MenuComidaRapidaMulti (comida_rapida.h); a block
// answering false (a component not in the article master) stops the entry for the later
// operators. Every
// other article is priced with PrecioTarifaEntrada and takes the operator's share of the points,
// the modifiers dialog for an article with Calificador, the price prompt for a price "0"
// (cancelled: no line for that operator), and is recorded with GrabaLineaMesa with the operator's
// share of RepartoArticulo at the price the line was given: its quantity in thousandths and the
// unit price PrecioDeParte of its amount, so that the operators' lines of one price add up to
// the article's quantity and amount exactly; no free concept, no quantity prompt, no scale, no
// top-up or price-rule case. At the end,
// always, VariosOperadores is false, the mouse pointer the default and
// the lines entered next the table waiter's (OperadorLineaActual none). The caller's record is
// never written. Each failing step is logged as "VerificaCodigoTactilMulti" and its description and
// the next one runs; nothing is raised.
void VerificaCodigoTactilMulti(Programa& p, const BotonArticulo& articulo);

// The customer-orders key FpPedidos of the main window. Its click first
// runs the operator check (GuardiaOperador), which may take it whole. With
// UsaMultiOper it clears VariosOperadores and shows the choice of several
// operators modally, from Cancelado set, so that only a choice the dialog
// accepted (Cancelado false) sets VariosOperadores; a dialog that cannot
// be shown is logged as "FpPedidos_Click" and its description and chooses
// nobody. Without UsaMultiOper it runs the customer-orders flow
// (PuertoAparcados::PedidoCliente).
class TeclaPedidos final : public platform::FormHandler {
 public:
  TeclaPedidos(Programa& p, FrmVentasTactilSuper& frm);

  void FpPedidos_Click();

 private:
  Programa& p_;
};

#endif  // ZOV_ENTRY_VARIOS_OPERADORES_H_
