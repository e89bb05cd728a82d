#ifndef ZOV_CORE_PASO_INICIO_H_
#define ZOV_CORE_PASO_INICIO_H_

#include <exception>
#include <functional>
#include <utility>

// The error handling of a start-up step: one handler covers every statement
// of the step; after it has dealt with an error the step goes on with the
// statement after the one that failed ("resume next"), unless the handler
// ends the step. When the failing statement is the test of a conditional,
// the statement after it is the first one the test governs, so the body
// runs. An error raised inside the handler is not handled here: it leaves
// the step, to the caller. The program's end (FinPrograma) always passes.
//
//   PasoInicio paso([&](const std::exception& e) { ...; return PasoInicio::kSigue; });
//   paso([&] { ConectarSqlServer(...); });
//   if (paso.Si([&] { return CDbl(BalanzaTipo) == 5; })) paso([&] { ... });
//
// Once the handler has answered kTermina, every later statement is skipped
// and every test is false.
class PasoInicio {
 public:
  enum Respuesta { kSigue, kTermina };
  using Manejador = std::function<Respuesta(const std::exception&)>;

  explicit PasoInicio(Manejador manejador) : manejador_(std::move(manejador)) {}

  // Runs one statement under the handler.
  template <class F>
  void operator()(F&& sentencia) {
    if (terminado_) return;
    try {
      std::forward<F>(sentencia)();
    } catch (const std::exception& e) {
      Maneja(e);
    }
  }

  // The test of a conditional under the handler: its value, or true when it
  // failed and the handler let the step go on.
  template <class F>
  bool Si(F&& prueba) {
    if (terminado_) return false;
    try {
      return std::forward<F>(prueba)();
    } catch (const std::exception& e) {
      Maneja(e);
      return !terminado_;
    }
  }

  // Runs statements with every error ignored and no handler, as a stretch
  // of the step that traps its own errors statement by statement.
  template <class F>
  void SinManejador(F&& sentencia) {
    if (terminado_) return;
    try {
      std::forward<F>(sentencia)();
    } catch (const std::exception&) {
    }
  }

  bool Terminado() const { return terminado_; }

 private:
  void Maneja(const std::exception& e) {
    if (manejador_(e) == kTermina) terminado_ = true;
  }

  Manejador manejador_;
  bool terminado_ = false;
};

#endif  // ZOV_CORE_PASO_INICIO_H_
