// A table collected in equal parts through the partial-collection key: the
// parts' documents add up to the table in cents, each part's lines add up
// to its own amount rate by rate, each part prints its own lines and total
// (a part paid by card once the terminal accepts its card, as recorded),
// the card terminal is asked for each part's amount and the recycler once
// for the cash handed.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <map>
#include <string>
#include <tuple>
#include <vector>

#include "cobro/caja_cobro_prueba.h"
#include "cobro/cobro_parcial.h"
#include "cobro/estado_cobro.h"
#include "cobro/formularios_cobro.h"
#include "cobro/impresiones_cobro_prueba.h"
#include "cobro/por_imprimir.h"
#include "comun/base_datos_prueba.h"
#include "comun/mesa_en_pantalla.h"
#include "config/ajustes_globales.h"
#include "config/ajustes_locales.h"
#include "core/dinero.h"
#include "core/programa.h"
#include "data/sesion_venta.h"
#include "documentos/documento_cliente.h"
#include "masterdata/tipos_iva.h"
#include "platform/screen.h"
#include "salesrules/desglose_iva.h"
#include "salesrules/documento_impresion.h"

namespace {

LineaPedido Linea(const std::string& codigo, double cantidad, double punitario, double iva) {
  LineaPedido l = LineaCobro(codigo, cantidad, punitario, "", "2");
  l.IvaArticulo = iva;
  return l;
}

struct CasoPartes {
  const char* nombre;
  std::vector<LineaPedido> lineas;
  int16_t partes;
  // "CON" with `entregado` typed, "TAR", or "XXX" with `entregado` the
  // cash part.
  std::string forma;
  std::string entregado;
  bool iva_incluido;
  // The parts' totals, in cents, in document order.
  std::vector<int64_t> totales;
  // The whole table's VAT, in cents (0 with prices including VAT).
  int64_t iva;
  // The table's discount in percent.
  double descuento = 0;
  // A split's card part of each part, in cents.
  std::vector<int64_t> tarjeta = {};
};

std::vector<LineaPedido> DosTipos() {
  return {Linea("101", 2, 8.5, 10), Linea("201", 1, 14, 10), Linea("401", 1, 2, 21)};
}

const CasoPartes kCasos[] = {
    {"TreintaYTresEnTresConTarjeta", DosTipos(), 3, "TAR", "", true, {1100, 1100, 1100}, 0},
    {"TreintaYTresEnSieteEnEfectivo",
     DosTipos(),
     7,
     "CON",
     "50",
     true,
     {472, 472, 472, 471, 471, 471, 471},
     0},
    {"TreintaYCincoSesentaEnDosConTarjeta",
     {Linea("101", 2, 8.5, 10), Linea("102", 1, 7, 10), Linea("403", 2, 1.8, 10),
      Linea("501", 1, 8, 21)},
     2,
     "TAR",
     "",
     true,
     {1780, 1780},
     0},
    {"DiezSetentaEnTresEnEfectivo",
     {Linea("301", 3, 1.2, 10), Linea("302", 1, 2.5, 10), Linea("402", 1, 4.6, 21)},
     3,
     "CON",
     "20",
     true,
     {357, 357, 356},
     0},
    // Prices without VAT: 31,00 at 10 % and 2,00 at 21 % are 36,52.
    {"SinIvaIncluidoEnSieteConTarjeta",
     DosTipos(),
     7,
     "TAR",
     "",
     false,
     {522, 522, 522, 522, 522, 521, 521},
     352},
    // A 10 % discount: 29,70 of 33,00, each part printing 11,00 of lines
    // less 1,10.
    {"ConDescuentoEnTresConTarjeta", DosTipos(), 3, "TAR", "", true, {990, 990, 990}, 0, 10},
    // Twenty in cash and 13,00 by card: each part 11,00 of which its share
    // of the card part.
    {"MixtoEnTres", DosTipos(), 3, "XXX", "20", true, {1100, 1100, 1100}, 0, 0, {433, 433, 434}},
    // One document with the table's discount: it records and prints the
    // 3,30 the discount takes off.
    {"ConDescuentoEnUnaConTarjeta", DosTipos(), 1, "TAR", "", true, {2970}, 0, 10},
    // Prices without VAT: 11,05 and 1,11 of VAT are 12,16, in two of 6,08;
    // 28,83 and 2,88 are 31,71, in three of 10,57.
    {"DoceDieciseisSinIvaEnDos",
     {Linea("101", 1, 11.05, 10)},
     2,
     "TAR",
     "",
     false,
     {608, 608},
     111},
    {"TreintaYUnoSetentaYUnoSinIvaEnTres",
     {Linea("101", 3, 8.5, 10), Linea("403", 1, 3.33, 10)},
     3,
     "TAR",
     "",
     false,
     {1057, 1057, 1057},
     288},
    // Without VAT and with 10 % off: 27,90 at 10 % (2,79) and 1,80 at 21 %
    // (0,38) are 32,87, in four.
    {"SinIvaConDescuentoEnCuatro", DosTipos(), 4, "TAR", "", false, {822, 822, 822, 821}, 317, 10},
    // Three rates, 5 % off, in three parts paid in cash: 8,55 of 9,00,
    // 3,23 of 3,40, 13,25 of 13,95 (the discount is shared over the lines
    // in cents) are 25,03.
    {"TresTiposConDescuentoEnTresEnEfectivo",
     {Linea("101", 3, 3, 10), Linea("301", 1, 3.4, 4), Linea("401", 3, 4.65, 21)},
     3,
     "CON",
     "30",
     true,
     {835, 834, 834},
     0,
     5},
    // Prices with VAT: 67,50 and 1,08 at 21 % and 47,19 at 10 % are
    // 115,77, in three of 38,59. Each part's rows are the VAT rule on its
    // own lines: 22,86 at 21 % is 18,89 + 3,97 whatever the table's 21 %
    // rows share.
    {"TresTiposDeLineasConIvaEnTres",
     {Linea("101", 1, 67.5, 21), Linea("102", 1, 1.08, 21), Linea("103", 1, 47.19, 10)},
     3,
     "TAR",
     "",
     true,
     {3859, 3859, 3859},
     0},
    // Prices without VAT: 42,38 at 10 % (4,24) and a line of nothing at
    // 21 % are 46,62, in three of 15,54 each recording its share of the
    // 4,24; the part whose lines hold 14,12 (1,41 by the rule) records and
    // prints 1,42.
    {"SinIvaConUnaLineaSinImporteEnTres",
     {Linea("101", 1, 4.25, 10), Linea("102", 1, 37.91, 10), Linea("103", 1, 0.22, 10),
      Linea("401", 1, 0, 21)},
     3,
     "TAR",
     "",
     false,
     {1554, 1554, 1554},
     424},
    // Half off 1,05 at 10 % and 1,05 at 21 %: the discount comes off the
    // whole 2,10 once (1,05), as the whole table's collection takes it, and
    // not off each rate's lines (0,53 + 0,53).
    {"DescuentoDelTodoEnDos",
     {Linea("101", 1, 1.05, 10), Linea("401", 1, 1.05, 21)},
     2,
     "TAR",
     "",
     true,
     {53, 52},
     0,
     50},
};

// What a part's paper shows: its code, the total it printed, its lines'
// sum, its discount and its VAT rows' totals and bases.
struct Impreso {
  std::string codigo;
  int64_t total = 0;
  int64_t lineas = 0;
  int64_t descuento = 0;
  // The table's total as the program holds it while the part prints.
  int64_t total_mesa = 0;
  std::map<double, int64_t> total_tipo;
  std::map<double, int64_t> base_tipo;
  // The rows as printed, in their order.
  std::vector<TotalesIva> filas;
};

// The rows a part must print for its recorded lines (`lineas`, cents by
// rate), in the printed rows' order: the VAT rule on each rate's lines
// and, without VAT in the prices, adjusted to the part's recorded VAT.
std::vector<TotalesIva> FilasDeLineas(std::vector<TotalesIva> filas,
                                      const std::map<double, int64_t>& lineas, bool iva_incluido,
                                      int64_t iva) {
  for (size_t r = 1; r < filas.size(); ++r) {
    TotalesIva& t = filas[r];
    const int64_t importe = lineas.count(t.CodigoIva) ? lineas.at(t.CodigoIva) : 0;
    const int64_t base = iva_incluido ? BaseDeTotal(importe, t.CodigoIva) : importe;
    const int64_t cuota = iva_incluido ? importe - base : CuotaDeBase(importe, t.CodigoIva);
    t.Base = AEuros(base);
    t.Cuota = AEuros(cuota);
    t.Total = AEuros(base + cuota);
  }
  if (!iva_incluido) AjustaCuotaDocumento(filas, AEuros(iva));
  return filas;
}

class PartesIgualesTest : public ::testing::TestWithParam<std::tuple<Dialecto, CasoPartes>> {
 protected:
  PartesIgualesTest() : m_(std::get<0>(GetParam())), caso_(std::get<1>(GetParam())) {
    PreparaCajaCobro(m_);
    m_.Sql("DELETE FROM TiposIva WHERE CodigoIva IN (4, 21)");
    m_.Sql("INSERT INTO TiposIva (CodigoIva, Descripcion) VALUES (21, 'IVA 21')");
    m_.Sql("INSERT INTO TiposIva (CodigoIva, Descripcion) VALUES (4, 'IVA 4')");
    CargaTiposIva(m_.p());
    m_.p().Parte<AjustesVenta>().MesaDefecto = "15";
    // The printer "SLIP": a part printed at the commit goes to the page
    // printer, one printed later as recorded to the slip printer (COM9),
    // as the invoice layout's text grid; both are read from their paper.
    m_.p().Parte<AjustesImpresion>().PuertoTicket = "SLIP";
    m_.p().Parte<AjustesImpresion>().ImpresoraFactura = "COM9";
    m_.p().Parte<AjustesDispositivosGlobales>().CajonAutomaticoActivo = true;
    m_.Abre("12", caso_.lineas);
    if (!caso_.iva_incluido) m_.Sql("UPDATE DefMesas SET DesactivaIva = 1 WHERE nMesa = 12");
    if (caso_.descuento != 0) {
      m_.Sql("UPDATE DefMesas SET MesaAbierta = 1, Cliente = '0', Descuento = ? WHERE nMesa = 12",
             {caso_.descuento});
      m_.Abre("12");
    }
    m_.s().CargaOperadorMesa("2");
    m_.s().CargaOperadorActual("2");
    // A page is read as the printer takes it; a slip once its print ends.
    impresiones_.Documentos("COM9", [this](const ImpresionesCobro::Documento& d) { Anota(d); });
    m_.p().Parte<EstadoPagoTarjetas>().PagoTarjetasActivo = true;
    m_.ComoLaDejaLaEstacion();
  }

