// A peak hour on the real binaries: one print station (zovedadoz, headless)
// on a demo installation, and around it, at once:
//   - the kitchen notices of six sales terminals, each its own writer
//     with its own connection: a burst of 5 to 15 notices of one table
//     (1 to 15, the zones the station serves) for one place (COCINA or
//     BARRA), in one transaction, then a pause drawn evenly between 0 and
//     twice the mean that makes the rate (20 notices a second together:
//     a 3 s mean pause at 10 notices a burst);
//   - another till's close orders (300 an hour: a pause drawn evenly
//     between half and one and a half times 12 s), each for a table of the
//     hall holding that till's two lines (12,10), for 1 to 4 customers,
//     each paying in cash, by card or split between the two;
//   - four sales terminals (zovedadoz with their web doors, their own
//     folders on the station's database, serving no zone of their own)
//     where a waiter types two to four codes on the terminal's own table
//     and collects it, again and again.
// Measured and checked:
//   - each notice from its row committed to its slip renamed into its
//     printer's folder (seen through inotify): the worst over the poll
//     must be at most 100 ms;
//   - each close order from its row committed to its row marked done
//     (the transaction that records its sales), polled every 20 ms: no
//     order may wait longer than one poll and one second, that is, it is
//     taken by the first cycle after it came;
//   - the station's resident memory every 10 s: on a run of three minutes
//     or more, the last minute's largest sample within 10 % of the second
//     minute's (the first minute fills the caches);
//   - every notice on exactly one slip, of its own place, once; every
//     order done once, its sales recorded once each with their lines, the
//     amounts shared in cents; every door's collection recorded once;
//     each series numbered with no gap and no double.
// Flags: --segundos N (600), --avisos-por-segundo R (20), --terminales N
// (6), --cierres-por-hora N (300), --puertas N (4), and the bounds
// --exceso-aviso-ms N (100) and --exceso-orden-ms N (1000) over the poll.
// Its CTest case runs it for 12 s, its close orders three times as often,
// with bounds that still catch a missed cycle on the sanitizers' build; the
// ten minutes are run by hand, e.g.
//   taskset -c 0,1 build/zovcargapunta --segundos 600

#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/inotify.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <mutex>
#include <numeric>
#include <random>
#include <stdexcept>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "core/dinero.h"
#include "e2e/avisos_real.h"
#include "e2e/instalacion_real.h"
#include "e2e/puerta_web.h"
#include "platform/database_text.h"
#include "platform/sql_dialect.h"

