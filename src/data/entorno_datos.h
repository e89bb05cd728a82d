#ifndef ZOV_DATA_ENTORNO_DATOS_H_
#define ZOV_DATA_ENTORNO_DATOS_H_

#include <array>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/database.h"
#include "platform/database_sqlite.h"
#include "platform/variant.h"

class Programa;

// A stored parameterised command: its name, its SQL with "?" markers and
// the number of the connection it runs on.
struct ComandoAlmacenado {
  std::string Nombre;
  std::string CommandText;
  int Conexion = 1;
};

// The data environment: the six connections and the stored commands, each
// with its record set. Connection1 is the main database, Connection2 the
// local parameters, Connection3 the hotel database, Connection4 the local
// emergency database, Connection5 the list of databases and Connection6 the
// time clock's database; each gets its connection string at run time.
//
// Commands are called by name. The program's code names each command it
// uses through a ComandoAlmacenado definition; the first use adds it to the
// collection, where its text may then be changed (as the line store does).
class DataEnvironment1 {
 public:
  explicit DataEnvironment1(Programa& p);
  // Closes whatever is still open.
  ~DataEnvironment1();
  DataEnvironment1(const DataEnvironment1&) = delete;
  DataEnvironment1& operator=(const DataEnvironment1&) = delete;

  // What its connections are opened on: the embedded server's folder, the
  // data sources that are real SQL Servers.
  const platform::DatabaseEnvironment& Entorno() const { return entorno_; }

  platform::Connection& Connection1() { return Conexion(1); }
  platform::Connection& Connection2() { return Conexion(2); }
  platform::Connection& Connection3() { return Conexion(3); }
  platform::Connection& Connection4() { return Conexion(4); }
  platform::Connection& Connection5() { return Conexion(5); }
  platform::Connection& Connection6() { return Conexion(6); }
  // Connection 1 to 6; another number raises kSubscriptOutOfRange.
  platform::Connection& Conexion(int numero);

  // The command of the collection with that name (letter case ignored),
  // added from the definition when it is not there yet.
  ComandoAlmacenado& Comando(const ComandoAlmacenado& definicion);
  // The command of that name; raises kItemNotFound when the collection has
  // none.
  ComandoAlmacenado& Comando(const std::string& nombre);

  // Runs the command with one value per marker, in the markers' order.
  // Closes the command's record set first; the rows the command returns are
  // left in it. Errors of the statement reach the caller; the record set
  // is then closed.
  void Ejecuta(const ComandoAlmacenado& definicion, const std::vector<platform::Variant>& valores);
  // The record set of the command (rsUsuarios of Usuarios); a closed one
  // until the command has run.
  platform::Recordset& Rs(const std::string& nombre_comando);

 private:
  Programa& p_;
  platform::DatabaseEnvironment entorno_;
  std::unique_ptr<platform::DatabaseDriver> driver_;
  std::array<std::unique_ptr<platform::Connection>, 7> conexiones_;
  std::map<std::string, ComandoAlmacenado> comandos_;
  std::map<std::string, platform::Recordset> recordsets_;
};

// The program's data environment, created on first use.
struct EntornoDatos {
  explicit EntornoDatos(Programa& p) : p_(p) {}

  DataEnvironment1& DE();
  // Releases the object, closing every connection; the next use creates it
  // again.
  void Libera();

 private:
  Programa& p_;
  std::unique_ptr<DataEnvironment1> de_;
};

// The data environment of the program.
DataEnvironment1& DE(Programa& p);

#endif  // ZOV_DATA_ENTORNO_DATOS_H_
