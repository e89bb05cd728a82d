/*
 * Starts the real program, finds its web door and drives its windows over HTTP for the end-to-end
 * tests. Events go as JSON to /api/events and the state comes from /api/forms; the static readers
 * then pick forms, controls and grid cells out of that state without touching the network. Waiting
 * means fetching the state again until a condition holds or time runs out, and the last state
 * comes back either way, so callers check it afterwards. The free functions chain these calls into
 * whole flows, such as collecting a table, in which a step relies on the window opened by the one
 * before it.
 */
#include "e2e/puerta_web.h"

#include <signal.h>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <regex>
#include <set>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

// Pairs with the extern declaration in the header, which keeps the units that include it from
// instantiating the class; without this definition they would not link.
template class nlohmann::basic_json<>;

// Text that is not valid JSON throws, so a malformed answer ends the test instead of passing as an
// empty state.
Json LeeJson(const std::string& texto) { return Json::parse(texto); }

// The checks are EXPECTs because a fatal ASSERT cannot be used in a function that returns a value.
// The caller therefore gets the door even when the sales window never showed.
std::unique_ptr<PuertaWeb> ArrancaHastaVentana(InstalacionReal& inst) {
  auto web = std::make_unique<PuertaWeb>(inst);
  EXPECT_TRUE(web->Escucha());
  const Json estado = web->EsperaEstado(
      [](const Json& e) { return PuertaWeb::Visible(e, kVentana); }, std::chrono::seconds(60));
  EXPECT_TRUE(PuertaWeb::Visible(estado, kVentana)) << RegistroTexto(inst);
  return web;
}

// A failed ASSERT leaves only this function; the calling test goes on unless it checks for the
// failure itself.
void TerminaPrograma(PuertaWeb& web) {
  ASSERT_EQ(kill(web.programa().pid(), SIGTERM), 0);
  const SalidaPrograma fin = web.programa().Espera(30);
  EXPECT_EQ(fin.codigo, 0) << fin.texto;
}

// Port 0 asks for a free one, so the real number is known only once Conecta has read it from the
// program's output.
PuertaWeb::PuertaWeb(InstalacionReal& inst) : programa_(inst.Inicia({"--puerto-web", "0"})) {
  Conecta();
}

PuertaWeb::PuertaWeb(const std::vector<std::string>& argv) : programa_(argv) { Conecta(); }

// The port is already known, so no output is awaited; https_ keeps its default of false and the
// client speaks plain HTTP.
PuertaWeb::PuertaWeb(int puerto) : programa_({"true"}), puerto_(puerto) { AbreCliente(); }

void PuertaWeb::Conecta() {
  // The one line the program prints says where; its stdout is a file.
  const std::regex linea(R"(Ventanas en (https?)://127\.0\.0\.1:([0-9]+)/\n)");
  // If the line does not come in time, puerto_ stays 0 and Escucha() tells the test so.
  EsperaHasta(
      [&] {
        std::smatch m;
        // The whole output is read again at each try, as the line may be half written: the slash
        // and newline in the pattern keep the 80 of an unfinished 8081 from being taken as the
        // port. The text needs a name of its own because the matches in `m` point into it.
        const std::string s = programa_.Salida();
        if (!std::regex_search(s, m, linea)) return false;
        https_ = m[1] == "https";
        puerto_ = std::stoi(m[2]);
        return true;
      },
      std::chrono::seconds(30));
  AbreCliente();
}

void PuertaWeb::AbreCliente() {
  // Without a port there is no client, so a test must check Escucha() before it sends a request.
  if (puerto_ > 0) {
    cliente_ = std::make_unique<httplib::Client>(std::string(https_ ? "https" : "http") +
                                                 "://127.0.0.1:" + std::to_string(puerto_));
    // The test's own certificate is checked by the tests of HTTPS.
    if (https_) cliente_->enable_server_certificate_verification(false);
  }
  // Every wait of a request is bounded, so a loaded machine makes a test
  // fail late rather than hang.
  if (cliente_) {
    // The arguments are seconds and microseconds. A test can set its own through Cliente().
    cliente_->set_connection_timeout(10, 0);
    cliente_->set_write_timeout(10, 0);
    cliente_->set_read_timeout(30, 0);
  }
}

