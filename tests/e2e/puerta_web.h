#ifndef ZOV_TESTS_E2E_PUERTA_WEB_H_
#define ZOV_TESTS_E2E_PUERTA_WEB_H_

#include <gtest/gtest.h>
#include <httplib.h>

#include <chrono>
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <regex>
#include <set>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "e2e/avisos_real.h"
#include "e2e/instalacion_real.h"

using Json = nlohmann::json;

// The touch sales window and the list of tables, as the door names them.
inline constexpr char kVentana[] = "FrmVentasTactilSuper";
inline constexpr char kLista[] = "FrmPlaningLista";
// The collection's choice of lines and its payment form.
inline constexpr char kSeleccionLineasCobro[] = "FrmSeleccionLineasCobro";
inline constexpr char kFormaCobro[] = "FrmCobro";
// The code keypad that asks a person's code.
inline constexpr char kClave[] = "FrmClave";

// The real program with its windows on a free loopback port, driven over
// HTTP only, as an outside checker or a browser would.
class PuertaWeb {
 public:
  explicit PuertaWeb(InstalacionReal& inst) : programa_(inst.Inicia({"--puerto-web", "0"})) {
    Conecta();
  }
  // Another program of ours with its windows on the door, started with
  // these arguments.
  explicit PuertaWeb(const std::vector<std::string>& argv) : programa_(argv) { Conecta(); }

  bool Escucha() const { return puerto_ > 0; }
  int Puerto() const { return puerto_; }
  // Whether it said it serves HTTPS.
  bool Https() const { return https_; }
  ProcesoHijo& programa() { return programa_; }
  // The client every request goes through (beyond loopback it may carry
  // the installation's key).
  httplib::Client& Cliente() { return *cliente_; }

 private:
  void Conecta() {
    // The one line the program prints says where; its stdout is a file.
    const std::regex linea(R"(Ventanas en (https?)://127\.0\.0\.1:([0-9]+)/\n)");
    EsperaHasta(
        [&] {
          std::smatch m;
          const std::string s = programa_.Salida();
          if (!std::regex_search(s, m, linea)) return false;
          https_ = m[1] == "https";
          puerto_ = std::stoi(m[2]);
          return true;
        },
        std::chrono::seconds(30));
    if (puerto_ > 0) {
      cliente_ = std::make_unique<httplib::Client>(std::string(https_ ? "https" : "http") +
                                                   "://127.0.0.1:" + std::to_string(puerto_));
      // The test's own certificate is checked by the tests of HTTPS.
      if (https_) cliente_->enable_server_certificate_verification(false);
    }
    // Every wait of a request is bounded, so a loaded machine makes a test
    // fail late rather than hang.
    if (cliente_) {
      cliente_->set_connection_timeout(10, 0);
      cliente_->set_write_timeout(10, 0);
      cliente_->set_read_timeout(30, 0);
    }
  }

 public:
  Json Formularios() {
    httplib::Result r = cliente_->Get("/api/forms");
    if (!r || r->status != 200) return Json::object();
    return Json::parse(r->body);
  }
  // Posts the events; the status and the answer.
  std::pair<int, Json> Eventos(const Json& eventos) {
    httplib::Result r = cliente_->Post("/api/events", eventos.dump(), "application/json");
    if (!r) return {-1, Json()};
    return {r->status, Json::parse(r->body)};
  }
  // Types a code and Enter into the sales screen's code box.
  std::pair<int, Json> TecleaCodigo(const std::string& codigo) {
    return Eventos(Json::array({{{"form", "FrmVentasTactilSuper"},
                                 {"control", "TxtCodigo"},
                                 {"event", "keys"},
                                 {"text", codigo + "\n"}}}));
  }
  std::pair<int, Json> Pulsa(const std::string& form, const std::string& control,
                             std::optional<int> indice = std::nullopt) {
    Json e = {{"form", form}, {"control", control}, {"event", "click"}};
    e["index"] = indice ? Json(*indice) : Json(nullptr);
    return Eventos(Json::array({e}));
  }

