#include "aparcados/ultimo_pedido.h"

#include <cmath>
#include <cstdlib>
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

Centimos PrecioAntesDelDescuento(Centimos descontado, double porcentaje,
                                 const std::vector<Centimos>& tarifas) {
  if (porcentaje == 0 || porcentaje >= 100) return descontado;
  for (const Centimos precio : tarifas) {
    if (ConDescuento(precio, porcentaje) == descontado) return precio;
  }
  // Several prices may come to one discounted cent: the one the exact
  // inverse lies nearest.
  const double cociente = static_cast<double>(descontado) * 100 / (100 - porcentaje);
  Centimos mejor = 0;
  bool hay = false;
  for (Centimos c = static_cast<Centimos>(std::floor(cociente)) - 1;
       c <= static_cast<Centimos>(std::ceil(cociente)) + 1; ++c) {
    if (ConDescuento(c, porcentaje) != descontado) continue;
    if (!hay || std::abs(static_cast<double>(c) - cociente) <
                    std::abs(static_cast<double>(mejor) - cociente)) {
      mejor = c;
      hay = true;
    }
  }
  return hay ? mejor : ACentimos(cociente / 100);
}

std::vector<Centimos> ImportesAntesDelDescuento(const std::vector<Centimos>& vendidos,
                                                double porcentaje,
                                                const std::vector<std::vector<Centimos>>& tarifas,
                                                Centimos importe_descuento) {
  if (porcentaje == 0 || porcentaje >= 100) return vendidos;
  std::vector<Centimos> antes;
  for (size_t i = 0; i < vendidos.size(); ++i) {
    antes.push_back(PrecioAntesDelDescuento(
        vendidos[i], porcentaje, i < tarifas.size() ? tarifas[i] : std::vector<Centimos>{}));
  }
  if (LineasConDescuento(antes, porcentaje) == vendidos) return antes;
  const Centimos vendido = Suma(vendidos);
  if (importe_descuento > 0 && ConDescuento(vendido + importe_descuento, porcentaje) == vendido) {
    return Reparte(vendido + importe_descuento, vendidos);
  }
  return antes;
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
  std::vector<Centimos> vendidos;
  std::vector<std::vector<Centimos>> tarifas;
  for (size_t i = 1; i < leidas.size(); ++i) {
    if (leidas[i].Descripcion.find(kMarcaBonoBuscada) != std::string::npos) continue;
    lineas.push_back(leidas[i]);
    vendidos.push_back(ACentimos(leidas[i].Precio));
    std::vector<Centimos> suyas;
    if (descuento != 0) {
      for (const Centimos precio : PreciosArticuloUltimoPedido(p, leidas[i].Codigo)) {
        suyas.push_back(ACentimos(AEuros(precio) * leidas[i].Cantidad));
      }
    }
    tarifas.push_back(std::move(suyas));
  }
  const std::vector<Centimos> antes =
      ImportesAntesDelDescuento(vendidos, descuento, tarifas, importe_descuento);
  for (size_t i = 1; i < lineas.size(); ++i) {
    LineaPedido& l = lineas[i];
    l.Precio = AEuros(antes[i - 1]);
    if (l.Cantidad != 0) l.Punitario = l.Precio / l.Cantidad;
  }
  return lineas;
}
