// Discounted tables on the demo's designed layouts, printed by the real
// program's print station from the till's close orders and by its repeat
// key through the web door: a ticket and a delivery note on the 80 mm
// page printer's ticket-sized layout, an invoice on the A4 sheets of the
// invoice printer, and the ticket again from the repeat key. Read back with pdftotext, each shows
// its lines, the discount and the total in that order, and the lines less the discount are the
// total.

#include <gtest/gtest.h>
#include <signal.h>

#include <chrono>
#include <filesystem>
#include <regex>
#include <string>
#include <tuple>
#include <vector>

#include "e2e/avisos_real.h"
#include "e2e/instalacion_real.h"
#include "e2e/puerta_web.h"

namespace {

namespace fs = std::filesystem;
using std::chrono::seconds;

// A table of 27,55 with 10 % off (2,75): bread and a salad at 10 %, wine at
// 21 %, put on it by the till, for the customer `cliente`.
void MesaConDescuento(InstalacionReal& inst, int mesa, const std::string& cliente) {
  const std::string m = "'" + std::to_string(mesa) + "', '1', ";
  const std::string resto =
      ", '0', 'BARRA', '01', '1', date('now'), '13:31:00', '0', 0, 1, 0, 0, "
      "0, 0, 0, 0, 'N', ";
  inst.Sql(
      "INSERT INTO mesas (NMESA, CAJA, CODIGO, DESCRIPCION, Cantidad, Punitario, Precio, GRupo, "
      "Lugarpreparacion, codigofamilia, Operador, Fecha, hora, norden, impreso, cocina, puntos, "
      "Calificador1, Calificador2, Calificador3, Calificador4, Calificador5, TipoArticulo, "
      "Ivaarticulo) VALUES (" +
      m + "'900', 'Pan', 1, 4.49, 4.49" + resto + "10), (" + m +
      "'101', 'Ensalada', 1, 15.51, 15.51" + resto + "10), (" + m + "'901', 'Vino', 1, 7.55, 7.55" +
      resto +
      "21); UPDATE DefMesas SET MesaAbierta = 1, NPedido = '0', Operador = '1', Cliente = '" +
      cliente + "', Descuento = 10 WHERE nMesa = " + std::to_string(mesa) + ";");
}

// A close order of the till for every line of the table, as document
// `tipo` paid in cash, charged to `cliente`.
void Cierre(InstalacionReal& inst, int mesa, const std::string& tipo, const std::string& cliente) {
  inst.Sql(
      "INSERT INTO OrdenesImpresion (Nmesa, Impreso, Tipo, Caja, Formapago, FormaPago1, "
      "FormaPago2, Tipodocumento, Lineas, Clientes, operador) VALUES (" +
      std::to_string(mesa) + ", 0, 2, 1, 'CON', 'CON', '', '" + tipo + "', '', '" + cliente +
      "', '')");
}

// The cents of an amount as the paper prints it ("1.234,50").
long CentimosImpresos(const std::string& importe) {
  std::string sin_puntos;
  for (char c : importe) {
    if (c != '.') sin_puntos += c == ',' ? '.' : c;
  }
  return std::lround(std::stod(sin_puntos) * 100);
}

// A document's lines, its discount and its total, in the order read:
// every line's amount before the discount, the discount's row and the
// total's row after them, and the lines less the discount are the total.
void SumanEnElPapel(const std::string& texto) {
  const std::regex fila_linea("^1 (Pan|Ensalada|Vino)( [0-9.]+,[0-9]{2})? ([0-9.]+,[0-9]{2})$");
  const std::regex fila_descuento("^Dto 10% -([0-9.]+,[0-9]{2}) €$");
  const std::regex fila_total("^TOTAL ([0-9.]+,[0-9]{2})$");
  long lineas = 0, descuento = -1, total = -1;
  int n_lineas = 0, n_descuentos = 0;
  for (const std::string& fila : LineasDe(texto)) {
    std::smatch m;
    if (std::regex_match(fila, m, fila_linea)) {
      EXPECT_EQ(descuento, -1) << "a line after the discount\n" << texto;
      lineas += CentimosImpresos(m[3]);
      ++n_lineas;
    } else if (std::regex_match(fila, m, fila_descuento)) {
      EXPECT_EQ(total, -1) << "the discount after the total\n" << texto;
      descuento = CentimosImpresos(m[1]);
      ++n_descuentos;
    } else if (std::regex_match(fila, m, fila_total)) {
      total = CentimosImpresos(m[1]);
    }
  }
  EXPECT_EQ(n_lineas, 3) << texto;
  EXPECT_EQ(n_descuentos, 1) << texto;
  EXPECT_EQ(lineas, 2755) << texto;
  EXPECT_EQ(descuento, 275) << texto;
  EXPECT_EQ(total, 2480) << texto;
  EXPECT_EQ(lineas - descuento, total) << texto;
}

TEST(DocumentosDescuento, OnEveryDemoLayoutTheLinesTheDiscountAndTheTotalAddUp) {
  InstalacionReal inst;
  ParametroLocal(inst, "SERIE", "A");
  // The ticket and the delivery note on the demo's 80 mm page printer.
  ParametroLocal(inst, "PUERTOTICKET", "MOSTRADOR");
  MesaConDescuento(inst, 2, "0");
  MesaConDescuento(inst, 3, "0001");
  MesaConDescuento(inst, 1, "0001");
  PuertaWeb web(inst);
  ASSERT_TRUE(web.Escucha());
  web.EsperaEstado([](const Json& e) { return PuertaWeb::Visible(e, kVentana); }, seconds(60));
  const auto cierra = [&](const std::vector<std::tuple<int, std::string, std::string>>& cierres) {
    for (const auto& [mesa, tipo, cliente] : cierres) Cierre(inst, mesa, tipo, cliente);
    CicloEstacion(web);
    return EsperaHasta(
        [&] {
          return inst.Sql("SELECT count(*) FROM OrdenesImpresion WHERE Impreso = 0") == "0\n";
        },
        seconds(30));
  };
  ASSERT_TRUE(cierra({{1, "F", "0001"}, {3, "A", "0001"}, {2, "T", "0"}})) << RegistroTexto(inst);
  EXPECT_EQ(inst.Sql("SELECT Documento, Importe, Descuento, ImporteDescuento FROM VentasSinZeta "
                     "ORDER BY Documento"),
            "AA0000000000001|24.8|10.0|2.75\nFA0000000000001|24.8|10.0|2.75\n"
            "TA0000000000001|24.8|10.0|2.75\n");
  ASSERT_TRUE(EsperaHasta([&] { return Comandas(inst, "MOSTRADOR").size() == 2; }, seconds(20)))
      << RegistroTexto(inst);
  ASSERT_TRUE(EsperaHasta([&] { return Comandas(inst, "FACTURAS").size() == 1; }, seconds(20)))
      << RegistroTexto(inst);

  // The till's last sale (the ticket, closed last) again from the repeat
  // key, on its printer.
  CicloEstacion(web);
  auto [codigo, tras] = web.Pulsa(kVentana, "CmdOpciones");
  ASSERT_EQ(codigo, 200);
  std::tie(codigo, tras) = web.Pulsa("frmopciones", "CmdRepite");
  ASSERT_EQ(codigo, 200);
  EXPECT_EQ(PuertaWeb::Leyenda(tras, "frmopciones", "LblAviso"),
            "Documento repetido TA0000000000001");
  ASSERT_TRUE(EsperaHasta([&] { return Comandas(inst, "MOSTRADOR").size() == 3; }, seconds(20)))
      << RegistroTexto(inst);

  const std::vector<fs::path> rollo = Comandas(inst, "MOSTRADOR");
  const std::vector<fs::path> facturas = Comandas(inst, "FACTURAS");
  const struct {
    const char* documento;
    fs::path pdf;
  } casos[] = {{"delivery note", rollo[0]},
               {"ticket", rollo[1]},
               {"A4 invoice", facturas[0]},
               {"ticket repeated", rollo[2]}};
  for (const auto& caso : casos) {
    SCOPED_TRACE(caso.documento);
    SumanEnElPapel(TextoPdf(caso.pdf));
  }
  ASSERT_EQ(kill(web.programa().pid(), SIGTERM), 0);
  const SalidaPrograma fin = web.programa().Espera(30);
  EXPECT_EQ(fin.codigo, 0) << fin.texto;
}

}  // namespace
