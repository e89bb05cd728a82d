// Interleavings of several terminals on a few shared tables, drawn from
// seeds: two tills on one main database, each through its own web door and
// with its own station, a hand-held writing and voiding lines straight in
// the lines' store, and another till's close orders. Each step is what a
// person does: type a line, send to the kitchen, print the pre-bill, open a
// transfer (a printed table's whole-table one waits on its plan) or a
// payment form in one to three parts and confirm it later (the other
// terminals acting meanwhile, a hand-held's line arriving while every form
// is up), a hand-held's line or void, a close order, another table made
// current; and what befalls terminals: a till killed outright (while it
// collects or transfers, or idle) and started again, a till stopped for a
// step, another process holding the database's write lock. After every
// step, read from the database: every unit rung up is on its open table or
// in exactly one sale, to the cent; each sale adds up to its lines; each
// series is numbered without a gap or a double. Throughout the run, a
// watcher reads the store over and over: no table stored free holds lines
// at any moment. After each sequence, from the printers: every line the
// kitchen sends marked sent printed on exactly one slip (at least one once
// a till was killed: a slip printed and not yet marked is printed again).
// A failing sequence prints its seed and its steps; the seed in
// ZOV_SEMILLA_TERMINALES (or a list of them, "4,5,6") runs alone
// (ZOV_PASOS_TERMINALES steps long), and ZOV_TRAZA_TERMINALES prints every
// sequence's steps. The long run on demand is scripts/generador-terminales
// (README, "Tests").

#include <gtest/gtest.h>
#include <signal.h>

#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <future>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <random>
#include <regex>
#include <string>
#include <thread>
#include <tuple>
#include <utility>
#include <vector>

#include "core/dinero.h"
#include "e2e/avisos_real.h"
#include "e2e/instalacion_real.h"
#include "e2e/puerta_web.h"

