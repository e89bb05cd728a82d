#ifndef ZOV_TESTS_COMUN_LINEAS_PRUEBA_H_
#define ZOV_TESTS_COMUN_LINEAS_PRUEBA_H_

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "comun/programa_prueba.h"
#include "data/lineas_mesa.h"
#include "platform/database.h"

// The two layouts of the main database the data layer's tests run on.
enum class Dialecto { kSqlServer, kAccess };
std::string NombreDialecto(const testing::TestParamInfo<Dialecto>& info);

// A statement Connection1 was given, with its values.
struct SentenciaAnotada {
  std::string sql;
  std::vector<platform::Variant> valores;
};

// A main database made from db/esquema, connected on Connection1: on the
// embedded server (SQL Server dialect) or as a Jet file (Access dialect),
// with the Access line tables of tables 12 and 15. Every statement the
// program sends through Connection1 is kept, and can be made to fail.
class InstalacionLineas {
 public:
  explicit InstalacionLineas(Dialecto dialecto);
  // The same over a copy of `plantilla`, a main database's file of the
  // dialect as Fichero() holds one, instead of a fresh schema.
  InstalacionLineas(Dialecto dialecto, const std::string& plantilla);

  // The host path of the main database's file.
  std::string Fichero() const;

  Programa& p() { return prueba_.p(); }
  ProgramaPrueba& prueba() { return prueba_; }
  bool EsServidor() const { return dialecto_ == Dialecto::kSqlServer; }

  // The Access line table of the table, as the program creates it; nothing
  // on SQL Server.
  void CreaTablaLineas(const std::string& mesa);
  // Runs SQL of the dialect in use on Connection1, left out of Sentencias.
  platform::Recordset Sql(const std::string& sql,
                          const std::vector<platform::Variant>& valores = {});
  // The table's stored lines in Nlinea order, read with plain SQL.
  platform::Recordset Lineas(const std::string& mesa);
  // Number of the table's stored lines.
  int64_t CuentaLineas(const std::string& mesa);

  // A line of the table as the sales screen writes one: "Caña d'or",
  // quantity "1,5", unit price "2,4", amount "3,6", not sent nor printed.
  static ValoresLineaMesa LineaEjemplo(const std::string& mesa);
  // Inserts the line and returns the number the store gave it.
  std::string Inserta(const ValoresLineaMesa& valores);

  // The statements sent since the last Olvida.
  const std::vector<SentenciaAnotada>& Sentencias() const { return sentencias_; }
  void Olvida() { sentencias_.clear(); }
  // From now on a statement whose text the predicate accepts fails with
  // E_FAIL before it reaches the database.
  void FallaSi(std::function<bool(const std::string&)> falla) { falla_ = std::move(falla); }
  // From now on `antes` runs once right before Connection1 opens its next
  // transaction: what another terminal does between this one's reading of
  // a table and its use of it.
  void AntesDeTransaccion(std::function<void()> antes) { antes_ = std::move(antes); }
  // From now on `antes` runs once right before the next statement of
  // Connection1 whose text the predicate accepts reaches the database,
  // inside whatever transaction that statement is part of: the store
  // changing under a write the program decided on what it had read.
  void AntesDeSentencia(std::function<bool(const std::string&)> cuando,
                        std::function<void()> antes) {
    cuando_ = std::move(cuando);
    antes_sentencia_ = std::move(antes);
  }
  // Runs the SQL in one transaction on a connection of its own to the same
  // main database (SQL Server layout), as another terminal would; true when
  // it went through, false (undone) when a transaction of Connection1 holds
  // the database, as it does not wait for it.
  bool OtroTerminal(const std::string& sql, const std::vector<platform::Variant>& valores = {});
  // From now on no statement is kept nor made to fail: a benchmark
  // measures the program, not the keeping.
  void DejaDeAnotar() { callado_ = true; }

  // The lines of today's daily log.
  std::vector<std::string> LineasLog();

 private:
  // Every statement of Connection1 goes through Sentencias and FallaSi.
  void Anota();

  Dialecto dialecto_;
  ProgramaPrueba prueba_;
  std::vector<SentenciaAnotada> sentencias_;
  std::function<bool(const std::string&)> falla_;
  std::function<void()> antes_;
  std::function<bool(const std::string&)> cuando_;
  std::function<void()> antes_sentencia_;
  bool anotando_ = true;
  bool callado_ = false;
};

// A parameterised suite over both layouts.
class PruebaDosDialectos : public testing::TestWithParam<Dialecto> {
 protected:
  Programa& p() { return inst_.p(); }
  InstalacionLineas inst_{GetParam()};
};

#endif  // ZOV_TESTS_COMUN_LINEAS_PRUEBA_H_
