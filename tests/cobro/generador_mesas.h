#ifndef ZOV_TESTS_COBRO_GENERADOR_MESAS_H_
#define ZOV_TESTS_COBRO_GENERADOR_MESAS_H_

#include <cstdint>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include "cobro/caja_cobro_prueba.h"
#include "comun/mesa_en_pantalla.h"
#include "core/dinero.h"
#include "core/formato.h"
#include "data/linea_pedido.h"

// Tables drawn from a seed, the same table for the same seed on every
// machine (the draws are the generator's own arithmetic, not the standard
// library's distributions, whose results differ between libraries).

// A 64-bit mixing generator: each call the next value of the seed's
// sequence.
class SemillaMesa {
 public:
  explicit SemillaMesa(uint64_t semilla) : estado_(semilla) {}
  uint64_t Siguiente() {
    uint64_t z = (estado_ += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
  }
  // A whole number from `desde` to `hasta`, both included.
  int64_t Entre(int64_t desde, int64_t hasta) {
    return desde + static_cast<int64_t>(Siguiente() % static_cast<uint64_t>(hasta - desde + 1));
  }
  // True one time in `veces`.
  bool UnaDe(int veces) { return Entre(1, veces) == 1; }
  template <typename T>
  const T& Uno(const std::vector<T>& de) {
    return de[static_cast<size_t>(Entre(0, static_cast<int64_t>(de.size()) - 1))];
  }

 private:
  uint64_t estado_;
};

// What a drawn table holds: its lines as the sales screen stores them, the
// table's discount, whether its place's prices include VAT, and the seed
// that drew it.
struct MesaGenerada {
  uint64_t semilla = 0;
  bool iva_incluido = true;
  double descuento = 0;
  std::vector<LineaPedido> lineas;