namespace terminales_mesa {

namespace fs = std::filesystem;
using std::chrono::milliseconds;
using std::chrono::seconds;

// The shared tables of the dining room.
const std::vector<int> kMesas = {6, 7, 8};

// The articles a step types or a hand-held writes, as the demo sells them.
struct Articulo {
  const char* codigo;
  const char* descripcion;
  double precio;
  const char* grupo;
  const char* lugar;
  const char* familia;
};
const std::vector<Articulo> kArticulos = {{"101", "Ensalada", 8.5, "4", "COCINA", "01"},
                                          {"403", "Agua", 1.8, "0", "BARRA", "04"},
                                          {"404", "Café", 1.5, "0", "BARRA", "04"}};

enum class Accion {
  kTeclea,        // the till types the article on its current table
  kCocina,        // the till's kitchen key
  kPrecuenta,     // the till's pre-bill key (F1) on its current shared table
  kAbreTraspaso,  // the till's transfer towards `mesa`, left open: the
                  // line-transfer form, or a printed table's plan
  kTraspasa,      // the open transfer confirmed: "Todas" and "Traspasar" on
                  // the form, or the destination touched on the plan
  kAbreCobro,     // the till's payment form, every line chosen, in `indice`
                  // parts, left open
  kAbreParcial,   // the same without the first line
  kCobra,         // "Cobrar" on the till's open payment form
  kCambiaMesa,    // the till makes `mesa` current from the plan
  kLineaPda,      // a hand-held puts the article on `mesa`, not yet sent
  kAnulaPda,      // a hand-held voids the `indice`-th line of `mesa`
  kOrdenCierre,   // another till's close order for `mesa`, in cash
  kMata,          // the till killed outright (its open form confirmed a
                  // moment before), then started again
  kPara,          // the till stopped (SIGSTOP) while the next step runs
  kSigue,         // the stopped till goes on (SIGCONT)
  kBloquea,       // another process holds the write lock while the next
                  // step runs
};

struct Paso {
  Accion accion;
  int caja = 0;  // 0 or 1: the till acting
  int mesa = 0;
  int articulo = 0;  // index into kArticulos
  int indice = 0;
};

std::string Describe(const Paso& p) {
  const std::string caja = "caja " + std::to_string(p.caja + 1) + " ";
  const std::string mesa = std::to_string(p.mesa);
  const std::string art = kArticulos[p.articulo].descripcion;
  switch (p.accion) {
    case Accion::kTeclea:
      return caja + "teclea " + art;
    case Accion::kCocina:
      return caja + "envia a cocina";
    case Accion::kPrecuenta:
      return caja + "imprime la cuenta";
    case Accion::kAbreTraspaso:
      return caja + "abre traspaso a mesa " + mesa;
    case Accion::kTraspasa:
      return caja + "traspasa todas";
    case Accion::kAbreCobro:
      return caja + "abre cobro en " + std::to_string(p.indice) + " partes";
    case Accion::kAbreParcial:
      return caja + "abre cobro parcial en " + std::to_string(p.indice) + " partes";
    case Accion::kCobra:
      return caja + "cobra";
    case Accion::kCambiaMesa:
      return caja + "pasa a mesa " + mesa;
    case Accion::kLineaPda:
      return "pda pone " + art + " en mesa " + mesa;
    case Accion::kAnulaPda:
      return "pda anula linea " + std::to_string(p.indice) + " de mesa " + mesa;
    case Accion::kOrdenCierre:
      return "orden de cierre de mesa " + mesa;
    case Accion::kMata:
      return caja + "muere y arranca";
    case Accion::kPara:
      return caja + "se para";
    case Accion::kSigue:
      return caja + "sigue";
    case Accion::kBloquea:
      return "otro proceso bloquea la base";
  }
  return "?";
}

// A sequence of `pasos` steps drawn from the seed. The draw keeps a model
// of each till's open form, so that a form opened is confirmed later (a
// hand-held's line arriving right after it opened), and of a stopped till,
// which goes on after one step of the others; it ends by confirming every
// form still open.
std::vector<Paso> GeneraPasos(uint64_t semilla, int pasos) {
  std::mt19937_64 azar(semilla);
  auto uno = [&](int n) { return static_cast<int>(azar() % static_cast<uint64_t>(n)); };
  enum class Forma { kNinguna, kTraspaso, kCobro };
  Forma forma[2] = {Forma::kNinguna, Forma::kNinguna};
  int parada = -1;  // the stopped till, and since the step before
  std::vector<Paso> s;
  auto mesa = [&] { return kMesas[static_cast<size_t>(uno(static_cast<int>(kMesas.size())))]; };
  while (static_cast<int>(s.size()) < pasos) {
    if (parada >= 0 && s.back().accion != Accion::kPara) {
      s.push_back({Accion::kSigue, parada});
      parada = -1;
      continue;
    }
    Paso p{Accion::kTeclea};
    p.caja = uno(2);
    p.mesa = mesa();
    p.articulo = uno(static_cast<int>(kArticulos.size()));
    p.indice = uno(3);
    // While a till is stopped, the other one acts.
    if (parada >= 0) p.caja = 1 - parada;
    const int r = uno(100);
    if (r < 12) {
      p.accion = Accion::kLineaPda;
    } else if (r < 18) {
      p.accion = Accion::kAnulaPda;
    } else if (r < 24) {
      p.accion = Accion::kOrdenCierre;
    } else if (r < 28) {
      p.accion = Accion::kMata;
      forma[p.caja] = Forma::kNinguna;
    } else if (r < 31 && parada < 0) {
      p.accion = Accion::kPara;
      parada = p.caja;
    } else if (r < 34) {
      p.accion = Accion::kBloquea;
    } else if (forma[p.caja] == Forma::kTraspaso) {
      p.accion = Accion::kTraspasa;
      forma[p.caja] = Forma::kNinguna;
    } else if (forma[p.caja] == Forma::kCobro) {
      p.accion = Accion::kCobra;
      forma[p.caja] = Forma::kNinguna;
    } else if (r < 50) {
      p.accion = Accion::kTeclea;
    } else if (r < 57) {
      p.accion = Accion::kCocina;
    } else if (r < 63) {
      p.accion = Accion::kPrecuenta;
    } else if (r < 70) {
      p.accion = Accion::kCambiaMesa;
    } else if (r < 82) {
      p.accion = Accion::kAbreTraspaso;
      forma[p.caja] = Forma::kTraspaso;
    } else {
      p.accion = r < 92 ? Accion::kAbreCobro : Accion::kAbreParcial;
      p.indice = 1 + uno(3);
      forma[p.caja] = Forma::kCobro;
    }
    s.push_back(p);
    if (p.accion == Accion::kAbreTraspaso || p.accion == Accion::kAbreCobro ||
        p.accion == Accion::kAbreParcial) {
      s.push_back({Accion::kLineaPda, 0, mesa(), uno(static_cast<int>(kArticulos.size()))});
    }
  }
  if (parada >= 0) s.push_back({Accion::kSigue, parada});
  for (int c = 0; c < 2; ++c) {
    if (forma[c] == Forma::kTraspaso) s.push_back({Accion::kTraspasa, c});
    if (forma[c] == Forma::kCobro) s.push_back({Accion::kCobra, c});
  }
  return s;
}

std::string ListaMesas() {
  std::string lista;
  for (int m : kMesas)
    lista += std::string(lista.empty() ? "" : ", ") + "'" + std::to_string(m) + "'";
  return "(" + lista + ")";
}

// The shared tables stored free that hold lines, and the lines.
const std::string kLibresConLineas =
    "SELECT m.NMESA, m.DESCRIPCION FROM mesas m JOIN DefMesas d ON CAST(m.NMESA AS INTEGER) = "
    "d.nMesa WHERE m.NMESA IN " +
    ListaMesas() + " AND d.MesaAbierta = 0";

// Two program folders on one main database (the second's server is the
// first's), the series "A" at both, the two tills up on their doors, and
// the watcher of free tables reading the store while the house stands.
class Casa {
 public:
  Casa() {
    b_.UsaBaseDe(a_);
    for (InstalacionReal* inst : {&a_, &b_}) ParametroLocal(*inst, "SERIE", "A");
  }
  ~Casa() {
    for (int c = 0; c < 2; ++c) {
      if (parada_[c] && cajas_[c]) kill(cajas_[c]->programa().pid(), SIGCONT);
    }
    SueltaCerrojo();
    vigila_ = false;
    if (vigia_.joinable()) vigia_.join();
  }
  Casa(const Casa&) = delete;
  Casa& operator=(const Casa&) = delete;

  // Both tills up on their sales screens, each with its own table current;
  // "" then, else what the screens show. The watcher starts.
  std::string Arranca() {
    // The second starts once the first is up: two starts at once on a
    // fresh main database race each other's upkeep of its counters.
    for (int c = 0; c < 2; ++c) {
      const std::string dicho = Levanta(c);
      if (!dicho.empty() && dicho.rfind("dijo", 0) != 0) return dicho;
    }
    std::string dicho;
    for (int c = 0; c < 2; ++c) dicho += Mesa(c, kMesas[c]);
    Recuenta();
    vigila_ = true;
    vigia_ = std::thread([this] { Vigila(); });
    return dicho;
  }

  // The step now running, for what the watcher sees.
  void EnPaso(int paso) { paso_ = paso; }

  // What the watcher saw since it was last asked: each sighting of a free
  // table holding lines, with the step it was seen during.
  std::vector<std::string> Vistas() {
    std::lock_guard<std::mutex> l(vistas_mutex_);
    return std::exchange(vistas_, {});
  }

  // Runs a step; what it saw that the trace should say ("" when nothing).
  std::string Ejecuta(const Paso& p) {
    // A step after the one a lock or a stop was for lifts it first.
    const bool cerrojo = cerrojo_.joinable();
    const std::string visto = EjecutaPaso(p);
    if (cerrojo && p.accion != Accion::kBloquea) SueltaCerrojo();
    return visto;
  }

