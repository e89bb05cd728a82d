// Two print stations' program folders on one main database, both serving
// every zone and both running, with another till's print orders for thirty
// tables queued at once: pre-bills, close orders (some split between two
// customers) and room charges; then the same with one station stalled and
// the other killed at random moments. Each order is carried out by one
// station: each table collected once, its documents adding up to it, each
// pre-bill printed once, each series numbered without a gap or a double.

#include <gtest/gtest.h>
#include <signal.h>

#include <chrono>
#include <filesystem>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "e2e/avisos_real.h"
#include "e2e/instalacion_real.h"

namespace {

namespace fs = std::filesystem;
using std::chrono::milliseconds;
using std::chrono::seconds;

constexpr int kPrimera = 101;
constexpr int kMesas = 30;

// A kind of close for the table at `k` of the thirty.
enum class TipoCierre { kUnCliente, kDosClientes, kHabitacion };
TipoCierre CierreDe(int k) {
  if (k % 10 == 3) return TipoCierre::kHabitacion;
  return k % 3 == 1 ? TipoCierre::kDosClientes : TipoCierre::kUnCliente;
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
      case TipoCierre::kUnCliente:
        sql += columnas + n + ", 2, '', 'CON', 'CON', '', 'T', '', '0', NULL);";
        break;
      case TipoCierre::kDosClientes:
        sql += columnas + n +
               ", 2, '', 'CON', 'CON', '', 'T', '', '6.05#0#0#0#CON,6.05#0#0#0#CON', NULL);";
        break;
      case TipoCierre::kHabitacion:
        sql += columnas + n + ", 3, '', NULL, '101', 'RESTAURANTE', NULL, NULL, NULL, 1);";
        break;
    }
  }
  return sql + "COMMIT;";
}

long CuentaEnLog(const std::vector<std::string>& log, const std::string& texto) {
  long n = 0;
  for (const std::string& l : log) n += l.find(texto) != std::string::npos ? 1 : 0;
  return n;
}

std::string LogEntero(const InstalacionReal& inst) {
  std::string texto;
  for (const std::string& l : inst.Log()) texto += l + "\n";
  return texto;
}

// Two program folders on one main database (the second folder's server is
// the first one's), both numbering in series A from its counters, with the
// thirty tables ready.
struct DosPuestos {
  DosPuestos() {
    b.UsaBaseDe(a);
    for (InstalacionReal* inst : {&a, &b}) {
      ParametroLocal(*inst, "SERIE", "A");
      ParametroLocal(*inst, "NFACTURAS_EMITIRF1", "1");
    }
    MesasDelSalon(a);
  }
  // Waits until both stations have opened the main database and a
  // pre-bill of table 1 is done, so that the stations are up and cycling.
  void EsperaCiclo() {
    for (InstalacionReal* inst : {&a, &b}) {
      ASSERT_TRUE(EsperaHasta([&] { return CuentaEnLog(inst->Log(), "NombreBase: ZUPBASE") > 0; },
                              seconds(40)))
          << LogEntero(*inst);
    }
    const std::string hecha = "SELECT count(*) FROM OrdenesImpresion WHERE Impreso = 1";
    const std::string antes = a.Sql(hecha);
    a.Sql("INSERT INTO OrdenesImpresion (Impreso, Caja, Nmesa, Tipo) VALUES (0, 2, 1, 1)");
    ASSERT_TRUE(EsperaHasta([&] { return a.Sql(hecha) != antes; }, seconds(40))) << LogEntero(a);
  }
  bool Terminado() {
    return a.Sql("SELECT count(*) FROM OrdenesImpresion WHERE Impreso = 0") == "0\n" &&
           a.Sql("SELECT count(*) FROM mesas WHERE CAST(NMESA AS INTEGER) >= " +
                 std::to_string(kPrimera)) == "0\n";
  }
  std::string Estado() {
    return a.Sql("SELECT * FROM OrdenesImpresion WHERE Impreso = 0") + LogEntero(a) + "\n--\n" +
           LogEntero(b);
  }

  InstalacionReal a;
  InstalacionReal b;
};