  // The visible form of that name in a state; null when none.
  // Whether the state holds the form (loaded, shown or not).
  static bool Visible(const Json& estado, const std::string& forma) {
    return !Forma(estado, forma).is_null();
  }
  static Json Forma(const Json& estado, const std::string& nombre) {
    for (const Json& f : estado.value("forms", Json::array())) {
      if (f["name"] == nombre && f["visible"] == true) return f;
    }
    return Json();
  }
  static Json Control(const Json& forma, const std::string& nombre) {
    if (forma.is_null()) return Json();
    for (const Json& c : forma["controls"]) {
      if (c["name"] == nombre) return c;
    }
    return Json();
  }
  // The text of a cell of the sales screen's ticket grid in a state; "" when
  // the grid or the row is not there.
  static std::string CeldaRejilla(const Json& estado, size_t fila, size_t columna) {
    const Json c = Control(Forma(estado, "FrmVentasTactilSuper"), "Prueba")["cells"];
    return c.is_array() && c.size() > fila ? c[fila][columna].value("text", "") : std::string();
  }
  // The entries of a form's message list `List1`, oldest first.
  static std::vector<std::string> Mensajes(const Json& estado, const std::string& forma) {
    std::vector<std::string> mensajes;
    const Json lista = Control(Forma(estado, forma), "List1");
    if (lista.is_null()) return mensajes;
    for (const Json& e : lista["items"]) mensajes.push_back(e.get<std::string>());
    return mensajes;
  }
  // The caption of a form's control; "" when it is not there.
  static std::string Leyenda(const Json& estado, const std::string& forma,
                             const std::string& control) {
    return Control(Forma(estado, forma), control).value("caption", "");
  }
  // The captions of the visible keys of a control array.
  static std::set<std::string> Teclas(const Json& estado, const std::string& forma,
                                      const std::string& control) {
    std::set<std::string> teclas;
    const Json f = Forma(estado, forma);
    if (f.is_null()) return teclas;
    for (const Json& c : f["controls"]) {
      if (c["name"] == control && c["visible"] == true) teclas.insert(c.value("caption", ""));
    }
    return teclas;
  }
  // The index of the visible key of a control array whose caption starts
  // with the text; nullopt when there is none.
  static std::optional<int> Tecla(const Json& forma, const std::string& control,
                                  const std::string& texto) {
    if (forma.is_null()) return std::nullopt;
    for (const Json& c : forma["controls"]) {
      if (c["name"] == control && c["visible"] == true &&
          c.value("caption", "").rfind(texto, 0) == 0) {
        return c["index"].get<int>();
      }
    }
    return std::nullopt;
  }

  // The state once the start form shows its keypad (or after `plazo`).
  Json EsperaTecladoInicio(std::chrono::seconds plazo = std::chrono::seconds(30)) {
    return EsperaEstado(
        [](const Json& e) {
          const Json marco = Control(Forma(e, "frmInicio"), "Frame1");
          return marco.is_object() && marco["visible"] == true;
        },
        plazo);
  }

  // The code on the start keypad, digit by digit, and OK; the state once
  // the sales screen shows its family keys (or after 30 s).
  Json EntraPorElTeclado(const std::string& clave) {
    EsperaTecladoInicio();
    Json teclas = Json::array();
    for (char digito : clave) {
      teclas.push_back({{"form", "frmInicio"},
                        {"control", "Numeros"},
                        {"index", digito - '0'},
                        {"event", "click"}});
    }
    teclas.push_back(
        {{"form", "frmInicio"}, {"control", "Aceptarr"}, {"index", 0}, {"event", "click"}});
    Eventos(teclas);
    return EsperaEstado(
        [](const Json& e) { return !Teclas(e, "FrmVentasTactilSuper", "BtFamilia").empty(); },
        std::chrono::seconds(30));
  }