 private:
  std::string EjecutaPaso(const Paso& p) {
    if (p.accion == Accion::kSigue) {
      parada_[p.caja] = false;
      kill(cajas_[p.caja]->programa().pid(), SIGCONT);
      return "";
    }
    if (parada_[p.caja] && p.accion != Accion::kLineaPda && p.accion != Accion::kAnulaPda &&
        p.accion != Accion::kOrdenCierre && p.accion != Accion::kBloquea) {
      return "parada";
    }
    PuertaWeb& w = *cajas_[p.caja];
    const Articulo& art = kArticulos[p.articulo];
    // A form the till shows that the draw did not open (a question, a
    // notice, a form a failed confirmation left up) is answered or left
    // first, and said.
    std::string despejado;
    if (EsDeCaja(p.accion) && forma_[p.caja] == Abierta::kNinguna) despejado = Despeja(w);
    const std::string visto = EjecutaAccion(p, w, art);
    return despejado.empty() ? visto : despejado + (visto.empty() ? "" : "; " + visto);
  }

  static bool EsDeCaja(Accion a) {
    return a == Accion::kTeclea || a == Accion::kCocina || a == Accion::kPrecuenta ||
           a == Accion::kAbreTraspaso || a == Accion::kAbreCobro || a == Accion::kAbreParcial ||
           a == Accion::kCambiaMesa;
  }

  std::string Despeja(PuertaWeb& w) {
    const std::pair<const char*, const char*> salidas[] = {
        {"FrmMensaje", "Command1"},        {"MsgBox", "CmdOK"},
        {"FrmTraspasoLineas", "CmdSalir"}, {kSeleccionLineasCobro, "CmdSalir"},
        {kFormaCobro, "CmdCancelar"},      {kLista, "CmdSalir"}};
    std::string dicho;
    for (int k = 0; k < 6; ++k) {
      const Json e = w.Formularios();
      bool cerrada = false;
      for (const auto& [forma, tecla] : salidas) {
        if (!PuertaWeb::Visible(e, forma)) continue;
        dicho += (dicho.empty() ? "despeja " : ", ") + Formas(e);
        w.Pulsa(forma, tecla);
        cerrada = true;
        break;
      }
      if (!cerrada) break;
    }
    return dicho;
  }

  std::string EjecutaAccion(const Paso& p, PuertaWeb& w, const Articulo& art) {
    switch (p.accion) {
      case Accion::kTeclea: {
        // The line typed is a new one of the article by a till: the store
        // changes meanwhile by other hands too (a close order done late).
        const std::string antes = a_.Sql("SELECT coalesce(max(Nlinea), 0) FROM mesas");
        const std::string nueva = "SELECT count(*) FROM mesas WHERE Nlinea > " + antes +
                                  " AND CODIGO = '" + art.codigo + "' AND CAJA <> '3'";
        w.TecleaCodigo(art.codigo);
        if (!EsperaHasta([&] { return a_.Sql(nueva) != "0\n"; }, seconds(10))) {
          return "no se grabo";
        }
        Anota(art, 1);
        return "";
      }
      case Accion::kCocina:
        return Cocina(w);
      case Accion::kPrecuenta:
        return Precuenta(p.caja);
      case Accion::kAbreTraspaso:
        return AbreTraspaso(p.caja, p.mesa);
      case Accion::kTraspasa:
        return Traspasa(p.caja);
      case Accion::kAbreCobro:
      case Accion::kAbreParcial:
        return AbreCobro(p.caja, p.accion == Accion::kAbreParcial, p.indice);
      case Accion::kCobra:
        return Cobra(p.caja);
      case Accion::kCambiaMesa:
        if (forma_[p.caja] != Abierta::kNinguna) return "con forma abierta";
        return Mesa(p.caja, p.mesa);
      case Accion::kLineaPda:
        return LineaPda(p.mesa, art);
      case Accion::kAnulaPda: {
        std::vector<std::vector<std::string>> filas;
        try {
          filas = FilasSql(
              a_.Sql("DELETE FROM mesas WHERE Nlinea = (SELECT Nlinea FROM mesas WHERE NMESA = '" +
                     std::to_string(p.mesa) + "' ORDER BY Nlinea LIMIT 1 OFFSET " +
                     std::to_string(p.indice) + ") RETURNING CODIGO, Cantidad"));
        } catch (const std::exception&) {
          return "base bloqueada";  // one statement: nothing was voided
        }
        if (filas.empty()) return "sin linea";
        for (const Articulo& a : kArticulos) {
          if (filas[0][0] == a.codigo) Anota(a, -std::stod(filas[0][1]));
        }
        return "anulada " + filas[0][0];
      }
      case Accion::kOrdenCierre:
        return OrdenCierre(p.mesa);
      case Accion::kMata:
        return Mata(p.caja, p.indice);
      case Accion::kPara:
        parada_[p.caja] = true;
        kill(w.programa().pid(), SIGSTOP);
        return "";
      case Accion::kSigue:
        return "";
      case Accion::kBloquea:
        return Bloquea();
    }
    return "";
  }

