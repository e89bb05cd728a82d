/*
 * Turns the offers in OfertasCliente into changes on order lines held in memory.
 * BuscaOfertaArticulo yields a row's position as text, the form in which the two Aplica functions
 * take it; they drop the offers they do not handle and pass the rest to AplicaMotor, which picks
 * the mode from the second character of Tipo. Both modes first collect line positions and write
 * prices, descriptions and EnOferta only once the group is complete, so an unfinished group leaves
 * the lines as they were. Splitting quantities and re-pricing by tariff work on the same array,
 * also from index 1.
 */
#include "salesrules/ofertas_venta.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "config/ajustes_globales.h"
#include "core/programa.h"
#include "core/registro.h"
#include "platform/error.h"
#include "platform/regional.h"
#include "salesrules/ofertas_vigentes.h"
#include "salesrules/tarifas.h"

namespace {

constexpr int kLargoDescripcion = 50;

enum class Motor { kFamilia, kArticulo };

const char* Procedimiento(Motor motor) {
  return motor == Motor::kFamilia ? "AplicaOfertaFamilia" : "AplicaOfertaArticulo";
}

// The digit at a position of the offer's Tipo; none when it is no digit.
std::optional<int> Digito(const std::string& tipo, size_t pos) {
  // The length is tested first because it guards the index: position 2 of "3X" gives none instead
  // of reading past the text.
  if (pos >= tipo.size() || tipo[pos] < '0' || tipo[pos] > '9') return std::nullopt;
  return tipo[pos] - '0';
}

// Zero and negative prices fail here, so a line that take-n-pay-m has made free cannot join again.
// The family engine compares the family alone and does not look at Articulo.
bool PuedeUnirse(const LineaPedido& l, const Oferta& o, Motor motor) {
  if (!(l.Precio > 0) || l.EnOferta) return false;
  if (motor == Motor::kFamilia) return l.CodigoFamilia == o.Familia;
  return l.Codigo == o.Articulo || o.Articulo == "XXX";
}

// Gives a reference into OfertasCliente. Element 0 is refused, so a list of size 4 takes positions
// 1 to 3.
const Oferta& OfertaEn(Programa& p, const std::string& indice) {
  const std::vector<Oferta>& cliente = p.Parte<OfertasMemoria>().OfertasCliente;
  const int posicion = platform::CInt(indice);
  if (posicion < 1 || static_cast<size_t>(posicion) >= cliente.size()) {
    platform::Raise(platform::kSubscriptOutOfRange);
  }
  return cliente[static_cast<size_t>(posicion)];
}

void CompruebaLinea(const std::vector<LineaPedido>& lineas, int linea) {
  if (linea < 1 || static_cast<size_t>(linea) >= lineas.size()) {
    platform::Raise(platform::kSubscriptOutOfRange);
  }
}

std::string DescripcionOferta(const LineaPedido& l, const Oferta& o, bool sufijo) {
  // With `sufijo` the offer's text goes last and the line's text is cut to make room; without it
  // the offer goes first and the end of the line's text is what gets lost.
  if (sufijo) {
    // An offer text of 49 characters or more leaves none of the line's.
    const int quedan = std::max(0, 49 - platform::Len(o.Descripcion));
    // An offer text of 10 characters leaves 39 of the line's: 39 + 1 space + 10 = 50. The outer
    // cut matters only for offer texts longer than 49.
    return platform::Left(platform::Left(l.Descripcion, quedan) + " " + o.Descripcion,
                          kLargoDescripcion);
  }
  return platform::Left(o.Descripcion + " " + l.Descripcion, kLargoDescripcion);
}

void AnotaMalFormada(Programa& p, Motor motor, const Oferta& o) {
  EscribeLog(p, std::string(Procedimiento(motor)) + ": oferta " + o.Norden + " mal formada (Tipo " +
                    o.Tipo + ", DTo " + platform::CStr(o.DTo) + ")");
}

// A percentage off the n-th line that joins, counted from `linea` itself.
void ModoPorcentaje(Programa& p, std::vector<LineaPedido>& lineas, size_t linea, const Oferta& o,
                    Motor motor) {
  // "DTO GLOBAL" has no leading digit, so its n is set to 1 here instead of being read from Tipo.
  const bool global = motor == Motor::kFamilia && o.Tipo == "DTO GLOBAL";
  const std::optional<int> n = global ? std::optional<int>(1) : Digito(o.Tipo, 0);
  // A Tipo that is no "nXm" without a percentage would otherwise fall into
  // the take-n-pay-m mode and give lines away; one above 100 would pay the
  // customer.
  if (!n || *n < 1 || !(o.DTo > 0 && o.DTo <= 100)) {
    AnotaMalFormada(p, motor, o);
    return;
  }
  std::vector<size_t> grupo{linea};
  int cuenta = 0;
  bool cerrado = false;
  for (size_t i = linea; i < lineas.size() && !cerrado; ++i) {
    if (!PuedeUnirse(lineas[i], o, motor)) continue;
    grupo.push_back(i);
    ++cuenta;
    cerrado = global || cuenta == *n;
  }
  if (!cerrado) return;
  LineaPedido& ultima = lineas[grupo.back()];
  // The last position in `grupo` is the line that closed it. A Precio of 10 with DTo 20 becomes 10
  // - 0.2 * 10 = 8.
  ultima.Precio = ultima.Precio - o.DTo / 100 * ultima.Precio;
  ultima.Descripcion = DescripcionOferta(ultima, o, motor == Motor::kFamilia);
  for (size_t g : grupo) lineas[g].EnOferta = true;
}

// Take n, pay m: `linea` and the next n - 1 lines that join; the last n - m
// go free.
void ModoLlevaPaga(std::vector<LineaPedido>& lineas, size_t linea, const Oferta& o, Motor motor) {
  const std::optional<int> n = Digito(o.Tipo, 0);
  const std::optional<int> m = Digito(o.Tipo, 2);
  if (!n || !m) platform::Raise(platform::kTypeMismatch);
  std::vector<size_t> grupo{linea};
  // Starts after `linea`, which is already a member and is not tested itself. With n = 0 the size
  // never equals n, so the scan runs to the end and nothing changes.
  for (size_t i = linea + 1; i < lineas.size() && static_cast<int>(grupo.size()) != *n; ++i) {
    if (PuedeUnirse(lineas[i], o, motor)) grupo.push_back(i);
  }
  if (static_cast<int>(grupo.size()) != *n) return;
  // Members count from 0 and the first m are paid: "3X2" frees only member 2, "3X1" frees members
  // 1 and 2. With m equal to n no line is freed, yet the group is still marked below.
  for (int k = std::max(*m, 0); k < *n; ++k) {
    LineaPedido& gratis = lineas[grupo[static_cast<size_t>(k)]];
    gratis.Precio = 0;
    gratis.Descripcion = DescripcionOferta(gratis, o, false);
  }
  for (size_t g : grupo) lineas[g].EnOferta = true;
}

void AplicaMotor(Programa& p, std::vector<LineaPedido>& lineas, int linea, const Oferta& o,
                 Motor motor) {
  // The modes index `lineas[linea]` without a check of their own, so the range has to be tested
  // before either runs.
  CompruebaLinea(lineas, linea);
  const size_t l = static_cast<size_t>(linea);
  // Only a capital X in second place selects this mode. "3X2" takes it, while "2" and "DTO GLOBAL"
  // go to the percentage mode.
  if (o.Tipo.size() >= 2 && o.Tipo[1] == 'X') {
    ModoLlevaPaga(lineas, l, o, motor);
  } else {
    ModoPorcentaje(p, lineas, l, o, motor);
  }
}

}  // namespace