namespace {

namespace fs = std::filesystem;
using Reloj = std::chrono::steady_clock;
using std::chrono::milliseconds;
using std::chrono::seconds;

struct Parametros {
  int segundos = 600;
  double avisos_por_segundo = 20;
  int terminales = 6;
  double cierres_por_hora = 300;
  int puertas = 4;
  // The worst notice's wait over the poll, and an order's over the poll,
  // allowed; the goals are for the release build (the sanitizers' build
  // runs every slip several times slower).
  double exceso_aviso_ms = 100;
  double exceso_orden_ms = 1000;
};
Parametros g_carga;

// The demo's station runs a cycle every third tick of its one-second timer.
constexpr double kSondeoMs = 3000;
constexpr int kRafagaMinima = 5;
constexpr int kRafagaMaxima = 15;
// The hall's tables the close orders take, copies of table 1 (SALON).
constexpr int kPrimeraMesaCierre = 101;
constexpr int kMesasCierre = 24;
// The doors' own tables, copies of the bar's table 16 (a zone the station
// does not serve).
constexpr int kPrimeraMesaPuerta = 301;
// Each notice's modifier "Carga <n>", printed on its slip as "> Carga <n>".
const std::string kMarcaCarga = "> Carga ";

double Ms(Reloj::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

int CompararTextoCarga(void*, int a_bytes, const void* a, int b_bytes, const void* b) {
  return platform::CompareSpanish(std::string_view(static_cast<const char*>(a), a_bytes),
                                  std::string_view(static_cast<const char*>(b), b_bytes));
}

// The driver's own connection to the main catalog, as another terminal
// has it: the server's collation registered, a lock waited for up to 5 s.
// Errors raise std::runtime_error.
class BaseCarga {
 public:
  explicit BaseCarga(const std::string& fichero) {
    if (sqlite3_open_v2(fichero.c_str(), &db_, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
      sqlite3_close(db_);
      throw std::runtime_error("cannot open " + fichero);
    }
    sqlite3_busy_timeout(db_, 5000);
    sqlite3_create_collation(db_, std::string(platform::kTextCollation).c_str(), SQLITE_UTF8,
                             nullptr, CompararTextoCarga);
  }
  ~BaseCarga() { sqlite3_close(db_); }
  BaseCarga(const BaseCarga&) = delete;
  BaseCarga& operator=(const BaseCarga&) = delete;

  void Ejecuta(const std::string& sql) {
    char* error = nullptr;
    if (sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, &error) != SQLITE_OK) {
      const std::string texto = error ? error : "?";
      sqlite3_free(error);
      sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
      throw std::runtime_error("sqlite: " + texto + " in " + sql.substr(0, 200));
    }
  }
  // The first column of every row.
  std::vector<int64_t> Enteros(const std::string& sql) {
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(db_, sql.c_str(), -1, &st, nullptr) != SQLITE_OK) {
      throw std::runtime_error(std::string("sqlite: ") + sqlite3_errmsg(db_));
    }
    std::vector<int64_t> valores;
    int rc;
    while ((rc = sqlite3_step(st)) == SQLITE_ROW) valores.push_back(sqlite3_column_int64(st, 0));
    sqlite3_finalize(st);
    if (rc != SQLITE_DONE) throw std::runtime_error(std::string("sqlite: ") + sqlite3_errmsg(db_));
    return valores;
  }
  int64_t Entero(const std::string& sql) {
    const std::vector<int64_t> v = Enteros(sql);
    return v.empty() ? 0 : v[0];
  }

 private:
  sqlite3* db_ = nullptr;
};

struct AvisoCarga {
  int n = 0;
  std::string lugar;
  Reloj::time_point escrito;
};

struct OrdenCarga {
  int64_t nlinea = 0;
  int mesa = 0;
  int clientes = 0;
  Reloj::time_point escrita;
  Reloj::time_point hecha;
  bool terminada = false;
};

// Cents as the queue writes an amount: "4.04".
std::string Cifra(Centimos c) {
  char texto[32];
  std::snprintf(texto, sizeof texto, "%lld.%02lld", static_cast<long long>(c / 100),
                static_cast<long long>(c % 100));
  return texto;
}

// The VALUES of a close order of the table for `clientes` customers, each
// paying by a form drawn from cash, card and the split between the two.
std::string ValoresCierre(int mesa, int clientes, std::mt19937& azar) {
  const char* formas[] = {"CON", "TAR", "XXX"};
  if (clientes == 1) {
    const std::string f = formas[azar() % 2];
    return std::to_string(mesa) + ", 0, 2, 2, '" + f +
           "', 'CON', 'TAR', 'T', '', '0', '', NULL, NULL";
  }
  const std::vector<int64_t> importes = ReparteIgual(1210, clientes);
  std::string lista;
  Centimos partido = 0;
  for (int i = 0; i < clientes; ++i) {
    const std::string f = formas[azar() % 3];
    if (f == "XXX") partido += importes[static_cast<size_t>(i)];
    lista += (i ? "," : "") + Cifra(importes[static_cast<size_t>(i)]) + "#0#0#0#" + f;
  }
  std::string importes_partidos = "NULL, NULL";
  if (partido != 0) {
    const std::vector<int64_t> mitades = ReparteIgual(partido, 2);
    importes_partidos = Cifra(mitades[0]) + ", " + Cifra(mitades[1]);
  }
  return std::to_string(mesa) + ", 0, 2, 2, 'CON', 'CON', 'TAR', 'T', '', '" + lista + "', '', " +
         importes_partidos;
}

// Copies of a table of the demo under new numbers.
void CopiaMesas(InstalacionReal& inst, int modelo, int primera, int cuantas) {
  std::string sql =
      "CREATE TEMP TABLE copia AS SELECT * FROM DefMesas WHERE nMesa = " + std::to_string(modelo) +
      ";";
  for (int k = 0; k < cuantas; ++k) {
    const std::string n = std::to_string(primera + k);
    sql += "UPDATE copia SET nMesa = " + n + ", Codigo = " + n + ", Descripcion = 'Mesa " + n +
           "'; INSERT INTO DefMesas SELECT * FROM copia;";
  }
  inst.Sql(sql);
}

// The moment each slip was renamed into its printer's folder, watched
// through inotify from before the station starts until Para.
class VigiaComandas {
 public:
  explicit VigiaComandas(const std::vector<std::string>& carpetas)
      : fd_(inotify_init1(IN_NONBLOCK | IN_CLOEXEC)) {
    if (fd_ < 0) throw std::runtime_error("inotify_init1");
    for (const std::string& c : carpetas) {
      const int w = inotify_add_watch(fd_, c.c_str(), IN_MOVED_TO | IN_CLOSE_WRITE);
      if (w < 0) throw std::runtime_error("inotify_add_watch " + c);
      carpetas_[w] = c;
    }
    hilo_ = std::thread([this] { Vigila(); });
  }
  ~VigiaComandas() {
    Para();
    close(fd_);
  }
  void Para() {
    parar_ = true;
    if (hilo_.joinable()) hilo_.join();
  }
  // Path of each slip and when it came.
  std::map<std::string, Reloj::time_point> Vistas() {
    std::lock_guard<std::mutex> l(m_);
    return vistas_;
  }