// What the day must end with, with `muertes` kills of a station on the
// way: each table collected once, its documents adding up to it; each
// series without a gap or a double; each room charge handed to a hotel
// program once; each pre-bill said by one station, and printed once (a
// kill between its print and its commit may print it once more); each
// document printed once (a kill before its pending print is forgotten may
// print it once more). The number of orders another station
// took first, and how the work fell between the stations, are recorded.
void CompruebaDia(DosPuestos& d, int muertes) {
  InstalacionReal& a = d.a;
  InstalacionReal& b = d.b;
  std::string esperadas;
  for (int k = 0; k < kMesas; ++k) {
    const std::string n = std::to_string(kPrimera + k);
    switch (CierreDe(k)) {
      case TipoCierre::kUnCliente:
        esperadas += n + "|T|1|12.1\n";
        break;
      case TipoCierre::kDosClientes:
        esperadas += n + "|T|2|12.1\n";
        break;
      case TipoCierre::kHabitacion:
        esperadas += n + "|A|1|12.1\n";
        break;
    }
  }
  EXPECT_EQ(a.Sql("SELECT Mesa, min(Tipo), count(*), round(sum(Importe), 2) FROM VentasSinZeta "
                  "WHERE CAST(Mesa AS INTEGER) >= " +
                  std::to_string(kPrimera) + " GROUP BY Mesa ORDER BY CAST(Mesa AS INTEGER)"),
            esperadas);
  EXPECT_EQ(a.Sql("SELECT v.Documento FROM VentasSinZeta v LEFT JOIN LineasVentasSinZeta l ON "
                  "l.Documento = v.Documento GROUP BY v.Documento HAVING l.Documento IS NULL OR "
                  "abs(v.Importe - sum(l.Numerico)) > 0.005"),
            "");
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

  // A kill between a charge's commit and its hand-over leaves it among the
  // charges kept for the next time.
  long cargos = 0;
  for (InstalacionReal* inst : {&a, &b}) {
    cargos += std::stol(
        inst->Sql("SELECT count(*) FROM CARGOS", inst->carpeta() + "/unidades/c/tz4600/DATOS.MDB"));
  }
  const long guardados = std::stol(a.Sql("SELECT count(*) FROM CargosHabitacionPendientes"));
  if (muertes == 0) {
    EXPECT_EQ(guardados, 0);
  }
  EXPECT_EQ(cargos + guardados, kMesas / 10);

  const std::vector<std::string> log_a = a.Log();
  const std::vector<std::string> log_b = b.Log();
  long de_a = 0;
  long de_b = 0;
  for (int k = 0; k < kMesas; ++k) {
    const std::string dicho = "Preticket nmesa CODIGO " + std::to_string(kPrimera + k);
    de_a += Cuenta(log_a, dicho);
    de_b += Cuenta(log_b, dicho);
    // A killed station's panel lines of its last cycle never reach its log.
    const long veces = Cuenta(log_a, dicho) + Cuenta(log_b, dicho);
    if (muertes == 0) {
      EXPECT_EQ(veces, 1) << dicho;
    }
    EXPECT_LE(veces, 1 + muertes) << dicho;
  }
  // How the work fell between the two (one may find every order taken by
  // the time its pass reaches it), recorded for the reader of the run.
  ::testing::Test::RecordProperty("trabajos_a", static_cast<int>(TrabajosTicket(a).size()));
  ::testing::Test::RecordProperty("trabajos_b", static_cast<int>(TrabajosTicket(b).size()));
  ::testing::Test::RecordProperty("preticket_a", static_cast<int>(de_a));
  ::testing::Test::RecordProperty("preticket_b", static_cast<int>(de_b));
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
  // The thirty tables' pre-bills (table 1's, without lines, print none).
  EXPECT_GE(preticket, muertes == 0 ? kMesas : kMesas - muertes);
  EXPECT_LE(preticket, kMesas + muertes);
  // A kill between a ticket's hand-over to its printer and the forgetting
  // of its pending print prints it once more when the station is back:
  // the other order of the two would lose it.
  long repetidos = 0;
  for (const auto& [documento, veces] : documentos) {
    EXPECT_LE(veces, muertes == 0 ? 1 : 2) << documento;
    repetidos += veces - 1;
  }
  EXPECT_LE(repetidos, muertes);
  // A ticket prints after its sale's commit: a kill may lose one.
  const long tickets = std::stol(a.Sql("SELECT count(*) FROM VentasSinZeta WHERE Tipo = 'T'"));
  EXPECT_LE(static_cast<long>(documentos.size()), tickets);
  EXPECT_GE(static_cast<long>(documentos.size()), tickets - muertes);
  ::testing::Test::RecordProperty("tomadas_por_otro",
                                  static_cast<int>(CuentaEnLog(log_a, "tomada por otro puesto") +
                                                   CuentaEnLog(log_b, "tomada por otro puesto")));
  EXPECT_EQ(a.Sql("PRAGMA integrity_check"), "ok\n");
}