ResultadoOferta BuscaOfertaArticulo(Programa& p, const std::string& codigo,
                                    const std::string& familia) {
  const std::vector<Oferta>& cliente = p.Parte<OfertasMemoria>().OfertasCliente;
  ResultadoOferta r;
  for (size_t i = 1; i < cliente.size(); ++i) {
    const Oferta& o = cliente[i];
    const bool todas = o.Articulo == "N PVP" || o.Articulo == "XXX";
    const bool articulo = o.Articulo == codigo && !o.DtoFamilia;
    const bool por_familia = o.Familia == familia && o.DtoFamilia;
    if (!todas && !articulo && !por_familia) continue;
    // DtoFamilia makes the article match and the family match exclude each other, so what remains
    // here is a family match.
    r.PorFamilia = !todas && !articulo;
    r.Norden = std::to_string(platform::CLng(platform::Val(o.Norden)));
    r.SinOferta = false;
    r.Indice = std::to_string(i);
    break;
  }
  return r;
}

void AplicaOfertaFamilia(Programa& p, std::vector<LineaPedido>& lineas, int linea,
                         const std::string& indice) {
  const Oferta o = OfertaEn(p, indice);
  // A skipped offer returns before `linea` is checked; a wrong line raises only for an offer that
  // reaches AplicaMotor.
  if (o.Descripcion == "NO" || o.Articulo == "XXX") return;
  AplicaMotor(p, lineas, linea, o, Motor::kFamilia);
}

