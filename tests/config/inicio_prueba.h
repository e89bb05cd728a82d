#ifndef ZOV_TESTS_CONFIG_INICIO_PRUEBA_H_
#define ZOV_TESTS_CONFIG_INICIO_PRUEBA_H_

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "config/almacen_local_prueba.h"
#include "core/paso_inicio.h"
#include "core/programa.h"
#include "platform/serial_port_recording.h"

// One computer's start on an installation: the local parameter store with
// the rows given (after the filler rows and the rows of a SQL Server main
// database ZUPBASE on server SERVIDOR, with the main folder C:\DATOS\ and
// the hotel database at its default place C:\tz4600\DATOS.MDB), the
// embedded server with the whole schema in ZUPBASE (TablaHorarios empty),
// the hotel file, serial ports that only record, and the hotel, emergency
// and e-mail switches as a program starts with them. Nothing runs until
// Arranca().
class InicioPrueba {
 public:
  using Fila = ArranquePrueba::Fila;

  explicit InicioPrueba(const std::vector<Fila>& filas = {}, bool con_base = true);

  Programa& p() { return arranque_.p(); }
  ProgramaPrueba& prueba() { return arranque_.prueba(); }
  template <class T>
  T& Parte() {
    return p().template Parte<T>();
  }

  // Runs LeerParametrosLocales; the program's end, when it comes.
  std::optional<FinPrograma> Arranca();

  // From now on every statement for which falla(sql) holds fails with
  // Error(numero) before it reaches the engine, on every connection.
  void FallaSentencias(std::function<bool(const std::string&)> falla, int32_t numero);

  // Fills TablaHorarios with its first `filas` rows of a whole timetable:
  // row k (from 1) of schedule h, day d and slot f holds Codigo h, Dia d,
  // HoraIni 00:00 plus 30 minutes per slot before it, HoraFin 30 minutes
  // later and Tarifa TarifaDeFila(k); ids ascend with k.
  void LlenaHorarios(int filas);
  static int16_t TarifaDeFila(int fila) { return static_cast<int16_t>(fila % 10 + 1); }

  // Runs SQL on the main catalog as another station would.
  platform::Recordset EnBase(const std::string& sql);

  // The entries of the main window's message list.
  std::vector<std::string> Lista();
  // The texts of the daily log's lines, without their date and time.
  std::vector<std::string> Log();
  // The log lines that begin with the step's failure line.
  std::vector<std::string> FallosDelPaso();

  // What the serial ports did.
  platform::SerialRecording& puertos() { return *puertos_; }

  // Creates a file with the text under the host folder of a Windows path
  // ("C:\tz4600\DATOS.MDB"), making its folders.
  void CreaFichero(const std::string& ruta_windows, const std::string& texto = "x");
  // Creates an empty database usable as a Jet (Access-role) file there.
  void CreaBaseAccess(const std::string& ruta_windows);

 private:
  ArranquePrueba arranque_;
  std::shared_ptr<platform::SerialRecording> puertos_ =
      std::make_shared<platform::SerialRecording>();
};

// The step's generic failure line as the daily log holds it.
std::string LineaFallo(const std::string& texto_paso, const std::string& descripcion);

#endif  // ZOV_TESTS_CONFIG_INICIO_PRUEBA_H_
