// Two print stations' program folders on one main database, both serving
// every zone, with kitchen notices arriving in waves (some for two
// printers): each notice comes out once on each of its printers, from one
// station or the other; then the same while one station is stalled
// (SIGSTOP, then SIGCONT; once for longer than a claim holds) and the
// other killed and started again, where each kill or long stall repeats
// at most one whole slip and nothing is lost.

#include <gtest/gtest.h>
#include <signal.h>

#include <chrono>
#include <filesystem>
#include <map>
#include <memory>
#include <random>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "e2e/avisos_real.h"
#include "e2e/instalacion_real.h"

namespace {

namespace fs = std::filesystem;
using std::chrono::milliseconds;
using std::chrono::seconds;

constexpr int kOlas = 8;
constexpr int kAvisosPorOla = 10;
constexpr int kPorPedido = 5;
// How long a station's claim holds without its station: the stations are
// told 5 s instead of 20 (its revision at a quarter of it, as by default).
constexpr int kPlazoReclamoMs = 5000;

using Marcas = std::set<std::string>;

// The marks ("> Aviso <n>") a slip carries.
Marcas MarcasAviso(const std::string& texto) {
  Marcas marcas;
  for (const std::string& l : LineasDe(texto)) {
    const size_t en = l.find("> Aviso ");
    if (en != std::string::npos) marcas.insert(l.substr(en));
  }
  return marcas;
}

struct DosEstaciones {
  // Both stations tick every 0.2 s and share the claims' times.
  DosEstaciones() {
    b.UsaBaseDe(a);
    for (InstalacionReal* inst : {&a, &b}) {
      inst->Ajusta("IntervaloEstacionMs", "200");
      inst->Ajusta("PlazoReclamoMs", std::to_string(kPlazoReclamoMs));
      inst->Ajusta("RevisionReclamoMs", std::to_string(kPlazoReclamoMs / 4));
    }
  }

  // Both stations up and cycling: a first notice printed, by either.
  void EsperaCiclo(ProcesoHijo& pa, ProcesoHijo& pb) {
    InsertaAviso(a, {.pedido = 339, .calificador1 = "Aviso 0"});
    esperadas["COCINA"].insert("> Aviso 0");
    ASSERT_TRUE(EsperaHasta([&] { return Pendientes(a) == "0\n"; }, seconds(60)))
        << pa.Espera(1).texto << pb.Espera(1).texto;
    std::this_thread::sleep_for(seconds(2));
    ASSERT_TRUE(pa.Vivo() && pb.Vivo());
  }

  // A wave of notices, five to an order, every third order for both
  // printers, in one script: the stations find them together.
  void Ola(int ola) {
    std::string sql = "BEGIN;";
    for (int j = 0; j < kAvisosPorOla; ++j) {
      const int n = 1 + ola * kAvisosPorOla + j;
      const int pedido = 400 + (n - 1) / kPorPedido;
      const bool dos = pedido % 3 == 2;
      const std::string marca = "Aviso " + std::to_string(n);
      sql += std::string("INSERT INTO avisococina (") + kColumnasAviso + ") VALUES " +
             ValoresAviso({.mesa = 1 + pedido % 10,
                           .lugar = dos ? "COCINA#BARRA" : "COCINA",
                           .pedido = pedido,
                           .calificador1 = marca}) +
             ";";
      esperadas["COCINA"].insert("> " + marca);
      if (dos) esperadas["BARRA"].insert("> " + marca);
    }
    a.Sql(sql + "COMMIT;");
  }

