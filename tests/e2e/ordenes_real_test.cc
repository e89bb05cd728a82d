// The print orders of other terminals carried out by the real program's
// station: another till's pre-bill, a kiosk order moved to a free table,
// and a row nobody can carry out (which holds back none behind it), all written into OrdenesImpresion with
// plain SQL as those terminals write it.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "e2e/avisos_real.h"
#include "e2e/instalacion_real.h"

namespace {

// A print order of till 2 for the table; its nlinea.
std::string Orden(InstalacionReal& inst, const std::string& nmesa, int tipo,
                  const std::string& operador = "") {
  return inst.Sql("INSERT INTO OrdenesImpresion (Nmesa, Impreso, Tipo, Caja, operador) VALUES (" +
                  nmesa + ", 0, " + std::to_string(tipo) + ", 2, '" + operador +
                  "'); SELECT max(nlinea) FROM OrdenesImpresion;");
}

// The demo's till with series "A" and one copy of each bill.
void Caja(InstalacionReal& inst) {
  ParametroLocal(inst, "SERIE", "A");
  ParametroLocal(inst, "NFACTURAS_EMITIRF1", "1");
}

bool TieneTexto(const std::string& trabajo, const std::string& texto) {
  return trabajo.find(texto) != std::string::npos;
}

TEST(OrdenesReal, AnotherTillsPreBillPrintsOnceWithItsWaiterAndTheRowIsMarked) {
  InstalacionReal inst;
  Caja(inst);
  const std::string n = Orden(inst, "14", 1, "2");
  const InstalacionReal::Salida s = inst.Ejecuta({"--ciclos", "3"});
  ASSERT_EQ(s.codigo, 0) << s.texto;
  EXPECT_EQ(inst.Sql("SELECT Impreso FROM OrdenesImpresion WHERE nlinea = " + n), "1\n");
  const std::vector<std::string> tickets = TrabajosTicket(inst);
  ASSERT_EQ(tickets.size(), 1u);
  EXPECT_TRUE(TieneTexto(tickets[0], "Entrecot")) << tickets[0];
  EXPECT_EQ(inst.Sql("SELECT Operador, Impreso FROM DefMesas WHERE nMesa = 14"), "2|1\n");
  EXPECT_TRUE(Contiene(inst.Log(), "Preticket nmesa CODIGO 14"));
}

TEST(OrdenesReal, AKioskOrderMovesToTheFirstFreeTableOfItsPlaceAndItsPreBillPrints) {
  InstalacionReal inst;
  Caja(inst);
  std::ofstream(inst.carpeta() + "/kiosko.dat") << "1";
  inst.Sql(
      "INSERT INTO mesas (NMESA, CAJA, CODIGO, DESCRIPCION, Cantidad, Punitario, Precio, GRupo, "
      "Lugarpreparacion, codigofamilia, Operador, Fecha, hora, norden, impreso, cocina, puntos, "
      "TipoArticulo, Ivaarticulo) VALUES ('3', '1', '101', 'Ensalada', 1, 8.5, 8.5, '4', "
      "'COCINA', '01', '1', date('now'), '13:31:00', '0', 0, 1, 0, 'N', 10); "
      "UPDATE DefMesas SET MesaAbierta = 1, NPedido = '0' WHERE nMesa = 3;");
  const std::string n = Orden(inst, "3", 5);
  const InstalacionReal::Salida s = inst.Ejecuta({"--ciclos", "3"});
  ASSERT_EQ(s.codigo, 0) << s.texto;
  EXPECT_EQ(inst.Sql("SELECT count(*) FROM OrdenesImpresion WHERE nlinea = " + n), "0\n");
  // Mesa 1 is the first free table of the kiosk's place in description order.
  EXPECT_EQ(inst.Sql("SELECT NMESA, DESCRIPCION FROM mesas WHERE NMESA IN ('1', '3')"),
            "1|Ensalada\n");
  EXPECT_EQ(inst.Sql("SELECT nMesa, MesaAbierta, AvisoCartaOnline FROM DefMesas WHERE nMesa IN "
                     "(1, 3) ORDER BY nMesa"),
            "1|1|00000000\n3|0|00000000\n");
  const std::vector<std::string> tickets = TrabajosTicket(inst);
  ASSERT_EQ(tickets.size(), 1u);
  EXPECT_TRUE(TieneTexto(tickets[0], "Ensalada")) << tickets[0];
}

TEST(OrdenesReal, ARowNoTillCanCarryOutIsMarkedAndNamedAndTheNextOnesStillRun) {
  InstalacionReal inst;
  Caja(inst);
  const std::string mala = Orden(inst, "'doce'", 1);
  const std::string buena = Orden(inst, "14", 1);
  const InstalacionReal::Salida s = inst.Ejecuta({"--ciclos", "3"});
  ASSERT_EQ(s.codigo, 0) << s.texto;
  EXPECT_EQ(inst.Sql("SELECT nlinea, Impreso FROM OrdenesImpresion ORDER BY nlinea"),
            mala.substr(0, mala.size() - 1) + "|1\n" + buena.substr(0, buena.size() - 1) + "|1\n");
  const std::string nombrada = "Orden de impresion " + mala.substr(0, mala.size() - 1) +
                               " de la mesa ilegible no ejecutada: No coinciden los tipos en Nmesa";
  const std::vector<std::string> log = inst.Log();
  EXPECT_TRUE(std::any_of(log.begin(), log.end(), [&](const std::string& l) {
    return TieneTexto(l, nombrada);
  })) << ::testing::PrintToString(log);
  EXPECT_EQ(TrabajosTicket(inst).size(), 1u);
}

}  // namespace
