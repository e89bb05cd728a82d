#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <map>
#include <ostream>
#include <string>
#include <tuple>
#include <vector>

#include "cobro/caja_cobro_prueba.h"
#include "cobro/cobro_mesa.h"
#include "cobro/orden_cierre.h"
#include "comun/mesa_en_pantalla.h"
#include "config/ajustes_globales.h"
#include "config/ajustes_locales.h"
#include "core/programa.h"
#include "data/sesion_venta.h"
#include "masterdata/tipos_iva.h"

namespace {

int64_t EnCentimosCierre(double euros) { return std::llround(euros * 100); }

LineaPedido LineaAlTipo(const std::string& codigo, double cantidad, double punitario, double iva) {
  LineaPedido l = LineaCobro(codigo, cantidad, punitario);
  l.IvaArticulo = iva;
  return l;
}

// A close order of a whole table and what its documents must hold to the
// cent: the amount each records, and over all of them the amount of each
// line, of each rate and of the discount.
struct CasoCierreCentimos {
  const char* nombre;
  std::vector<LineaPedido> lineas;
  double descuento;
  bool iva_incluido;
  std::string clientes;
  std::vector<int64_t> importes;
  std::vector<int64_t> por_linea;
  std::map<int, int64_t> por_tipo;
  int64_t importe_descuento;
};

void PrintTo(const CasoCierreCentimos& c, std::ostream* os) { *os << c.nombre; }

std::vector<LineaPedido> MesaDeTresTipos() {
  return {LineaAlTipo("101", 1, 4.49, 4), LineaAlTipo("102", 1, 15.51, 10),
          LineaAlTipo("103", 1, 7.55, 21)};
}

const CasoCierreCentimos kCasosCierreCentimos[] = {
    // 27,55 less 10 % is 24,80: the lines share it, not 24,79 of lines
    // discounted one by one, and the discount is 2,75.
    {"DescuentoEnUnDocumento",
     MesaDeTresTipos(),
     10,
     true,
     "0",
     {2480},
     {404, 1396, 680},
     {{4, 404}, {10, 1396}, {21, 680}},
     275},
    {"DescuentoEnTresPartes",
     MesaDeTresTipos(),
     10,
     true,
     "8.27#3#0#0#CON,8.27#4#0#0#CON,8.26#5#0#0#CON",
     {827, 827, 826},
     {404, 1396, 680},
     {{4, 404}, {10, 1396}, {21, 680}},
     275},
    {"TresClientesDeArticulosEnteros",
     {LineaAlTipo("101", 1, 8.5, 10), LineaAlTipo("102", 1, 3, 21), LineaAlTipo("401", 2, 1.8, 10)},
     0,
     true,
     "5#3#0#0#CON,5#4#0#0#CON,5.10#5#0#0#CON",
     {500, 500, 510},
     {850, 300, 360},
     {{10, 1210}, {21, 300}},
     0},
    {"TresClientesDeDosTipos",
     {LineaAlTipo("101", 4, 14, 10), LineaAlTipo("102", 4, 11, 21)},
     0,
     true,
     "33.33#3#0#0#CON,33.33#4#0#0#CON,33.34#5#0#0#CON",
     {3333, 3333, 3334},
     {5600, 4400},
     {{10, 5600}, {21, 4400}},
     0},
    // 11,06 and 1,11 of VAT: 12,17 asked as 6,09 and 6,08.
    {"SinIvaIncluidoEnDos",
     {LineaAlTipo("101", 1, 3.33, 10), LineaAlTipo("102", 1, 7.73, 10)},
     0,
     false,
     "6.09#3#0#0#CON,6.08#4#0#0#CON",
     {609, 608},
     {333, 773},
     {{10, 1106}},
     0},
    // 28,83 and 2,88 of VAT: 31,71 in three of 10,57.
    {"SinIvaIncluidoEnTres",
     {LineaAlTipo("101", 3, 3.21, 10), LineaAlTipo("102", 1, 19.2, 10)},
     0,
     false,
     "10.57#3#0#0#CON,10.57#4#0#0#CON,10.57#5#0#0#CON",
     {1057, 1057, 1057},
     {963, 1920},
     {{10, 2883}},
     0},
};

// Table 12 with the case's lines, discount and pricing, made current as
// the print station makes it before it runs the close order, on either
// dialect.
class CierreCentimosTest
    : public ::testing::TestWithParam<std::tuple<Dialecto, CasoCierreCentimos>> {
 protected:
  CierreCentimosTest() : m_(std::get<0>(GetParam())), caso_(std::get<1>(GetParam())) {
    PreparaCajaCobro(m_);
    m_.Sql(
        "INSERT INTO TiposIva (CodigoIva, Descripcion, CodigoRecargo) VALUES (4, 'IVA 4%', 0.5)");
    CargaTiposIva(m_.p());
    m_.p().Parte<AjustesVenta>().MesaDefecto = "15";
    m_.p().Parte<AjustesImpresion>().PuertoTicket = "COM1";
    m_.Abre("12", caso_.lineas);
    if (!caso_.iva_incluido) m_.Sql("UPDATE DefMesas SET DesactivaIva = 1 WHERE nMesa = 12");
    if (caso_.descuento != 0) {
      m_.Sql("UPDATE DefMesas SET MesaAbierta = 1, Cliente = '0', Descuento = ? WHERE nMesa = 12",
             {caso_.descuento});
    }
    m_.Abre("12");
    m_.s().CargaOperadorMesa("2");
    m_.s().CargaOperadorActual("2");
    m_.ComoLaDejaLaEstacion();
  }

  int64_t Suma(const std::string& sql, const std::vector<platform::Variant>& valores = {}) {
    const std::string v = m_.Valor(sql, valores);
    return v.empty() ? 0 : EnCentimosCierre(std::stod(v));
  }

  MesaEnPantalla m_;
  CasoCierreCentimos caso_;
};

TEST_P(CierreCentimosTest, EveryDocumentLineRateAndDiscountAddsUpToTheCent) {
  OrdenCierre orden;
  orden.Numero = 7;
  orden.Clientes = caso_.clientes;
  CobraMesaRemota(m_.p(), orden);
  // Each document records what was asked, its lines add up to its base,
  // its base and VAT to its amount, and its payments to it.
  std::vector<int64_t> importes;
  int64_t iva = 0;
  int64_t descuento = 0;
  platform::Recordset rs = m_.Consulta(
      "SELECT Documento, Importe, Base, IVA, Descuento, ImporteDescuento, FormaPago, Importe1, "
      "Importe2 FROM VentasSinZeta ORDER BY Documento");
  for (; !rs.Eof(); rs.MoveNext()) {
    const std::string doc = rs["Documento"].AsText();
    SCOPED_TRACE(doc);
    const int64_t importe = EnCentimosCierre(rs["Importe"].AsDouble());
    const int64_t base = EnCentimosCierre(rs["Base"].AsDouble());
    importes.push_back(importe);
    iva += EnCentimosCierre(rs["IVA"].AsDouble());
    EXPECT_EQ(base + EnCentimosCierre(rs["IVA"].AsDouble()), importe);
    if (caso_.iva_incluido) {
      EXPECT_EQ(base, importe);
    }
    EXPECT_EQ(Suma("SELECT SUM(Numerico) FROM LineasVentasSinZeta WHERE Documento = ?", {doc}),
              base);
    if (rs["FormaPago"].AsText() == "XXX") {
      EXPECT_EQ(EnCentimosCierre(rs["Importe1"].AsDouble() + rs["Importe2"].AsDouble()), importe);
    }
    EXPECT_EQ(rs["Descuento"].AsDouble(), caso_.descuento);
    descuento += EnCentimosCierre(rs["ImporteDescuento"].AsDouble());
  }
  rs.Close();
  EXPECT_EQ(importes, caso_.importes);
  EXPECT_EQ(descuento, caso_.importe_descuento);
  // Every amount recorded is whole cents.
  platform::Recordset rl = m_.Consulta("SELECT Numerico, Cantidad FROM LineasVentasSinZeta");
  for (; !rl.Eof(); rl.MoveNext()) {
    const double numerico = rl["Numerico"].AsDouble();
    EXPECT_NEAR(numerico * 100, std::round(numerico * 100), 1e-6) << numerico;
    const double cantidad = rl["Cantidad"].AsDouble();
    EXPECT_NEAR(cantidad * 1000, std::round(cantidad * 1000), 1e-6) << cantidad;
  }
  rl.Close();
  // Each line's shares add up to the line, in amount and quantity; each
  // rate's to the table's rate.
  for (size_t i = 0; i < caso_.lineas.size(); ++i) {
    SCOPED_TRACE("linea " + std::to_string(i + 1));
    EXPECT_EQ(Suma("SELECT SUM(Numerico) FROM LineasVentasSinZeta WHERE Linea = ?",
                   {static_cast<double>(i + 1)}),
              caso_.por_linea[i]);
    const std::string cantidad =
        m_.Valor("SELECT SUM(Cantidad) FROM LineasVentasSinZeta WHERE Linea = ?",
                 {static_cast<double>(i + 1)});
    EXPECT_EQ(std::llround(std::stod(cantidad) * 1000),
              std::llround(caso_.lineas[i].Cantidad * 1000));
  }
  for (const auto& [tipo, importe] : caso_.por_tipo) {
    EXPECT_EQ(Suma("SELECT SUM(Numerico) FROM LineasVentasSinZeta WHERE IvaArticulo = ?",
                   {static_cast<double>(tipo)}),
              importe)
        << "IVA " << tipo;
  }
  // Without VAT in the prices the documents' VAT is the table's.
  if (!caso_.iva_incluido) {
    int64_t cuota = 0;
    for (const auto& [tipo, base] : caso_.por_tipo) cuota += std::llround(base * tipo / 100.0);
    EXPECT_EQ(iva, cuota);
  }
  EXPECT_EQ(m_.inst().CuentaLineas("12"), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Casos, CierreCentimosTest,
    ::testing::Combine(::testing::Values(Dialecto::kSqlServer, Dialecto::kAccess),
                       ::testing::ValuesIn(kCasosCierreCentimos)),
    [](const ::testing::TestParamInfo<std::tuple<Dialecto, CasoCierreCentimos>>& i) {
      return std::string(std::get<0>(i.param) == Dialecto::kSqlServer ? "SqlServer" : "Access") +
             std::get<1>(i.param).nombre;
    });

}  // namespace
