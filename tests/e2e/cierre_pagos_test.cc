// Other tills' close orders carried out by the real program's station, one
// of each way of paying and of choosing lines: each recorded as the order
// says, each table left as it should be.

#include <gtest/gtest.h>
#include <signal.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

#include "e2e/avisos_real.h"
#include "e2e/instalacion_real.h"
#include "e2e/puerta_web.h"

namespace {

using std::chrono::seconds;

std::string SinSalto(std::string texto) {
  while (!texto.empty() && texto.back() == '\n') texto.pop_back();
  return texto;
}

// A close order of till 2 for a ticket, as the till writes it, with the
// amounts of a split over its two forms ("NULL" none); its nlinea.
std::string Cierre(InstalacionReal& inst, int mesa, const std::string& forma,
                   const std::string& forma1, const std::string& forma2, const std::string& lineas,
                   const std::string& clientes, const std::string& importe1 = "NULL",
                   const std::string& importe2 = "NULL") {
  return SinSalto(inst.Sql(
      "INSERT INTO OrdenesImpresion (Nmesa, Impreso, Tipo, Caja, Formapago, FormaPago1, "
      "FormaPago2, Tipodocumento, Lineas, Clientes, operador, Importe1, iMPORTE2) VALUES (" +
      std::to_string(mesa) + ", 0, 2, 2, '" + forma + "', '" + forma1 + "', '" + forma2 +
      "', 'T', '" + lineas + "', '" + clientes + "', '', " + importe1 + ", " + importe2 +
      "); SELECT max(nlinea) FROM "
      "OrdenesImpresion;"));
}

TEST(CierrePagos, EveryCloseOrderIsRecordedAsItSaysAndLeavesItsTableAsItShould) {
  InstalacionReal inst;
  ParametroLocal(inst, "SERIE", "A");
  // Each table: a salad (8,50) and two waters (3,60), from till 2.
  for (int mesa : {1, 2, 4, 5, 6}) LineasDeOtroTerminal(inst, mesa);
  // Table 1's lines carry no modifiers at all, as some tills leave them.
  inst.Sql(
      "UPDATE mesas SET Calificador1 = NULL, Calificador2 = NULL, Calificador3 = NULL, "
      "Calificador4 = NULL, Calificador5 = NULL WHERE NMESA = '1';");
  // Table 4 has a 20 % discount: 9,68 to pay.
  inst.Sql("UPDATE DefMesas SET Cliente = '0', Descuento = 20 WHERE nMesa = 4;");
  const std::string ensalada_5 =
      SinSalto(inst.Sql("SELECT Nlinea FROM mesas WHERE NMESA = '5' AND CODIGO = '101';"));

  PuertaWeb web(inst);
  ASSERT_TRUE(web.Escucha());
  const Json estado =
      web.EsperaEstado([](const Json& e) { return PuertaWeb::Visible(e, kVentana); }, seconds(60));
  ASSERT_TRUE(PuertaWeb::Visible(estado, kVentana));

  const std::vector<std::string> ordenes{
      // 5,00 in cash, the rest by card.
      Cierre(inst, 1, "XXX", "CON", "TAR", "", "0", "5", "7.1"),
      // On the house.
      Cierre(inst, 2, "COS", "", "", "", "0"),
      // Two customers share the discounted table.
      Cierre(inst, 4, "CON", "CON", "", "", "4.84#0#0#0#CON,4.84#0#0#0#TAR"),
      // Only the salad.
      Cierre(inst, 5, "CON", "CON", "", "1#" + ensalada_5, "0"),
      // A line no table holds.
      Cierre(inst, 6, "CON", "CON", "", "1#999999", "0"),
  };
  CicloEstacion(web);
  ASSERT_TRUE(EsperaHasta(
      [&] { return inst.Sql("SELECT count(*) FROM OrdenesImpresion WHERE Impreso = 0") == "0\n"; },
      seconds(30)))
      << ::testing::PrintToString(inst.Log());

  EXPECT_EQ(inst.Sql("SELECT Mesa, Tipo, Caja, FormaPago, FormaPago1, FormaPago2, Importe, "
                     "Descuento FROM VentasSinZeta ORDER BY Documento"),
            "1|T|2|XXX|CON|TAR|12.1|0.0\n"
            "2|T|2|COS|CON|CON|12.1|0.0\n"
            "4|T|2|CON|CON|CON|4.84|20.0\n"
            "4|T|2|TAR|CON|CON|4.84|20.0\n"
            "5|T|2|CON|CON|CON|8.5|0.0\n");
  // The split records what each of its forms paid.
  EXPECT_EQ(inst.Sql("SELECT Importe1, Importe2 FROM VentasSinZeta WHERE FormaPago = 'XXX'"),
            "5.0|7.1\n");
  // Each document's lines add up to it; the discounted table's are halves
  // of its discounted lines.
  EXPECT_EQ(inst.Sql("SELECT v.Documento FROM VentasSinZeta v LEFT JOIN LineasVentasSinZeta l ON "
                     "l.Documento = v.Documento GROUP BY v.Documento HAVING l.Documento IS NULL "
                     "OR abs(v.Importe - sum(l.Numerico)) > 0.005"),
            "");
  EXPECT_EQ(inst.Sql("SELECT l.codigoarticulo, l.Cantidad, l.Numerico FROM LineasVentasSinZeta l "
                     "JOIN VentasSinZeta v ON v.Documento = l.Documento WHERE v.Mesa = '4' ORDER "
                     "BY l.Documento, l.Linea"),
            "101|0.5|3.4\n403|1.0|1.44\n101|0.5|3.4\n403|1.0|1.44\n");
  // The collected tables are closed and empty.
  for (int mesa : {1, 2, 4}) {
    EXPECT_EQ(inst.Sql("SELECT count(*) FROM mesas WHERE NMESA = '" + std::to_string(mesa) + "'"),
              "0\n")
        << mesa;
    EXPECT_EQ(inst.Sql("SELECT MesaAbierta FROM DefMesas WHERE nMesa = " + std::to_string(mesa)),
              "0\n")
        << mesa;
  }
  // Table 5 keeps its waters, open; table 6 everything, as it was.
  EXPECT_EQ(inst.Sql("SELECT CODIGO, Cantidad, Precio FROM mesas WHERE NMESA = '5'"),
            "403|2.0|3.6\n");
  EXPECT_EQ(inst.Sql("SELECT MesaAbierta, Norden FROM DefMesas WHERE nMesa = 5"), "1|0\n");
  EXPECT_EQ(inst.Sql("SELECT count(*) FROM mesas WHERE NMESA = '6'"), "2\n");
  EXPECT_EQ(inst.Sql("SELECT MesaAbierta FROM DefMesas WHERE nMesa = 6"), "1\n");

  // One ticket printed per document recorded.
  EXPECT_EQ(TrabajosTicket(inst).size(), 5u);
  const std::vector<std::string> log = inst.Log();
  bool rechazada = false;
  for (const std::string& l : log) {
    EXPECT_EQ(l.find("Invalid use of Null"), std::string::npos) << l;
    EXPECT_EQ(l.find("desconocida"), std::string::npos) << l;
    EXPECT_EQ(l.find("CargarMesa linea rechazada: 1#" + ensalada_5), std::string::npos) << l;
    EXPECT_EQ(l.find("Error pago"), std::string::npos) << l;
    if (l.find("Orden de cierre " + ordenes[4] + " de la mesa 6 rechazada: linea \"1#999999\"") !=
        std::string::npos) {
      rechazada = true;
    }
  }
  EXPECT_TRUE(rechazada) << ::testing::PrintToString(log);

  // The demo's station serves the dining room and the terrace, not the
  // bar: a close order of a bar table waits for a station that serves it,
  // and the log says so once, however many cycles see it.
  LineasDeOtroTerminal(inst, 17);
  const std::string barra = Cierre(inst, 17, "CON", "CON", "", "", "0");
  CicloEstacion(web);
  CicloEstacion(web);
  EXPECT_EQ(inst.Sql("SELECT Impreso FROM OrdenesImpresion WHERE nlinea = " + barra), "0\n");
  EXPECT_EQ(inst.Sql("SELECT count(*) FROM mesas WHERE NMESA = '17'"), "2\n");
  const std::string espera = "Orden de impresion " + barra +
                             " de la mesa 17 en espera: la zona BARRA no es de las que sirve "
                             "este puesto";
  const std::vector<std::string> tras = inst.Log();
  EXPECT_EQ(
      std::count_if(tras.begin(), tras.end(),
                    [&](const std::string& l) { return l.find(espera) != std::string::npos; }),
      1)
      << ::testing::PrintToString(tras);

  ASSERT_EQ(kill(web.programa().pid(), SIGTERM), 0);
  const SalidaPrograma fin = web.programa().Espera(30);
  EXPECT_EQ(fin.codigo, 0) << fin.texto;
}

}  // namespace
