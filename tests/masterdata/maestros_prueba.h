#ifndef ZOV_TESTS_MASTERDATA_MAESTROS_PRUEBA_H_
#define ZOV_TESTS_MASTERDATA_MAESTROS_PRUEBA_H_

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "comun/programa_prueba.h"
#include "masterdata/ofertas.h"
#include "masterdata/progreso_carga.h"
#include "platform/variant.h"

// Rows of a query as texts, "Null" for a Null field.
using Filas = std::vector<std::vector<std::string>>;

// What the program's connections were asked to run, and the statements made
// to fail, shared with the recording driver.
struct TestigoSentencias {
  // The SQL of every statement run on any connection, in order.
  std::vector<std::string> sentencias;
  // A statement for which this is true fails with kEFail, as a refusing
  // database would, without running.
  std::function<bool(const std::string& sql)> falla;
};

// A test program on a main database made from the installation's schema:
// on the embedded server (SQL Server dialect), or the same tables in a Jet
// file opened in the Access dialect. Every connection of the program runs
// through a driver that records its statements.
class BaseMaestros {
 public:
  explicit BaseMaestros(bool sql_server = true);

  Programa& p() { return prueba_.p(); }
  ProgramaPrueba& prueba() { return prueba_; }

  // The statements the program ran since the last call, and a way to make
  // some fail.
  std::vector<std::string> Sentencias();
  void FallaSi(std::function<bool(const std::string& sql)> falla) { testigo_->falla = falla; }

  // Leaves Connection1 as the print station's cycle leaves it between two
  // cycles (LiberaConexion), the state in which every road of the sales
  // screen starts in the running program.
  void ComoLaDejaLaEstacion();

  // Runs SQL on Connection1.
  void Ejecuta(const std::string& sql, const std::vector<platform::Variant>& valores = {});
  Filas Consulta(const std::string& sql);
  // Every row of the table, all columns, ordered by the given columns.
  Filas Tabla(const std::string& tabla, const std::string& orden);

  // The entries of the main window's message list, oldest first.
  std::vector<std::string> Mensajes();
  // The lines of today's daily log, without their date and time.
  std::vector<std::string> Log();

  // Makes the per-computer store ParametrosLocales.mdb with the given
  // statements and connects Connection2 to it.
  void CreaAlmacenLocal(const std::vector<std::string>& sql);
  Filas ConsultaLocal(const std::string& sql);

 private:
  ProgramaPrueba prueba_;
  std::shared_ptr<TestigoSentencias> testigo_ = std::make_shared<TestigoSentencias>();
};

// True for a query: SQL text that begins with "select" in any letter case.
bool EsConsulta(const std::string& sql);

// The name of a dialect case of a value-parameterised test: true is SQL
// Server, false Access.
std::string NombreDialectoSqlServer(const ::testing::TestParamInfo<bool>& caso);

// A start form's label and bar that keep what they were shown.
class ProgresoGrabado : public ProgresoCarga {
 public:
  void MuestraEstado(const std::string& texto) override { estados.push_back(texto); }
  int32_t Max() const override { return max; }
  void SetMax(int32_t valor) override;
  int32_t Value() const override { return value; }
  void SetValue(int32_t valor) override;

  std::vector<std::string> estados;
  int32_t max = 100;
  int32_t value = 0;
  // The highest Value reached since the last SetMax.
  int32_t pico = 0;
};

// An offer valid all day every day: of the article `articulo` or, with
// `por_familia`, of the family `familia`; of the type `tipo` with the
// discount `dto`.
inline Oferta OfertaTodoElDia(const std::string& norden, const std::string& descripcion,
                              const std::string& familia, const std::string& articulo,
                              const std::string& tipo, bool por_familia, double dto) {
  Oferta o;
  o.Norden = norden;
  o.Descripcion = descripcion;
  o.Familia = familia;
  o.Articulo = articulo;
  o.Tipo = tipo;
  o.DtoFamilia = por_familia;
  o.DTo = dto;
  o.HoraInicio = "NO";
  o.Dias = "LMXJVSD";
  o.DiasFijos = "NO";
  return o;
}

#endif  // ZOV_TESTS_MASTERDATA_MAESTROS_PRUEBA_H_