  // Waits until the state satisfies the condition; the state then.
  Json EsperaEstado(const std::function<bool(const Json&)>& condicion, std::chrono::seconds plazo) {
    Json estado;
    EsperaHasta(
        [&] {
          estado = Formularios();
          return condicion(estado);
        },
        plazo);
    return estado;
  }
  // The state once the sales screen shows the demo's open table 14 (its
  // sixth line, "Agua", in row 6), or after 30 s.
  Json EsperaMesaDemo() {
    return EsperaEstado([](const Json& e) { return CeldaRejilla(e, 6, 1) == "Agua"; },
                        std::chrono::seconds(30));
  }

 private:
  ProcesoHijo programa_;
  int puerto_ = 0;
  bool https_ = false;
  std::unique_ptr<httplib::Client> cliente_;
};

// A station cycle between two actions: a click on the countdown (Label10)
// runs one at once, ends by releasing the main connection and starts the
// countdown again from 2.
inline void CicloEstacion(PuertaWeb& web) {
  const auto [codigo, estado] = web.Pulsa(kVentana, "Label10");
  ASSERT_EQ(codigo, 200) << estado.dump();
  ASSERT_EQ(PuertaWeb::Leyenda(estado, kVentana, "Label10"), "2") << "no cycle ran";
}

// Touches the visible key of the form's control array whose caption starts
// with `tecla`; -1 when there is none.
inline std::pair<int, Json> PulsaTeclaConTexto(PuertaWeb& web, const std::string& forma,
                                               const std::string& control,
                                               const std::string& tecla) {
  const std::optional<int> k =
      PuertaWeb::Tecla(PuertaWeb::Forma(web.Formularios(), forma), control, tecla);
  if (!k) return {-1, web.Formularios()};
  return web.Pulsa(forma, control, *k);
}

// Answers the message dialog's question yes once it shows it.
inline void ContestaQueSi(PuertaWeb& web, const std::string& pregunta) {
  const Json estado = web.EsperaEstado(
      [&](const Json& e) { return PuertaWeb::Leyenda(e, "FrmMensaje", "LblMensaje") == pregunta; },
      std::chrono::seconds(20));
  ASSERT_EQ(PuertaWeb::Leyenda(estado, "FrmMensaje", "LblMensaje"), pregunta) << estado.dump();
  const auto [codigo, tras] = web.Pulsa("FrmMensaje", "Command1");
  ASSERT_EQ(codigo, 200) << tras.dump();
}

// The sales screen on the demo's default table with one beer (401, "Caña")
// typed on it; the state after it.
inline Json MesaConCana(PuertaWeb& web) {
  Json estado =
      web.EsperaEstado([](const Json& e) { return !PuertaWeb::Forma(e, kVentana).is_null(); },
                       std::chrono::seconds(60));
  EXPECT_FALSE(PuertaWeb::Forma(estado, kVentana).is_null()) << estado.dump();
  const auto [tecleado, tras] = web.TecleaCodigo("401");
  EXPECT_EQ(tecleado, 200) << tras.dump();
  estado =
      web.EsperaEstado([](const Json& e) { return PuertaWeb::CeldaRejilla(e, 1, 1) == "Caña"; },
                       std::chrono::seconds(20));
  EXPECT_EQ(PuertaWeb::CeldaRejilla(estado, 1, 1), "Caña") << estado.dump();
  return estado;
}

// The partial-collection key on the current table, every line chosen:
// the payment form open; its state then.
inline Json AbreFormaCobroPorLaPuerta(PuertaWeb& web) {
  using std::chrono::seconds;
  auto [codigo, tras] = web.Pulsa(kVentana, "CmdParcial");
  EXPECT_EQ(codigo, 200) << tras.dump();
  Json estado = web.EsperaEstado(
      [](const Json& e) { return PuertaWeb::Visible(e, kSeleccionLineasCobro); }, seconds(20));
  EXPECT_TRUE(PuertaWeb::Visible(estado, kSeleccionLineasCobro)) << estado.dump();
  std::tie(codigo, tras) = web.Pulsa(kSeleccionLineasCobro, "CmdAceptar");
  EXPECT_EQ(codigo, 200) << tras.dump();
  estado = web.EsperaEstado([](const Json& e) { return PuertaWeb::Visible(e, kFormaCobro); },
                            seconds(20));
  EXPECT_TRUE(PuertaWeb::Visible(estado, kFormaCobro)) << estado.dump();
  return estado;
}