  // The lines' amounts in cents, in order.
  std::vector<Centimos> Importes() const {
    std::vector<Centimos> importes;
    for (const LineaPedido& l : lineas) importes.push_back(ACentimos(l.Precio));
    return importes;
  }
  // The lines' amounts once the table's discount is shared over them.
  std::vector<Centimos> ImportesConDescuento() const {
    return LineasConDescuento(Importes(), descuento);
  }
  // The table's lines less its discount.
  Centimos Total() const { return Suma(ImportesConDescuento()); }
  // What the table charges: its total, and without VAT in the prices the
  // VAT of each rate's lines on top of them.
  Centimos Cobro() const { return Total() + (iva_incluido ? 0 : Iva()); }
  // The table's VAT without VAT in the prices: the VAT rule (CuotaDeBase)
  // on each rate's discounted lines.
  Centimos Iva() const {
    Centimos iva = 0;
    for (const auto& [tipo, base] : PorTipo()) iva += CuotaDeBase(base, tipo);
    return iva;
  }
  // The discounted lines added up by VAT rate.
  std::map<int, Centimos> PorTipo() const {
    std::map<int, Centimos> tipos;
    const std::vector<Centimos> importes = ImportesConDescuento();
    for (size_t i = 0; i < lineas.size(); ++i) {
      tipos[static_cast<int>(lineas[i].IvaArticulo)] += importes[i];
    }
    return tipos;
  }
  // The table as a failing case prints it, with the way to draw it alone.
  std::string Texto() const {
    std::string t = "semilla " + std::to_string(semilla) +
                    " (ZOV_SEMILLA=" + std::to_string(semilla) + " la repite sola), " +
                    (iva_incluido ? "IVA incluido" : "IVA aparte") + ", descuento " +
                    FormatoImporte(descuento) + " %\n";
    for (const LineaPedido& l : lineas) {
      t += "  " + l.Codigo + " " + l.TipoArticulo + " \"" + l.Descripcion + "\" " +
           FormatoImporte(l.Cantidad) + " x " + FormatoImporte(l.Punitario) + " = " +
           FormatoImporte(l.Precio) + " IVA " + std::to_string(static_cast<int>(l.IvaArticulo)) +
           " % camarero " + l.Operador + "\n";
    }
    return t;
  }
};

// What a road may be handed: a voucher (a line of negative amount) only
// on the roads that take one; the VAT rates drawn from.
struct OpcionesMesa {
  bool bono = true;
  bool descuento_mesa = true;
  bool iva_aparte = true;
  int max_lineas = 8;
  std::vector<int> tipos_iva = {0, 4, 10, 21};
};

// The table drawn from `semilla`: one to `max_lineas` lines of ordinary
// articles, menus and their components (price 0) and kitchen texts at 0,
// 4, 10 and 21 % VAT, whole and fractional quantities, a line discount, an
// invitation, a typed price, a voucher, three waiters; a table discount
// one time in three; prices with or without VAT. Its total is above 0.
inline MesaGenerada GeneraMesa(uint64_t semilla, const OpcionesMesa& opciones = {}) {
  SemillaMesa r(semilla);
  MesaGenerada mesa;
  mesa.semilla = semilla;
  mesa.iva_incluido = !r.UnaDe(3) || !opciones.iva_aparte;
  mesa.descuento =
      r.UnaDe(3) && opciones.descuento_mesa ? r.Uno(std::vector<double>{5, 10, 12.5, 15, 33}) : 0;
  const int n = static_cast<int>(r.Entre(1, opciones.max_lineas));
  const std::vector<int>& tipos_iva = opciones.tipos_iva;
  const std::vector<std::string> camareros = {"2", "3", "4"};
  const std::vector<double> cantidades = {1, 1, 1, 2, 3, 0.5, 1.5, 0.333};
  for (int i = 0; i < n; ++i) {
    const std::string codigo = std::to_string(101 + i);
    LineaPedido l = LineaCobro(codigo, 1, 1, "", r.Uno(camareros));
    l.IvaArticulo = r.Uno(tipos_iva);
    const int64_t clase = r.Entre(1, 10);
    l.Cantidad = r.Uno(cantidades);
    l.Punitario = AEuros(r.Entre(5, 3000));
    Centimos importe = ACentimos(l.Cantidad * l.Punitario);
    if (clase == 1) {
      // A line discount: the line sold below its quantity × price.
      importe = ConDescuento(importe, r.Uno(std::vector<double>{5, 10, 20, 50}));
      l.Descripcion = "Descuento " + codigo;
    } else if (clase == 2) {
      // An invitation: the house pays the line.
      l.Descripcion = "Invita. " + l.Descripcion;
      importe = 0;
    } else if (clase == 3) {
      // A typed price: one unit at the price typed.
      l.Cantidad = 1;
      l.Punitario = AEuros(r.Entre(1, 9999));
      importe = ACentimos(l.Punitario);
      l.Descripcion = "Precio " + codigo;
    } else if (clase == 4) {
      l.TipoArticulo = "P";
      l.Descripcion = "Menu " + codigo;
    } else if (clase == 5) {
      // A menu's component, which the menu's line charges.
      l.TipoArticulo = "W";
      l.Punitario = 0;
      importe = 0;
    } else if (clase == 6 && opciones.bono) {
      l.Descripcion = "Bono " + codigo;
      l.Cantidad = 1;
      l.Punitario = -AEuros(r.Entre(50, 500));
      importe = ACentimos(l.Punitario);
    }
    l.Precio = AEuros(importe);
    mesa.lineas.push_back(l);
  }
  // A table that charges nothing or less is no collection: one line more.
  if (Suma(mesa.Importes()) <= 0) {
    LineaPedido l = LineaCobro(std::to_string(101 + n), 2, AEuros(r.Entre(600, 3000)), "", "2");
    l.IvaArticulo = r.Uno(tipos_iva);
    l.Precio = AEuros(ACentimos(l.Cantidad * l.Punitario));
    mesa.lineas.push_back(l);
  }
  return mesa;
}

// The seeds a run draws: ZOV_SEMILLA alone when it is set, else `cuantas`
// from `primera`.
inline std::vector<uint64_t> SemillasMesa(uint64_t primera, int cuantas) {
  if (const char* una = std::getenv("ZOV_SEMILLA"); una != nullptr && *una != '\0') {
    return {std::strtoull(una, nullptr, 10)};
  }
  std::vector<uint64_t> semillas;
  for (int i = 0; i < cuantas; ++i) semillas.push_back(primera + static_cast<uint64_t>(i));
  return semillas;
}

#endif  // ZOV_TESTS_COBRO_GENERADOR_MESAS_H_
