#include "aparcados/ultimo_pedido.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "core/programa.h"
#include "data/entorno_datos.h"
#include "dialogos/opciones.h"
#include "editor/bonos.h"
#include "platform/database.h"
#include "platform/regional_numbers.h"
#include "platform/variant.h"

namespace {

std::string TextoUltimoPedido(const platform::Variant& v) {
  return v.IsNull() ? std::string() : v.AsText();
}

// A sale records DocumentoAnula 0; a cancelling document, the code of the
// sale it cancels.
bool EsAnulacionUltimoPedido(const std::string& anula) {
  return !anula.empty() && !platform::IsNumeric(anula);
}

std::vector<Centimos> PreciosArticuloUltimoPedido(Programa& p, const std::string& codigo) {
  platform::Recordset rs = DE(p).Connection1().Execute(
      "SELECT PVP1, PVP2, PVP3, PVP4, PVP5, PVP6, PVP7, PVP8, PVP9, PVP10 FROM MaestroArticulos "
      "WHERE Codigo = ?",
      {platform::Variant(codigo)});
  std::vector<Centimos> precios;
  if (rs.Eof()) return precios;
  for (int k = 1; k <= 10; ++k) {
    const platform::Variant& v = rs["PVP" + std::to_string(k)];
    if (!v.IsNull()) precios.push_back(ACentimos(v.AsDouble()));
  }
  rs.Close();
  return precios;
}

}  // namespace

std::string UltimoPedidoCliente(Programa& p, const std::string& cliente) {
  platform::Recordset rs = DE(p).Connection1().Execute(
      "SELECT v.Documento, v.DocumentoAnula FROM VentasSinZeta v WHERE v.Cliente = ? AND NOT "
      "EXISTS (SELECT 1 FROM VentasSinZeta a WHERE a.DocumentoAnula = v.Documento) ORDER BY "
      "v.Fecha DESC, v.Hora DESC, v.Documento DESC",
      {platform::Variant(cliente)});
  for (; !rs.Eof(); rs.MoveNext()) {
    if (EsAnulacionUltimoPedido(TextoUltimoPedido(rs["DocumentoAnula"]))) continue;
    return TextoUltimoPedido(rs["Documento"]);
  }
  return "";
}

namespace {

// The part of an amount that a discount of `porcentaje` percent leaves,
// exact (not rounded), in cents.
double Descontado(Centimos importe, double porcentaje) {
  return static_cast<double>(importe) * (100 - porcentaje) / 100;
}

// An amount before the discount that the document's share can have come
// from: the discount shares the document's amount over its lines by their
// amounts before it, so a line's share lies within a cent and a half of
// its own amount less the discount, whichever line the rounding cent went
// to.
bool DaLaParte(Centimos antes, Centimos parte, double porcentaje) {
  return std::abs(Descontado(antes, porcentaje) - static_cast<double>(parte)) < 1.5 - 1e-9;
}

// `milesimas` thousandths of a unit at `unidad` cents, rounded to cents
// half away from zero.
Centimos PorCantidad(int64_t milesimas, Centimos unidad) {
  const int64_t producto = milesimas * unidad;
  return producto >= 0 ? (producto + 500) / 1000 : -((-producto + 500) / 1000);
}

void Anade(std::vector<Centimos>& candidatos, Centimos c) {
  if (std::find(candidatos.begin(), candidatos.end(), c) == candidatos.end()) {
    candidatos.push_back(c);
  }
}

// The amounts the line can have cost before the discount, the likeliest
// first: its quantity at a tariff price that the discount takes to its
// unit price as recorded; its quantity at a tariff price; its quantity at
// another unit price the discount takes to the recorded one; and the
// amounts near its share with the discount undone. Each gives its share
// (DaLaParte). A share of nothing is a line of nothing first.
std::vector<Centimos> CandidatosLinea(const LineaVendida& l, double porcentaje) {
  std::vector<Centimos> tarifa_unidad;
  std::vector<Centimos> tarifa;
  std::vector<Centimos> unidad;
  std::vector<Centimos> inversa;
  const double factor = (100 - porcentaje) / 100;
  const auto de_la_parte = [&](std::vector<Centimos>& lista, Centimos antes) {
    if (DaLaParte(antes, l.importe, porcentaje)) Anade(lista, antes);
  };
  if (l.importe == 0) Anade(inversa, 0);
  for (const Centimos t : l.tarifas) {
    // The unit price rounded on its own, as the writer rounds it from a
    // double: the tariff's within a cent of it.
    if (std::llabs(ConDescuento(t, porcentaje) - l.unidad) <= 1) {
      de_la_parte(tarifa_unidad, PorCantidad(l.milesimas, t));
    }
    de_la_parte(tarifa, PorCantidad(l.milesimas, t));
  }
  // The unit prices the discount takes to the recorded one, nearest the
  // exact inverse first.
  const double cociente_unidad = static_cast<double>(l.unidad) / factor;
  std::vector<Centimos> unidades;
  for (Centimos c = static_cast<Centimos>(std::floor(cociente_unidad)) - 2;
       c <= static_cast<Centimos>(std::ceil(cociente_unidad)) + 2; ++c) {
    if (ConDescuento(c, porcentaje) == l.unidad) unidades.push_back(c);
  }
  std::stable_sort(unidades.begin(), unidades.end(), [&](Centimos a, Centimos b) {
    return std::abs(static_cast<double>(a) - cociente_unidad) <
           std::abs(static_cast<double>(b) - cociente_unidad);
  });
  for (const Centimos c : unidades) de_la_parte(unidad, PorCantidad(l.milesimas, c));
  const double cociente = static_cast<double>(l.importe) / factor;
  std::vector<Centimos> cerca;
  for (Centimos c = static_cast<Centimos>(std::floor(cociente)) - 2;
       c <= static_cast<Centimos>(std::ceil(cociente)) + 2; ++c) {
    cerca.push_back(c);
  }
  std::stable_sort(cerca.begin(), cerca.end(), [&](Centimos a, Centimos b) {
    return std::abs(static_cast<double>(a) - cociente) <
           std::abs(static_cast<double>(b) - cociente);
  });
  for (const Centimos c : cerca) de_la_parte(inversa, c);
  std::vector<Centimos> todos;
  for (const std::vector<Centimos>* lista : {&tarifa_unidad, &tarifa, &unidad, &inversa}) {
    for (const Centimos c : *lista) Anade(todos, c);
  }
  if (todos.empty()) todos.push_back(ACentimos(cociente / 100));
  return todos;
}

// Two lines at most take another of their amounts than their likeliest:
// a search that stays short on a long ticket.
constexpr int kCambiosBuscados = 2;

}  // namespace