// On the open payment form (its state `estado`): `partes` equal parts, the
// payment key `forma`, and `entregado` typed on its keypad. The state
// then; nullopt when a key of `entregado` is not on the keypad.
inline std::optional<Json> EligePagoPorLaPuerta(PuertaWeb& web, Json estado, int partes,
                                                const std::string& forma,
                                                const std::string& entregado) {
  int codigo = 0;
  for (int k = 1; k < partes; ++k) std::tie(codigo, estado) = web.Pulsa(kFormaCobro, "CmdPartes");
  std::tie(codigo, estado) = web.Pulsa(kFormaCobro, forma);
  for (const char t : entregado) {
    const auto indice =
        PuertaWeb::Tecla(PuertaWeb::Forma(estado, kFormaCobro), "CmdTecla", std::string(1, t));
    if (!indice) return std::nullopt;
    std::tie(codigo, estado) = web.Pulsa(kFormaCobro, "CmdTecla", *indice);
  }
  return estado;
}

// The current table collected through the partial-collection key, every
// line chosen, paid exactly by the payment form's key `forma`
// ("CmdContado", "CmdTarjeta"; empty keeps the form's default); returns
// once the payment form is gone.
inline void CobraPorLaPuerta(PuertaWeb& web, const std::string& forma = "") {
  using std::chrono::seconds;
  Json estado = AbreFormaCobroPorLaPuerta(web);
  ASSERT_TRUE(PuertaWeb::Visible(estado, kFormaCobro)) << estado.dump();
  int codigo = 0;
  Json tras;
  if (!forma.empty()) {
    std::tie(codigo, tras) = web.Pulsa(kFormaCobro, forma);
    ASSERT_EQ(codigo, 200) << tras.dump();
  }
  std::tie(codigo, tras) = web.Pulsa(kFormaCobro, "CmdAceptar");
  ASSERT_EQ(codigo, 200) << tras.dump();
  estado = web.EsperaEstado([](const Json& e) { return !PuertaWeb::Visible(e, kFormaCobro); },
                            seconds(30));
  ASSERT_FALSE(PuertaWeb::Visible(estado, kFormaCobro)) << estado.dump();
}

