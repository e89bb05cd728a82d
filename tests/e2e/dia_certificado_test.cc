// A day under certified invoicing on the real program: another till's
// close orders for several tables, as tickets and as invoices of series A,
// carried out by the station while it is stopped twice in order and
// killed five times at random moments, each time started again on the same
// folder. At the end every ticket and invoice of the day was handed to the
// signing program once and signed once, under one identifier; the signed
// documents form one chain, each naming as its predecessor the document
// signed just before it; no two declare the same series and number; and
// the schema takes every one of them.

#include <gtest/gtest.h>
#include <signal.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <map>
#include <random>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "comun/programa_prueba.h"
#include "e2e/avisos_real.h"
#include "e2e/certificacion_real.h"
#include "e2e/instalacion_real.h"

namespace {

namespace fs = std::filesystem;
using std::chrono::milliseconds;
using std::chrono::seconds;

// The moments of the stops come from this seed, so a failing run can be
// told again; the real moments still depend on the machine's speed.
constexpr uint32_t kSemillaDia = 20261218;

// The dining-room and terrace tables the other till closes, in turn (the
// demo's table 14 holds a meal under way); each gets its lines again
// before its next close.
constexpr int kMesasDia[] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 15};
constexpr int kOrdenesPorRun = 3;

std::string SinSaltoFinal(std::string t) {
  while (!t.empty() && t.back() == '\n') t.pop_back();
  return t;
}

// Till 2's close in cash of the whole table, as a ticket or an invoice
// (to the demo's customer with a NIF: an invoice names its recipient),
// for one customer or split between two; its nlinea.
std::string CierreMesa(InstalacionReal& inst, int mesa, char tipo, bool partida) {
  const std::string cliente = tipo == 'F' ? "0001" : "0";
  const std::string clientes =
      partida ? "8.50#" + cliente + "#0#0#CON,3.60#" + cliente + "#0#0#CON" : cliente;
  return SinSaltoFinal(
      inst.Sql("INSERT INTO OrdenesImpresion (Impreso, Caja, Nmesa, Tipo, Formapago, FormaPago1, "
               "FormaPago2, Tipodocumento, Lineas, Clientes, operador) VALUES (0, 2, " +
               std::to_string(mesa) + ", 2, 'CON', 'CON', '', '" + std::string(1, tipo) +
               "', '', '" + clientes + "', ''); SELECT max(nlinea) FROM OrdenesImpresion;"));
}

// The signer's rows so far; the program makes their table at its first
// start.
int Firmados(InstalacionReal& inst) {
  if (inst.Sql("SELECT count(*) FROM sqlite_master WHERE name = 'FCertificadaDocumento'") ==
      "0\n") {
    return 0;
  }
  return std::stoi(inst.Sql("SELECT count(*) FROM FCertificadaDocumento"));
}

// The daily log's last lines, for a failure's message.
std::string ColaLog(const InstalacionReal& inst) {
  const std::vector<std::string> log = inst.Log();
  std::string texto;
  for (size_t i = log.size() > 60 ? log.size() - 60 : 0; i < log.size(); ++i) {
    texto += log[i] + "\n";
  }
  return texto;
}

// How a run of the station ends.
struct FinRun {
  bool ordenado = false;  // SIGTERM, else SIGKILL
  int firmas = 0;         // once this many more documents are signed in the run
  int espera_ms = 0;      // and then this long
};

std::vector<FinRun> PlanDelDia() {
  std::mt19937 azar(kSemillaDia);
  auto hasta = [&](int n) { return static_cast<int>(azar() % static_cast<uint32_t>(n)); };
  std::vector<FinRun> plan;
  for (int i = 0; i < 2; ++i) plan.push_back({true, 1 + hasta(2), hasta(300)});
  // A kill with no signature to wait for falls in the start-up.
  for (int i = 0; i < 5; ++i) plan.push_back({false, hasta(3), hasta(400)});
  for (size_t i = plan.size() - 1; i > 0; --i) {
    std::swap(plan[i], plan[static_cast<size_t>(hasta(static_cast<int>(i) + 1))]);
  }
  return plan;
}

std::string Describe(const FinRun& f) {
  return std::string(f.ordenado ? "SIGTERM" : "SIGKILL") + " " + std::to_string(f.espera_ms) +
         " ms after " + std::to_string(f.firmas) + " more signed";
}