void AplicaOfertaArticulo(Programa& p, std::vector<LineaPedido>& lineas, int linea,
                          const std::string& indice) {
  const Oferta o = OfertaEn(p, indice);
  if (o.Descripcion == "NO" || o.Tipo == "DTO GLOBAL") return;
  if (o.Tipo == "N PVP") {
    if (o.DTo > 0) {
      // The callee appends to its text by reference, so it needs a variable; an empty one stays
      // empty and adds no prefix. `linea` plays no part in this branch.
      std::string sin_texto;
      AplicaTarifaOfertaLineas(p, lineas, platform::CInt(o.DTo), sin_texto, 99);
    }
    return;
  }
  AplicaMotor(p, lineas, linea, o, Motor::kArticulo);
}

// There is no tolerance: a quantity of 2.0001 counts as fractional.
bool TieneDecimales(double cantidad) { return cantidad != std::nearbyint(cantidad); }

void DesglosaLineasUnidades(std::vector<LineaPedido>& lineas) {
  // The size is fixed before anything is appended; the copies already have quantity 1 and need no
  // pass of their own.
  const size_t n = lineas.size();
  for (size_t i = 1; i < n; ++i) {
    const double q = lineas[i].Cantidad;
    if (TieneDecimales(q) || !(q > 1)) continue;
    const int32_t copias = platform::CLng(q) - 1;
    LineaPedido& linea = lineas[i];
    linea.Cantidad = 1;
    // Precio covers the whole quantity, so one unit takes Punitario: quantity 3, Punitario 2 and
    // Precio 6 become three lines at 2. A line at 0 stays at 0 instead of becoming payable.
    linea.Precio = linea.Precio == 0 ? 0 : linea.Punitario;
    // The copy is taken before the insert, which may move the array and leave `linea` dangling;
    // `linea` must not be used after it.
    const LineaPedido modelo = linea;
    lineas.insert(lineas.end(), static_cast<size_t>(copias), modelo);
  }
}

int16_t DameTarifaOfertaNPvp(Programa& p) {
  const std::vector<Oferta>& cliente = p.Parte<OfertasMemoria>().OfertasCliente;
  for (size_t i = 1; i < cliente.size(); ++i) {
    // For this Tipo, DTo holds a tariff number, not a percentage.
    if (cliente[i].Tipo == "N PVP") return platform::CInt(cliente[i].DTo);
  }
  return 0;
}

void AplicaTarifaOfertaLineas(Programa& p, std::vector<LineaPedido>& lineas, int tarifa,
                              std::string& texto, int cuantas) {
  // The caller's own string grows, so passing the same one to a second call adds a second dot.
  if (!texto.empty()) texto += ".";
  int hechas = 0;
  for (size_t i = 1; i < lineas.size(); ++i) {
    // The limit counts re-priced lines, not visited ones. A negative `cuantas` sets no limit, like
    // 0.
    if (cuantas > 0 && hechas >= cuantas) break;
    LineaPedido& l = lineas[i];
    if (l.MarcaProceso == "PROCESADO" || !(l.Precio > 0)) continue;
    l.Descripcion = platform::Left(texto + l.Descripcion, kLargoDescripcion);
    l.Punitario = DamePrecioArticuloTarifa(p, l.Codigo, tarifa);
    l.Precio = l.Punitario * l.Cantidad;
    // Set after the price lookup, so a line whose query raised stays unmarked while the earlier
    // ones keep their new price and mark.
    l.MarcaProceso = "PROCESADO";
    ++hechas;
  }
}

double DameDescuentoGlobalOferta(Programa& p) {
  if (!p.Parte<AjustesOfertasBonos>().UsarOfertas) return 0;
  try {
    const std::vector<Oferta>& ofertas = p.Parte<OfertasMemoria>().OfertasEnMemoria;
    double descuento = 0;
    for (size_t i = 1; i < ofertas.size(); ++i) {
      const Oferta& o = ofertas[i];
      if (o.Tipo == "DTO GLOBAL" && o.Articulo == "XXXX" && OfertaVigenteAhora(p, o)) {
        // There is no break, so a later row wins: valid rows of 5 and then 10 give 10.
        descuento = o.DTo;
      }
    }
    return descuento;
  } catch (const std::exception&) {
    return 0;
  }
}