// No answer and any status but 200 both give an empty object, which reads as a state without
// forms; a wait can therefore keep polling through a failed request.
Json PuertaWeb::Formularios() {
  httplib::Result r = cliente_->Get("/api/forms");
  if (!r || r->status != 200) return Json::object();
  return LeeJson(r->body);
}

// -1 means that no HTTP answer came. Otherwise the body is parsed whatever the status, so a
// refusal must carry JSON too.
std::pair<int, Json> PuertaWeb::Eventos(const Json& eventos) {
  httplib::Result r = cliente_->Post("/api/events", eventos.dump(), "application/json");
  if (!r) return {-1, Json()};
  return {r->status, LeeJson(r->body)};
}

std::pair<int, Json> PuertaWeb::TecleaCodigo(const std::string& codigo) {
  return Eventos(Json::array({{{"form", "FrmVentasTactilSuper"},
                               {"control", "TxtCodigo"},
                               {"event", "keys"},
                               {"text", codigo + "\n"}}}));
}

std::pair<int, Json> PuertaWeb::Pulsa(const std::string& form, const std::string& control,
                                      std::optional<int> indice) {
  Json e = {{"form", form}, {"control", control}, {"event", "click"}};
  // The index is always sent: a number picks one key of a control array, null means a control that
  // stands alone. Both branches are wrapped in Json to give the conditional a single type.
  e["index"] = indice ? Json(*indice) : Json(nullptr);
  return Eventos(Json::array({e}));
}

bool PuertaWeb::Visible(const Json& estado, const std::string& forma) {
  return !Forma(estado, forma).is_null();
}

// Hidden forms are passed over, so null means either absent or not showing. The result is a copy,
// and it does not follow later changes of the window.
Json PuertaWeb::Forma(const Json& estado, const std::string& nombre) {
  for (const Json& f : estado.value("forms", Json::array())) {
    if (f["name"] == nombre && f["visible"] == true) return f;
  }
  return Json();
}

// Null in gives null out, so a lookup can be chained on a form that is not showing. In a control
// array the first element of that name is returned, visible or not.
Json PuertaWeb::Control(const Json& forma, const std::string& nombre) {
  if (forma.is_null()) return Json();
  for (const Json& c : forma["controls"]) {
    if (c["name"] == nombre) return c;
  }
  return Json();
}

std::string PuertaWeb::CeldaRejilla(const Json& estado, size_t fila, size_t columna) {
  // Indexing the temporary by "cells" turns a null control into an object with a null entry, so a
  // missing grid fails the is_array test below instead of raising an error.
  const Json c = Control(Forma(estado, "FrmVentasTactilSuper"), "Prueba")["cells"];
  // Only the row is checked against the grid's size; the column must exist in that row.
  return c.is_array() && c.size() > fila ? c[fila][columna].value("text", "") : std::string();
}

// A missing form, a missing list and an empty list all give an empty result, so a caller that
// needs to tell them apart must look at the form first.
std::vector<std::string> PuertaWeb::Mensajes(const Json& estado, const std::string& forma) {
  std::vector<std::string> mensajes;
  const Json lista = Control(Forma(estado, forma), "List1");
  if (lista.is_null()) return mensajes;
  for (const Json& e : lista["items"]) mensajes.push_back(e.get<std::string>());
  return mensajes;
}

std::string PuertaWeb::Leyenda(const Json& estado, const std::string& forma,
                               const std::string& control) {
  return Control(Forma(estado, forma), control).value("caption", "");
}

