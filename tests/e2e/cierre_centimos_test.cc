// Close orders of another till carried out by the real program's station,
// to the cent: a discounted table of three rates and a table shared by
// three customers, and a table with a discount of 12,5 % shared by four,
// read back from the recorded rows and the printed tickets.

#include <gtest/gtest.h>
#include <signal.h>

#include <chrono>
#include <string>
#include <vector>

#include "e2e/avisos_real.h"
#include "e2e/instalacion_real.h"
#include "e2e/puerta_web.h"

namespace {

using std::chrono::seconds;

// One line of `mesa` as till 2 leaves it: code, description, quantity,
// unit price and VAT rate.
struct LineaOtraCaja {
  std::string codigo;
  std::string descripcion;
  std::string cantidad;
  std::string punitario;
  std::string precio;
  std::string iva;
};

void MesaDeOtraCaja(InstalacionReal& inst, int mesa, const std::vector<LineaOtraCaja>& lineas) {
  const std::string m = "'" + std::to_string(mesa) + "'";
  std::string valores;
  for (const LineaOtraCaja& l : lineas) {
    valores += std::string(valores.empty() ? "" : ", ") + "(" + m + ", '2', '" + l.codigo + "', '" +
               l.descripcion + "', " + l.cantidad + ", " + l.punitario + ", " + l.precio +
               ", '0', 'BARRA', '01', '1', date('now'), '13:31:00', '0', 0, 1, 0, 0, 0, 0, 0, 0, "
               "'N', " +
               l.iva + ")";
  }
  inst.Sql(
      "INSERT INTO mesas (NMESA, CAJA, CODIGO, DESCRIPCION, Cantidad, Punitario, Precio, GRupo, "
      "Lugarpreparacion, codigofamilia, Operador, Fecha, hora, norden, impreso, cocina, puntos, "
      "Calificador1, Calificador2, Calificador3, Calificador4, Calificador5, TipoArticulo, "
      "Ivaarticulo) VALUES " +
      valores +
      "; UPDATE DefMesas SET MesaAbierta = 1, NPedido = '0', Operador = '1' WHERE nMesa = " +
      std::to_string(mesa) + ";");
}

// A close order of till 2 for a ticket paid in cash, as the till writes it.
void CierreCentimos(InstalacionReal& inst, int mesa, const std::string& clientes) {
  inst.Sql(
      "INSERT INTO OrdenesImpresion (Nmesa, Impreso, Tipo, Caja, Formapago, FormaPago1, "
      "FormaPago2, Tipodocumento, Lineas, Clientes, operador, Importe1, iMPORTE2) VALUES (" +
      std::to_string(mesa) + ", 0, 2, 2, 'CON', 'CON', '', 'T', '', '" + clientes +
      "', '', NULL, NULL);");
}

TEST(CierreCentimos, DiscountedTablesAndSplitsAddUpToTheCentRecordedAndPrinted) {
  InstalacionReal inst;
  CajaSerieUnaCopia(inst);
  inst.Sql(
      "INSERT INTO TiposIva (CodigoIva, Descripcion, CodigoRecargo) VALUES (4, 'IVA 4%', 0.5);");
  // Table 1: 27,55 at 4, 10 and 21 % with 10 % off.
  MesaDeOtraCaja(inst, 1,
                 {{"900", "Pan", "1", "4.49", "4.49", "4"},
                  {"101", "Ensalada", "1", "15.51", "15.51", "10"},
                  {"901", "Vino", "1", "7.55", "7.55", "21"}});
  inst.Sql("UPDATE DefMesas SET Cliente = '0', Descuento = 10 WHERE nMesa = 1;");
  // Table 2: 15,10 shared by three customers.
  MesaDeOtraCaja(inst, 2,
                 {{"101", "Ensalada", "1", "8.5", "8.5", "10"},
                  {"901", "Vino", "1", "3", "3", "21"},
                  {"403", "Agua", "2", "1.8", "3.6", "10"}});

  // Table 3: 119,28 with 12,5 % off, 104,37 shared by four customers.
  MesaDeOtraCaja(inst, 3,
                 {{"101", "Ensalada", "1", "84.91", "84.91", "21"},
                  {"102", "Croquetas", "1.5", "13.15", "19.73", "10"},
                  {"201", "Paella", "1", "10.17", "10.17", "10"},
                  {"901", "Vino", "0.33", "13.41", "4.47", "21"}});
  inst.Sql("UPDATE DefMesas SET Cliente = '0', Descuento = 12.5 WHERE nMesa = 3;");
  PuertaWeb web(inst);
  ASSERT_TRUE(web.Escucha());
  const Json estado =
      web.EsperaEstado([](const Json& e) { return PuertaWeb::Visible(e, kVentana); }, seconds(60));
  ASSERT_TRUE(PuertaWeb::Visible(estado, kVentana));
  CierreCentimos(inst, 1, "0");
  CierreCentimos(inst, 2, "5#3#0#0#CON,5#4#0#0#CON,5.10#5#0#0#CON");
  CierreCentimos(inst, 3, "26.10#3#0#0#CON,26.09#4#0#0#CON,26.09#5#0#0#CON,26.09#6#0#0#CON");
  CicloEstacion(web);
  ASSERT_TRUE(EsperaHasta(
      [&] { return inst.Sql("SELECT count(*) FROM OrdenesImpresion WHERE Impreso = 0") == "0\n"; },
      seconds(30)))
      << ::testing::PrintToString(inst.Log());

  // The discounted table: 24,80, its lines sharing it, 2,75 off.
  EXPECT_EQ(inst.Sql("SELECT Mesa, Importe, Descuento, ImporteDescuento FROM VentasSinZeta ORDER "
                     "BY Documento"),
            "1|24.8|10.0|2.75\n2|5.0|0.0|0.0\n2|5.0|0.0|0.0\n2|5.1|0.0|0.0\n"
            "3|26.1|12.5|3.73\n3|26.09|12.5|3.73\n3|26.09|12.5|3.73\n3|26.09|12.5|3.72\n");
  EXPECT_EQ(inst.Sql("SELECT l.Numerico FROM LineasVentasSinZeta l JOIN VentasSinZeta v ON "
                     "v.Documento = l.Documento WHERE v.Mesa = '1' ORDER BY l.Linea"),
            "4.04\n13.96\n6.8\n");
  // Each document's lines add up to it.
  EXPECT_EQ(inst.Sql("SELECT v.Documento FROM VentasSinZeta v JOIN LineasVentasSinZeta l ON "
                     "l.Documento = v.Documento GROUP BY v.Documento HAVING "
                     "abs(v.Importe - sum(l.Numerico)) > 0.005"),
            "");
  // The three customers: every line and rate sold whole, to the cent.
  EXPECT_EQ(inst.Sql("SELECT l.codigoarticulo, round(sum(l.Numerico), 2), round(sum(l.Cantidad), "
                     "3) FROM LineasVentasSinZeta l JOIN VentasSinZeta v ON v.Documento = "
                     "l.Documento WHERE v.Mesa = '2' GROUP BY l.Linea ORDER BY l.Linea"),
            "101|8.5|1.0\n901|3.0|1.0\n403|3.6|2.0\n");
  EXPECT_EQ(inst.Sql("SELECT l.IvaArticulo, round(sum(l.Numerico), 2) FROM LineasVentasSinZeta l "
                     "JOIN VentasSinZeta v ON v.Documento = l.Documento WHERE v.Mesa = '2' GROUP "
                     "BY l.IvaArticulo ORDER BY l.IvaArticulo"),
            "10.0|12.1\n21.0|3.0\n");

  // The four customers of the discounted table: every line sold whole.
  EXPECT_EQ(inst.Sql("SELECT l.codigoarticulo, round(sum(l.Numerico), 2), round(sum(l.Cantidad), "
                     "3) FROM LineasVentasSinZeta l JOIN VentasSinZeta v ON v.Documento = "
                     "l.Documento WHERE v.Mesa = '3' GROUP BY l.Linea ORDER BY l.Linea"),
            "101|74.3|1.0\n102|17.26|1.5\n201|8.9|1.0\n901|3.91|0.33\n");
  // The discounted table's ticket prints its lines before the discount,
  // the discount and the total, and the first less the second is the third.
  const std::vector<std::string> tickets = TrabajosTicket(inst);
  // A discount of 12,5 % is stored as a number, so the four customers'
  // documents read back and print like the others.
  ASSERT_EQ(tickets.size(), 8u) << ::testing::PrintToString(inst.Log());
  const std::string& ticket = tickets[0];
  for (const char* texto : {"4,49", "15,51", "7,55", "2,75", "24,80"}) {
    EXPECT_NE(ticket.find(texto), std::string::npos) << texto << "\n" << ticket;
  }
  for (const char* texto : {"4,04", "2,76", "27,54"}) {
    EXPECT_EQ(ticket.find(texto), std::string::npos) << texto << "\n" << ticket;
  }
  for (const std::string& l : inst.Log()) {
    EXPECT_EQ(l.find("Error pago"), std::string::npos) << l;
    EXPECT_EQ(l.find("Type mismatch"), std::string::npos) << l;
  }

  ASSERT_EQ(kill(web.programa().pid(), SIGTERM), 0);
  const SalidaPrograma fin = web.programa().Espera(30);
  EXPECT_EQ(fin.codigo, 0) << fin.texto;
}

}  // namespace
