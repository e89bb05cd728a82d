// Interleavings of several terminals on a few shared tables, drawn from
// seeds: two tills on one main database, each through its own web door and
// with its own station, a hand-held writing and voiding lines straight in
// the lines' store, and another till's close orders. Each step is what a
// person does: type a line, send to the kitchen, open a transfer or a
// payment form and confirm it later (the other terminals acting
// meanwhile), a hand-held's line or void, a close order, another table
// made current. After every step, read from the database: every unit rung
// up is on its open table or in exactly one sale, to the cent; no table the
// plan shows free holds lines; each sale adds up to its lines; each series
// is numbered without a gap or a double. After each sequence, from the
// printers: every line the kitchen sends marked sent printed on exactly one
// slip. A failing sequence prints its seed and its steps; the seed in
// ZOV_SEMILLA_TERMINALES (or a list of them, "4,5,6") runs alone (ZOV_PASOS_TERMINALES steps long),
// and ZOV_TRAZA_TERMINALES prints every sequence's steps.

#include <gtest/gtest.h>
#include <signal.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <random>
#include <regex>
#include <string>
#include <thread>
#include <tuple>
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
  kAbreTraspaso,  // the till's transfer form towards `mesa`, left open
  kTraspasa,      // "Todas" and "Traspasar" on the till's open transfer form
  kAbreCobro,     // the till's payment form, every line chosen, left open
  kAbreParcial,   // the till's payment form without the first line, left open
  kCobra,         // "Cobrar" on the till's open payment form
  kCambiaMesa,    // the till makes `mesa` current from the plan
  kLineaPda,      // a hand-held puts the article on `mesa`, not yet sent
  kAnulaPda,      // a hand-held voids the `indice`-th line of `mesa`
  kOrdenCierre,   // another till's close order for `mesa`, in cash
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
    case Accion::kAbreTraspaso:
      return caja + "abre traspaso a mesa " + mesa;
    case Accion::kTraspasa:
      return caja + "traspasa todas";
    case Accion::kAbreCobro:
      return caja + "abre cobro";
    case Accion::kAbreParcial:
      return caja + "abre cobro parcial";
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
  }
  return "?";
}