TEST(OrdenesDosPuestos, TwoStationsServingTheSameZonesCarryOutEachOrderOnce) {
  DosPuestos d;
  ProcesoHijo pa = d.a.Inicia({});
  ProcesoHijo pb = d.b.Inicia({});
  // Both up and cycling before the orders come.
  d.EsperaCiclo();
  std::this_thread::sleep_for(seconds(3));
  ASSERT_TRUE(pa.Vivo() && pb.Vivo());
  d.a.Sql(OrdenesDelDia());
  ASSERT_TRUE(EsperaHasta([&] { return d.Terminado(); }, seconds(60))) << d.Estado();
  // A few cycles more: nothing more is done.
  std::this_thread::sleep_for(seconds(4));
  ASSERT_EQ(kill(pa.pid(), SIGTERM), 0);
  ASSERT_EQ(kill(pb.pid(), SIGTERM), 0);
  EXPECT_EQ(pa.Espera(30).codigo, 0);
  EXPECT_EQ(pb.Espera(30).codigo, 0);
  CompruebaDia(d, 0);
}

// The same day with the second station stalled (SIGSTOP, then SIGCONT)
// and the first killed and started again, at random moments.
TEST(OrdenesDosPuestos, WithOneStationStalledAndOneKilledEachOrderIsStillCarriedOutOnce) {
  DosPuestos d;
  const uint32_t semilla = 20261218;
  std::mt19937 azar(semilla);
  std::unique_ptr<ProcesoHijo> pa(new ProcesoHijo(d.a.Inicia({})));
  ProcesoHijo pb = d.b.Inicia({});
  d.EsperaCiclo();
  std::this_thread::sleep_for(seconds(3));
  d.a.Sql(OrdenesDelDia());
  std::string historia = "seed " + std::to_string(semilla) + "\n";
  int muertes = 0;
  const auto inicio = std::chrono::steady_clock::now();
  // Stalls and kills in turn, at random moments: the stalled station's
  // orders fall to the other, and the killed one's to the stalled one.
  for (int vez = 0; !d.Terminado() && std::chrono::steady_clock::now() - inicio < seconds(50);
       ++vez) {
    const milliseconds antes(200 + azar() % 1000);
    std::this_thread::sleep_for(antes);
    if (vez % 2 == 0) {
      // A stall shorter than the database's wait for a lock.
      const milliseconds parada(300 + azar() % 2000);
      historia += "stall " + std::to_string(parada.count()) + " ms\n";
      ASSERT_EQ(kill(pb.pid(), SIGSTOP), 0);
      std::this_thread::sleep_for(parada);
      ASSERT_EQ(kill(pb.pid(), SIGCONT), 0);
    } else if (muertes < 4) {
      historia += "kill\n";
      ++muertes;
      kill(pa->pid(), SIGKILL);
      pa->Espera(10);
      pa.reset(new ProcesoHijo(d.a.Inicia({})));
    }
  }
  SCOPED_TRACE(historia);
  ::testing::Test::RecordProperty("historia", historia);
  ASSERT_TRUE(EsperaHasta([&] { return d.Terminado(); }, seconds(40))) << d.Estado();
  std::this_thread::sleep_for(seconds(3));
  ASSERT_EQ(kill(pa->pid(), SIGTERM), 0);
  ASSERT_EQ(kill(pb.pid(), SIGTERM), 0);
  EXPECT_EQ(pa->Espera(30).codigo, 0);
  EXPECT_EQ(pb.Espera(30).codigo, 0);
  CompruebaDia(d, muertes);
}

}  // namespace
