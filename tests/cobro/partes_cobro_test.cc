#include "cobro/partes_cobro.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "core/dinero.h"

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

}  // namespace
