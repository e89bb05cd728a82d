// A day at the restaurant on the real program, through its web door and
// the queue tables, with the print station cycling: a hand-held device's
// kitchen notices; a waiter on this screen who opens a table, orders,
// sends it to the kitchen, prints its bill and collects it; another till
// that asks for a pre-bill and then closes a table split between two
// customers; a room charge; a kiosk order moved to a free table and
// closed there; a restart order for the suite's server; the program
// stopped and started again. At the end every notice is on its slip once,
// every order is done once, every sale is recorded once with its lines,
// each series is numbered with no gap and no double, and no collected
// table is left open. Then the same day, without the waiter, with the
// station killed at random moments twenty times.

#include <gtest/gtest.h>
#include <signal.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <random>
#include <set>
#include <string>
#include <thread>
#include <tuple>
#include <vector>

#include "core/ajustes_instalacion.h"
#include "e2e/avisos_real.h"
#include "e2e/instalacion_real.h"
#include "e2e/puerta_web.h"
#include "platform/settings_store.h"
#include "station/servidor_suite.h"

namespace {

namespace fs = std::filesystem;
using std::chrono::milliseconds;
using std::chrono::seconds;

// The kill moments come from this seed, so a failing run can be told
// again; the real moments still depend on the machine's speed.
constexpr uint32_t kSemilla = 20261217;

// Each hand-held notice carries "Aviso <n>" as its modifier, which its
// slip prints as the line "> Aviso <n>".
const std::string kMarca = "> Aviso ";

std::string SinSalto(std::string t) {
  while (!t.empty() && t.back() == '\n') t.pop_back();
  return t;
}

// The hand-held device's notices of the day, numbered as they are sent,
// each for one printer.
class Avisos {
 public:
  // A wave of notices of the order for the table: a starter for the
  // kitchen and a drink for the bar; the SQL that inserts them.
  std::string Ola(int mesa, int pedido) {
    std::string sql;
    for (const char* lugar : {"COCINA", "BARRA"}) {
      lugares_.push_back(lugar);
      const bool cocina = std::string(lugar) == "COCINA";
      const Aviso a{.mesa = mesa,
                    .articulo = cocina ? "Ensalada" : "Caña",
                    .cantidad = 1,
                    .lugar = lugar,
                    .pedido = pedido,
                    .codigo = cocina ? "101" : "401",
                    .calificador1 = "Aviso " + std::to_string(lugares_.size())};
      sql += std::string("INSERT INTO avisococina (") + kColumnasAviso + ") VALUES " +
             ValoresAviso(a) + ";\n";
    }
    return sql;
  }
  size_t Cuantos() const { return lugares_.size(); }
  const std::string& Lugar(int n) const { return lugares_[static_cast<size_t>(n - 1)]; }