// The current table collected in cash through the partial-collection key,
// every line chosen: the chooser and the payment form show `total`
// ("27,60"), the cash keys `teclas` are typed, the form shows the change
// `cambio` ("22,40") and, when given, the cash handed `entregado`; after
// "Cobrar" the form is gone and the last sale's label shows the change.
// Returns the state then.
inline Json CobraEnEfectivoPorLaPuerta(PuertaWeb& web, const std::string& total,
                                       const std::vector<std::string>& teclas,
                                       const std::string& cambio,
                                       const std::string& entregado = "") {
  using std::chrono::seconds;
  auto [codigo, tras] = web.Pulsa(kVentana, "CmdParcial");
  EXPECT_EQ(codigo, 200) << tras.dump();
  Json estado = web.EsperaEstado(
      [](const Json& e) { return PuertaWeb::Visible(e, kSeleccionLineasCobro); }, seconds(20));
  EXPECT_TRUE(PuertaWeb::Visible(estado, kSeleccionLineasCobro)) << estado.dump();
  EXPECT_EQ(PuertaWeb::Leyenda(estado, kSeleccionLineasCobro, "LblTotal"), "A cobrar " + total);
  std::tie(codigo, tras) = web.Pulsa(kSeleccionLineasCobro, "CmdAceptar");
  EXPECT_EQ(codigo, 200) << tras.dump();
  estado = web.EsperaEstado([](const Json& e) { return PuertaWeb::Visible(e, kFormaCobro); },
                            seconds(20));
  EXPECT_TRUE(PuertaWeb::Visible(estado, kFormaCobro)) << estado.dump();
  EXPECT_EQ(PuertaWeb::Leyenda(estado, kFormaCobro, "LblTotal"), "Total " + total + " €");
  for (const std::string& tecla : teclas) {
    const auto indice = PuertaWeb::Tecla(PuertaWeb::Forma(estado, kFormaCobro), "CmdTecla", tecla);
    EXPECT_TRUE(indice) << tecla;
    if (!indice) return estado;
    std::tie(codigo, estado) = web.Pulsa(kFormaCobro, "CmdTecla", *indice);
    EXPECT_EQ(codigo, 200) << estado.dump();
  }
  const std::string cambio_forma = "Cambio " + cambio + " €";
  estado = web.EsperaEstado(
      [&](const Json& e) {
        return PuertaWeb::Leyenda(e, kFormaCobro, "LblCambio") == cambio_forma;
      },
      seconds(20));
  EXPECT_EQ(PuertaWeb::Leyenda(estado, kFormaCobro, "LblCambio"), cambio_forma);
  if (!entregado.empty()) {
    EXPECT_EQ(PuertaWeb::Leyenda(estado, kFormaCobro, "LblEntregado"),
              "Entregado " + entregado + " €");
  }
  std::tie(codigo, tras) = web.Pulsa(kFormaCobro, "CmdAceptar");
  EXPECT_EQ(codigo, 200) << tras.dump();
  estado = web.EsperaEstado([](const Json& e) { return !PuertaWeb::Visible(e, kFormaCobro); },
                            seconds(20));
  EXPECT_FALSE(PuertaWeb::Visible(estado, kFormaCobro)) << estado.dump();
  const std::string devuelto = "devol. " + cambio;
  estado = web.EsperaEstado(
      [&](const Json& e) {
        return PuertaWeb::Leyenda(e, kVentana, "LblUltimaVenta").find(devuelto) !=
               std::string::npos;
      },
      seconds(20));
  EXPECT_NE(PuertaWeb::Leyenda(estado, kVentana, "LblUltimaVenta").find("Ult." + total),
            std::string::npos)
      << PuertaWeb::Leyenda(estado, kVentana, "LblUltimaVenta");
  EXPECT_NE(PuertaWeb::Leyenda(estado, kVentana, "LblUltimaVenta").find(devuelto),
            std::string::npos)
      << PuertaWeb::Leyenda(estado, kVentana, "LblUltimaVenta");
  return estado;
}

// Makes the table whose key on the list plan starts with `mesa` ("Mesa
// 11\nLibre") current from the page of the zone `zona`; the state after
// the touch.
inline Json MesaDelPlano(PuertaWeb& web, const std::string& zona, const std::string& mesa) {
  auto [codigo, tras] = web.Pulsa(kVentana, "CmdPlaning");
  EXPECT_EQ(codigo, 200) << tras.dump();
  const std::optional<int> z = PuertaWeb::Tecla(PuertaWeb::Forma(tras, kLista), "BtZona", zona);
  EXPECT_TRUE(z.has_value()) << zona << tras.dump();
  if (!z) return tras;
  std::tie(codigo, tras) = web.Pulsa(kLista, "BtZona", *z);
  EXPECT_EQ(codigo, 200) << tras.dump();
  const std::optional<int> m = PuertaWeb::Tecla(PuertaWeb::Forma(tras, kLista), "BtMesa", mesa);
  EXPECT_TRUE(m.has_value()) << mesa << tras.dump();
  if (!m) return tras;
  std::tie(codigo, tras) = web.Pulsa(kLista, "BtMesa", *m);
  EXPECT_EQ(codigo, 200) << tras.dump();
  return tras;
}

#endif  // ZOV_TESTS_E2E_PUERTA_WEB_H_