 public:
  // The invariants of the database; each broken one, said.
  std::vector<std::string> Comprueba() {
    std::vector<std::string> fallos;
    const std::string libres = a_.Sql(kLibresConLineas);
    if (!libres.empty()) fallos.push_back("lineas en mesa libre: " + libres);
    // Units and money are counted over the whole store and every sale: a
    // till can fall back to the default table, and what it types there
    // may be transferred onto the shared tables later.
    std::map<std::string, double> unidades;
    Centimos dinero = 0;
    for (const auto& f : FilasSql(
             a_.Sql("SELECT CODIGO, total(Cantidad), total(Precio) FROM mesas GROUP BY CODIGO"))) {
      unidades[f[0]] += std::stod(f[1]);
      dinero += ACentimos(std::stod(f[2]));
    }
    for (const auto& f : FilasSql(
             a_.Sql("SELECT l.codigoarticulo, total(l.Cantidad) FROM LineasVentasSinZeta l JOIN "
                    "VentasSinZeta v ON v.Documento = l.Documento GROUP BY l.codigoarticulo"))) {
      unidades[f[0]] += std::stod(f[1]);
    }
    for (const auto& f : FilasSql(a_.Sql("SELECT Importe FROM VentasSinZeta"))) {
      dinero += ACentimos(std::stod(f[0]));
    }
    for (const Articulo& a : kArticulos) {
      const double hay = unidades[a.codigo];
      // A line split over parts is sold in thousandths of a unit.
      if (std::abs(hay - tecleadas_[a.codigo]) > 0.0005) {
        // Where each of its units is, to tell a line doubled or lost.
        const std::string donde =
            a_.Sql(std::string("SELECT 'mesa', NMESA, Nlinea, CAJA, Cantidad FROM mesas WHERE "
                               "CODIGO = '") +
                   a.codigo +
                   "' UNION ALL SELECT 'venta', l.Documento, l.Linea, v.Hora, l.Cantidad FROM "
                   "LineasVentasSinZeta l JOIN VentasSinZeta v ON v.Documento = l.Documento "
                   "WHERE l.codigoarticulo = '" +
                   a.codigo + "'");
        fallos.push_back(std::string(a.descripcion) + ": " + std::to_string(tecleadas_[a.codigo]) +
                         " tecleadas, " + std::to_string(hay) + " en mesas y ventas:\n" + donde);
      }
    }
    if (dinero != centimos_) {
      fallos.push_back("dinero: " + std::to_string(centimos_) + " tecleados, " +
                       std::to_string(dinero) + " en mesas y ventas");
    }
    const std::string descuadres = a_.Sql(
        "SELECT v.Documento FROM VentasSinZeta v LEFT JOIN LineasVentasSinZeta l ON l.Documento "
        "= v.Documento GROUP BY v.Documento HAVING l.Documento IS NULL OR abs(v.Importe - "
        "sum(l.Numerico)) > 0.005");
    if (!descuadres.empty()) fallos.push_back("ventas que no suman sus lineas: " + descuadres);
    const std::string series = a_.Sql(
        "SELECT substr(Documento, 1, 2), count(*), count(DISTINCT Numero), min(Numero), "
        "max(Numero) FROM VentasSinZeta GROUP BY substr(Documento, 1, 2) HAVING count(*) <> "
        "count(DISTINCT Numero) OR min(Numero) <> 1 OR max(Numero) <> count(*)");
    if (!series.empty()) fallos.push_back("serie con hueco o doble: " + series);
    return fallos;
  }

  // After a sequence, once the printers are quiet: each article's units
  // the kitchen sends marked sent against those on the slips (at least
  // them once a till was killed).
  std::vector<std::string> CompruebaComandas() {
    std::vector<std::string> fallos;
    std::map<std::string, double> impresas;
    EsperaHasta(
        [&] {
          impresas = Impresas();
          for (const Articulo& a : kArticulos) {
            if (impresas[a.descripcion] < enviadas_[a.descripcion]) return false;
          }
          return true;
        },
        seconds(10));
    std::this_thread::sleep_for(milliseconds(500));
    impresas = Impresas();
    for (const Articulo& a : kArticulos) {
      // A till killed between a slip's print and its mark leaves it to be
      // printed again: then no slip may be missing, and none be more.
      const bool falta = impresas[a.descripcion] < enviadas_[a.descripcion];
      if (falta || (muertes_ == 0 && impresas[a.descripcion] != enviadas_[a.descripcion])) {
        fallos.push_back(std::string(a.descripcion) + ": " +
                         std::to_string(enviadas_[a.descripcion]) + " enviadas, " +
                         std::to_string(impresas[a.descripcion]) + " en comandas");
      }
    }
    return fallos;
  }

  std::string Registros() { return RegistroTexto(a_) + "\n--\n" + RegistroTexto(b_); }

  // The last lines of each till's log, to read what it did about a broken
  // invariant.
  std::string UltimosRegistros() {
    std::string texto;
    for (InstalacionReal* inst : {&a_, &b_}) {
      const std::vector<std::string> lineas = inst->Log();
      const size_t desde = lineas.size() > 40 ? lineas.size() - 40 : 0;
      for (size_t i = desde; i < lineas.size(); ++i) texto += lineas[i] + "\n";
      texto += "--\n";
    }
    return texto;
  }

  // Every stopped till goes on, the lock is lifted, the watcher stops and
  // both tills end as asked.
  void Termina() {
    for (int c = 0; c < 2; ++c) {
      if (parada_[c]) kill(cajas_[c]->programa().pid(), SIGCONT);
      parada_[c] = false;
    }
    SueltaCerrojo();
    vigila_ = false;
    if (vigia_.joinable()) vigia_.join();
    for (auto& w : cajas_) {
      ASSERT_EQ(kill(w->programa().pid(), SIGTERM), 0);
      const SalidaPrograma fin = w->programa().Espera(30);
      EXPECT_EQ(fin.codigo, 0) << fin.texto;
    }
  }

  int Muertes() const { return muertes_; }

 private:
  enum class Abierta { kNinguna, kTraspaso, kPlano, kCobro };

 public:
  // After a broken invariant: the count starts again from what the
  // database holds, so that the next sequence is judged on its own.
  void Recuenta() {
    tecleadas_.clear();
    centimos_ = 0;
    for (const auto& f : FilasSql(
             a_.Sql("SELECT CODIGO, total(Cantidad), total(Precio) FROM mesas GROUP BY CODIGO"))) {
      tecleadas_[f[0]] += std::stod(f[1]);
      centimos_ += ACentimos(std::stod(f[2]));
    }
    for (const auto& f : FilasSql(
             a_.Sql("SELECT l.codigoarticulo, total(l.Cantidad) FROM LineasVentasSinZeta l JOIN "
                    "VentasSinZeta v ON v.Documento = l.Documento GROUP BY l.codigoarticulo"))) {
      tecleadas_[f[0]] += std::stod(f[1]);
    }
    for (const auto& f : FilasSql(a_.Sql("SELECT Importe FROM VentasSinZeta"))) {
      centimos_ += ACentimos(std::stod(f[0]));
    }
  }