  // Every line chosen; on the payment form the parts, the form of payment
  // and the amount handed, then "Cobrar".
  void Cobra() {
    platform::ScriptedUser& user = m_.p().Pantalla().user();
    user.When("FrmSeleccionLineasCobro", [](platform::Form& f) {
      dynamic_cast<FrmSeleccionLineasCobro&>(f).CmdAceptar.Click();
    });
    user.When("FrmCobro", [this](platform::Form& f) {
      auto& c = dynamic_cast<FrmCobro&>(f);
      for (int16_t k = 1; k < caso_.partes; ++k) c.CmdPartes.Click();
      (caso_.forma == "TAR" ? c.CmdTarjeta : (caso_.forma == "XXX" ? c.CmdMixto : c.CmdContado))
          .Click();
      for (char t : caso_.entregado) {
        for (int16_t k = 0; k < FrmCobro::kTeclas; ++k) {
          if (c.CmdTecla[k].Caption() == std::string(1, t)) c.CmdTecla[k].Click();
        }
      }
      c.CmdAceptar.Click();
    });
    CmdParcial_Click(m_.p());
  }

  // A part's paper, with the table's total as the program holds it then.
  void Anota(const ImpresionesCobro::Documento& d) {
    Impreso i;
    i.codigo = d.codigo;
    i.total = d.total;
    i.lineas = d.lineas;
    i.descuento = d.descuento;
    i.total_mesa = ACentimos(m_.s().TotalMesa());
    for (size_t r = 1; r < d.filas.size(); ++r) {
      i.total_tipo[d.filas[r].CodigoIva] = ACentimos(d.filas[r].Total);
      i.base_tipo[d.filas[r].CodigoIva] = ACentimos(d.filas[r].Base);
    }
    i.filas = d.filas;
    impresos_.push_back(i);
  }
  // The owed documents printed, and the slips among them read.
  void ImprimePendientes() {
    ImprimeDocumentosPendientes(m_.p());
    for (const ImpresionesCobro::Documento& d : impresiones_.NuevosDocumentos()) {
      if (d.que == "slip") Anota(d);
    }
  }