  InstalacionReal a;
  InstalacionReal b;
  std::map<std::string, Marcas> esperadas;
};

// Each expected mark printed on its printer, by one station or the other;
// a mark printed again is on a slip that repeats one whole earlier slip;
// the number of such slips.
int Repetidas(DosEstaciones& d) {
  int repetidas = 0;
  for (const char* impresora : kImpresoras) {
    SCOPED_TRACE(impresora);
    std::vector<fs::path> pdfs = Comandas(d.a, impresora);
    for (const fs::path& pdf : Comandas(d.b, impresora)) pdfs.push_back(pdf);
    std::vector<Marcas> comandas;
    for (const std::string& texto : TextosPdf(pdfs)) comandas.push_back(MarcasAviso(texto));
    const Marcas& esperadas = d.esperadas[impresora];
    std::map<std::string, int> veces;
    for (const Marcas& comanda : comandas) {
      for (const std::string& m : comanda) ++veces[m];
    }
    std::set<Marcas> repetidas_aqui;
    for (const Marcas& comanda : comandas) {
      Marcas dobles;
      for (const std::string& m : comanda) {
        EXPECT_TRUE(esperadas.count(m)) << m << " does not go to this printer";
        if (veces[m] > 1) dobles.insert(m);
      }
      if (dobles.empty()) continue;
      EXPECT_EQ(dobles, comanda) << "a slip is repeated only whole";
      repetidas_aqui.insert(comanda);
    }
    for (const std::string& m : esperadas) EXPECT_TRUE(veces.count(m)) << m << " never printed";
    for (const auto& [m, n] : veces) EXPECT_LE(n, 2) << m;
    repetidas += static_cast<int>(repetidas_aqui.size());
  }
  EXPECT_EQ(d.a.Sql("SELECT count(*) FROM avisococina WHERE Impreso <> 1"), "0\n");
  EXPECT_EQ(d.a.Sql("PRAGMA integrity_check"), "ok\n");
  return repetidas;
}

void Termina(ProcesoHijo& pa, ProcesoHijo& pb) {
  ASSERT_EQ(kill(pa.pid(), SIGTERM), 0);
  ASSERT_EQ(kill(pb.pid(), SIGTERM), 0);
  EXPECT_EQ(pa.Espera(30).codigo, 0);
  EXPECT_EQ(pb.Espera(30).codigo, 0);
}

TEST(AvisosDosEstaciones, TwoStationsServingTheSameZonesPrintEachNoticeOnce) {
  DosEstaciones d;
  ProcesoHijo pa = d.a.Inicia({});
  ProcesoHijo pb = d.b.Inicia({});
  d.EsperaCiclo(pa, pb);
  for (int ola = 0; ola < kOlas; ++ola) {
    d.Ola(ola);
    std::this_thread::sleep_for(milliseconds(300));
  }
  ASSERT_TRUE(EsperaHasta([&] { return Pendientes(d.a) == "0\n"; }, seconds(60)))
      << RegistroTexto(d.a) << "\n--\n"
      << RegistroTexto(d.b);
  // A few cycles more: nothing prints again.
  std::this_thread::sleep_for(seconds(2));
  Termina(pa, pb);
  EXPECT_EQ(Repetidas(d), 0);
}

// Waves of notices; after every other one, a fault at a seeded moment:
// the first station killed and started again, or the second stalled, once
// for longer than a claim holds.
TEST(AvisosDosEstaciones, StallsAndKillsOfOneStationRepeatAtMostOneSlipEach) {
  DosEstaciones d;
  const uint32_t semilla = 20260301;
  std::mt19937 azar(semilla);
  std::unique_ptr<ProcesoHijo> pa(new ProcesoHijo(d.a.Inicia({})));
  ProcesoHijo pb = d.b.Inicia({});
  d.EsperaCiclo(*pa, pb);
  std::string historia = "seed " + std::to_string(semilla) + "\n";
  int faltas = 0;
  for (int ola = 0; ola < kOlas; ++ola) {
    d.Ola(ola);
    // Every other wave both stations print together.
    if (ola % 2 == 0) {
      std::this_thread::sleep_for(milliseconds(400));
      continue;
    }
    std::this_thread::sleep_for(milliseconds(azar() % 40));
    if (ola % 4 == 1) {
      historia += "kill after wave " + std::to_string(ola) + "\n";
      ++faltas;
      kill(pa->pid(), SIGKILL);
      pa->Espera(10);
      pa.reset(new ProcesoHijo(d.a.Inicia({})));
      // Back in its cycles for the next wave, which both print (a start-up
      // and a few short ticks).
      std::this_thread::sleep_for(seconds(3));
    } else {
      const bool larga = ola == 3;
      const milliseconds parada(larga ? kPlazoReclamoMs + 3000 : 200 + azar() % 1500);
      historia += "stall " + std::to_string(parada.count()) + " ms after wave " +
                  std::to_string(ola) + "\n";
      if (larga) ++faltas;
      ASSERT_EQ(kill(pb.pid(), SIGSTOP), 0);
      std::this_thread::sleep_for(parada);
      ASSERT_EQ(kill(pb.pid(), SIGCONT), 0);
    }
  }
  SCOPED_TRACE(historia);
  ASSERT_TRUE(EsperaHasta([&] { return Pendientes(d.a) == "0\n"; }, seconds(60)))
      << RegistroTexto(d.a) << "\n--\n"
      << RegistroTexto(d.b);
  std::this_thread::sleep_for(seconds(2));
  Termina(*pa, pb);
  EXPECT_LE(Repetidas(d), faltas);
}

}  // namespace
