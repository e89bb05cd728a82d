#ifndef ZOV_TESTS_E2E_INSTALACION_REAL_H_
#define ZOV_TESTS_E2E_INSTALACION_REAL_H_

#include <string>
#include <vector>

// A demo installation in a fresh temporary folder, made by zovprepara from
// db/, on which the real program runs as a child process; read back as an
// outside checker would: files, the daily log, plain SQL through the sqlite3
// client with the server's collation loaded. The folder is removed at the
// end.
class InstalacionReal {
 public:
  InstalacionReal();
  ~InstalacionReal();
  InstalacionReal(const InstalacionReal&) = delete;
  InstalacionReal& operator=(const InstalacionReal&) = delete;

  const std::string& carpeta() const { return carpeta_; }

  struct Salida {
    int codigo = -1;    // exit code; -1 when killed or not ended in time
    std::string texto;  // stdout and stderr
  };
  // Runs zovedadoz --carpeta <folder> with the arguments and waits for it
  // (at most segundos; then it is killed).
  Salida Ejecuta(const std::vector<std::string>& argumentos = {}, int segundos = 60);

  // Runs SQL on the main catalog with the sqlite3 client; its output, one
  // row per line, fields separated by "|".
  std::string Sql(const std::string& sql);

  // The lines of every daily log of the folder, without their date and
  // time, in order.
  std::vector<std::string> Log() const;

 private:
  std::string carpeta_;
};

// Runs a program with its arguments (no shell); its output and exit code.
InstalacionReal::Salida EjecutaPrograma(const std::vector<std::string>& argv, int segundos);

#endif  // ZOV_TESTS_E2E_INSTALACION_REAL_H_