// One signed document as the signer recorded it.
struct Firmado {
  std::string doc;
  std::string firma;
  std::string huella;
  std::string xml;
};

std::vector<Firmado> DocumentosFirmados(InstalacionReal& inst) {
  std::vector<Firmado> firmados;
  for (const std::string& fila :
       LineasDe(inst.Sql("SELECT Id, Doc, Firma, Huella FROM FCertificadaDocumento ORDER BY Id"))) {
    const size_t a = fila.find('|');
    const size_t b = fila.find('|', a + 1);
    const size_t c = fila.find('|', b + 1);
    Firmado f{fila.substr(a + 1, b - a - 1), fila.substr(b + 1, c - b - 1), fila.substr(c + 1), ""};
    f.xml = SinSaltoFinal(
        inst.Sql("SELECT DocumentoXml FROM FCertificadaDocumento WHERE Id = " + fila.substr(0, a)));
    firmados.push_back(f);
  }
  return firmados;
}

TEST(DiaCertificado, StopsAndKillsLeaveEveryDocumentSignedOnceInOneUnbrokenChain) {
  InstalacionReal inst;
  ParametroLocal(inst, "SERIE", "A");
  // The station's tick every 0.1 s, so each run's first cycle comes at
  // once, and the signed copy looked for every 20 ms.
  inst.Ajusta("IntervaloEstacionMs", "100");
  inst.Ajusta("PausaFirmaMs", "20");
  ProcesoHijo firmador = CertificacionReal(inst);
  const std::vector<FinRun> plan = PlanDelDia();
  std::vector<std::string> ordenes;
  size_t siguiente_mesa = 0;
  int orden_del_dia = 0;
  // A wave of close orders: tickets and invoices in turn, every third one
  // split between two customers.
  const auto ola = [&] {
    for (int k = 0; k < kOrdenesPorRun; ++k, ++orden_del_dia) {
      const int mesa = kMesasDia[siguiente_mesa++ % std::size(kMesasDia)];
      LineasDeOtroTerminal(inst, mesa);
      ordenes.push_back(
          CierreMesa(inst, mesa, orden_del_dia % 2 == 0 ? 'T' : 'F', orden_del_dia % 3 == 2));
    }
  };
  std::string historia = "seed " + std::to_string(kSemillaDia) + "\n";
  for (size_t r = 0; r < plan.size(); ++r) {
    const FinRun& fin = plan[r];
    historia += "run " + std::to_string(r + 1) + ": " + Describe(fin) + "\n";
    SCOPED_TRACE(historia);
    ola();
    const int antes = Firmados(inst);
    ProcesoHijo estacion = inst.Inicia({});
    EsperaHasta([&] { return Firmados(inst) >= antes + fin.firmas; }, seconds(30));
    std::this_thread::sleep_for(milliseconds(fin.espera_ms));
    ASSERT_TRUE(estacion.Vivo()) << estacion.Espera(1).texto;
    ASSERT_EQ(kill(estacion.pid(), fin.ordenado ? SIGTERM : SIGKILL), 0);
    const SalidaPrograma salida = estacion.Espera(30);
    if (fin.ordenado) {
      EXPECT_EQ(salida.codigo, 0) << salida.texto;
    }
  }
  SCOPED_TRACE(historia);

  // A last run, until every order is done and every document signed.
  ola();
  ProcesoHijo estacion = inst.Inicia({});
  ASSERT_TRUE(EsperaHasta(
      [&] {
        return inst.Sql(
                   "SELECT (SELECT count(*) FROM OrdenesImpresion WHERE Impreso = 0) + (SELECT "
                   "count(*) FROM VentasSinZeta WHERE Tipo IN ('T', 'F') AND Documento NOT IN "
                   "(SELECT Doc FROM FCertificadaDocumento))") == "0\n";
      },
      seconds(40)))
      << inst.Sql("SELECT nlinea, Impreso FROM OrdenesImpresion WHERE Impreso <> 1")
      << inst.Sql("SELECT Documento FROM VentasSinZeta") << estacion.Salida() << ColaLog(inst);
  ASSERT_EQ(kill(estacion.pid(), SIGTERM), 0);
  const SalidaPrograma salida = estacion.Espera(30);
  EXPECT_EQ(salida.codigo, 0) << salida.texto;

  // Every close order done.
  EXPECT_EQ(inst.Sql("SELECT count(*) FROM OrdenesImpresion WHERE Impreso <> 1"), "0\n");
  const std::vector<std::string> ventas =
      LineasDe(inst.Sql("SELECT Documento FROM VentasSinZeta WHERE Tipo IN ('T', 'F') ORDER BY "
                        "Documento"));
  EXPECT_NE(
      std::count_if(ventas.begin(), ventas.end(), [](const std::string& d) { return d[0] == 'T'; }),
      0);
  EXPECT_NE(
      std::count_if(ventas.begin(), ventas.end(), [](const std::string& d) { return d[0] == 'F'; }),
      0);

  // Each sale signed exactly once: one signer's row per document (a row
  // per document the signer took from its input), none refused.
  const std::vector<Firmado> firmados = DocumentosFirmados(inst);
  std::map<std::string, int> veces;
  for (const Firmado& f : firmados) ++veces[f.doc];
  for (const std::string& v : ventas) EXPECT_EQ(veces[v], 1) << v << " signings";
  EXPECT_EQ(firmados.size(), ventas.size());
  EXPECT_FALSE(fs::exists(inst.carpeta() + "/Durlix/rechazados"));
  // One identifier each, never shared.
  std::set<std::string> huellas;
  for (const Firmado& f : firmados) {
    EXPECT_EQ(f.huella.rfind("TBAI-B95123456-", 0), 0u) << f.doc;
    EXPECT_TRUE(huellas.insert(f.huella).second) << f.doc << " shares its identifier";
  }
  EXPECT_EQ(inst.Sql("SELECT count(*) FROM (SELECT Documento FROM FCertificadaConcatena GROUP BY "
                     "Documento HAVING count(*) > 1)"),
            "0\n");

  // One chain in signing order: each names the one signed before it (its
  // declared series, number, date and signature), the first none; every
  // declared series and number is its own and no other document's.
  std::set<std::string> declarados;
  std::vector<std::string> ficheros;
  for (size_t i = 0; i < firmados.size(); ++i) {
    const Firmado& f = firmados[i];
    SCOPED_TRACE(f.doc + ": " + f.xml);
    const std::string serie = ElementoXml(f.xml, "SerieFactura");
    const std::string numero = ElementoXml(f.xml, "NumFactura");
    EXPECT_EQ(serie, f.doc.substr(0, 2));
    EXPECT_EQ(numero, std::to_string(std::stoll(f.doc.substr(2))));
    EXPECT_TRUE(declarados.insert(serie + "/" + numero).second) << "declared twice";
    if (i == 0) {
      EXPECT_EQ(f.xml.find("EncadenamientoFacturaAnterior"), std::string::npos);
    } else {
      const Firmado& previo = firmados[i - 1];
      EXPECT_EQ(ElementoXml(f.xml, "SerieFacturaAnterior"),
                ElementoXml(previo.xml, "SerieFactura"));
      EXPECT_EQ(ElementoXml(f.xml, "NumFacturaAnterior"), ElementoXml(previo.xml, "NumFactura"));
      EXPECT_EQ(ElementoXml(f.xml, "FechaExpedicionFacturaAnterior"),
                ElementoXml(previo.xml, "FechaExpedicionFactura"));
      EXPECT_EQ(ElementoXml(f.xml, "SignatureValueFirmaFacturaAnterior"),
                previo.firma.substr(0, 100));
    }
    const std::string fichero = inst.carpeta() + "/sin_firmar_" + std::to_string(i) + ".xml";
    EscribirTodo(fichero, f.xml);
    ficheros.push_back(fichero);
  }
  // The schema takes every one, all checked in one run.
  std::vector<std::string> valida = {std::string(ZOV_DIR_ESQUEMA_TICKETBAI) + "/valida"};
  valida.insert(valida.end(), ficheros.begin(), ficheros.end());
  const SalidaPrograma validado = EjecutaPrograma(valida, 60);
  EXPECT_EQ(validado.codigo, 0) << validado.texto;
  for (const std::string& fichero : ficheros) {
    EXPECT_NE(validado.texto.find(fichero + " validates"), std::string::npos) << fichero << "\n"
                                                                              << validado.texto;
  }
  ::testing::Test::RecordProperty("documents", static_cast<int>(firmados.size()));
}

}  // namespace
