// Notices for two printers ("COCINA#BARRA"), written by a sales station or
// made so by the station's own rewriting of a next-course request, across
// orderly restarts while one printer is away, and across a kill that comes
// while another process holds the catalog's write lock past a claim's hold: each notice comes
// out once on each of its printers, but for at most the one whole slip a
// kill interrupted.

#include <gtest/gtest.h>
#include <signal.h>

#include <chrono>
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "e2e/avisos_real.h"

namespace {

namespace fs = std::filesystem;
using std::chrono::seconds;

// Each notice carries a mark of its own on the slip: "> Aviso <n>" for a
// line's modifier, "Siguientes <n>" for a next-course request's text.
std::vector<std::string> MarcasDe(const std::string& texto) {
  std::vector<std::string> marcas;
  for (const std::string& l : LineasDe(texto)) {
    for (const char* marca : {"> Aviso ", "Siguientes "}) {
      const size_t en = l.find(marca);
      if (en != std::string::npos) marcas.push_back(l.substr(en));
    }
  }
  return marcas;
}

// The printer's slips, each as the marks it holds.
std::vector<std::set<std::string>> ComandasDe(const InstalacionReal& inst,
                                              const std::string& impresora) {
  std::vector<std::set<std::string>> comandas;
  for (const std::string& texto : TextosPdf(Comandas(inst, impresora))) {
    const std::vector<std::string> marcas = MarcasDe(texto);
    comandas.emplace_back(marcas.begin(), marcas.end());
  }
  return comandas;
}

// Checks that each expected mark came out on the printer, and that a slip
// repeating any mark repeats exactly one earlier slip; counts those.
int Repetidas(const InstalacionReal& inst, const std::string& impresora,
              const std::set<std::string>& esperadas) {
  SCOPED_TRACE(impresora);
  int repetidas = 0;
  std::set<std::string> impresas;
  std::vector<std::set<std::string>> anteriores;
  for (const std::set<std::string>& comanda : ComandasDe(inst, impresora)) {
    std::set<std::string> ya;
    for (const std::string& m : comanda) {
      EXPECT_TRUE(esperadas.count(m)) << m << " does not go to this printer";
      if (impresas.count(m)) ya.insert(m);
    }
    if (!ya.empty()) {
      ++repetidas;
      bool entera = false;
      for (const auto& anterior : anteriores) entera = entera || anterior == ya;
      EXPECT_TRUE(entera) << "a slip repeats " << ::testing::PrintToString(ya)
                          << ", which is no whole earlier slip";
    }
    impresas.insert(comanda.begin(), comanda.end());
    anteriores.push_back(comanda);
  }
  for (const std::string& m : esperadas) EXPECT_TRUE(impresas.count(m)) << m << " never printed";
  return repetidas;
}

// A next-course request of `mesa`, as the sales screen sends it: an
// information line without a place.
std::string Siguientes(InstalacionReal& inst, int mesa, int pedido, const std::string& texto) {
  return inst.Sql(std::string("INSERT INTO avisococina (") + kColumnasAviso + ") VALUES " +
                  ValoresAviso({.mesa = mesa,
                                .articulo = texto,
                                .cantidad = 1,
                                .lugar = "",
                                .pedido = pedido,
                                .codigo = "",
                                .tipo_orden = 5}) +
                  "; UPDATE avisococina SET TipoArticulo = 'I' WHERE Id = last_insert_rowid(); "
                  "SELECT last_insert_rowid()");
}

// The station's tick every 0.1 s, and a claim holds 4 s instead of 20 (its
// revision at 1 s instead of 5): the lock below outlives a claim, its
// revision and the database's busy wait as the defaults' 30 s did.
constexpr int kPlazoReclamoMs = 4000;
constexpr auto kCerrojo = seconds(12);

void TiemposCortos(InstalacionReal& inst) {
  inst.Ajusta("IntervaloEstacionMs", "100");
  inst.Ajusta("PlazoReclamoMs", std::to_string(kPlazoReclamoMs));
  inst.Ajusta("RevisionReclamoMs", std::to_string(kPlazoReclamoMs / 4));
}

// Table `mesa` holds a line of each printer's place that went to the
// kitchen, so its next-course requests go to both.
void LineasEnCocina(InstalacionReal& inst, int mesa) {
  for (const char* lugar : kImpresoras) {
    inst.Sql(
        "INSERT INTO mesas (NMESA, CODIGO, DESCRIPCION, Cantidad, Lugarpreparacion, cocina, "
        "TipoArticulo) VALUES ('" +
        std::to_string(mesa) + "', '101', 'Ensalada', 1, '" + lugar + "', 1, 'N')");
  }
}

TEST(AvisosCompartidosReal, OrderlyRestartsWhileAPrinterIsAwayPrintNothingTwice) {
  InstalacionReal inst;
  TiemposCortos(inst);
  const fs::path barra = inst.carpeta() + "/impresoras/BARRA";
  const fs::path apartada = inst.carpeta() + "/BARRA.apartada";
  fs::rename(barra, apartada);
  LineasEnCocina(inst, 5);
  InsertaAviso(inst, {.pedido = 341, .calificador1 = "Aviso 1"});
  InsertaAviso(inst, {.lugar = "COCINA#BARRA", .pedido = 341, .calificador1 = "Aviso 2"});
  InsertaAviso(inst, {.articulo = "Caña",
                      .cantidad = 1,
                      .lugar = "BARRA",
                      .pedido = 341,
                      .codigo = "401",
                      .calificador1 = "Aviso 3"});
  Siguientes(inst, 5, 342, "Siguientes 1");
  for (int vez = 0; vez < 3; ++vez) {
    SCOPED_TRACE("run " + std::to_string(vez + 1));
    const InstalacionReal::Salida salida = inst.Ejecuta({"--ciclos", "3"}, 60);
    ASSERT_EQ(salida.codigo, 0) << salida.texto;
    ASSERT_EQ(Pendientes(inst), "3\n");
  }
  fs::rename(apartada, barra);
  ProcesoHijo estacion = inst.Inicia({});
  ASSERT_TRUE(EsperaHasta([&] { return Pendientes(inst) == "0\n"; }, seconds(60)))
      << estacion.Espera(1).texto;
  kill(estacion.pid(), SIGTERM);
  EXPECT_EQ(estacion.Espera(30).codigo, 0);
  EXPECT_EQ(Repetidas(inst, "COCINA", {"> Aviso 1", "> Aviso 2", "Siguientes 1"}), 0);
  EXPECT_EQ(Repetidas(inst, "BARRA", {"> Aviso 2", "> Aviso 3", "Siguientes 1"}), 0);
  EXPECT_EQ(inst.Sql("SELECT count(*) FROM AvisoCocinaImpresoras"), "0\n");
}

TEST(AvisosCompartidosReal, AKillUnderAWriteLockHeldPastAClaimRepeatsAtMostOneWholeSlip) {
  InstalacionReal inst;
  TiemposCortos(inst);
  LineasEnCocina(inst, 5);
  ProcesoHijo estacion = inst.Inicia({});
  // The station is in its cycles once a first notice printed and is marked.
  InsertaAviso(inst, {.pedido = 340, .calificador1 = "Aviso 0"});
  ASSERT_TRUE(EsperaHasta([&] { return Pendientes(inst) == "0\n"; }, seconds(60)))
      << estacion.Espera(1).texto;
  std::map<std::string, std::set<std::string>> esperadas{{"COCINA", {"> Aviso 0"}}, {"BARRA", {}}};
  // Six orders with a line for both printers each, then a next-course
  // request, and at once the lock, in one client: the station reads them
  // all while it can mark none.
  std::string sql;
  int n = 1;
  for (int pedido = 350; pedido < 356; ++pedido, ++n) {
    const std::string marca = "Aviso " + std::to_string(n);
    sql += std::string("INSERT INTO avisococina (") + kColumnasAviso + ") VALUES " +
           ValoresAviso({.lugar = "COCINA#BARRA", .pedido = pedido, .calificador1 = marca}) + ";\n";
    for (const char* impresora : kImpresoras) esperadas[impresora].insert("> " + marca);
  }
  sql += std::string("INSERT INTO avisococina (") + kColumnasAviso + ") VALUES " +
         ValoresAviso({.mesa = 5,
                       .articulo = "Siguientes 1",
                       .cantidad = 1,
                       .lugar = "",
                       .pedido = 360,
                       .codigo = "",
                       .tipo_orden = 5}) +
         ";\nUPDATE avisococina SET TipoArticulo = 'I' WHERE Id = last_insert_rowid();\n";
  for (const char* impresora : kImpresoras) esperadas[impresora].insert("Siguientes 1");
  ProcesoHijo cerrojo = inst.SqlInteractivo();
  cerrojo.Escribe(sql + "BEGIN EXCLUSIVE;\nSELECT 'locked';\n");
  ASSERT_TRUE(EsperaHasta([&] { return cerrojo.Salida().find("locked") != std::string::npos; },
                          seconds(30)))
      << cerrojo.Salida();
  const size_t antes = Comandas(inst, "COCINA").size() + Comandas(inst, "BARRA").size();
  std::this_thread::sleep_for(kCerrojo);
  const size_t durante = Comandas(inst, "COCINA").size() + Comandas(inst, "BARRA").size() - antes;
  ASSERT_TRUE(estacion.Vivo()) << estacion.Espera(1).texto;
  kill(estacion.pid(), SIGKILL);
  estacion.Espera(10);
  cerrojo.Escribe("COMMIT;\n");
  cerrojo.CierraEntrada();
  ASSERT_EQ(cerrojo.Espera(30).codigo, 0);
  // While it could mark nothing, the station printed one slip at most.
  EXPECT_LE(durante, 1u);

  ProcesoHijo otra = inst.Inicia({});
  ASSERT_TRUE(EsperaHasta([&] { return Pendientes(inst) == "0\n"; }, seconds(90)))
      << otra.Espera(1).texto;
  kill(otra.pid(), SIGTERM);
  EXPECT_EQ(otra.Espera(30).codigo, 0);
  int repetidas = 0;
  for (const char* impresora : kImpresoras) {
    repetidas += Repetidas(inst, impresora, esperadas[impresora]);
  }
  EXPECT_LE(repetidas, 1);
  EXPECT_EQ(inst.Sql("PRAGMA integrity_check"), "ok\n");
}

}  // namespace
