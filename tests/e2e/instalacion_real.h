#ifndef ZOV_TESTS_E2E_INSTALACION_REAL_H_
#define ZOV_TESTS_E2E_INSTALACION_REAL_H_

#include <sys/types.h>

#include <string>
#include <vector>

#include "comun/carpeta_temporal.h"

// The end of a program run as a child process.
struct SalidaPrograma {
  int codigo = -1;    // exit code; -1 when killed or not ended in time
  std::string texto;  // stdout and stderr
};

// A program started with its arguments as a child process (no shell); its
// stdout and stderr are kept in an unlinked temporary file, so it never
// blocks on a full pipe however long it runs. With `con_entrada` its stdin
// is a pipe the test writes to; otherwise it reads /dev/null. A program
// that cannot be started (not found, not executable) throws
// std::runtime_error. The destructor kills and reaps a child still running.
class ProcesoHijo {
 public:
  explicit ProcesoHijo(const std::vector<std::string>& argv, bool con_entrada = false);
  ~ProcesoHijo();
  ProcesoHijo(const ProcesoHijo&) = delete;
  ProcesoHijo& operator=(const ProcesoHijo&) = delete;

  pid_t pid() const { return pid_; }
  // True while the child has not ended.
  bool Vivo();
  // Writes the text to the child's stdin (needs `con_entrada`).
  void Escribe(const std::string& texto);
  // Closes the child's stdin: it reads end of file.
  void CierraEntrada();
  // What the child has printed so far (stdout and stderr), read through this
  // side's own descriptor of the output file: never the child's fd 1, which
  // before its exec is still this process's stdout (a pipe under ctest,
  // whose read would block for good).
  std::string Salida() const;
  // Waits for the end, at most segundos; then the child is killed.
  SalidaPrograma Espera(int segundos);

 private:
  pid_t pid_ = -1;
  int entrada_ = -1;
  int salida_ = -1;
  bool terminado_ = false;
  int estado_ = 0;
};

// Runs a program with its arguments (no shell) and waits for it, at most
// segundos; its output and exit code.
SalidaPrograma EjecutaPrograma(const std::vector<std::string>& argv, int segundos);

// A demo installation in a fresh temporary folder, made by zovprepara from
// db/, on which the real program runs as a child process; read back as an
// outside checker would: files, the daily log, plain SQL through the sqlite3
// client with the server's collation loaded. The folder is removed at the
// end.
class InstalacionReal {
 public:
  using Salida = SalidaPrograma;

  InstalacionReal();

  // This folder's main database becomes `otra`'s (its server folder a
  // link to the other's), as a second terminal on one database.
  void UsaBaseDe(const InstalacionReal& otra);
  const std::string& carpeta() const { return carpeta_.ruta(); }
  // The main catalog's file.
  std::string BaseDatos() const { return carpeta() + "/servidor/ZUPBASE.sqlite"; }

  // Sets a value of the settings' section "Instalacion", read by the
  // program when it starts.
  void Ajusta(const std::string& clave, const std::string& valor);

  // No start code in the settings: the start form waits for one on its
  // keypad, as for a person who comes to the till.
  void SinCodigoDeInicio();

  // The till as the demo used to be made, without a series: no SERIE row
  // among its local parameters, and the settings file says the upkeep that
  // would add one already ran, so its documents are "T" and 13 digits.
  void SinSerie();

  // Runs zovedadoz --carpeta <folder> with the arguments and waits for it
  // (at most segundos; then it is killed).
  Salida Ejecuta(const std::vector<std::string>& argumentos = {}, int segundos = 60);

  // Starts zovedadoz --carpeta <folder> with the arguments and returns at
  // once; the caller waits for it with Espera.
  ProcesoHijo Inicia(const std::vector<std::string>& argumentos) const;

  // Runs SQL on the main catalog (or on the catalog file at `fichero`) with
  // the sqlite3 client, which waits up to 5 s for another process's lock;
  // its output, one row per line, fields separated by "|". A failure of the
  // client throws std::runtime_error.
  std::string Sql(const std::string& sql, const std::string& fichero = "");

  // The sqlite3 client on the main catalog, started with the collation
  // loaded and reading its statements from the test through Escribe.
  ProcesoHijo SqlInteractivo() const;

  // The lines of every daily log of the folder, without their date and
  // time, in order.
  std::vector<std::string> Log() const;

 private:
  CarpetaTemporal carpeta_{"zov_e2e_"};
};

// The fields of each row of sqlite3's output (InstalacionReal::Sql), split
// at "|".
std::vector<std::vector<std::string>> FilasSql(const std::string& salida);

#endif  // ZOV_TESTS_E2E_INSTALACION_REAL_H_