 private:
  void Anota(const Articulo& a, double unidades) {
    tecleadas_[a.codigo] += unidades;
    centimos_ += ACentimos(a.precio * unidades);
  }

  // The till's program started on its folder and up on its sales screen;
  // "" then, else what it shows.
  std::string Levanta(int caja) {
    cajas_[caja] = std::make_unique<PuertaWeb>(caja == 0 ? a_ : b_);
    PuertaWeb* w = cajas_[caja].get();
    if (!w->Escucha()) return "sin puerta";
    const Json e = w->EsperaEstado(
        [](const Json& s) { return !PuertaWeb::Teclas(s, kVentana, "BtFamilia").empty(); },
        seconds(60));
    if (PuertaWeb::Teclas(e, kVentana, "BtFamilia").empty()) return e.dump().substr(0, 3000);
    // What a start after a kill says over the sales screen is answered.
    std::string dicho;
    for (int k = 0; k < 5 && PuertaWeb::Visible(w->Formularios(), "FrmMensaje"); ++k) {
      dicho += " " + Formas(w->Formularios());
      w->Pulsa("FrmMensaje", "Command1");
    }
    return dicho.empty() ? "" : "dijo" + dicho;
  }

  // Reads the free tables over and over until the house ends.
  void Vigila() {
    while (vigila_) {
      std::string libres;
      try {
        libres = a_.Sql(kLibresConLineas);
      } catch (const std::exception&) {
        continue;
      }
      if (!libres.empty()) {
        std::lock_guard<std::mutex> l(vistas_mutex_);
        if (vistas_.size() < 5) {
          vistas_.push_back("lineas en mesa libre durante el paso " + std::to_string(paso_) + ": " +
                            libres);
        }
      }
      std::this_thread::sleep_for(milliseconds(20));
    }
  }

  // A hand-held's line and the table opened, in one statement (the line's
  // insert opens its table through a trigger of the client's own): a lock
  // held past the client's wait leaves nothing.
  std::string LineaPda(int mesa, const Articulo& art) {
    try {
      a_.Sql(std::string(
                 "CREATE TEMP TRIGGER abre_mesa AFTER INSERT ON main.mesas BEGIN UPDATE DefMesas "
                 "SET MesaAbierta = 1 WHERE nMesa = CAST(NEW.NMESA AS INTEGER); END; INSERT INTO "
                 "mesas (NMESA, CAJA, CODIGO, DESCRIPCION, Cantidad, Punitario, Precio, GRupo, "
                 "Lugarpreparacion, codigofamilia, Operador, Fecha, hora, norden, impreso, cocina, "
                 "puntos, Calificador1, Calificador2, Calificador3, Calificador4, Calificador5, "
                 "TipoArticulo, Ivaarticulo) VALUES ('") +
             std::to_string(mesa) + "', '3', '" + art.codigo + "', '" + art.descripcion + "', 1, " +
             std::to_string(art.precio) + ", " + std::to_string(art.precio) + ", '" + art.grupo +
             "', '" + art.lugar + "', '" + art.familia +
             "', '1', date('now'), '13:40:00', '0', 0, 0, 0, 0, 0, 0, 0, 0, 'N', 10);");
    } catch (const std::exception&) {
      return "base bloqueada";
    }
    Anota(art, 1);
    return "";
  }

  std::string OrdenCierre(int mesa) {
    const std::string m = std::to_string(mesa);
    std::string n;
    try {
      if (a_.Sql("SELECT count(*) FROM mesas WHERE NMESA = '" + m + "'") == "0\n") {
        return "mesa vacia";
      }
      n = a_.Sql(
          "INSERT INTO OrdenesImpresion (Nmesa, Impreso, Tipo, Caja, Formapago, FormaPago1, "
          "FormaPago2, Tipodocumento, Lineas, Clientes, operador) VALUES (" +
          m + ", 0, 2, 2, 'CON', 'CON', '', 'T', '', '0', '') RETURNING nlinea;");
    } catch (const std::exception&) {
      return "base bloqueada";  // one statement: no order was written
    }
    const std::string hecha = "SELECT Impreso FROM OrdenesImpresion WHERE nlinea = " + n;
    if (!EsperaHasta([&] { return a_.Sql(hecha) == "1\n"; }, seconds(20))) return "no hecha";
    return "";
  }

  // The table the till shows ("" when not a shared one).
  std::string MesaEnPantalla(PuertaWeb& w) {
    const std::string rotulo = PuertaWeb::Leyenda(w.Formularios(), kVentana, "lblMesaActual");
    for (int m : kMesas) {
      if (rotulo == "MESA " + std::to_string(m)) return std::to_string(m);
    }
    return "";
  }

  std::string Precuenta(int caja) {
    PuertaWeb& w = *cajas_[caja];
    if (forma_[caja] != Abierta::kNinguna) return "con forma abierta";
    const std::string mesa = MesaEnPantalla(w);
    if (mesa.empty()) return "fuera de las mesas";
    if (a_.Sql("SELECT count(*) FROM mesas WHERE NMESA = '" + mesa + "'") == "0\n") {
      return "mesa vacia";
    }
    w.Pulsa(kVentana, "CmdF1");
    const std::string impresa = "SELECT Impreso FROM DefMesas WHERE nMesa = " + mesa;
    const bool si = EsperaHasta([&] { return a_.Sql(impresa) == "1\n"; }, seconds(5));
    return si ? "" : "sin imprimir: " + Formas(w.Formularios());
  }