// Being a set, it merges keys with equal captions; its size is not a count of keys.
std::set<std::string> PuertaWeb::Teclas(const Json& estado, const std::string& forma,
                                        const std::string& control) {
  std::set<std::string> teclas;
  const Json f = Forma(estado, forma);
  if (f.is_null()) return teclas;
  for (const Json& c : f["controls"]) {
    if (c["name"] == control && c["visible"] == true) teclas.insert(c.value("caption", ""));
  }
  return teclas;
}

// rfind from position 0 tests for a prefix. "Mesa 1" would also match "Mesa 11", and the first
// visible match wins, so the text must be long enough to single out one key.
std::optional<int> PuertaWeb::Tecla(const Json& forma, const std::string& control,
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

Json PuertaWeb::EsperaTecladoInicio(std::chrono::seconds plazo) {
  return EsperaEstado(
      [](const Json& e) {
        const Json marco = Control(Forma(e, "frmInicio"), "Frame1");
        // The is_object test must come first, since the frame is null until the start form shows.
        return marco.is_object() && marco["visible"] == true;
      },
      plazo);
}

// The digits and the OK key travel in one post, in order: "401" becomes clicks on indices 4, 0 and
// 1, then Aceptarr. The code must hold digits only, as each character is turned straight into an
// index. The answer to the post is not checked; a refused code shows as a final state without
// family keys.
Json PuertaWeb::EntraPorElTeclado(const std::string& clave) {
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

Json PuertaWeb::EsperaEstado(const std::function<bool(const Json&)>& condicion,
                             std::chrono::seconds plazo) {
  // Declared outside the lambda so that the last state fetched survives the wait. A timeout is not
  // reported here, and the condition must cope with the empty object of a failed fetch.
  Json estado;
  EsperaHasta(
      [&] {
        estado = Formularios();
        return condicion(estado);
      },
      plazo);
  return estado;
}

Json PuertaWeb::EsperaMesaDemo() {
  return EsperaEstado([](const Json& e) { return CeldaRejilla(e, 6, 1) == "Agua"; },
                      std::chrono::seconds(30));
}

void CicloEstacion(PuertaWeb& web) {
  const auto [codigo, estado] = web.Pulsa(kVentana, "Label10");
  ASSERT_EQ(codigo, 200) << estado.dump();
  // The click's own answer is checked, because a state fetched later could find the countdown
  // already moved on.
  ASSERT_EQ(PuertaWeb::Leyenda(estado, kVentana, "Label10"), "2") << "no cycle ran";
}

// The state is fetched once to turn the caption into an index, without waiting, so the form must
// already be showing.
std::pair<int, Json> PulsaTeclaConTexto(PuertaWeb& web, const std::string& forma,
                                        const std::string& control, const std::string& tecla) {
  const std::optional<int> k =
      PuertaWeb::Tecla(PuertaWeb::Forma(web.Formularios(), forma), control, tecla);
  if (!k) return {-1, web.Formularios()};
  return web.Pulsa(forma, control, *k);
}

void ContestaQueSi(PuertaWeb& web, const std::string& pregunta) {
  const Json estado = web.EsperaEstado(
      [&](const Json& e) { return PuertaWeb::Leyenda(e, "FrmMensaje", "LblMensaje") == pregunta; },
      std::chrono::seconds(20));
  // The question is checked before the key is touched, so a different dialog is not answered by
  // mistake.
  ASSERT_EQ(PuertaWeb::Leyenda(estado, "FrmMensaje", "LblMensaje"), pregunta) << estado.dump();
  const auto [codigo, tras] = web.Pulsa("FrmMensaje", "Command1");
  ASSERT_EQ(codigo, 200) << tras.dump();
}

Json EligeClienteDelPedido(PuertaWeb& web, const std::string& cliente,
                           const std::string& descuento) {
  web.Pulsa(kVentana, "FpPedidos");
  Json estado =
      web.EsperaEstado([](const Json& e) { return PuertaWeb::Visible(e, "FrmSeleccionCliente"); },
                       std::chrono::seconds(20));
  if (!PuertaWeb::Visible(estado, "FrmSeleccionCliente")) return estado;
  // Not const, unlike elsewhere, because std::tie assigns the next answer to the same pair. A
  // customer without a key gives -1, which the expectation reports, and the discount is typed all
  // the same.
  auto [codigo, tras] = PulsaTeclaConTexto(web, "FrmSeleccionCliente", "BtCliente", cliente);
  EXPECT_EQ(codigo, 200) << tras.dump();
  std::tie(codigo, tras) = web.Eventos(Json::array({{{"form", "FrmSeleccionCliente"},
                                                     {"control", "TxtDescuento"},
                                                     {"event", "keys"},
                                                     {"text", descuento}}}));
  EXPECT_EQ(codigo, 200) << tras.dump();
  return tras;
}

void AceptaClienteDelPedido(PuertaWeb& web, const std::string& camarero) {
  const auto [codigo, tras] = web.Pulsa("FrmSeleccionCliente", "CmdAceptar");
  EXPECT_EQ(codigo, 200) << tras.dump();
  ContestaQueSi(web, "¿Es correcto el Cliente ?");
  // This wait is needed because PulsaTeclaConTexto looks at the state only once and would miss a
  // waiter form still on its way.
  const Json estado = web.EsperaEstado(
      [](const Json& e) { return !PuertaWeb::Forma(e, "FrmCamareroGrafico").is_null(); },
      std::chrono::seconds(20));
  const auto [elegido, luego] = PulsaTeclaConTexto(web, "FrmCamareroGrafico", "Nombres", camarero);
  EXPECT_EQ(elegido, 200) << estado.dump() << luego.dump();
}

// A failed expectation does not stop the steps, so the first failure reported is the one to read.
Json MesaConCana(PuertaWeb& web) {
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

Json AbreFormaCobroPorLaPuerta(PuertaWeb& web, const std::string& total) {
  using std::chrono::seconds;
  // The lines are not touched one by one: the chooser is accepted as it opens. Both windows are
  // waited for, since a click's answer may come before the next form shows.
  auto [codigo, tras] = web.Pulsa(kVentana, "CmdParcial");
  EXPECT_EQ(codigo, 200) << tras.dump();
  Json estado = web.EsperaEstado(
      [](const Json& e) { return PuertaWeb::Visible(e, kSeleccionLineasCobro); }, seconds(20));
  EXPECT_TRUE(PuertaWeb::Visible(estado, kSeleccionLineasCobro)) << estado.dump();
  if (!total.empty()) {
    EXPECT_EQ(PuertaWeb::Leyenda(estado, kSeleccionLineasCobro, "LblTotal"), "A cobrar " + total);
  }
  std::tie(codigo, tras) = web.Pulsa(kSeleccionLineasCobro, "CmdAceptar");
  EXPECT_EQ(codigo, 200) << tras.dump();
  estado = web.EsperaEstado([](const Json& e) { return PuertaWeb::Visible(e, kFormaCobro); },
                            seconds(20));
  EXPECT_TRUE(PuertaWeb::Visible(estado, kFormaCobro)) << estado.dump();
  return estado;
}

std::optional<Json> EligePagoPorLaPuerta(PuertaWeb& web, Json estado, int partes,
                                         const std::string& forma, const std::string& entregado) {
  int codigo = 0;
  // The form is taken to start at one part: 3 parts take two touches, 1 takes none.
  for (int k = 1; k < partes; ++k) std::tie(codigo, estado) = web.Pulsa(kFormaCobro, "CmdPartes");
  std::tie(codigo, estado) = web.Pulsa(kFormaCobro, forma);
  for (const char t : entregado) {
    // The key is looked up in the newest state at each character. The match is by prefix, so a
    // longer caption that starts with the same character counts as well.
    const auto indice =
        PuertaWeb::Tecla(PuertaWeb::Forma(estado, kFormaCobro), "CmdTecla", std::string(1, t));
    if (!indice) return std::nullopt;
    std::tie(codigo, estado) = web.Pulsa(kFormaCobro, "CmdTecla", *indice);
  }
  return estado;
}

void CobraPorLaPuerta(PuertaWeb& web, const std::string& forma) {
  using std::chrono::seconds;
  Json estado = AbreFormaCobroPorLaPuerta(web);
  ASSERT_TRUE(PuertaWeb::Visible(estado, kFormaCobro)) << estado.dump();
  int codigo = 0;
  Json tras;
  if (!forma.empty()) {
    std::tie(codigo, tras) = web.Pulsa(kFormaCobro, forma);
    ASSERT_EQ(codigo, 200) << tras.dump();
  }
  // No cash is typed before accepting; only the payment key, if given, has been touched.
  std::tie(codigo, tras) = web.Pulsa(kFormaCobro, "CmdAceptar");
  ASSERT_EQ(codigo, 200) << tras.dump();
  estado = web.EsperaEstado([](const Json& e) { return !PuertaWeb::Visible(e, kFormaCobro); },
                            seconds(30));
  ASSERT_FALSE(PuertaWeb::Visible(estado, kFormaCobro)) << estado.dump();
}

// The amounts are texts as the windows show them and must agree with the keys: a total of "27,60"
// and a change of "22,40" mean that 50,00 was typed.
Json CobraEnEfectivoPorLaPuerta(PuertaWeb& web, const std::string& total,
                                const std::vector<std::string>& teclas, const std::string& cambio,
                                const std::string& entregado) {
  using std::chrono::seconds;
  Json estado = AbreFormaCobroPorLaPuerta(web, total);
  int codigo = 0;
  Json tras;
  EXPECT_EQ(PuertaWeb::Leyenda(estado, kFormaCobro, "LblTotal"), "Total " + total + " €");
  for (const std::string& tecla : teclas) {
    const auto indice = PuertaWeb::Tecla(PuertaWeb::Forma(estado, kFormaCobro), "CmdTecla", tecla);
    EXPECT_TRUE(indice) << tecla;
    // Returning here leaves the payment form open, so later steps of the test will find it in the
    // way.
    if (!indice) return estado;
    std::tie(codigo, estado) = web.Pulsa(kFormaCobro, "CmdTecla", *indice);
    EXPECT_EQ(codigo, 200) << estado.dump();
  }
  const std::string cambio_forma = "Cambio " + cambio + " €";
  // Accepting waits for the change to show, so that the typed cash has reached the form first.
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
  // The form can be gone before the sales window shows the last sale, hence a second wait. The
  // label is searched, not compared whole, because it holds the total and the change together.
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

Json MesaDelPlano(PuertaWeb& web, const std::string& zona, const std::string& mesa) {
  auto [codigo, tras] = web.Pulsa(kVentana, "CmdPlaning");
  EXPECT_EQ(codigo, 200) << tras.dump();
  // Both lookups use the state that came with the previous click's answer, without polling.
  const std::optional<int> z = PuertaWeb::Tecla(PuertaWeb::Forma(tras, kLista), "BtZona", zona);
  EXPECT_TRUE(z.has_value()) << zona << tras.dump();
  if (!z) return tras;
  std::tie(codigo, tras) = web.Pulsa(kLista, "BtZona", *z);
  EXPECT_EQ(codigo, 200) << tras.dump();
  // The zone has to be touched first, as the table keys are read from the page it brings up. "Mesa
  // 11" is enough to find "Mesa 11\nLibre".
  const std::optional<int> m = PuertaWeb::Tecla(PuertaWeb::Forma(tras, kLista), "BtMesa", mesa);
  EXPECT_TRUE(m.has_value()) << mesa << tras.dump();
  if (!m) return tras;
  std::tie(codigo, tras) = web.Pulsa(kLista, "BtMesa", *m);
  EXPECT_EQ(codigo, 200) << tras.dump();
  return tras;
}
