// Two print stations' program folders on one main database, both serving
// every zone and both running, with another till's print orders for thirty
// tables queued at once: pre-bills, close orders (some split between two
// customers) and room charges. Each order is carried out by one station:
// each table collected once, its documents adding up to it, each pre-bill
// printed once, each series numbered without a gap or a double.

#include <gtest/gtest.h>
#include <signal.h>

#include <chrono>
#include <filesystem>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include "e2e/avisos_real.h"
#include "e2e/instalacion_real.h"

namespace {

namespace fs = std::filesystem;
using std::chrono::seconds;

constexpr int kPrimera = 101;
constexpr int kMesas = 30;

// A kind of close for the table at `k` of the thirty.
enum class Cierre { kUnCliente, kDosClientes, kHabitacion };
Cierre CierreDe(int k) {
  if (k % 10 == 3) return Cierre::kHabitacion;
  return k % 3 == 1 ? Cierre::kDosClientes : Cierre::kUnCliente;
}

// Thirty more tables of the hall, copies of table 1, each with another
// till's two lines (12,10).
void MesasDelSalon(InstalacionReal& inst) {
  std::string sql = "CREATE TEMP TABLE copia AS SELECT * FROM DefMesas WHERE nMesa = 1;";
  for (int k = 0; k < kMesas; ++k) {
    const std::string n = std::to_string(kPrimera + k);
    sql += "UPDATE copia SET nMesa = " + n + ", Codigo = " + n + ", Descripcion = 'Mesa " + n +
           "'; INSERT INTO DefMesas SELECT * FROM copia;";
  }
  inst.Sql(sql);
  for (int k = 0; k < kMesas; ++k) LineasDeOtroTerminal(inst, kPrimera + k);
}

// Till 2's orders for every table, a pre-bill and then its close, as one
// script: they appear in the queue together.
std::string OrdenesDelDia() {
  std::string sql = "BEGIN;";
  const std::string columnas =
      "INSERT INTO OrdenesImpresion (Impreso, Caja, Nmesa, Tipo, operador, Formapago, FormaPago1, "
      "FormaPago2, Tipodocumento, Lineas, Clientes, cliente) VALUES (0, 2, ";
  for (int k = 0; k < kMesas; ++k) {
    const std::string n = std::to_string(kPrimera + k);
    sql += columnas + n + ", 1, '2', NULL, NULL, NULL, NULL, NULL, NULL, NULL);";
    switch (CierreDe(k)) {
      case Cierre::kUnCliente:
        sql += columnas + n + ", 2, '', 'CON', 'CON', '', 'T', '', '0', NULL);";
        break;
      case Cierre::kDosClientes:
        sql += columnas + n +
               ", 2, '', 'CON', 'CON', '', 'T', '', '6.05#0#0#0#CON,6.05#0#0#0#CON', NULL);";
        break;
      case Cierre::kHabitacion:
        sql += columnas + n + ", 3, '', NULL, '101', 'RESTAURANTE', NULL, NULL, NULL, 1);";
        break;
    }
  }
  return sql + "COMMIT;";
}

long LineasCon(const std::vector<std::string>& log, const std::string& texto) {
  long n = 0;
  for (const std::string& l : log) n += l.find(texto) != std::string::npos ? 1 : 0;
  return n;
}

std::string Registro(const InstalacionReal& inst) {
  std::string texto;
  for (const std::string& l : inst.Log()) texto += l + "\n";
  return texto;
}

TEST(OrdenesDosPuestos, TwoStationsServingTheSameZonesCarryOutEachOrderOnce) {
  InstalacionReal a;
  InstalacionReal b;
  fs::remove_all(fs::path(b.carpeta()) / "servidor");
  fs::create_directory_symlink(fs::path(a.carpeta()) / "servidor",
                               fs::path(b.carpeta()) / "servidor");
  // Both number in one series, from the counters of the main database.
  for (InstalacionReal* inst : {&a, &b}) {
    ParametroLocal(*inst, "SERIE", "A");
    ParametroLocal(*inst, "NFACTURAS_EMITIRF1", "1");
  }
  MesasDelSalon(a);

  ProcesoHijo pa = a.Inicia({});
  ProcesoHijo pb = b.Inicia({});
  // Both up and cycling before the orders come.
  const std::string hecha = "SELECT count(*) FROM OrdenesImpresion WHERE Impreso = 1";
  a.Sql("INSERT INTO OrdenesImpresion (Impreso, Caja, Nmesa, Tipo) VALUES (0, 2, 1, 1)");
  ASSERT_TRUE(EsperaHasta([&] { return a.Sql(hecha) == "1\n"; }, seconds(40))) << Registro(a);
  std::this_thread::sleep_for(seconds(3));
  ASSERT_TRUE(pa.Vivo() && pb.Vivo());
  a.Sql(OrdenesDelDia());

  const std::string pendientes = "SELECT count(*) FROM OrdenesImpresion WHERE Impreso = 0";
  const std::string con_lineas =
      "SELECT count(*) FROM mesas WHERE CAST(NMESA AS INTEGER) >= " + std::to_string(kPrimera);
  ASSERT_TRUE(EsperaHasta([&] { return a.Sql(pendientes) == "0\n" && a.Sql(con_lineas) == "0\n"; },
                          seconds(60)))
      << a.Sql("SELECT * FROM OrdenesImpresion WHERE Impreso = 0") << Registro(a) << "\n--\n"
      << Registro(b);
  // A few cycles more: nothing more is done.
  std::this_thread::sleep_for(seconds(4));
  ASSERT_EQ(kill(pa.pid(), SIGTERM), 0);
  ASSERT_EQ(kill(pb.pid(), SIGTERM), 0);
  EXPECT_EQ(pa.Espera(30).codigo, 0);
  EXPECT_EQ(pb.Espera(30).codigo, 0);

  // Each table collected once: its documents, their type and sum.
  std::string esperadas;
  for (int k = 0; k < kMesas; ++k) {
    const std::string n = std::to_string(kPrimera + k);
    switch (CierreDe(k)) {
      case Cierre::kUnCliente:
        esperadas += n + "|T|1|12.1\n";
        break;
      case Cierre::kDosClientes:
        esperadas += n + "|T|2|12.1\n";
        break;
      case Cierre::kHabitacion:
        esperadas += n + "|A|1|12.1\n";
        break;
    }
  }
  EXPECT_EQ(a.Sql("SELECT Mesa, min(Tipo), count(*), round(sum(Importe), 2) FROM VentasSinZeta "
                  "WHERE CAST(Mesa AS INTEGER) >= " +
                  std::to_string(kPrimera) +
                  " GROUP BY Mesa ORDER BY CAST(Mesa AS INTEGER)"),
            esperadas);
  EXPECT_EQ(a.Sql("SELECT v.Documento FROM VentasSinZeta v LEFT JOIN LineasVentasSinZeta l ON "
                  "l.Documento = v.Documento GROUP BY v.Documento HAVING l.Documento IS NULL OR "
                  "abs(v.Importe - sum(l.Numerico)) > 0.005"),
            "");
  // Every series from 1 to its counter, each number once.
  EXPECT_EQ(a.Sql("SELECT substr(Documento, 1, 2), count(*), count(DISTINCT Numero), "
                  "min(Numero), max(Numero) FROM VentasSinZeta GROUP BY substr(Documento, 1, 2) "
                  "HAVING count(*) <> count(DISTINCT Numero) OR min(Numero) <> 1 OR "
                  "max(Numero) <> count(*)"),
            "");
  EXPECT_EQ(a.Sql("SELECT substr(v.Documento, 1, 2), max(v.Numero), c.Numero FROM VentasSinZeta "
                  "v LEFT JOIN ContadorDocumentos c ON c.Codigo = substr(v.Documento, 1, 2) "
                  "GROUP BY substr(v.Documento, 1, 2) HAVING c.Numero IS NULL OR CAST(c.Numero "
                  "AS INTEGER) <> max(v.Numero)"),
            "");
  EXPECT_EQ(a.Sql("SELECT count(*) FROM DefMesas WHERE nMesa >= " + std::to_string(kPrimera) +
                  " AND MesaAbierta <> 0"),
            "0\n");

  // Each room charge reached one station's hotel program once.
  long cargos = 0;
  for (InstalacionReal* inst : {&a, &b}) {
    cargos += std::stol(inst->Sql("SELECT count(*) FROM CARGOS",
                                  inst->carpeta() + "/unidades/c/tz4600/DATOS.MDB"));
  }
  EXPECT_EQ(cargos, kMesas / 10);

  // Each pre-bill said and printed by one station, once; each document
  // printed once.
  const std::vector<std::string> log_a = a.Log();
  const std::vector<std::string> log_b = b.Log();
  for (int k = 0; k < kMesas; ++k) {
    const std::string dicho = "Preticket nmesa CODIGO " + std::to_string(kPrimera + k);
    EXPECT_EQ(Cuenta(log_a, dicho) + Cuenta(log_b, dicho), 1) << dicho;
  }
  std::map<std::string, int> documentos;
  int preticket = 0;
  for (InstalacionReal* inst : {&a, &b}) {
    for (const std::string& t : TrabajosTicket(*inst)) {
      const size_t i = t.find("Ticket: A/");
      if (i == std::string::npos) {
        ++preticket;
      } else {
        ++documentos[t.substr(i, t.find(' ', i + 8) - i)];
      }
    }
  }
  // The thirty tables' pre-bills (table 1's, without lines, prints none).
  EXPECT_EQ(preticket, kMesas);
  for (const auto& [documento, veces] : documentos) EXPECT_EQ(veces, 1) << documento;
  EXPECT_EQ(static_cast<long>(documentos.size()),
            std::stol(a.Sql("SELECT count(*) FROM VentasSinZeta WHERE Tipo = 'T'")));
  // Both stations took part.
  EXPECT_GT(LineasCon(log_a, "Preticket nmesa CODIGO 1"), 0);
  EXPECT_GT(LineasCon(log_b, "Preticket nmesa CODIGO 1"), 0);
  ::testing::Test::RecordProperty("tomadas_por_otro",
                                  static_cast<int>(LineasCon(log_a, "tomada por otro puesto") +
                                                   LineasCon(log_b, "tomada por otro puesto")));
  EXPECT_EQ(a.Sql("PRAGMA integrity_check"), "ok\n");
}

}  // namespace