  // Kills the till, its open form confirmed `indice` tens of milliseconds
  // before, and starts it again on its first table.
  std::string Mata(int caja, int indice) {
    PuertaWeb& w = *cajas_[caja];
    std::thread confirma;
    if (forma_[caja] == Abierta::kCobro) {
      confirma = std::thread([&w] { w.Pulsa(kFormaCobro, "CmdAceptar"); });
    } else if (forma_[caja] == Abierta::kTraspaso) {
      confirma = std::thread([&w] {
        w.Pulsa("FrmTraspasoLineas", "CmdTodas");
        w.Pulsa("FrmTraspasoLineas", "CmdTraspasar");
      });
    } else if (forma_[caja] == Abierta::kPlano) {
      const std::optional<int> m = PuertaWeb::Tecla(PuertaWeb::Forma(w.Formularios(), kLista),
                                                    "BtMesa", destino_[caja] + "\n");
      if (m) confirma = std::thread([&w, m] { w.Pulsa(kLista, "BtMesa", *m); });
    }
    const std::string dicho = confirma.joinable() ? "confirmada y " : "";
    std::this_thread::sleep_for(milliseconds(10 * indice + 5));
    kill(w.programa().pid(), SIGKILL);
    if (confirma.joinable()) confirma.join();
    w.programa().Espera(10);
    forma_[caja] = Abierta::kNinguna;
    ++muertes_;
    const std::string visto = Levanta(caja);
    return dicho + "muerta " + visto + Mesa(caja, kMesas[static_cast<size_t>(caja)]);
  }

  // Another process takes the write lock, held until the next step is done.
  std::string Bloquea() {
    SueltaCerrojo();
    tomado_ = std::promise<void>();
    std::future<void> hecho = tomado_.get_future();
    suelta_ = std::promise<void>();
    std::future<void> soltar = suelta_.get_future();
    cerrojo_ = std::thread([this, soltar = std::move(soltar)]() mutable {
      ProcesoHijo sql = a_.SqlInteractivo();
      sql.Escribe("BEGIN IMMEDIATE;\nSELECT 'tomado';\n");
      EsperaHasta([&] { return sql.Salida().find("tomado") != std::string::npos; }, seconds(10));
      tomado_.set_value();
      // Held for the next step, at most a few seconds: the tills wait 5 s.
      soltar.wait_for(seconds(3));
      sql.Escribe("COMMIT;\n");
      sql.CierraEntrada();
      sql.Espera(10);
    });
    hecho.wait();
    return "";
  }

  void SueltaCerrojo() {
    if (!cerrojo_.joinable()) return;
    suelta_.set_value();
    cerrojo_.join();
  }

  std::string Mesa(int caja, int mesa) {
    PuertaWeb& w = *cajas_[caja];
    // Only the sales screen takes the plan key: a form over it is said.
    const Json antes = w.Formularios();
    for (const Json& f : antes.value("forms", Json::array())) {
      if (f["visible"] == true && f["name"] != kVentana) return Formas(antes);
    }
    MesaDelPlano(w, "SALON", "Mesa " + std::to_string(mesa) + "\n");
    const std::string rotulo = "MESA " + std::to_string(mesa);
    const Json e = w.EsperaEstado(
        [&](const Json& s) {
          return !PuertaWeb::Visible(s, kLista) &&
                 PuertaWeb::Leyenda(s, kVentana, "lblMesaActual") == rotulo;
        },
        seconds(20));
    return PuertaWeb::Leyenda(e, kVentana, "lblMesaActual") == rotulo ? "" : Formas(e);
  }
  // The names of the visible forms, for the trace.
  static std::string Formas(const Json& estado) {
    std::string nombres = "formas:";
    for (const Json& f : estado.value("forms", Json::array())) {
      if (f["visible"] == true) nombres += " " + f["name"].get<std::string>();
    }
    for (const auto& [forma, texto] :
         {std::pair<const char*, const char*>{"FrmMensaje", "LblMensaje"},
          {"MsgBox", "LblPrompt"}}) {
      const Json mensaje = PuertaWeb::Control(PuertaWeb::Forma(estado, forma), texto);
      if (mensaje.is_object()) nombres += " \"" + mensaje.value("caption", "") + "\"";
    }
    return nombres;
  }

  // The units on the slips of every printer of both folders, by article.
  std::map<std::string, double> Impresas() {
    std::vector<fs::path> pdfs;
    for (InstalacionReal* inst : {&a_, &b_}) {
      for (const char* impresora : kImpresoras) {
        for (const fs::path& p : Comandas(*inst, impresora)) pdfs.push_back(p);
      }
    }
    std::map<std::string, double> impresas;
    if (pdfs.empty()) return impresas;
    const std::regex linea(R"(^([0-9]+) (.+)$)");
    for (const std::string& texto : TextosPdf(pdfs)) {
      for (const std::string& l : LineasDe(texto)) {
        std::smatch m;
        if (std::regex_match(l, m, linea)) impresas[m[2]] += std::stod(m[1]);
      }
    }
    return impresas;
  }

  std::string Cocina(PuertaWeb& w) {
    const std::string pendientes =
        "SELECT Nlinea, DESCRIPCION, Cantidad FROM mesas WHERE cocina = 0";
    const auto antes = FilasSql(a_.Sql(pendientes));
    w.Pulsa(kVentana, "CmdCocina");
    // The send is done when this table's lines are marked; the lines that
    // were pending and are no longer, still on a table, were sent.
    std::vector<std::vector<std::string>> despues;
    EsperaHasta(
        [&] {
          despues = FilasSql(a_.Sql(pendientes));
          return despues.size() < antes.size() || antes.empty();
        },
        seconds(5));
    std::map<std::string, bool> siguen;
    for (const auto& f : despues) siguen[f[0]] = true;
    std::string dicho;
    for (const auto& f : antes) {
      if (siguen[f[0]]) continue;
      if (a_.Sql("SELECT cocina FROM mesas WHERE Nlinea = " + f[0]) == "1\n") {
        enviadas_[f[1]] += std::stod(f[2]);
        dicho += " " + f[1];
      }
    }
    return dicho.empty() ? "nada enviado" : "enviadas:" + dicho;
  }

