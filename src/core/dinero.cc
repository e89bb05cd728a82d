/*
 * Does money arithmetic on whole cents and thousandths, so that sums are exact and rounding
 * happens at known points. Doubles enter through ACentimos and AMilesimas, which refuse
 * inadmissible values before converting. Reparte splits a total into whole shares that add up to
 * it, and the table and line discounts build on it.
 */
#include "core/dinero.h"

#include <algorithm>
#include <cmath>
#include <numeric>
#include <stdexcept>

#include "core/errores.h"
#include "core/formato.h"
#include "platform/error.h"

namespace {

// The product of two 64-bit values fits in 128 bits, so multiplying before dividing loses nothing.
__extension__ typedef __int128 Ancho;

// The quotient rounded towards minus infinity and the remainder it leaves
// (0 <= resto < divisor, for a positive divisor).
void DivideAbajo(Ancho a, Ancho b, Ancho& cociente, Ancho& resto) {
  if (b < 0) {
    a = -a;
    b = -b;
  }
  cociente = a / b;
  resto = a % b;
  // C++ division truncates towards zero: -7 / 2 gives -3 and remainder -1, corrected here to -4
  // and 1.
  if (resto < 0) {
    cociente -= 1;
    resto += b;
  }
}

// a / b rounded half away from zero, for a positive b.
Ancho DivideRedondeando(Ancho a, Ancho b) {
  const Ancho mitad = b / 2;
  return a >= 0 ? (a + mitad) / b : -((-a + mitad) / b);
}

Ancho Centesimas(double porcentaje) { return std::llround(porcentaje * 100); }

}  // namespace

namespace {

void ExigeAdmisible(double valor) {
  if (!ImporteAdmisible(valor)) {
    // Its text names the amount for the waiter as it stands (ErrorLlano).
    throw ErrorLlano(platform::kOverflow, MotivoImporte("Importe", valor));
  }
}

}  // namespace

Centimos ACentimos(double euros) {
  ExigeAdmisible(euros);
  return std::llround(RedondeaImporte(euros) * 100);
}

double AEuros(Centimos centimos) { return static_cast<double>(centimos) / 100; }

int64_t AMilesimas(double cantidad) {
  ExigeAdmisible(cantidad);
  return std::llround(RedondeaCantidad(cantidad) * 1000);
}

double DeMilesimas(int64_t milesimas) { return static_cast<double>(milesimas) / 1000; }

Centimos Suma(const std::vector<Centimos>& importes) {
  return std::accumulate(importes.begin(), importes.end(), Centimos{0});
}

std::vector<int64_t> Reparte(int64_t total, const std::vector<int64_t>& pesos) {
  const size_t n = pesos.size();
  std::vector<int64_t> cuotas(n, 0);
  if (n == 0) return cuotas;
  std::vector<int64_t> uno(n, 1);
  // Weights that sum to zero, even 5 and -5, cannot be divided by, so the shares become equal.
  const std::vector<int64_t>& w = Suma(pesos) == 0 ? uno : pesos;
  const Ancho suma = Suma(w);
  std::vector<Ancho> restos(n, 0);
  int64_t repartido = 0;
  for (size_t i = 0; i < n; ++i) {
    Ancho cociente = 0;
    DivideAbajo(static_cast<Ancho>(total) * w[i], suma, cociente, restos[i]);
    cuotas[i] = static_cast<int64_t>(cociente);
    repartido += cuotas[i];
  }
  // Each remainder is below |suma|, so what is left is below n.
  int64_t sobra = total - repartido;
  std::vector<size_t> orden(n);
  std::iota(orden.begin(), orden.end(), size_t{0});
  // Largest remainder first, then largest weight in absolute value; the stable sort leaves full
  // ties in their original order.
  std::stable_sort(orden.begin(), orden.end(), [&](size_t a, size_t b) {
    if (restos[a] != restos[b]) return restos[a] > restos[b];
    return std::llabs(w[a]) > std::llabs(w[b]);
  });
  // Rounding down leaves only units to add, for negative totals too: 100 over three equal weights
  // gives 34, 33, 33, and -100 gives -33, -33, -34.
  for (size_t k = 0; sobra > 0; k = (k + 1) % n, --sobra) cuotas[orden[k]] += 1;
  return cuotas;
}

std::vector<int64_t> ReparteIgual(int64_t total, int partes) {
  return Reparte(total, std::vector<int64_t>(static_cast<size_t>(std::max(partes, 0)), 1));
}

std::vector<std::vector<int64_t>> ReparteTabla(const std::vector<int64_t>& filas,
                                               const std::vector<int64_t>& columnas) {
  if (Suma(filas) != Suma(columnas)) {
    throw std::invalid_argument("ReparteTabla: las filas y las columnas no suman lo mismo");
  }
  const size_t n = columnas.size();
  std::vector<std::vector<int64_t>> tabla(filas.size(), std::vector<int64_t>(n, 0));
  if (filas.empty() || n == 0) return tabla;
  std::vector<int64_t> queda = filas;
  // Each column is split by what its rows still lack: rows 10, 5 and columns 9, 6 give 6, 3 first.
  for (size_t k = 0; k + 1 < n; ++k) {
    const std::vector<int64_t> columna = Reparte(columnas[k], queda);
    for (size_t r = 0; r < filas.size(); ++r) {
      tabla[r][k] = columna[r];
      queda[r] -= columna[r];
    }
  }
  // The last column takes what is left, 4 and 2 in that example; it matches its total because both
  // sums were equal.
  for (size_t r = 0; r < filas.size(); ++r) tabla[r][n - 1] = queda[r];
  return tabla;
}

Centimos ConDescuento(Centimos importe, double porcentaje) {
  if (porcentaje == 0) return importe;
  // The percentage in hundredths keeps the product exact: 24,795 rounds up
  // as it reads, whatever the double of 27,55 × 0,9 is.
  return static_cast<Centimos>(
      DivideRedondeando(static_cast<Ancho>(importe) * (10000 - Centesimas(porcentaje)), 10000));
}

Centimos CuotaDeBase(Centimos base, double tipo) {
  return static_cast<Centimos>(
      DivideRedondeando(static_cast<Ancho>(base) * Centesimas(tipo), 10000));
}

// Undoes the rate with a single rounding: 1210 at 21 gives 12100000 / 12100 = 1000. The rate must
// stay above -100 to keep the divisor positive.
Centimos BaseDeTotal(Centimos total, double tipo) {
  return static_cast<Centimos>(
      DivideRedondeando(static_cast<Ancho>(total) * 10000, 10000 + Centesimas(tipo)));
}

std::vector<Centimos> LineasConDescuento(const std::vector<Centimos>& lineas, double porcentaje) {
  if (porcentaje == 0) return lineas;
  // Rounds once, on the sum: 333, 333, 334 less 10 % give 300 each, 900 in all, where rounding
  // line by line would give 901.
  return Reparte(ConDescuento(Suma(lineas), porcentaje), lineas);
}
