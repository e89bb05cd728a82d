#ifndef ZOV_TABLES_TRAMPA_MESA_H_
#define ZOV_TABLES_TRAMPA_MESA_H_

#include <exception>
#include <functional>
#include <string>
#include <utility>

#include "core/errores.h"
#include "platform/database.h"

class Programa;

// What the table procedures share: their error trap, which goes on with
// the next statement ("resume next") and runs a statement again once a lost
// connection is back, and the checks they make before a table code names
// anything. They take a lost connection by EsConexionPerdida
// (core/errores.h) and stop the window's own timer before they report by
// DetieneTemporizadorVentana (mainwindow/teclas_ventana.h).

// The notice of the lost-connection branches: "base de datos sin conexion",
// a carriage return and "Por favor espere ....".
inline constexpr char kAvisoSinConexion[] = "base de datos sin conexion\rPor favor espere ....";

// Runs the statements of one procedure under its trap. A statement that
// raises a lost connection goes to `perdida` (which reports and recovers)
// and runs again; any other error goes to `otro` and the next statement
// runs. A statement still failing after kReintentos recoveries is no lost
// connection any more (the connection is back and the statement itself is
// refused): it goes to `otro`, so the procedure cannot loop for ever. An
// error raised inside a handler reaches the procedure's caller.
class TrampaPasos {
 public:
  static constexpr int kReintentos = 3;
  using Manejador = std::function<void(const std::exception&)>;

  TrampaPasos(Manejador perdida, Manejador otro)
      : perdida_(std::move(perdida)), otro_(std::move(otro)) {}

  // Runs one statement; true when it finished without an error.
  template <class F>
  bool operator()(F&& paso) {
    for (int recuperaciones = 0;; ++recuperaciones) {
      try {
        paso();
        return true;
      } catch (const std::exception& e) {
        if (perdida_ && recuperaciones < kReintentos && EsConexionPerdida(e)) {
          perdida_(e);
          continue;
        }
        if (otro_) otro_(e);
        return false;
      }
    }
  }

  // The test of a condition: its value, or true when the test failed, since
  // after a failed test the statements it guards run next.
  template <class F>
  bool Si(F&& condicion) {
    bool valor = true;
    (*this)([&] { valor = condicion(); });
    return valor;
  }

 private:
  Manejador perdida_;
  Manejador otro_;
};

// The lost-connection branch most of them share: the notice on the message
// list (AnotaMensaje), a wait of a second, then the log line (when not
// empty) and RecuperaConexion.
void AvisaYRecupera(Programa& p, const std::string& linea_log);

// A column of a record set a procedure read for itself. A record set the
// procedure could not fill (its statement failed) is no lost connection:
// reading it raises Error(kNoCurrentRecord), as a missing row does, instead
// of the 3704 a closed record set gives.
const platform::Variant& Columna(const platform::Recordset& rs, const std::string& nombre);

// The column as text; Null raises Error(kInvalidUseOfNull), as putting it
// into a text variable does.
std::string TextoColumna(const platform::Recordset& rs, const std::string& nombre);

// The rows a stored command just returned, taken out of its record set,
// which is left closed (the command's clone).
platform::Recordset TomaFilas(Programa& p, const std::string& comando);

// On Access the lines of a table live in a table named by its code: the
// code must be a table of DefMesas (bound in the query) before it names
// anything; otherwise Error(kInvalidProcedureCall) naming the code. Nothing
// on SQL Server, where the code is always bound.
void CompruebaMesaAccess(Programa& p, const std::string& mesa);

#endif  // ZOV_TABLES_TRAMPA_MESA_H_
