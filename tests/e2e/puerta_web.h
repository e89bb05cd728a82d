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

// The JSON type's code is compiled once, optimised, with the helpers
// (puerta_web.cc): the tests build at -O0, and the linker would otherwise
// keep a test's unoptimised copy for the helpers as well.
extern template class nlohmann::basic_json<>;

// The text of an answer read as JSON.
Json LeeJson(const std::string& texto);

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
  explicit PuertaWeb(InstalacionReal& inst);
  // Another program of ours with its windows on the door, started with
  // these arguments.
  explicit PuertaWeb(const std::vector<std::string>& argv);
  // The plain HTTP door at that loopback port of a program the test started
  // otherwise (one command that starts several); programa() is then a
  // process that has ended.
  explicit PuertaWeb(int puerto);

  bool Escucha() const { return puerto_ > 0; }
  int Puerto() const { return puerto_; }
  // Whether it said it serves HTTPS.
  bool Https() const { return https_; }
  ProcesoHijo& programa() { return programa_; }
  // The client every request goes through (beyond loopback it may carry
  // the installation's key).
  httplib::Client& Cliente() { return *cliente_; }

  Json Formularios();
  // Posts the events; the status and the answer.
  std::pair<int, Json> Eventos(const Json& eventos);
  // Types a code and Enter into the sales screen's code box.
  std::pair<int, Json> TecleaCodigo(const std::string& codigo);
  std::pair<int, Json> Pulsa(const std::string& form, const std::string& control,
                             std::optional<int> indice = std::nullopt);

  // Whether the state holds the form of that name, visible.
  static bool Visible(const Json& estado, const std::string& forma);
  // The visible form of that name in a state; null when none.
  static Json Forma(const Json& estado, const std::string& nombre);
  static Json Control(const Json& forma, const std::string& nombre);
  // The text of a cell of the sales screen's ticket grid in a state; "" when
  // the grid or the row is not there.
  static std::string CeldaRejilla(const Json& estado, size_t fila, size_t columna);
  // The entries of a form's message list `List1`, oldest first.
  static std::vector<std::string> Mensajes(const Json& estado, const std::string& forma);
  // The caption of a form's control; "" when it is not there.
  static std::string Leyenda(const Json& estado, const std::string& forma,
                             const std::string& control);
  // The captions of the visible keys of a control array.
  static std::set<std::string> Teclas(const Json& estado, const std::string& forma,
                                      const std::string& control);
  // The index of the visible key of a control array whose caption starts
  // with the text; nullopt when there is none.
  static std::optional<int> Tecla(const Json& forma, const std::string& control,
                                  const std::string& texto);

  // The state once the start form shows its keypad (or after `plazo`).
  Json EsperaTecladoInicio(std::chrono::seconds plazo = std::chrono::seconds(30));
  // The code on the start keypad, digit by digit, and OK; the state once
  // the sales screen shows its family keys (or after 30 s).
  Json EntraPorElTeclado(const std::string& clave);
  // Waits until the state satisfies the condition; the state then.
  Json EsperaEstado(const std::function<bool(const Json&)>& condicion, std::chrono::seconds plazo);
  // The state once the sales screen shows the demo's open table 14 (its
  // sixth line, "Agua", in row 6), or after 30 s.
  Json EsperaMesaDemo();

 private:
  void Conecta();
  void AbreCliente();

  ProcesoHijo programa_;
  int puerto_ = 0;
  bool https_ = false;
  std::unique_ptr<httplib::Client> cliente_;
};

// The real program of the installation started on the door, once its
// sales window shows (an expectation fails, with the log, if it never does).
std::unique_ptr<PuertaWeb> ArrancaHastaVentana(InstalacionReal& inst);

// Ends the program as the system does at shutdown (SIGTERM): it must end
// on its own, cleanly, within 30 s.
void TerminaPrograma(PuertaWeb& web);

// A station cycle between two actions: a click on the countdown (Label10)
// runs one at once, ends by releasing the main connection and starts the
// countdown again from 2.
void CicloEstacion(PuertaWeb& web);

// Touches the visible key of the form's control array whose caption starts
// with `tecla`; -1 when there is none.
std::pair<int, Json> PulsaTeclaConTexto(PuertaWeb& web, const std::string& forma,
                                        const std::string& control, const std::string& tecla);

// Answers the message dialog's question yes once it shows it.
void ContestaQueSi(PuertaWeb& web, const std::string& pregunta);

// The customer-orders key: once its chooser shows, customer `cliente`
// touched and the discount `descuento` typed. The state then (without the
// chooser if it never showed).
Json EligeClienteDelPedido(PuertaWeb& web, const std::string& cliente,
                           const std::string& descuento);

// The customer chooser accepted, its question answered yes and the waiter
// `camarero` chosen for the orders' table.
void AceptaClienteDelPedido(PuertaWeb& web, const std::string& camarero);

// The sales screen on the demo's default table with one beer (401, "Caña")
// typed on it; the state after it.
Json MesaConCana(PuertaWeb& web);

// The partial-collection key on the current table, every line chosen:
// the payment form open; its state then. With `total` ("27,60"), the
// chooser is checked to show it.
Json AbreFormaCobroPorLaPuerta(PuertaWeb& web, const std::string& total = "");

// On the open payment form (its state `estado`): `partes` equal parts, the
// payment key `forma`, and `entregado` typed on its keypad. The state
// then; nullopt when a key of `entregado` is not on the keypad.
std::optional<Json> EligePagoPorLaPuerta(PuertaWeb& web, Json estado, int partes,
                                         const std::string& forma, const std::string& entregado);

// The current table collected through the partial-collection key, every
// line chosen, paid exactly by the payment form's key `forma`
// ("CmdContado", "CmdTarjeta"; empty keeps the form's default); returns
// once the payment form is gone.
void CobraPorLaPuerta(PuertaWeb& web, const std::string& forma = "");

// The current table collected in cash through the partial-collection key,
// every line chosen: the chooser and the payment form show `total`
// ("27,60"), the cash keys `teclas` are typed, the form shows the change
// `cambio` ("22,40") and, when given, the cash handed `entregado`; after
// "Cobrar" the form is gone and the last sale's label shows the change.
// Returns the state then.
Json CobraEnEfectivoPorLaPuerta(PuertaWeb& web, const std::string& total,
                                const std::vector<std::string>& teclas, const std::string& cambio,
                                const std::string& entregado = "");

// Makes the table whose key on the list plan starts with `mesa` ("Mesa
// 11\nLibre") current from the page of the zone `zona`; the state after
// the touch.
Json MesaDelPlano(PuertaWeb& web, const std::string& zona, const std::string& mesa);

#endif  // ZOV_TESTS_E2E_PUERTA_WEB_H_
