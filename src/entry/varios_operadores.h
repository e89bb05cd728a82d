#ifndef ZOV_ENTRY_VARIOS_OPERADORES_H_
#define ZOV_ENTRY_VARIOS_OPERADORES_H_

#include <cstdint>
#include <functional>
#include <string>

class Programa;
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
  // The quantity to share, taken while the first operator is entered by
  // the blocks that correct the last operator's remainder.
  double Total = 0;
  // The combination or liquor dialog was shown for the first operator;
  // later operators reuse what it left in ComponentesCombinado.
  bool DialogoPreguntado = false;
  // The quantity box already holds this operator's share.
  bool CantidadRepartida = false;

  bool EsUltimo() const { return Operador == Operadores - 1; }
};

// The blocks of the article types made of several lines, for several
// operators, p.Parte<BloquesVerificaMulti>(), filled by the code that builds
// each type. A block enters the article for ctx.Operador (OperadorMesa is
// already that operator's) and returns false when the entry stops for this
// and every later operator (a component that is not in the article
// master). An empty block enters nothing for that operator.
struct BloquesVerificaMulti {
  explicit BloquesVerificaMulti(Programa&) {}

  using Bloque = std::function<bool(BotonArticulo& articulo, ContextoMulti& ctx)>;

  Bloque Z;
  Bloque T;
  Bloque M;
  Bloque L;
  Bloque F;
  Bloque V;
  Bloque A;
};

// An operator's share of x: x / Operadores written by FormatoImporteBd.
std::string ParteOperador(Programa& p, const ContextoMulti& ctx, double x);

// Before a line's quantity is used: an empty txtCantidad gets the share of
// 1 (written by FormatoImporte when con_formato_importe), one holding a
// number not yet shared for this operator gets the share of that number.
void RepartirCantidad(Programa& p, ContextoMulti& ctx, bool con_formato_importe = false);

// Before each line of the last operator: when txtCantidad times Operadores
// differs from Total, it becomes Total - quantity * Operadores + quantity,
// as plain number text. Nothing for the other operators.
void CorrigeRestoUltimo(Programa& p, const ContextoMulti& ctx);

// An operator's points: the points divided by Operadores, rounded down.
int32_t PuntosOperador(const ContextoMulti& ctx, double puntos);
// The same as block V counts them: the division written by FormatoImporte
// and read back to the nearest whole number, halves to even.
int32_t PuntosOperadorV(const ContextoMulti& ctx, double puntos);

#endif  // ZOV_ENTRY_VARIOS_OPERADORES_H_
