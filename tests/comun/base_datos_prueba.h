#ifndef ZOV_TESTS_COMUN_BASE_DATOS_PRUEBA_H_
#define ZOV_TESTS_COMUN_BASE_DATOS_PRUEBA_H_

#include <functional>
#include <memory>
#include <string>

#include "comun/programa_prueba.h"
#include "platform/database.h"

// The embedded server's connection string for a catalog of the test
// program ("Data Source=SERVIDOR", the default login).
std::string CadenaServidorPrueba(const std::string& catalogo);

// The Jet connection string of an Access file at a host path, with the
// password the installation's files are opened with.
std::string CadenaJetPrueba(const std::string& ruta, const std::string& clave = "x");

// Creates a catalog on the test program's embedded server and runs the SQL
// text in it (statements separated by ";"). When the text begins with the
// installation's schema (EsquemaInstalacion()), the catalog is a copy of the
// test program's schema file (CopiaPlantillaInstalacion) and only the rest
// of the text runs.
void CreaCatalogo(ProgramaPrueba& prueba, const std::string& catalogo, const std::string& sql = "");

// Makes an Access file at a host path, its folder created first: what the
// SQL text makes on a new catalog of the test program's embedded server
// (PLANTILLA, or PLANTILLA2 and on when taken), whose file is copied there.
// The catalog stays on the server.
void CreaFicheroAccess(ProgramaPrueba& prueba, const std::string& ruta,
                       const std::string& sql = "");

// The rows of an open record set copied into one that no connection owns,
// so they outlive the connection (whose end would close the record set). A
// closed one (a statement without rows) is handed back as it is.
platform::Recordset Desligado(platform::Recordset rs);

// Runs SQL on a catalog through a connection of its own, as another
// station would.
platform::Recordset EjecutaEnCatalogo(ProgramaPrueba& prueba, const std::string& catalogo,
                                      const std::string& sql);

// A driver whose Open fails while `falla` says so (counting the calls), for
// the data environment's driver factory.
class DriverConFallos : public platform::DatabaseDriverWrapper {
 public:
  DriverConFallos(std::unique_ptr<platform::DatabaseDriver> real, std::function<bool(int)> falla)
      : platform::DatabaseDriverWrapper(*real), real_(std::move(real)), falla_(std::move(falla)) {}
  std::unique_ptr<platform::DatabaseSession> Open(const std::string& cadena) override;
  int aperturas() const { return aperturas_; }

 private:
  std::unique_ptr<platform::DatabaseDriver> real_;
  std::function<bool(int)> falla_;
  int aperturas_ = 0;
};

// A driver whose sessions fail, with Error(numero, "Fallo de prueba"), every
// statement for which `falla`(sql) is true; the others run on the real one.
class DriverQueFalla final : public platform::DatabaseDriverWrapper {
 public:
  DriverQueFalla(std::unique_ptr<platform::DatabaseDriver> real,
                 std::function<bool(const std::string&)> falla, int32_t numero)
      : platform::DatabaseDriverWrapper(*real),
        real_(std::move(real)),
        falla_(std::move(falla)),
        numero_(numero) {}
  std::unique_ptr<platform::DatabaseSession> Open(const std::string& cadena) override;

 private:
  std::unique_ptr<platform::DatabaseDriver> real_;
  std::function<bool(const std::string&)> falla_;
  int32_t numero_;
};

// Installs in the test program a driver that fails the Open calls for which
// `falla`(number of the call, from 1) is true. Returns the driver, owned by
// the data environment.
DriverConFallos* InstalaDriverConFallos(ProgramaPrueba& prueba, std::function<bool(int)> falla);

#endif  // ZOV_TESTS_COMUN_BASE_DATOS_PRUEBA_H_
