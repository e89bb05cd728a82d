#include "cobro/partes_cobro.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "core/dinero.h"
#include "salesrules/desglose_iva.h"
#include "tables/trae_documentos.h"

namespace {

LineaPedido Linea(const std::string& codigo, double cantidad, double punitario, double iva) {
  LineaPedido l;
  l.Codigo = codigo;
  l.Cantidad = cantidad;
  l.Punitario = punitario;
  l.Precio = cantidad * punitario;
  l.IvaArticulo = iva;
  return l;
}

// A sale at 10 % with prices including VAT: 12,50 of lines, one of them
// an invitation, and one line of a rate no VAT row has (3,00), which adds
// nothing to the total.
VentaParcial Venta() {
  VentaParcial v;
  v.Lineas = {LineaPedido{}, Linea("101", 2, 4.5, 10), Linea("102", 1, 3.5, 10),
              Linea("900", 3, 0, 10), Linea("500", 1, 3, 7)};
  v.TiposIva.resize(2);
  v.TiposIva[1].CodigoIva = 10;
  v.TiposIva[1].Total = 12.5;
  v.TiposIva[1].Base = 11.36;
  v.TiposIva[1].Cuota = 1.14;
  v.LineasVenta = v.Lineas;
  v.IvaIncluido = true;
  return v;
}

TEST(PartesCobro, OnePartIsTheWholeSaleWithItsLinesAsTheyStand) {
  const std::vector<ParteCobro> partes = PartesCobro(Venta(), 1);
  ASSERT_EQ(partes.size(), 1u);
  EXPECT_EQ(partes[0].Total, 12.5);
  EXPECT_EQ(partes[0].Base, 12.5);
  ASSERT_EQ(partes[0].Lineas.size(), 5u);
  EXPECT_EQ(partes[0].Lineas[1].Precio, 9);
  EXPECT_EQ(partes[0].Lineas[1].Cantidad, 2);
  EXPECT_EQ(partes[0].TiposIva[1].Total, 12.5);
}

TEST(PartesCobro, AnInvitationAndALineOfNoRateAreSharedWithoutTouchingThePartsTotals) {
  const std::vector<ParteCobro> partes = PartesCobro(Venta(), 3);
  ASSERT_EQ(partes.size(), 3u);
  const std::vector<int64_t> totales = {417, 417, 416};
  double invitacion = 0;
  int64_t sin_tipo = 0;
  for (size_t k = 0; k < 3; ++k) {
    SCOPED_TRACE(k);
    const ParteCobro& p = partes[k];
    EXPECT_EQ(ACentimos(p.Total), totales[k]);
    EXPECT_EQ(ACentimos(p.TiposIva[1].Total), totales[k]);
    EXPECT_EQ(ACentimos(p.TiposIva[1].Base + p.TiposIva[1].Cuota), totales[k]);
    EXPECT_EQ(ACentimos(p.Lineas[1].Precio + p.Lineas[2].Precio), totales[k]);
    EXPECT_EQ(p.Lineas[3].Precio, 0);
    invitacion += p.Lineas[3].Cantidad;
    sin_tipo += ACentimos(p.Lineas[4].Precio);
  }
  EXPECT_DOUBLE_EQ(invitacion, 3);
  EXPECT_EQ(sin_tipo, 300);
  EXPECT_EQ(ACentimos(partes[0].TiposIva[1].Base + partes[1].TiposIva[1].Base +
                      partes[2].TiposIva[1].Base),
            1136);
}

// The sale of `lineas` (from [1]) at `descuento` %, its VAT rows of the
// rates `tipos`, as the partial collection hands it to its parts.
VentaParcial VentaTraible(const std::vector<LineaPedido>& lineas, const std::vector<double>& tipos,
                          bool incluido, double descuento) {
  VentaParcial v;
  v.Lineas = lineas;
  v.LineasVenta = LineasDescontadas(lineas, descuento);
  v.TiposIva.resize(1);
  for (const double t : tipos) {
    TotalesIva fila;
    fila.CodigoIva = t;
    v.TiposIva.push_back(fila);
  }
  TotalesIva totales;
  CalculaDesgloseIva(v.TiposIva, totales, v.LineasVenta, 0, false, incluido);
  v.IvaIncluido = incluido;
  v.PorcentajeDescuento = descuento;
  return v;
}

// What the table's collection asks for lines (from [0]) priced with VAT
// included or not: the one VAT rule on them.
int64_t CobroDeLineasTraidas(const std::vector<LineaPedido>& lineas, bool sin_iva) {
  std::vector<ImporteIva> importes;
  for (const LineaPedido& l : lineas) importes.push_back({l.IvaArticulo, ACentimos(l.Precio)});
  int64_t total = 0;
  for (const DesgloseTipo& t : DesglosaEnCentimos(importes, !sin_iva)) total += t.total;
  return total;
}

// Each part of `venta` in `partes`, taken back as its document records it
// and collected again, asks its recorded total; `fuera` counts the parts
// without VAT that come back with VAT included.
void CadaParteTraidaCuestaLoQueCosto(const VentaParcial& venta, int16_t partes, int& fuera) {
  for (const ParteCobro& parte : PartesCobro(venta, partes)) {
    std::vector<LineaPedido> lineas(parte.Lineas.begin() + 1, parte.Lineas.end());
    const std::vector<LineaPedido> registradas = lineas;
    const bool sin_iva = PreciaLineasTraidas(lineas, parte.Total, parte.Base);
    EXPECT_EQ(CobroDeLineasTraidas(lineas, sin_iva), ACentimos(parte.Total))
        << parte.Total << " = " << parte.Base << " + " << parte.Iva;
    if (!venta.IvaIncluido && !sin_iva) ++fuera;
    // Kept without VAT, the bases move by a few cents at most.
    if (sin_iva) {
      for (size_t k = 0; k < lineas.size(); ++k) {
        EXPECT_LE(std::llabs(ACentimos(lineas[k].Precio) - ACentimos(registradas[k].Precio)), 4);
      }
    }
  }
}

TEST(PartesTraidas, APartTakenBackAndCollectedAgainAsksItsDocumentsTotal) {
  struct Caso {
    const char* que;
    std::vector<LineaPedido> lineas;
    std::vector<double> tipos;
    bool incluido;
    double descuento;
    int16_t partes;
  };
  const std::vector<LineaPedido> ensaladas = {LineaPedido{}, Linea("101", 2, 8.5, 10)};
  const std::vector<LineaPedido> tres_tipos = {LineaPedido{}, Linea("101", 2, 8.5, 10),
                                               Linea("402", 1, 3.15, 21), Linea("302", 3, 1.35, 21),
                                               Linea("900", 1, 2.05, 4)};
  const Caso casos[] = {
      // The terrace's two Ensalada in three: 6,24, 6,23 and 6,23, the
      // third 5,67 + 0,56 of the table's 1,70.
      {"ensaladas in 3", ensaladas, {10}, false, 0, 3},
      {"ensaladas in 2", ensaladas, {10}, false, 0, 2},
      {"ensaladas in 7", ensaladas, {10}, false, 0, 7},
      {"three rates in 3", tres_tipos, {10, 21, 4}, false, 0, 3},
      {"three rates in 7 less 12,5 %", tres_tipos, {10, 21, 4}, false, 12.5, 7},
      {"with VAT in 3", tres_tipos, {10, 21, 4}, true, 0, 3},
      {"with VAT in 7 less 10 %", tres_tipos, {10, 21, 4}, true, 10, 7},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.que);
    int fuera = 0;
    CadaParteTraidaCuestaLoQueCosto(VentaTraible(c.lineas, c.tipos, c.incluido, c.descuento),
                                    c.partes, fuera);
  }
  // TA3 of the terrace's table comes back 5,66 without VAT: 6,23 again.
  const std::vector<ParteCobro> partes = PartesCobro(VentaTraible(ensaladas, {10}, false, 0), 3);
  std::vector<LineaPedido> tercera(partes[2].Lineas.begin() + 1, partes[2].Lineas.end());
  ASSERT_EQ(ACentimos(partes[2].Iva), 56);
  EXPECT_TRUE(PreciaLineasTraidas(tercera, partes[2].Total, partes[2].Base));
  EXPECT_EQ(ACentimos(tercera[0].Precio), 566);
}