  // The transfer key towards `destino`. A printed table moves whole once
  // the destination is touched on the plan, which is left up; any other's
  // line-transfer form is left up.
  std::string AbreTraspaso(int caja, int destino) {
    PuertaWeb& w = *cajas_[caja];
    const std::string origen = MesaEnPantalla(w);
    const bool impresa =
        !origen.empty() && a_.Sql("SELECT Impreso FROM DefMesas WHERE nMesa = " + origen) == "1\n";
    auto [codigo, tras] = w.Pulsa(kVentana, "Command2");
    const std::optional<int> z =
        PuertaWeb::Tecla(PuertaWeb::Forma(tras, kLista), "BtZona", "SALON");
    if (!z) return "sin plano: " + Formas(tras);
    std::tie(codigo, tras) = w.Pulsa(kLista, "BtZona", *z);
    destino_[caja] = "Mesa " + std::to_string(destino);
    const std::optional<int> m =
        PuertaWeb::Tecla(PuertaWeb::Forma(tras, kLista), "BtMesa", destino_[caja] + "\n");
    if (!m) return "sin mesa en el plano";
    if (impresa) {
      forma_[caja] = Abierta::kPlano;
      return "mesa impresa";
    }
    w.Pulsa(kLista, "BtMesa", *m);
    Json e = w.EsperaEstado(
        [](const Json& s) {
          return PuertaWeb::Visible(s, "FrmMensaje") || PuertaWeb::Visible(s, "FrmTraspasoLineas");
        },
        seconds(5));
    if (PuertaWeb::Visible(e, "FrmMensaje")) {
      w.Pulsa("FrmMensaje", "Command1");
      e = w.EsperaEstado([](const Json& s) { return PuertaWeb::Visible(s, "FrmTraspasoLineas"); },
                         seconds(5));
    }
    if (!PuertaWeb::Visible(e, "FrmTraspasoLineas")) return "sin forma: " + Formas(e);
    forma_[caja] = Abierta::kTraspaso;
    return "";
  }

  std::string Traspasa(int caja) {
    PuertaWeb& w = *cajas_[caja];
    if (forma_[caja] == Abierta::kPlano) {
      forma_[caja] = Abierta::kNinguna;
      const std::optional<int> m = PuertaWeb::Tecla(PuertaWeb::Forma(w.Formularios(), kLista),
                                                    "BtMesa", destino_[caja] + "\n");
      if (!m) return "sin plano: " + Formas(w.Formularios());
      w.Pulsa(kLista, "BtMesa", *m);
      Json e = w.EsperaEstado(
          [](const Json& s) {
            return !PuertaWeb::Visible(s, kLista) || PuertaWeb::Visible(s, "FrmMensaje");
          },
          seconds(20));
      if (!PuertaWeb::Visible(e, "FrmMensaje")) return "";
      // The table is no longer printed (another terminal moved or
      // collected it): the line road's question, yes, and its form.
      const std::string aviso = Formas(e);
      w.Pulsa("FrmMensaje", "Command1");
      e = w.EsperaEstado([](const Json& s) { return PuertaWeb::Visible(s, "FrmTraspasoLineas"); },
                         seconds(3));
      if (!PuertaWeb::Visible(e, "FrmTraspasoLineas")) return aviso;
      return aviso + "; " + TraspasaForma(w);
    }
    if (forma_[caja] != Abierta::kTraspaso) return "sin forma";
    forma_[caja] = Abierta::kNinguna;
    return TraspasaForma(w);
  }

  // "Todas" and "Traspasar" on the line-transfer form.
  std::string TraspasaForma(PuertaWeb& w) {
    w.Pulsa("FrmTraspasoLineas", "CmdTodas");
    w.Pulsa("FrmTraspasoLineas", "CmdTraspasar");
    const Json e = w.EsperaEstado(
        [](const Json& s) {
          return !PuertaWeb::Visible(s, "FrmTraspasoLineas") ||
                 !PuertaWeb::Leyenda(s, "FrmTraspasoLineas", "LblAviso").empty();
        },
        seconds(20));
    if (!PuertaWeb::Visible(e, "FrmTraspasoLineas")) return "";
    const std::string aviso = PuertaWeb::Leyenda(e, "FrmTraspasoLineas", "LblAviso");
    w.Pulsa("FrmTraspasoLineas", "CmdSalir");
    return "aviso: " + aviso;
  }

  std::string AbreCobro(int caja, bool parcial, int partes) {
    PuertaWeb& w = *cajas_[caja];
    w.Pulsa(kVentana, "CmdParcial");
    Json e = w.EsperaEstado(
        [](const Json& s) { return PuertaWeb::Visible(s, kSeleccionLineasCobro); }, seconds(3));
    if (!PuertaWeb::Visible(e, kSeleccionLineasCobro)) return "sin eleccion: " + Formas(e);
    if (parcial) {
      if (PuertaWeb::Teclas(e, kSeleccionLineasCobro, "BtLinea").size() < 2) parcial = false;
      if (parcial) w.Pulsa(kSeleccionLineasCobro, "BtLinea", 0);
    }
    w.Pulsa(kSeleccionLineasCobro, "CmdAceptar");
    e = w.EsperaEstado([](const Json& s) { return PuertaWeb::Visible(s, kFormaCobro); },
                       seconds(5));
    if (!PuertaWeb::Visible(e, kFormaCobro)) {
      if (PuertaWeb::Visible(e, kSeleccionLineasCobro)) w.Pulsa(kSeleccionLineasCobro, "CmdSalir");
      return "sin forma de cobro: " + Formas(e);
    }
    for (int k = 1; k < partes; ++k) w.Pulsa(kFormaCobro, "CmdPartes");
    forma_[caja] = Abierta::kCobro;
    return parcial ? "" : "todas las lineas";
  }