std::vector<Centimos> ImportesAntesDelDescuento(const std::vector<LineaVendida>& vendidas,
                                                double porcentaje, Centimos importe_descuento) {
  std::vector<Centimos> partes;
  for (const LineaVendida& l : vendidas) partes.push_back(l.importe);
  if (porcentaje == 0 || porcentaje >= 100 || vendidas.empty()) return partes;
  std::vector<std::vector<Centimos>> candidatos;
  for (const LineaVendida& l : vendidas) candidatos.push_back(CandidatosLinea(l, porcentaje));
  const Centimos vendido = Suma(partes);
  // The document's discount amount, when the discount takes the lines'
  // gross to what they were sold for, says what they added up to.
  const bool con_bruto =
      importe_descuento > 0 && ConDescuento(vendido + importe_descuento, porcentaje) == vendido;
  std::vector<size_t> eleccion(vendidas.size(), 0);
  const auto importes = [&] {
    std::vector<Centimos> r;
    for (size_t i = 0; i < eleccion.size(); ++i) r.push_back(candidatos[i][eleccion[i]]);
    return r;
  };
  const auto valen = [&](bool bruto) {
    const std::vector<Centimos> antes = importes();
    if (bruto && Suma(antes) != vendido + importe_descuento) return false;
    return LineasConDescuento(antes, porcentaje) == partes;
  };
  // The likeliest amounts, then one line changed, then two, each in the
  // order of its candidates: the first that gives back every line as sold.
  std::function<bool(size_t, int, bool)> busca = [&](size_t desde, int cambios, bool bruto) {
    if (cambios == 0) return valen(bruto);
    for (size_t i = desde; i < candidatos.size(); ++i) {
      for (size_t k = 1; k < candidatos[i].size(); ++k) {
        eleccion[i] = k;
        if (busca(i + 1, cambios - 1, bruto)) return true;
      }
      eleccion[i] = 0;
    }
    return false;
  };
  for (const bool bruto : {true, false}) {
    if (bruto && !con_bruto) continue;
    for (int cambios = 0; cambios <= kCambiosBuscados; ++cambios) {
      if (busca(0, cambios, bruto)) return importes();
    }
  }
  std::fill(eleccion.begin(), eleccion.end(), 0);
  return importes();
}

std::vector<LineaPedido> LineasUltimoPedido(Programa& p, const std::string& documento) {
  const std::vector<LineaPedido> leidas = LineasDocumentoParaTraer(p, documento);
  platform::Recordset rs = DE(p).Connection1().Execute(
      "SELECT Descuento, ImporteDescuento FROM VentasSinZeta WHERE Documento = ?",
      {platform::Variant(documento)});
  const double descuento = rs.Eof() || rs["Descuento"].IsNull() ? 0 : rs["Descuento"].AsDouble();
  const Centimos importe_descuento = rs.Eof() || rs["ImporteDescuento"].IsNull()
                                         ? 0
                                         : ACentimos(rs["ImporteDescuento"].AsDouble());
  rs.Close();
  std::vector<LineaPedido> lineas(1);
  std::vector<LineaVendida> vendidas;
  for (size_t i = 1; i < leidas.size(); ++i) {
    if (leidas[i].Descripcion.find(kMarcaBonoBuscada) != std::string::npos) continue;
    lineas.push_back(leidas[i]);
    LineaVendida v;
    v.importe = ACentimos(leidas[i].Precio);
    v.unidad = ACentimos(leidas[i].Punitario);
    v.milesimas = AMilesimas(leidas[i].Cantidad);
    if (descuento != 0) v.tarifas = PreciosArticuloUltimoPedido(p, leidas[i].Codigo);
    vendidas.push_back(std::move(v));
  }
  const std::vector<Centimos> antes =
      ImportesAntesDelDescuento(vendidas, descuento, importe_descuento);
  for (size_t i = 1; i < lineas.size(); ++i) {
    LineaPedido& l = lineas[i];
    l.Precio = AEuros(antes[i - 1]);
    if (l.Cantidad != 0) l.Punitario = l.Precio / l.Cantidad;
  }
  return lineas;
}