// A part whose total no base reaches with the rule's VAT: 16,93 at 10 %
// (18,62) in three, the first part 6,21 = 5,64 + 0,57, where 5,64 gives
// 6,20 and 5,65 gives 6,22.
TEST(PartesTraidas, APartNoBaseReachesComesBackWithItsVatInItsLines) {
  const std::vector<LineaPedido> lineas = {LineaPedido{}, Linea("101", 1, 16.93, 10)};
  const std::vector<ParteCobro> partes = PartesCobro(VentaTraible(lineas, {10}, false, 0), 3);
  ASSERT_EQ(ACentimos(partes[0].Total), 621);
  ASSERT_EQ(ACentimos(partes[0].Iva), 57);
  std::vector<LineaPedido> primera(partes[0].Lineas.begin() + 1, partes[0].Lineas.end());
  EXPECT_FALSE(PreciaLineasTraidas(primera, partes[0].Total, partes[0].Base));
  EXPECT_EQ(ACentimos(primera[0].Precio), 621);
}

// Tables drawn from a fixed seed: one to five lines at 4, 10 and 21 %,
// with VAT or without, some with a discount, in two to seven parts.
TEST(PartesTraidas, DrawnPartsTakenBackEachAskTheirTotal) {
  std::mt19937 r(98);
  const double tipos[] = {4, 10, 21};
  const double descuentos[] = {0, 0, 10, 12.5, 33};
  int fuera = 0;
  int sin_iva = 0;
  for (int vez = 0; vez < 300; ++vez) {
    std::vector<LineaPedido> lineas(1);
    const int n = 1 + static_cast<int>(r() % 5);
    for (int k = 0; k < n; ++k) {
      lineas.push_back(Linea(std::to_string(k), 1 + static_cast<double>(r() % 3),
                             static_cast<double>(50 + r() % 3000) / 100, tipos[r() % 3]));
    }
    const bool incluido = r() % 2 == 0;
    const int16_t partes = static_cast<int16_t>(2 + r() % 6);
    SCOPED_TRACE(testing::Message() << "table " << vez);
    CadaParteTraidaCuestaLoQueCosto(
        VentaTraible(lineas, {4, 10, 21}, incluido, descuentos[r() % 5]), partes, fuera);
    if (!incluido) sin_iva += partes;
  }
  // Most parts keep the table's prices without VAT.
  EXPECT_LT(fuera * 10, sin_iva) << fuera << " of " << sin_iva;
}

}  // namespace