  static std::string Documento(int k) {
    std::string numero = std::to_string(k);
    return "TA" + std::string(13 - numero.size(), '0') + numero;
  }

  MesaEnPantalla m_;
  PeticionesDispositivos dispositivos_{m_.p()};
  ImpresionesCobro impresiones_{m_};
  CasoPartes caso_;
  std::vector<Impreso> impresos_;
};

TEST_P(PartesIgualesTest, ThePartsAddUpToTheTableAndEachPartsLinesTicketAndDeviceToItsOwnAmount) {
  Cobra();
  const size_t n = static_cast<size_t>(caso_.partes);
  if (caso_.forma != "CON") {
    // A part paid by card is no paid sale until its card is accepted: no
    // ticket at the commit, nor while its card waits; each prints once its
    // own card is accepted.
    EXPECT_TRUE(impresos_.empty());
    for (size_t k = 0; k < n; ++k) {
      ImprimePendientes();
      EXPECT_EQ(impresos_.size(), k);
      dispositivos_.AceptaTarjeta("TA" + std::to_string(k + 1),
                                  caso_.forma == "XXX" ? caso_.tarjeta[k] : caso_.totales[k]);
      ImprimePendientes();
      ASSERT_EQ(impresos_.size(), k + 1);
    }
    ImprimePendientes();
    EXPECT_EQ(m_.Valor("SELECT COUNT(*) FROM ImpresionesPendientes"), "0");
  }
  std::map<double, int64_t> mesa_tipo;
  std::map<std::string, double> cantidades;
  std::map<std::string, double> unitarios;
  // The lines as recorded: the table's discount taken off their sum and
  // shared over them in cents, and off each unit price.
  std::vector<int64_t> brutos;
  for (const LineaPedido& l : caso_.lineas) brutos.push_back(ACentimos(l.Precio));
  const std::vector<int64_t> netos = LineasConDescuento(brutos, caso_.descuento);
  std::map<std::string, int64_t> importes;
  int64_t bruto = 0;
  for (size_t i = 0; i < caso_.lineas.size(); ++i) {
    const LineaPedido& l = caso_.lineas[i];
    mesa_tipo[l.IvaArticulo] += netos[i];
    importes[l.Codigo] += netos[i];
    cantidades[l.Codigo] += l.Cantidad;
    unitarios[l.Codigo] = AEuros(ConDescuento(ACentimos(l.Punitario), caso_.descuento));
    bruto += brutos[i];
  }
  ASSERT_EQ(m_.Valor("SELECT COUNT(*) FROM VentasSinZeta"), std::to_string(n));
  ASSERT_EQ(impresos_.size(), n);
  // Each part prints from its own document: the table's total stays the
  // whole sale's while the parts print.
  int64_t venta = 0;
  for (int64_t t : caso_.totales) venta += t;
  for (const Impreso& i : impresos_) EXPECT_EQ(i.total_mesa, venta) << i.codigo;

  int64_t suma = 0;
  int64_t suma_iva = 0;
  int64_t suma_descuento = 0;
  std::map<double, int64_t> partes_tipo;
  std::map<std::string, int64_t> partes_linea;
  for (size_t k = 0; k < n; ++k) {
    const std::string documento = Documento(static_cast<int>(k + 1));
    SCOPED_TRACE(documento);
    // The header: its own total in whole cents, its base and VAT adding up
    // to it.
    platform::Recordset rs = m_.Consulta(
        "SELECT Importe, Base, IVA, FormaPago, ImporteDescuento, Importe1, Importe2 FROM "
        "VentasSinZeta WHERE Documento = ?",
        {documento});
    ASSERT_FALSE(rs.Eof());
    const double importe = rs["Importe"].AsDouble();
    const int64_t base = ACentimos(rs["Base"].AsDouble());
    const int64_t iva = ACentimos(rs["IVA"].AsDouble());
    EXPECT_DOUBLE_EQ(importe * 100, static_cast<double>(ACentimos(importe)));
    EXPECT_EQ(ACentimos(importe), caso_.totales[k]);
    EXPECT_EQ(base + iva, caso_.totales[k]);
    if (caso_.iva_incluido) {
      EXPECT_EQ(iva, 0);
    } else {
      // Its VAT is its share of the table's, by the amounts asked.
      EXPECT_EQ(iva, Reparte(caso_.iva, caso_.totales)[k]);
    }
    EXPECT_EQ(rs["FormaPago"].AsText(), caso_.forma);
    suma_descuento += ACentimos(rs["ImporteDescuento"].AsDouble());
    if (caso_.forma == "XXX") {
      EXPECT_EQ(ACentimos(rs["Importe2"].AsDouble()), caso_.tarjeta[k]);
      EXPECT_EQ(ACentimos(rs["Importe1"].AsDouble()) + caso_.tarjeta[k], caso_.totales[k]);
    }
    rs.Close();
    suma += ACentimos(importe);
    suma_iva += iva;

    // Its lines: whole cents at the table's unit prices, adding up to its
    // base (its total with prices including VAT), rate by rate.
    std::map<double, int64_t> tipo;
    int64_t lineas = 0;
    platform::Recordset rl = m_.Consulta(
        "SELECT codigoarticulo, Numerico, PUnitario, IvaArticulo FROM LineasVentasSinZeta "
        "WHERE Documento = ?",
        {documento});
    for (; !rl.Eof(); rl.MoveNext()) {
      const double numerico = rl["Numerico"].AsDouble();
      EXPECT_DOUBLE_EQ(numerico * 100, static_cast<double>(ACentimos(numerico)));
      EXPECT_DOUBLE_EQ(rl["PUnitario"].AsDouble(), unitarios[rl["codigoarticulo"].AsText()]);
      tipo[rl["IvaArticulo"].AsDouble()] += ACentimos(numerico);
      partes_tipo[rl["IvaArticulo"].AsDouble()] += ACentimos(numerico);
      partes_linea[rl["codigoarticulo"].AsText()] += ACentimos(numerico);
      lineas += ACentimos(numerico);
    }
    rl.Close();
    EXPECT_EQ(lineas, base);

    // Its ticket: its own lines (less its discount), VAT rows and total.
    const Impreso& i = impresos_[k];
    EXPECT_EQ(i.codigo, documento);
    EXPECT_EQ(i.total, caso_.totales[k]);
    EXPECT_EQ(i.lineas - i.descuento, lineas);
    if (caso_.descuento == 0) {
      EXPECT_EQ(i.descuento, 0);
    }
    int64_t filas = 0;
    for (const auto& [tasa, total] : i.total_tipo) {
      filas += total;
      const int64_t de_lineas = tipo.count(tasa) ? tipo.at(tasa) : 0;
      EXPECT_EQ(caso_.iva_incluido ? total : i.base_tipo.at(tasa), de_lineas) << tasa << " %";
    }
    EXPECT_EQ(filas, caso_.totales[k]);
    // Each row is the VAT rule on the part's own lines of its rate.
    const std::vector<TotalesIva> esperadas = FilasDeLineas(i.filas, tipo, caso_.iva_incluido, iva);
    for (size_t r = 1; r < i.filas.size(); ++r) {
      EXPECT_EQ(ACentimos(i.filas[r].Base), ACentimos(esperadas[r].Base))
          << i.filas[r].CodigoIva << " %";
      EXPECT_EQ(ACentimos(i.filas[r].Cuota), ACentimos(esperadas[r].Cuota))
          << i.filas[r].CodigoIva << " %";
    }
  }
  // The parts add up to the table, its VAT and each rate's lines.
  int64_t esperado = 0;
  for (int64_t t : caso_.totales) esperado += t;
  EXPECT_EQ(suma, esperado);
  EXPECT_EQ(suma_iva, caso_.iva);
  // The discount is what it takes off the lines: without VAT included, off
  // their base.
  EXPECT_EQ(suma_descuento, bruto - Suma(netos));
  EXPECT_EQ(partes_tipo, mesa_tipo);
  EXPECT_EQ(partes_linea, importes);
  // Each line's quantity, over the parts, is the table's to the thousandth.
  platform::Recordset rq = m_.Consulta(
      "SELECT codigoarticulo, SUM(Cantidad) AS c FROM LineasVentasSinZeta GROUP BY "
      "codigoarticulo");
  size_t articulos = 0;
  for (; !rq.Eof(); rq.MoveNext(), ++articulos) {
    EXPECT_EQ(AMilesimas(rq["c"].AsDouble()), AMilesimas(cantidades[rq["codigoarticulo"].AsText()]))
        << rq["codigoarticulo"].AsText();
  }
  rq.Close();
  EXPECT_EQ(articulos, cantidades.size());

  // The devices: the card terminal asked for each part's amount under its
  // document; the recycler once, for the cash handed, under the first.
  // Their requests hold the cents.
  std::vector<std::string> pinpad;
  std::vector<std::string> cajon;
  for (size_t k = 0; k < n; ++k) {
    const int64_t pedido = caso_.forma == "XXX" ? caso_.tarjeta[k] : caso_.totales[k];
    if (caso_.forma != "CON") {
      pinpad.push_back("pinpad " + std::to_string(pedido) + " TA" + std::to_string(k + 1));
    }
  }
  if (caso_.forma != "TAR") cajon.push_back("reciclador " + caso_.entregado + "00 TA1");
  std::vector<std::string> pinpad_pedidos;
  std::vector<std::string> cajon_pedidos;
  for (const std::string& pedido : dispositivos_.Nuevas()) {
    (pedido.rfind("pinpad ", 0) == 0 ? pinpad_pedidos : cajon_pedidos).push_back(pedido);
  }
  EXPECT_EQ(pinpad_pedidos, pinpad);
  EXPECT_EQ(cajon_pedidos, cajon);
  // The form's parts were taken by that collection alone.
  EXPECT_EQ(m_.p().Parte<EstadoCobro>().PartesElegidas, 1);
  EXPECT_EQ(m_.inst().CuentaLineas("12"), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Casos, PartesIgualesTest,
    ::testing::Combine(::testing::Values(Dialecto::kSqlServer, Dialecto::kAccess),
                       ::testing::ValuesIn(kCasos)),
    [](const ::testing::TestParamInfo<PartesIgualesTest::ParamType>& caso) {
      return std::string(std::get<1>(caso.param).nombre) +
             NombreDialecto(::testing::TestParamInfo<Dialecto>(std::get<0>(caso.param), 0));
    });

}  // namespace