  std::string Cobra(int caja) {
    if (forma_[caja] != Abierta::kCobro) return "sin forma";
    forma_[caja] = Abierta::kNinguna;
    PuertaWeb& w = *cajas_[caja];
    const std::string ventas = "SELECT count(*) FROM VentasSinZeta";
    const std::string antes = a_.Sql(ventas);
    w.Pulsa(kFormaCobro, "CmdAceptar");
    const Json e = w.EsperaEstado([](const Json& s) { return !PuertaWeb::Visible(s, kFormaCobro); },
                                  seconds(30));
    if (PuertaWeb::Visible(e, kFormaCobro)) return "la forma sigue";
    // The sale is written once the form is gone; a collection another
    // terminal overtook records nothing and says so.
    const bool grabada = EsperaHasta([&] { return a_.Sql(ventas) != antes; }, seconds(3));
    return grabada ? "" : "nada grabado";
  }

  InstalacionReal a_;
  InstalacionReal b_;
  std::unique_ptr<PuertaWeb> cajas_[2];
  Abierta forma_[2] = {Abierta::kNinguna, Abierta::kNinguna};
  std::string destino_[2];  // the plan's key of an open transfer's destination
  bool parada_[2] = {false, false};
  int muertes_ = 0;
  std::map<std::string, double> tecleadas_;  // units rung up, by code
  Centimos centimos_ = 0;                    // their amount
  std::map<std::string, double> enviadas_;   // units marked sent, by description
  // The lock another process holds, and its release.
  std::thread cerrojo_;
  std::promise<void> tomado_;
  std::promise<void> suelta_;
  // The watcher of free tables and what it saw.
  std::thread vigia_;
  std::atomic<bool> vigila_{false};
  std::atomic<int> paso_{0};
  std::mutex vistas_mutex_;
  std::vector<std::string> vistas_;
};

// A sequence run on the house, each broken invariant failing the test
// with the steps up to it.
void Recorre(Casa& casa, const std::string& nombre, const std::vector<Paso>& pasos) {
  std::string traza = nombre + ":\n";
  casa.Vistas();
  for (size_t i = 0; i < pasos.size(); ++i) {
    casa.EnPaso(static_cast<int>(i + 1));
    const std::string visto = casa.Ejecuta(pasos[i]);
    traza += "  " + std::to_string(i + 1) + ". " + Describe(pasos[i]) +
             (visto.empty() ? "" : " (" + visto + ")") + "\n";
    std::vector<std::string> fallos = casa.Vistas();
    for (const std::string& f : casa.Comprueba()) fallos.push_back(f);
    for (const std::string& f : fallos) ADD_FAILURE() << f << "\n" << traza;
    if (!fallos.empty())
      ADD_FAILURE() << "the tills' logs, last lines:\n" << casa.UltimosRegistros();
    if (!fallos.empty()) {
      for (int c = 0; c < 2; ++c) casa.Ejecuta({Accion::kSigue, c});
      casa.Recuenta();
      return;
    }
  }
  for (const std::string& f : casa.CompruebaComandas()) ADD_FAILURE() << f << "\n" << traza;
  ::testing::Test::RecordProperty(nombre, traza);
  if (std::getenv("ZOV_TRAZA_TERMINALES")) std::printf("%s", traza.c_str());
}

// Named sequences that once broke the invariants, run before the seeds.
struct CasoFijo {
  const char* nombre;
  std::vector<Paso> pasos;
};
const std::vector<CasoFijo> kCasosFijos = {
    // A collection that empties the till's table leaves it on the default
    // table; what it types there and then transfers is still rung up.
    {"caja en la mesa por defecto",
     {{Accion::kTeclea, 0, 6, 0},
      {Accion::kAbreCobro, 0},
      {Accion::kCobra, 0},
      {Accion::kTeclea, 0, 6, 0},
      {Accion::kAbreTraspaso, 0, 7},
      {Accion::kTraspasa, 0}}},
};

// The seeds CI runs, and their length.
const std::vector<uint64_t> kSemillas = {1, 2, 3};
constexpr int kPasos = 20;

// Each a case of its own on a house of its own, so that none runs for
// long: the fixed sequences first, then each seed CI runs. The seeds of
// ZOV_SEMILLA_TERMINALES all run in the first seed's case.
class GeneradorTerminales : public ::testing::TestWithParam<size_t> {};

TEST_P(GeneradorTerminales, EveryInterleavingKeepsEachLineOnItsOpenTableOrInOneSale) {
  const size_t tanda = GetParam();
  std::vector<uint64_t> semillas;
  if (tanda > 0) semillas.push_back(kSemillas[tanda - 1]);
  int pasos = kPasos;
  if (const char* s = std::getenv("ZOV_SEMILLA_TERMINALES")) {
    if (tanda != 1) GTEST_SKIP() << "the seeds asked for run in the first seed's case";
    semillas.clear();
    for (const auto& f : FilasSql(std::regex_replace(s, std::regex(","), "\n"))) {
      semillas.push_back(std::stoull(f[0]));
    }
  }
  if (const char* n = std::getenv("ZOV_PASOS_TERMINALES")) pasos = std::stoi(n);
  Casa casa;
  const std::string arranque = casa.Arranca();
  ASSERT_EQ(arranque, "") << casa.Registros();
  if (tanda == 0) {
    for (const CasoFijo& caso : kCasosFijos) Recorre(casa, caso.nombre, caso.pasos);
  }
  for (uint64_t semilla : semillas) {
    Recorre(casa, "semilla " + std::to_string(semilla), GeneraPasos(semilla, pasos));
  }
  casa.Termina();
}

INSTANTIATE_TEST_SUITE_P(Tandas, GeneradorTerminales,
                         ::testing::Range<size_t>(0, kSemillas.size() + 1));

}  // namespace terminales_mesa