 private:
  void Vigila() {
    alignas(inotify_event) char bufer[16384];
    while (!parar_) {
      pollfd p{fd_, POLLIN, 0};
      if (poll(&p, 1, 100) <= 0) continue;
      const auto ahora = Reloj::now();
      ssize_t n;
      while ((n = read(fd_, bufer, sizeof bufer)) > 0) {
        for (ssize_t i = 0; i < n;) {
          const auto* e = reinterpret_cast<const inotify_event*>(bufer + i);
          const std::string nombre = e->len > 0 ? e->name : "";
          if (fs::path(nombre).extension() == ".pdf" && nombre[0] != '.') {
            std::lock_guard<std::mutex> l(m_);
            vistas_.emplace(carpetas_[e->wd] + "/" + nombre, ahora);
          }
          i += static_cast<ssize_t>(sizeof(inotify_event) + e->len);
        }
      }
    }
  }

  const int fd_;
  std::map<int, std::string> carpetas_;
  std::atomic<bool> parar_{false};
  std::mutex m_;
  std::map<std::string, Reloj::time_point> vistas_;
  std::thread hilo_;
};

double RssMb(pid_t pid) {
  std::ifstream estado("/proc/" + std::to_string(pid) + "/status");
  std::string linea;
  while (std::getline(estado, linea)) {
    if (linea.rfind("VmRSS:", 0) == 0) return std::stod(linea.substr(6)) / 1024;
  }
  return 0;
}

double Peor(const std::vector<double>& v) {
  return v.empty() ? 0 : *std::max_element(v.begin(), v.end());
}

double Percentil(std::vector<double> v, double p) {
  if (v.empty()) return 0;
  std::sort(v.begin(), v.end());
  return v[std::min(v.size() - 1, static_cast<size_t>(p * static_cast<double>(v.size())))];
}

TEST(CargaPunta, APeakHourOnTheRealStationKeepsItsTimesItsMemoryAndEveryRowOnce) {
  const Parametros& P = g_carga;
  InstalacionReal estacion;
  CajaSerieUnaCopia(estacion);
  CopiaMesas(estacion, 1, kPrimeraMesaCierre, kMesasCierre);
  CopiaMesas(estacion, 16, kPrimeraMesaPuerta, P.puertas);
  std::vector<std::unique_ptr<InstalacionReal>> terminales;
  for (int k = 0; k < P.puertas; ++k) {
    terminales.push_back(std::make_unique<InstalacionReal>());
    InstalacionReal& t = *terminales.back();
    t.UsaBaseDe(estacion);
    ParametroLocal(t, "MESA_DEFECTO", std::to_string(kPrimeraMesaPuerta + k));
    // A station serving a zone no table is in: the terminal's own takes no
    // notice or order from the station measured.
    std::ofstream(t.carpeta() + "/Brevindo.dat", std::ios::binary) << "NINGUNA#\r\n";
  }
  std::vector<std::string> carpetas;
  for (const char* impresora : kImpresoras) {
    carpetas.push_back(estacion.carpeta() + "/impresoras/" + impresora);
    fs::create_directories(carpetas.back());
  }
  VigiaComandas vigia(carpetas);
  ProcesoHijo programa = estacion.Inicia({"--desatendido"});
  std::vector<std::unique_ptr<PuertaWeb>> puertas;
  for (auto& t : terminales) {
    puertas.push_back(std::make_unique<PuertaWeb>(*t));
    ASSERT_TRUE(puertas.back()->Escucha()) << puertas.back()->programa().Salida();
  }
  for (auto& web : puertas) {
    const Json estado = web->EsperaEstado(
        [](const Json& e) { return !PuertaWeb::Teclas(e, kVentana, "BtFamilia").empty(); },
        seconds(90));
    ASSERT_TRUE(PuertaWeb::Visible(estado, kVentana)) << estado.dump().substr(0, 2000);
  }
  // The station up and cycling: one notice of its own printed.
  {
    BaseCarga base(estacion.BaseDatos());
    base.Ejecuta(std::string("INSERT INTO avisococina (") + kColumnasAviso + ") VALUES " +
                 ValoresAviso(Aviso{}));
    ASSERT_TRUE(EsperaHasta([&] { return vigia.Vistas().size() == 1; }, seconds(60)))
        << RegistroTexto(estacion);
  }

  const auto inicio = Reloj::now();
  const auto fin = inicio + seconds(P.segundos);
  std::mutex m;
  std::vector<AvisoCarga> avisos;
  std::vector<OrdenCarga> ordenes;
  std::vector<std::pair<double, double>> memoria;  // seconds since the start, MB
  std::atomic<int> numero{0};
  std::atomic<int> cobros{0};
  std::vector<double> respuestas_puerta;
  std::vector<std::string> fallos;
  std::vector<std::thread> hilos;

  const double media_pausa_s =
      P.terminales * (kRafagaMinima + kRafagaMaxima) / 2.0 / P.avisos_por_segundo;
  for (int t = 0; t < P.terminales; ++t) {
    hilos.emplace_back([&, t] {
      try {
        BaseCarga base(estacion.BaseDatos());
        std::mt19937 azar(std::random_device{}());
        std::uniform_real_distribution<double> pausa(0, 2 * media_pausa_s);
        std::uniform_int_distribution<int> rafaga(kRafagaMinima, kRafagaMaxima);
        std::uniform_int_distribution<int> mesa(1, 15);
        auto siguiente = Reloj::now();
        for (int r = 0;; ++r) {
          siguiente += std::chrono::duration_cast<Reloj::duration>(
              std::chrono::duration<double>(pausa(azar)));
          if (siguiente >= fin) break;
          std::this_thread::sleep_until(siguiente);
          const bool cocina = azar() % 2 == 0;
          Aviso a{.mesa = mesa(azar),
                  .articulo = cocina ? "Ensalada" : "Caña",
                  .cantidad = 1,
                  .lugar = cocina ? "COCINA" : "BARRA",
                  .pedido = 1000 + t * 10000 + r,
                  .codigo = cocina ? "101" : "401"};
          std::vector<int> numeros;
          std::string sql = "BEGIN;";
          for (int k = rafaga(azar); k > 0; --k) {
            numeros.push_back(++numero);
            a.calificador1 = "Carga " + std::to_string(numeros.back());
            sql += std::string("INSERT INTO avisococina (") + kColumnasAviso + ") VALUES " +
                   ValoresAviso(a) + ";";
          }
          base.Ejecuta(sql + "COMMIT;");
          const auto escrito = Reloj::now();
          std::lock_guard<std::mutex> l(m);
          for (int n : numeros) avisos.push_back({n, a.lugar, escrito});
        }
      } catch (const std::exception& e) {
        std::lock_guard<std::mutex> l(m);
        fallos.push_back(std::string("terminal: ") + e.what());
      }
    });
  }

  // Another till's close orders, and the watch of their rows.
  hilos.emplace_back([&] {
    try {
      BaseCarga base(estacion.BaseDatos());
      std::mt19937 azar(std::random_device{}());
      const double media_s = 3600 / P.cierres_por_hora;
      std::uniform_real_distribution<double> pausa(media_s / 2, media_s * 3 / 2);
      std::vector<int> libres;
      for (int k = 0; k < kMesasCierre; ++k) libres.push_back(kPrimeraMesaCierre + k);
      auto siguiente = Reloj::now() + std::chrono::duration_cast<Reloj::duration>(
                                          std::chrono::duration<double>(pausa(azar)));
      for (;;) {
        bool pendientes = false;
        {
          std::lock_guard<std::mutex> l(m);
          for (OrdenCarga& o : ordenes) pendientes = pendientes || !o.terminada;
        }
        if (Reloj::now() >= fin + seconds(60) || (Reloj::now() >= fin && !pendientes)) break;
        if (Reloj::now() >= siguiente && siguiente < fin && !libres.empty()) {
          const int mesa = libres[azar() % libres.size()];
          libres.erase(std::find(libres.begin(), libres.end(), mesa));
          LineasDeOtroTerminal(estacion, mesa);
          const int clientes = 1 + static_cast<int>(azar() % 4);
          base.Ejecuta(
              "INSERT INTO OrdenesImpresion (Nmesa, Impreso, Tipo, Caja, Formapago, FormaPago1, "
              "FormaPago2, Tipodocumento, Lineas, Clientes, operador, Importe1, iMPORTE2) VALUES "
              "(" +
              ValoresCierre(mesa, clientes, azar) + ")");
          const auto escrita = Reloj::now();
          const int64_t nlinea = base.Entero("SELECT max(nlinea) FROM OrdenesImpresion");
          std::lock_guard<std::mutex> l(m);
          ordenes.push_back({nlinea, mesa, clientes, escrita, {}, false});
          siguiente += std::chrono::duration_cast<Reloj::duration>(
              std::chrono::duration<double>(pausa(azar)));
        }
        std::string lista;
        {
          std::lock_guard<std::mutex> l(m);
          for (const OrdenCarga& o : ordenes) {
            if (!o.terminada) lista += (lista.empty() ? "" : ",") + std::to_string(o.nlinea);
          }
        }
        if (!lista.empty()) {
          const std::vector<int64_t> hechas = base.Enteros(
              "SELECT nlinea FROM OrdenesImpresion WHERE Impreso <> 0 AND nlinea IN (" + lista +
              ")");
          const auto ahora = Reloj::now();
          std::lock_guard<std::mutex> l(m);
          for (OrdenCarga& o : ordenes) {
            if (!o.terminada && std::count(hechas.begin(), hechas.end(), o.nlinea) > 0) {
              o.terminada = true;
              o.hecha = ahora;
              // Its table is free once its sales took every line.
              libres.push_back(o.mesa);
            }
          }
        }
        std::this_thread::sleep_for(milliseconds(20));
      }
    } catch (const std::exception& e) {
      std::lock_guard<std::mutex> l(m);
      fallos.push_back(std::string("orders: ") + e.what());
    }
  });

  // The waiters at the doors.
  for (auto& web : puertas) {
    hilos.emplace_back([&, w = web.get()] {
      std::mt19937 azar(std::random_device{}());
      const char* codigos[] = {"101", "403", "401"};
      const auto medida = [&](auto&& accion) {
        const auto antes = Reloj::now();
        const auto r = accion();
        std::lock_guard<std::mutex> l(m);
        respuestas_puerta.push_back(Ms(Reloj::now() - antes));
        return r;
      };
      while (Reloj::now() < fin) {
        for (int k = 2 + static_cast<int>(azar() % 3); k > 0; --k) {
          const auto [codigo, tras] = medida([&] { return w->TecleaCodigo(codigos[azar() % 3]); });
          if (codigo != 200) {
            std::lock_guard<std::mutex> l(m);
            fallos.push_back("a typed code answered " + std::to_string(codigo));
          }
          std::this_thread::sleep_for(milliseconds(500 + azar() % 1000));
        }
        CobraPorLaPuerta(*w);
        if (::testing::Test::HasFatalFailure()) return;
        ++cobros;
        std::this_thread::sleep_for(milliseconds(2000 + azar() % 3000));
      }
    });
  }

  // The station's memory every 10 s.
  hilos.emplace_back([&] {
    for (auto t = inicio; t < fin; t += seconds(10)) {
      std::this_thread::sleep_until(t);
      std::lock_guard<std::mutex> l(m);
      memoria.emplace_back(Ms(t - inicio) / 1000, RssMb(programa.pid()));
    }
  });
  for (std::thread& h : hilos) h.join();

  // The last notices printed, and a few cycles more.
  BaseCarga base(estacion.BaseDatos());
  EXPECT_TRUE(EsperaHasta(
      [&] {
        return base.Entero(
                   "SELECT count(*) FROM avisococina WHERE Impreso = 0 AND Calificador1 "
                   "LIKE 'Carga %'") == 0;
      },
      seconds(60)))
      << RegistroTexto(estacion).substr(0, 20000);
  std::this_thread::sleep_for(seconds(4));
  vigia.Para();
  EXPECT_TRUE(programa.Vivo());
  for (auto& web : puertas) {
    kill(web->programa().pid(), SIGTERM);
    EXPECT_EQ(web->programa().Espera(30).codigo, 0);
  }
  kill(programa.pid(), SIGTERM);
  EXPECT_EQ(programa.Espera(30).codigo, 0);
  for (const std::string& f : fallos) ADD_FAILURE() << f;

  // Notices: each on one slip of its own place, once.
  const std::map<std::string, Reloj::time_point> vistas = vigia.Vistas();
  std::map<int, std::vector<std::pair<std::string, Reloj::time_point>>> hojas;
  size_t comandas = 0;
  for (const std::string& c : carpetas) {
    for (const auto& e : fs::directory_iterator(c)) {
      if (e.path().extension() != ".pdf") continue;
      ++comandas;
      const auto vista = vistas.find(e.path().string());
      ASSERT_NE(vista, vistas.end()) << e.path() << " was never seen coming";
      for (const std::string& l : LineasDe(TextoPdf(e.path()))) {
        if (l.rfind(kMarcaCarga, 0) == 0) {
          hojas[std::stoi(l.substr(kMarcaCarga.size()))].emplace_back(
              fs::path(c).filename().string(), vista->second);
        }
      }
    }
  }
  std::vector<double> esperas_aviso;
  int perdidos = 0;
  int repetidos = 0;
  for (const AvisoCarga& a : avisos) {
    const auto h = hojas.find(a.n);
    if (h == hojas.end()) {
      ++perdidos;
      continue;
    }
    repetidos += static_cast<int>(h->second.size()) - 1;
    EXPECT_EQ(h->second[0].first, a.lugar) << "Carga " << a.n;
    esperas_aviso.push_back(Ms(h->second[0].second - a.escrito));
  }
  EXPECT_EQ(perdidos, 0);
  EXPECT_EQ(repetidos, 0);
  EXPECT_EQ(hojas.size(), avisos.size());

  // Orders: each done, once, in time; their sales and the doors'.
  std::vector<double> esperas_orden;
  int clientes = 0;
  for (const OrdenCarga& o : ordenes) {
    EXPECT_TRUE(o.terminada) << "order " << o.nlinea << " never done";
    if (o.terminada) esperas_orden.push_back(Ms(o.hecha - o.escrita));
    clientes += o.clientes;
  }
  const std::string cierres = "CAST(Mesa AS INTEGER) BETWEEN " +
                              std::to_string(kPrimeraMesaCierre) + " AND " +
                              std::to_string(kPrimeraMesaCierre + kMesasCierre - 1);
  EXPECT_EQ(base.Entero("SELECT count(*) FROM VentasSinZeta WHERE " + cierres), clientes);
  EXPECT_EQ(base.Entero("SELECT CAST(round(sum(Importe) * 100) AS INTEGER) FROM VentasSinZeta "
                        "WHERE " +
                        cierres),
            1210 * static_cast<int64_t>(ordenes.size()));
  EXPECT_EQ(base.Entero("SELECT count(*) FROM VentasSinZeta WHERE CAST(Mesa AS INTEGER) >= " +
                        std::to_string(kPrimeraMesaPuerta)),
            cobros.load());
  EXPECT_EQ(base.Entero("SELECT count(*) FROM (SELECT Documento FROM VentasSinZeta GROUP BY "
                        "Documento HAVING count(*) > 1)"),
            0);
  EXPECT_EQ(base.Entero("SELECT count(*) FROM (SELECT v.Documento FROM VentasSinZeta v LEFT JOIN "
                        "LineasVentasSinZeta l ON l.Documento = v.Documento GROUP BY v.Documento "
                        "HAVING l.Documento IS NULL OR abs(v.Importe - sum(l.Numerico)) > 0.005)"),
            0);
  EXPECT_EQ(base.Entero("SELECT count(*) FROM (SELECT substr(Documento, 1, 2) FROM VentasSinZeta "
                        "GROUP BY substr(Documento, 1, 2) HAVING count(*) <> count(DISTINCT "
                        "Numero) OR min(Numero) <> 1 OR max(Numero) <> count(*))"),
            0);
  EXPECT_EQ(base.Entero("SELECT count(*) FROM OrdenesImpresion WHERE Impreso = 0"), 0);

  // The goals.
  const double exceso = Peor(esperas_aviso) - kSondeoMs;
  EXPECT_LE(exceso, P.exceso_aviso_ms)
      << "the worst notice waited " << Peor(esperas_aviso) << " ms";
  EXPECT_LE(Peor(esperas_orden), kSondeoMs + P.exceso_orden_ms);
  double segundo_minuto = 0;
  double ultimo_minuto = 0;
  for (const auto& [s, mb] : memoria) {
    if (s >= 60 && s < 120) segundo_minuto = std::max(segundo_minuto, mb);
    if (s >= P.segundos - 60) ultimo_minuto = std::max(ultimo_minuto, mb);
  }
  if (P.segundos >= 180) {
    EXPECT_LE(ultimo_minuto, segundo_minuto * 1.10);
  }

  std::string rss;
  for (const auto& [s, mb] : memoria) {
    char t[48];
    std::snprintf(t, sizeof t, " %.0fs:%.1f", s, mb);
    rss += t;
  }
  std::printf(
      "segundos %d, avisos %zu en %zu comandas, ordenes %zu (%d clientes), cobros por las "
      "puertas %d\n"
      "aviso a comanda: media %.0f ms, p99 %.0f ms, max %.0f ms, exceso sobre el sondeo %.0f ms\n"
      "orden a venta: media %.0f ms, max %.0f ms\n"
      "puertas: respuesta p99 %.0f ms, max %.0f ms\n"
      "memoria MB:%s\n  segundo minuto %.1f, ultimo minuto %.1f\n",
      P.segundos, avisos.size(), comandas, ordenes.size(), clientes, cobros.load(),
      esperas_aviso.empty() ? 0
                            : std::accumulate(esperas_aviso.begin(), esperas_aviso.end(), 0.0) /
                                  static_cast<double>(esperas_aviso.size()),
      Percentil(esperas_aviso, 0.99), Peor(esperas_aviso), exceso,
      esperas_orden.empty() ? 0
                            : std::accumulate(esperas_orden.begin(), esperas_orden.end(), 0.0) /
                                  static_cast<double>(esperas_orden.size()),
      Peor(esperas_orden), Percentil(respuestas_puerta, 0.99), Peor(respuestas_puerta), rss.c_str(),
      segundo_minuto, ultimo_minuto);
}

}  // namespace

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  for (int i = 1; i + 1 < argc; i += 2) {
    const std::string flag = argv[i];
    const double valor = std::stod(argv[i + 1]);
    if (flag == "--segundos") {
      g_carga.segundos = static_cast<int>(valor);
    } else if (flag == "--avisos-por-segundo") {
      g_carga.avisos_por_segundo = valor;
    } else if (flag == "--terminales") {
      g_carga.terminales = static_cast<int>(valor);
    } else if (flag == "--cierres-por-hora") {
      g_carga.cierres_por_hora = valor;
    } else if (flag == "--puertas") {
      g_carga.puertas = static_cast<int>(valor);
    } else if (flag == "--exceso-aviso-ms") {
      g_carga.exceso_aviso_ms = valor;
    } else if (flag == "--exceso-orden-ms") {
      g_carga.exceso_orden_ms = valor;
    } else {
      std::fprintf(stderr,
                   "usage: zovcargapunta [--segundos N] [--avisos-por-segundo R] [--terminales "
                   "N] [--cierres-por-hora N] [--puertas N] [--exceso-aviso-ms N] "
                   "[--exceso-orden-ms N]\n");
      return 2;
    }
  }
  return RUN_ALL_TESTS();
}
