#ifndef ZOV_TESTS_CONFIG_ALMACEN_LOCAL_PRUEBA_H_
#define ZOV_TESTS_CONFIG_ALMACEN_LOCAL_PRUEBA_H_

#include <exception>
#include <set>
#include <string>
#include <vector>

#include "comun/programa_prueba.h"
#include "core/paso_inicio.h"
#include "platform/database.h"
#include "platform/variant.h"

// A fresh per-computer parameter store in the test program's folder, as an
// installation ships it: ParametrosLocales.mdb, an SQLite file in the Jet
// dialect, with the table ParametrosLocales (Codigo, Descripcion, Valor)
// empty, the kitchen printers' table ImpresorasCocina (Codigo, Impresora)
// keyed by its index PrimaryKey, and the ticket lines DefTi.
void CreaAlmacenLocal(ProgramaPrueba& prueba);

// The host path of the store.
std::string RutaAlmacenLocal(ProgramaPrueba& prueba);

// Runs SQL on the store through a connection of its own, as the installer
// would, and hands back the rows detached from it.
platform::Recordset EjecutaEnAlmacen(ProgramaPrueba& prueba, const std::string& sql,
                                     const std::vector<platform::Variant>& valores = {});

// Adds one row; Null values are written as Null.
void EscribeFilaLocal(ProgramaPrueba& prueba, const std::string& codigo,
                      const platform::Variant& valor, const std::string& descripcion = "prueba");

struct FilaLocal {
  std::string Codigo, Descripcion;
  platform::Variant Valor;
};
// Every row, in the order the store returns them.
std::vector<FilaLocal> FilasLocales(ProgramaPrueba& prueba);
// The rows of one code.
std::vector<FilaLocal> FilasDe(ProgramaPrueba& prueba, const std::string& codigo);

// Ends the first test program's connections and copies its store and
// registry settings into another, as the same computer's next start finds
// them.
void CopiaInstalacionLocal(ProgramaPrueba& desde, ProgramaPrueba& hasta);

// Marks the store as upgraded, so the upgrade pass leaves it alone.
void MarcaAlmacenActualizado(ProgramaPrueba& prueba);

// A start-up step whose handler notes every error with the TextoPaso of
// the moment and lets the step go on, as the step's handler does for an
// error that is no lost connection.
class PasoQueAnota {
 public:
  struct Fallo {
    std::string TextoPaso;
    int32_t Numero;
  };

  explicit PasoQueAnota(ProgramaPrueba& prueba);
  PasoInicio& paso() { return paso_; }
  const std::vector<Fallo>& fallos() const { return fallos_; }
  // The failures noted while TextoPaso named the row of that code.
  std::vector<Fallo> FallosDe(const std::string& codigo) const;

 private:
  std::vector<Fallo> fallos_;
  PasoInicio paso_;
};

// One start of a test program on a store of the given rows, already
// upgraded (so only the rows given and those the adders add are there):
// the store is made, the rows written in order, and Lee() runs the
// reading of the local parameters under a PasoQueAnota.
class ArranquePrueba {
 public:
  struct Fila {
    std::string Codigo;
    platform::Variant Valor;
  };
  explicit ArranquePrueba(const std::vector<Fila>& filas = {});
  // The next start of the computer that `anterior` started on.
  explicit ArranquePrueba(ArranquePrueba& anterior);

  ProgramaPrueba& prueba() { return prueba_; }
  Programa& p() { return prueba_.p(); }
  void Lee();
  const std::vector<PasoQueAnota::Fallo>& fallos() const { return anota_.fallos(); }
  std::vector<PasoQueAnota::Fallo> FallosDe(const std::string& codigo) const {
    return anota_.FallosDe(codigo);
  }

 private:
  ProgramaPrueba prueba_;
  PasoQueAnota anota_{prueba_};
};

// Rows of the codes the reading adds when it does not meet them, with
// values that leave their settings as they were or at a neutral value: a
// start on them adds nothing, so it writes nothing to the store (each write
// waits for the disk).
const std::vector<ArranquePrueba::Fila>& FilasDeRelleno();

// The rows, after the filler rows of the codes that neither they nor
// sin_relleno name.
std::vector<ArranquePrueba::Fila> ConRelleno(const std::vector<ArranquePrueba::Fila>& filas,
                                             std::set<std::string> sin_relleno = {});

#endif  // ZOV_TESTS_CONFIG_ALMACEN_LOCAL_PRUEBA_H_