// A sequence of `pasos` steps drawn from the seed. The draw keeps a model
// of each till's open form, so that a form opened is confirmed later, and
// ends by confirming every form still open.
std::vector<Paso> GeneraPasos(uint64_t semilla, int pasos) {
  std::mt19937_64 azar(semilla);
  auto uno = [&](int n) { return static_cast<int>(azar() % static_cast<uint64_t>(n)); };
  enum class Forma { kNinguna, kTraspaso, kCobro };
  Forma forma[2] = {Forma::kNinguna, Forma::kNinguna};
  std::vector<Paso> s;
  while (static_cast<int>(s.size()) < pasos) {
    Paso p{Accion::kTeclea};
    p.caja = uno(2);
    p.mesa = kMesas[uno(static_cast<int>(kMesas.size()))];
    p.articulo = uno(static_cast<int>(kArticulos.size()));
    p.indice = uno(3);
    const int r = uno(100);
    if (r < 15) {
      p.accion = Accion::kLineaPda;
    } else if (r < 22) {
      p.accion = Accion::kAnulaPda;
    } else if (r < 29) {
      p.accion = Accion::kOrdenCierre;
    } else if (forma[p.caja] == Forma::kTraspaso) {
      p.accion = Accion::kTraspasa;
      forma[p.caja] = Forma::kNinguna;
    } else if (forma[p.caja] == Forma::kCobro) {
      p.accion = Accion::kCobra;
      forma[p.caja] = Forma::kNinguna;
    } else if (r < 50) {
      p.accion = Accion::kTeclea;
    } else if (r < 60) {
      p.accion = Accion::kCocina;
    } else if (r < 70) {
      p.accion = Accion::kCambiaMesa;
    } else if (r < 80) {
      p.accion = Accion::kAbreTraspaso;
      forma[p.caja] = Forma::kTraspaso;
    } else {
      p.accion = r < 90 ? Accion::kAbreCobro : Accion::kAbreParcial;
      forma[p.caja] = Forma::kCobro;
    }
    s.push_back(p);
  }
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

// Two program folders on one main database (the second's server is the
// first's), the series "A" at both, the two tills up on their doors.
class Casa {
 public:
  Casa() {
    b_.UsaBaseDe(a_);
    for (InstalacionReal* inst : {&a_, &b_}) ParametroLocal(*inst, "SERIE", "A");
  }

  // Both tills up on their sales screens, each with its own table current;
  // "" then, else what the screens show.
  std::string Arranca() {
    // The second starts once the first is up: two starts at once on a
    // fresh main database race each other's upkeep of its counters.
    for (int c = 0; c < 2; ++c) {
      cajas_[c] = std::make_unique<PuertaWeb>(c == 0 ? a_ : b_);
      PuertaWeb* w = cajas_[c].get();
      if (!w->Escucha()) return "sin puerta";
      const Json e = w->EsperaEstado(
          [](const Json& s) { return !PuertaWeb::Teclas(s, kVentana, "BtFamilia").empty(); },
          seconds(60));
      if (PuertaWeb::Teclas(e, kVentana, "BtFamilia").empty()) return e.dump().substr(0, 3000);
    }
    std::string dicho;
    for (int c = 0; c < 2; ++c) dicho += Mesa(c, kMesas[c]);
    Recuenta();
    return dicho;
  }

  // Runs a step; what it saw that the trace should say ("" when nothing).
  std::string Ejecuta(const Paso& p) {
    PuertaWeb& w = *cajas_[p.caja];
    const Articulo& art = kArticulos[p.articulo];
    switch (p.accion) {
      case Accion::kTeclea: {
        const std::string antes = Huella();
        w.TecleaCodigo(art.codigo);
        if (!EsperaHasta([&] { return Huella() != antes; }, seconds(10))) return "no se grabo";
        Anota(art, 1);
        return "";
      }
      case Accion::kCocina:
        return Cocina(w);
      case Accion::kAbreTraspaso:
        return AbreTraspaso(p.caja, p.mesa);
      case Accion::kTraspasa:
        return Traspasa(p.caja);
      case Accion::kAbreCobro:
      case Accion::kAbreParcial:
        return AbreCobro(p.caja, p.accion == Accion::kAbreParcial);
      case Accion::kCobra:
        return Cobra(p.caja);
      case Accion::kCambiaMesa:
        if (forma_[p.caja] != Abierta::kNinguna) return "con forma abierta";
        return Mesa(p.caja, p.mesa);
      case Accion::kLineaPda:
        a_.Sql(std::string("BEGIN; INSERT INTO mesas (NMESA, CAJA, CODIGO, DESCRIPCION, Cantidad, "
                           "Punitario, Precio, GRupo, Lugarpreparacion, codigofamilia, Operador, "
                           "Fecha, hora, norden, impreso, cocina, puntos, Calificador1, "
                           "Calificador2, Calificador3, Calificador4, Calificador5, TipoArticulo, "
                           "Ivaarticulo) VALUES ('") +
               std::to_string(p.mesa) + "', '3', '" + art.codigo + "', '" + art.descripcion +
               "', 1, " + std::to_string(art.precio) + ", " + std::to_string(art.precio) + ", '" +
               art.grupo + "', '" + art.lugar + "', '" + art.familia +
               "', '1', date('now'), '13:40:00', '0', 0, 0, 0, 0, 0, 0, 0, 0, 'N', 10); UPDATE "
               "DefMesas SET MesaAbierta = 1 WHERE nMesa = " +
               std::to_string(p.mesa) + "; COMMIT;");
        Anota(art, 1);
        return "";
      case Accion::kAnulaPda: {
        const auto filas = FilasSql(
            a_.Sql("DELETE FROM mesas WHERE Nlinea = (SELECT Nlinea FROM mesas WHERE NMESA = '" +
                   std::to_string(p.mesa) + "' ORDER BY Nlinea LIMIT 1 OFFSET " +
                   std::to_string(p.indice) + ") RETURNING CODIGO, Cantidad"));
        if (filas.empty()) return "sin linea";
        for (const Articulo& a : kArticulos) {
          if (filas[0][0] == a.codigo) Anota(a, -std::stod(filas[0][1]));
        }
        return "anulada " + filas[0][0];
      }
      case Accion::kOrdenCierre: {
        const std::string m = std::to_string(p.mesa);
        if (a_.Sql("SELECT count(*) FROM mesas WHERE NMESA = '" + m + "'") == "0\n") {
          return "mesa vacia";
        }
        const std::string n = a_.Sql(
            "INSERT INTO OrdenesImpresion (Nmesa, Impreso, Tipo, Caja, Formapago, FormaPago1, "
            "FormaPago2, Tipodocumento, Lineas, Clientes, operador) VALUES (" +
            m +
            ", 0, 2, 2, 'CON', 'CON', '', 'T', '', '0', ''); SELECT max(nlinea) FROM "
            "OrdenesImpresion;");
        const std::string hecha = "SELECT Impreso FROM OrdenesImpresion WHERE nlinea = " + n;
        if (!EsperaHasta([&] { return a_.Sql(hecha) == "1\n"; }, seconds(20))) return "no hecha";
        return "";
      }
    }
    return "";
  }

  // The invariants of the database; each broken one, said.
  std::vector<std::string> Comprueba() {
    std::vector<std::string> fallos;
    const std::string mesas = ListaMesas();
    const std::string libres = a_.Sql(
        "SELECT m.NMESA, m.DESCRIPCION FROM mesas m JOIN DefMesas d ON CAST(m.NMESA AS INTEGER) = "
        "d.nMesa WHERE m.NMESA IN " +
        mesas + " AND d.MesaAbierta = 0");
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
      if (hay != tecleadas_[a.codigo]) {
        fallos.push_back(std::string(a.descripcion) + ": " + std::to_string(tecleadas_[a.codigo]) +
                         " tecleadas, " + std::to_string(hay) + " en mesas y ventas");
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
  // the kitchen sends marked sent against those on the slips.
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
      if (impresas[a.descripcion] != enviadas_[a.descripcion]) {
        fallos.push_back(std::string(a.descripcion) + ": " +
                         std::to_string(enviadas_[a.descripcion]) + " enviadas, " +
                         std::to_string(impresas[a.descripcion]) + " en comandas");
      }
    }
    return fallos;
  }

  std::string Registros() { return RegistroTexto(a_) + "\n--\n" + RegistroTexto(b_); }

  void Termina() {
    for (auto& w : cajas_) {
      ASSERT_EQ(kill(w->programa().pid(), SIGTERM), 0);
      const SalidaPrograma fin = w->programa().Espera(30);
      EXPECT_EQ(fin.codigo, 0) << fin.texto;
    }
  }

 private:
  enum class Abierta { kNinguna, kTraspaso, kCobro };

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

  // What changes when a line is written on one of the tables.
  std::string Huella() { return a_.Sql("SELECT max(Nlinea), total(Cantidad) FROM mesas"); }

  std::string Mesa(int caja, int mesa) {
    PuertaWeb& w = *cajas_[caja];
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
    const Json mensaje = PuertaWeb::Control(PuertaWeb::Forma(estado, "FrmMensaje"), "LblMensaje");
    if (!mensaje.is_object()) return nombres;
    return nombres + " \"" + mensaje.value("caption", "") + "\"";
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

  std::string AbreTraspaso(int caja, int destino) {
    PuertaWeb& w = *cajas_[caja];
    auto [codigo, tras] = w.Pulsa(kVentana, "Command2");
    const std::optional<int> z =
        PuertaWeb::Tecla(PuertaWeb::Forma(tras, kLista), "BtZona", "SALON");
    if (!z) return "sin plano: " + Formas(tras);
    std::tie(codigo, tras) = w.Pulsa(kLista, "BtZona", *z);
    const std::optional<int> m = PuertaWeb::Tecla(PuertaWeb::Forma(tras, kLista), "BtMesa",
                                                  "Mesa " + std::to_string(destino) + "\n");
    if (!m) return "sin mesa en el plano";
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
    if (forma_[caja] != Abierta::kTraspaso) return "sin forma";
    forma_[caja] = Abierta::kNinguna;
    PuertaWeb& w = *cajas_[caja];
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

  std::string AbreCobro(int caja, bool parcial) {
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
  std::map<std::string, double> tecleadas_;  // units rung up, by code
  Centimos centimos_ = 0;                    // their amount
  std::map<std::string, double> enviadas_;   // units marked sent, by description
};

// A sequence run on the house, each broken invariant failing the test
// with the steps up to it.
void Recorre(Casa& casa, const std::string& nombre, const std::vector<Paso>& pasos) {
  std::string traza = nombre + ":\n";
  for (size_t i = 0; i < pasos.size(); ++i) {
    const std::string visto = casa.Ejecuta(pasos[i]);
    traza += "  " + std::to_string(i + 1) + ". " + Describe(pasos[i]) +
             (visto.empty() ? "" : " (" + visto + ")") + "\n";
    const std::vector<std::string> fallos = casa.Comprueba();
    for (const std::string& f : fallos) ADD_FAILURE() << f << "\n" << traza;
    if (!fallos.empty()) {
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
constexpr int kPasos = 10;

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