 private:
  std::vector<std::string> lugares_;
};

// The notice numbers of a slip's "> Aviso <n>" lines.
std::vector<int> AvisosDe(const std::string& texto) {
  std::vector<int> avisos;
  for (const std::string& l : LineasDe(texto)) {
    if (l.rfind(kMarca, 0) == 0) avisos.push_back(std::stoi(l.substr(kMarca.size())));
  }
  return avisos;
}

// Every notice came out on its own printer, each exactly once, or, where a
// kill came between a slip and its marking, once more on a whole repeat of
// that slip; the number of repeated slips.
int CompruebaAvisos(const InstalacionReal& inst, const Avisos& avisos) {
  int repetidas = 0;
  std::map<int, int> veces;
  for (const char* impresora : kImpresoras) {
    std::vector<std::set<int>> anteriores;
    for (const std::string& texto : TextosPdf(Comandas(inst, impresora))) {
      const std::vector<int> lista = AvisosDe(texto);
      if (lista.empty()) continue;  // a slip of the waiter's own send
      const std::set<int> hoja(lista.begin(), lista.end());
      EXPECT_EQ(hoja.size(), lista.size()) << "a notice twice on one slip:\n" << texto;
      bool repetida = false;
      for (int n : hoja) {
        EXPECT_EQ(avisos.Lugar(n), impresora) << "Aviso " << n << "\n" << texto;
        repetida = repetida || veces[n] > 0;
        ++veces[n];
      }
      if (repetida) {
        ++repetidas;
        bool entera = false;
        for (const std::set<int>& antes : anteriores) entera = entera || antes == hoja;
        EXPECT_TRUE(entera) << "a slip repeats only part of an earlier one:\n" << texto;
      }
      anteriores.push_back(hoja);
    }
  }
  for (int n = 1; n <= static_cast<int>(avisos.Cuantos()); ++n) {
    EXPECT_GE(veces[n], 1) << "Aviso " << n << " never printed";
  }
  return repetidas;
}

// What the other tills and the kiosk ask the station for, as they write
// it into OrdenesImpresion; each insert returns its nlinea.
std::string Orden(InstalacionReal& inst, const std::string& columnas, const std::string& valores) {
  return SinSalto(inst.Sql("INSERT INTO OrdenesImpresion (Impreso, Caja, " + columnas +
                           ") VALUES (0, 2, " + valores +
                           "); SELECT max(nlinea) FROM "
                           "OrdenesImpresion;"));
}
std::string Preticket(InstalacionReal& inst, int mesa) {
  return Orden(inst, "Nmesa, Tipo, operador", std::to_string(mesa) + ", 1, '2'");
}
// A close in cash, as ticket, of every line of the table, for the
// customers of `clientes`.
std::string Cierre(InstalacionReal& inst, int mesa, const std::string& clientes) {
  return Orden(inst,
               "Nmesa, Tipo, Formapago, FormaPago1, FormaPago2, Tipodocumento, Lineas, Clientes, "
               "operador",
               std::to_string(mesa) + ", 2, 'CON', 'CON', '', 'T', '', '" + clientes + "', ''");
}
std::string CargoHabitacion(InstalacionReal& inst, int mesa) {
  return Orden(inst, "Nmesa, Tipo, FormaPago1, FormaPago2, cliente",
               std::to_string(mesa) + ", 3, '101', 'RESTAURANTE', 1");
}
std::string Kiosko(InstalacionReal& inst, int mesa) {
  return Orden(inst, "Nmesa, Tipo", std::to_string(mesa) + ", 5");
}
std::string ReinicioServidor(InstalacionReal& inst) { return Orden(inst, "Nmesa, Tipo", "0, 99"); }

// The installation of the day: the till numbers in series A and prints
// one copy of each bill; the kiosk's table 3 and table 13, opened from a
// hand-held with nobody's waiter on it, hold lines; kiosk mode is on; the
// suite's server folder is set, without the server's program in it (a
// restart ends every process of that name on the computer, which a test
// on a shared machine must not do: the station's own tests run it).
void PreparaDia(InstalacionReal& inst) {
  ParametroLocal(inst, "SERIE", "A");
  ParametroLocal(inst, "NFACTURAS_EMITIRF1", "1");
  std::ofstream(inst.carpeta() + "/kiosko.dat") << "1";
  fs::create_directories(inst.carpeta() + "/suite");
  platform::NewIniSettingsStore(inst.carpeta() + "/ZupRestaurantes.ini")
      ->Save(kAplicacionAjustes, kSeccionValoresDefecto, kRutaArranqueServidor,
             inst.carpeta() + "/suite");
  LineasDeOtroTerminal(inst, 3, "0");
  LineasDeOtroTerminal(inst, 13, "");
}

// The end state every day must reach: the orders done (the kiosk's
// deleted), the station's sales recorded once each with their lines, the
// collected tables closed and empty, each series numbered without a gap
// or a double up to its counter, the room charge handed to the hotel once
// (`matada`: a day whose station was killed).
void CompruebaFinDelDia(InstalacionReal& inst, const std::vector<std::string>& ordenes,
                        const std::string& kiosko, const std::string& ventas_esperadas,
                        bool matada) {
  EXPECT_EQ(inst.Sql("SELECT count(*) FROM OrdenesImpresion WHERE Impreso <> 1"), "0\n");
  EXPECT_EQ(inst.Sql("SELECT count(*) FROM OrdenesImpresion"),
            std::to_string(ordenes.size()) + "\n");
  for (const std::string& n : ordenes) {
    EXPECT_EQ(inst.Sql("SELECT Impreso FROM OrdenesImpresion WHERE nlinea = " + n), "1\n") << n;
  }
  EXPECT_EQ(inst.Sql("SELECT count(*) FROM OrdenesImpresion WHERE nlinea = " + kiosko), "0\n");
  // Per table: the documents, their types, amounts and tills.
  EXPECT_EQ(inst.Sql("SELECT Mesa, Tipo, Caja, Importe, Cliente FROM VentasSinZeta ORDER BY "
                     "CAST(Mesa AS INTEGER), Documento"),
            ventas_esperadas);
  // Each sale once, with its lines adding up to it.
  EXPECT_EQ(inst.Sql("SELECT Documento FROM VentasSinZeta GROUP BY Documento HAVING count(*) > 1"),
            "");
  EXPECT_EQ(inst.Sql("SELECT v.Documento, v.Importe, round(sum(l.Numerico), 2) FROM VentasSinZeta "
                     "v LEFT JOIN LineasVentasSinZeta l ON l.Documento = v.Documento GROUP BY "
                     "v.Documento HAVING l.Documento IS NULL OR abs(v.Importe - "
                     "sum(l.Numerico)) > 0.005"),
            "");
  EXPECT_EQ(inst.Sql("SELECT count(*) FROM LineasVentasSinZeta l WHERE NOT EXISTS (SELECT 1 FROM "
                     "VentasSinZeta v WHERE v.Documento = l.Documento)"),
            "0\n");
  // Every series from 1 to its counter, each number once.
  EXPECT_EQ(inst.Sql("SELECT substr(Documento, 1, 2), count(*), count(DISTINCT Numero), "
                     "min(Numero), max(Numero) FROM VentasSinZeta GROUP BY substr(Documento, 1, "
                     "2) HAVING count(*) <> count(DISTINCT Numero) OR min(Numero) <> 1 OR "
                     "max(Numero) <> count(*)"),
            "");
  EXPECT_EQ(inst.Sql("SELECT substr(v.Documento, 1, 2), max(v.Numero), c.Numero FROM "
                     "VentasSinZeta v LEFT JOIN ContadorDocumentos c ON c.Codigo = "
                     "substr(v.Documento, 1, 2) GROUP BY substr(v.Documento, 1, 2) HAVING "
                     "c.Numero IS NULL OR CAST(c.Numero AS INTEGER) <> max(v.Numero)"),
            "");
  // No collected table left open or with lines; the kiosk's table free.
  EXPECT_EQ(inst.Sql("SELECT d.nMesa, d.MesaAbierta, (SELECT count(*) FROM mesas m WHERE "
                     "CAST(m.NMESA AS INTEGER) = d.nMesa) FROM DefMesas d WHERE d.nMesa IN (SELECT "
                     "CAST(Mesa AS INTEGER) FROM VentasSinZeta) OR d.nMesa = 3 ORDER BY d.nMesa"),
            inst.Sql("SELECT m || '|0|0' FROM (SELECT DISTINCT CAST(Mesa AS INTEGER) AS m FROM "
                     "VentasSinZeta UNION SELECT 3) ORDER BY m"));
  // No table was opened without lines (the demo's private room 21 comes
  // open with its bill and no lines).
  EXPECT_EQ(inst.Sql("SELECT nMesa FROM DefMesas d WHERE MesaAbierta <> 0 AND nMesa <> 21 AND NOT "
                     "EXISTS (SELECT 1 FROM mesas m WHERE CAST(m.NMESA AS INTEGER) = d.nMesa)"),
            "");
  // The room charge reached the hotel's program once; after a kill
  // between the sale's commit and its hand-over it may still wait, once,
  // among the charges kept for the next time.
  const std::string cargos = inst.Sql("SELECT NUMHAB, DEPARTAMENTO, POSICION FROM CARGOS",
                                      inst.carpeta() + "/unidades/c/tz4600/DATOS.MDB");
  const std::string pendientes =
      inst.Sql("SELECT NUMHAB, DEPARTAMENTO, POSICION FROM CargosHabitacionPendientes");
  if (matada && cargos.empty()) {
    EXPECT_EQ(pendientes, "101|RESTAURANTE|0\n");
  } else {
    EXPECT_EQ(cargos, "101|RESTAURANTE|0\n");
    EXPECT_EQ(pendientes, "");
  }
  EXPECT_EQ(inst.Sql("PRAGMA integrity_check"), "ok\n");
}

// The sales of the day by table: 1 (the kiosk's order, moved there), the
// waiter's own (`del_camarero`, table 11), 13 (the room charge, a delivery
// note) and 14 (split between the regular customer and a walk-in one).
std::string VentasDelDia(const std::string& del_camarero) {
  return "1|T|2|12.1|0\n" + del_camarero +
         "13|A|1|12.1|0\n"
         "14|T|2|40.0|0001\n"
         "14|T|2|27.6|0\n";
}

void Termina(ProcesoHijo& programa) {
  ASSERT_EQ(kill(programa.pid(), SIGTERM), 0);
  const SalidaPrograma fin = programa.Espera(30);
  EXPECT_EQ(fin.codigo, 0) << fin.texto;
}

// The waiter's table 11 on the terrace, from the list plan.
void AbreMesa11(PuertaWeb& web) {
  const Json tras = MesaDelPlano(web, "TERRAZA", "Mesa 11\nLibre");
  ASSERT_FALSE(PuertaWeb::Visible(tras, kLista)) << tras.dump();
}

// The waiter collects the current table through the partial-collection
// key, every line, paid exactly in cash.
void CobraMesa(PuertaWeb& web) { CobraPorLaPuerta(web); }

TEST(DiaRestaurante, ADayOfTillsKioskHandHeldAndWaiterEndsWithEverythingDoneOnce) {
  InstalacionReal inst;
  PreparaDia(inst);
  Avisos avisos;
  std::vector<std::string> ordenes;
  std::optional<PuertaWeb> web;
  web.emplace(inst);
  ASSERT_TRUE(web->Escucha());
  Json estado =
      web->EsperaEstado([](const Json& e) { return PuertaWeb::Visible(e, kVentana); }, seconds(60));
  ASSERT_TRUE(PuertaWeb::Visible(estado, kVentana)) << estado.dump();

  // Morning: the hand-held's first notices for table 12.
  inst.Sql(avisos.Ola(12, 340));
  CicloEstacion(*web);

  // The waiter opens table 11, orders a salad and water, sends them.
  AbreMesa11(*web);
  for (const auto& [codigo, fila, articulo] :
       std::vector<std::tuple<std::string, size_t, std::string>>{{"101", 1, "Ensalada"},
                                                                 {"403", 2, "Agua"}}) {
    const auto [tecleado, tras] = web->TecleaCodigo(codigo);
    ASSERT_EQ(tecleado, 200) << tras.dump();
    ASSERT_EQ(PuertaWeb::CeldaRejilla(tras, fila, 1), articulo) << tras.dump();
  }
  const size_t comandas_antes = Comandas(inst, "COCINA").size() + Comandas(inst, "BARRA").size();
  {
    const auto [pulsado, tras] = web->Pulsa(kVentana, "CmdCocina");
    ASSERT_EQ(pulsado, 200) << tras.dump();
  }
  ASSERT_TRUE(EsperaHasta(
      [&] {
        return Comandas(inst, "COCINA").size() + Comandas(inst, "BARRA").size() ==
               comandas_antes + 2;
      },
      seconds(20)));
  EXPECT_EQ(inst.Sql("SELECT count(*) FROM mesas WHERE NMESA = '11' AND cocina = 1"), "2\n");

  // Another till asks for table 14's pre-bill, the hand-held sends more.
  ordenes.push_back(Preticket(inst, 14));
  inst.Sql(avisos.Ola(12, 340));
  CicloEstacion(*web);
  ASSERT_TRUE(EsperaHasta([&] { return TrabajosTicket(inst).size() == 1; }, seconds(20)));

  // The waiter's bill, then the collection of table 11.
  {
    const auto [pulsado, tras] = web->Pulsa(kVentana, "CmdF1");
    ASSERT_EQ(pulsado, 200) << tras.dump();
  }
  ASSERT_TRUE(EsperaHasta([&] { return TrabajosTicket(inst).size() == 2; }, seconds(20)));
  CicloEstacion(*web);
  CobraMesa(*web);
  ASSERT_TRUE(EsperaHasta([&] { return TrabajosTicket(inst).size() == 3; }, seconds(20)))
      << inst.Sql("SELECT * FROM VentasSinZeta") << TrabajosTicket(inst).size()
      << ::testing::PrintToString(inst.Log()) << web->Formularios().dump().substr(0, 3000);
  EXPECT_EQ(inst.Sql("SELECT Tipo, Importe FROM VentasSinZeta WHERE Mesa = '11'"), "T|10.3\n");

  // The other till closes table 14 between two customers; the room
  // charge of table 13; the kiosk's order; then the close of the table it
  // went to.
  ordenes.push_back(Cierre(inst, 14, "40.00#0001#0#0#CON,27.60#0#0#0#CON"));
  ordenes.push_back(CargoHabitacion(inst, 13));
  const std::string kiosko = Kiosko(inst, 3);
  CicloEstacion(*web);
  ASSERT_EQ(inst.Sql("SELECT count(*) FROM OrdenesImpresion WHERE nlinea = " + kiosko), "0\n")
      << ::testing::PrintToString(inst.Log());
  const std::string destino =
      SinSalto(inst.Sql("SELECT DISTINCT NMESA FROM mesas WHERE NMESA IN "
                        "(SELECT nMesa FROM DefMesas WHERE Lugar = "
                        "'001')"));
  ASSERT_EQ(destino, "1");
  ordenes.push_back(Cierre(inst, 1, "0"));
  ordenes.push_back(ReinicioServidor(inst));
  inst.Sql(avisos.Ola(13, 341));
  CicloEstacion(*web);

  // The program is stopped and started again; the day goes on.
  Termina(web->programa());
  web.emplace(inst);
  ASSERT_TRUE(web->Escucha());
  estado =
      web->EsperaEstado([](const Json& e) { return PuertaWeb::Visible(e, kVentana); }, seconds(60));
  ASSERT_TRUE(PuertaWeb::Visible(estado, kVentana)) << estado.dump();
  inst.Sql(avisos.Ola(12, 340));
  CicloEstacion(*web);
  ASSERT_TRUE(EsperaHasta(
      [&] { return inst.Sql("SELECT count(*) FROM avisococina WHERE Impreso = 0") == "0\n"; },
      seconds(20)));
  Termina(web->programa());

  EXPECT_EQ(CompruebaAvisos(inst, avisos), 0);
  CompruebaFinDelDia(inst, ordenes, kiosko, VentasDelDia("11|T|1|10.3|0\n"),
                     /*matada=*/false);
  // The ticket printer's jobs: table 14's pre-bill, table 11's bill and
  // ticket, the two tickets of the split, the kiosk order's pre-bill and
  // table 1's ticket (the room's delivery note goes to the delivery-note
  // printer).
  EXPECT_EQ(TrabajosTicket(inst).size(), 7u);
  // The room's delivery note, once, on the demo's delivery-note printer.
  const std::vector<std::string> notas = TextosPdf(Comandas(inst, "MOSTRADOR"));
  ASSERT_EQ(notas.size(), 1u) << RegistroTexto(inst);
  EXPECT_TRUE(Contiene(LineasDe(notas[0]), "Albaran: A/1")) << notas[0];
  EXPECT_TRUE(Comandas(inst, "FACTURAS").empty());
  const std::vector<std::string> log = inst.Log();
  EXPECT_TRUE(Contiene(log, "Reinicio del servidor pedido por la caja 2"))
      << ::testing::PrintToString(log);
  for (const std::string& l : log) {
    EXPECT_EQ(l.find("Error pago"), std::string::npos) << l;
    EXPECT_EQ(l.find("no ejecutada"), std::string::npos) << l;
  }
}

// One run of the station killed at a random moment of a cycle: started,
// its sales screen shown, the wave of rows written, a cycle asked for at
// once and the program killed `espera` later. False when it did not get
// that far.
bool RunMatada(InstalacionReal& inst, const std::string& ola, milliseconds espera) {
  PuertaWeb web(inst);
  if (!web.Escucha()) return false;
  const Json estado =
      web.EsperaEstado([](const Json& e) { return PuertaWeb::Visible(e, kVentana); }, seconds(60));
  if (!PuertaWeb::Visible(estado, kVentana)) return false;
  if (!ola.empty()) inst.Sql(ola);
  std::thread ciclo([&web] { web.Pulsa(kVentana, "Label10"); });
  std::this_thread::sleep_for(espera);
  kill(web.programa().pid(), SIGKILL);
  ciclo.join();
  web.programa().Espera(10);
  return true;
}

// Twenty kills in two rounds of ten, each round a whole day of its own
// under its own seed.
class DiaMatado : public ::testing::TestWithParam<uint32_t> {};

TEST_P(DiaMatado, TheOtherTillsDayWithTheStationKilledTenTimesEndsTheSame) {
  InstalacionReal inst;
  PreparaDia(inst);
  Avisos avisos;
  std::vector<std::string> ordenes;
  std::string kiosko;
  bool cierre_kiosko = false;
  const uint32_t semilla = kSemilla + GetParam();
  std::mt19937 azar(semilla);
  constexpr int kMuertes = 10;
  std::string historia = "seed " + std::to_string(semilla) + "\n";
  // The close of the kiosk's new table, the restart order and the last
  // notices, once the station has moved the kiosk's order.
  const auto tras_kiosko = [&]() -> std::string {
    if (cierre_kiosko || kiosko.empty() ||
        inst.Sql("SELECT count(*) FROM OrdenesImpresion WHERE nlinea = " + kiosko) != "0\n") {
      return "";
    }
    cierre_kiosko = true;
    ordenes.push_back(Cierre(inst, 1, "0"));
    ordenes.push_back(ReinicioServidor(inst));
    return avisos.Ola(13, 341);
  };
  for (int r = 0; r < kMuertes; ++r) {
    // The day's rows come in waves, in the order of the day.
    std::string ola;
    if (r == 0) {
      ola = avisos.Ola(12, 340);
      ordenes.push_back(Preticket(inst, 14));
    } else if (r == 2) {
      ola = avisos.Ola(12, 340);
      ordenes.push_back(Cierre(inst, 14, "40.00#0001#0#0#CON,27.60#0#0#0#CON"));
    } else if (r == 4) {
      ordenes.push_back(CargoHabitacion(inst, 13));
      kiosko = Kiosko(inst, 3);
    } else {
      ola = tras_kiosko();
    }
    const milliseconds espera(azar() % 400);
    historia += "kill " + std::to_string(r + 1) + ": " + std::to_string(espera.count()) +
                " ms after the cycle was asked for\n";
    SCOPED_TRACE(historia);
    ASSERT_TRUE(RunMatada(inst, ola, espera));
  }
  SCOPED_TRACE(historia);

  // A last run, until every row is done.
  PuertaWeb web(inst);
  ASSERT_TRUE(web.Escucha());
  const Json estado =
      web.EsperaEstado([](const Json& e) { return PuertaWeb::Visible(e, kVentana); }, seconds(60));
  ASSERT_TRUE(PuertaWeb::Visible(estado, kVentana)) << estado.dump();
  ASSERT_TRUE(EsperaHasta(
      [&] {
        CicloEstacion(web);
        const std::string ola = tras_kiosko();
        if (!ola.empty()) inst.Sql(ola);
        return cierre_kiosko &&
               inst.Sql(
                   "SELECT (SELECT count(*) FROM avisococina WHERE Impreso = 0) + (SELECT "
                   "count(*) FROM OrdenesImpresion WHERE Impreso = 0) + (SELECT count(*) FROM "
                   "ImpresionesPendientes)") == "0\n";
      },
      seconds(60)));
  Termina(web.programa());

  const int repetidas = CompruebaAvisos(inst, avisos);
  EXPECT_LE(repetidas, kMuertes);
  CompruebaFinDelDia(inst, ordenes, kiosko, VentasDelDia(""), /*matada=*/true);
  // A document's ticket is owed from its sale's commit until it printed:
  // a kill before its print leaves it owed for the restart, one between
  // its print and the clearing of its debt prints it once more, so none is
  // lost; a pre-bill prints again at most once per kill.
  const std::vector<std::string> tickets = TrabajosTicket(inst);
  std::map<std::string, int> documentos;
  int borradores = 0;
  for (const std::string& t : tickets) {
    const size_t k = t.find("Ticket: A/");
    if (k == std::string::npos) {
      ++borradores;
    } else {
      ++documentos[t.substr(k, t.find(' ', k + 8) - k)];
    }
  }
  const std::vector<std::string> del_dia =
      LineasDe(inst.Sql("SELECT 'Ticket: A/' || CAST(substr(Documento, 3) AS INTEGER) FROM "
                        "VentasSinZeta WHERE Tipo = 'T' ORDER BY Documento"));
  EXPECT_EQ(del_dia.size(), 3u);
  int de_nuevo = 0;
  for (const std::string& documento : del_dia) {
    const int veces = documentos.count(documento) ? documentos[documento] : 0;
    EXPECT_GE(veces, 1) << documento;
    EXPECT_LE(veces, 2) << documento;
    de_nuevo += veces > 1 ? veces - 1 : 0;
  }
  EXPECT_EQ(documentos.size(), del_dia.size()) << ::testing::PrintToString(del_dia);
  EXPECT_LE(de_nuevo, kMuertes);
  EXPECT_LE(borradores, 2 + kMuertes);
  ::testing::Test::RecordProperty("repeated_slips", repetidas);
  ::testing::Test::RecordProperty("tickets", static_cast<int>(tickets.size()));
}

INSTANTIATE_TEST_SUITE_P(Rondas, DiaMatado, ::testing::Values(0u, 1u));

}  // namespace
