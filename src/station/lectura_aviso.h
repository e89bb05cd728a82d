#ifndef ZOV_STATION_LECTURA_AVISO_H_
#define ZOV_STATION_LECTURA_AVISO_H_

#include <array>
#include <cstddef>
#include <cstdint>
#include <exception>
#include <limits>
#include <optional>
#include <string>

#include "platform/database.h"
#include "platform/datetime.h"
#include "platform/variant.h"
#include "station/filas_retenidas.h"

// One avisococina row, one kitchen notice, read once when the intake takes
// it up. Other stations write the queue, and the embedded server stores
// whatever they write, so each column has one rule for a value that cannot
// be read as its kind, and no later step meets a value it cannot use.
//
// Texts: Null is the empty text, a number its Spanish text ("1,5"); a
// character with no Windows-1252 byte and each byte of malformed UTF-8
// become "?", a control character a blank, and a text longer than its
// column holds is cut at the column's width (what a database server keeps
// of it).
struct FilaAvisoCocina {
  // The row's key. A row whose Id is no whole number cannot be marked, and
  // the intake never takes it.
  int64_t Id = 0;
  // The table; none for Null or a value that is no whole number (such a
  // row finds no printer profile).
  std::optional<int64_t> NMesa;
  // None for Null: its kitchen text is then " ".
  std::optional<std::string> Descripcion;
  // Null is 0; a value that is no number is NaN, which prints as "?".
  double Cantidad = 0;
  std::string Grupo;
  std::string LugarPreparacion;
  // Null is "-".
  std::string Operador;
  // A value that is no date of the Date range is the moment of the read.
  platform::DateTime FechaHora;
  std::string Calificador1;
  std::string Calificador2;
  std::string Calificador3;
  std::string Calificador4;
  std::string Calificador5;
  std::string TipoArticulo;
  std::string EnviadoDesde;
  // Empty or Null: the slip takes the table's names from the tables cache.
  std::string DescripcionMesa;
  std::string DescripcionLugar;
  // The kind of order line as text ("0", "1", "6" ...); a text that is no
  // number stays as it is, Null is "".
  std::string TIPOORDEN;
  // For an update, the Id of the earlier notice of the line; none for Null
  // or a value that is no whole number.
  std::optional<int64_t> NLineaActualizar;
  // None for Null or a value that is no number: the notice goes to order 0.
  std::optional<double> NumeroPedido;
  // The state the slip goes by: a whole number as it is (0 normal, 2
  // cancelled); Null and a blank text are 0, as a row written without one;
  // any other value is kEstadoIlegible, a state no kind of line has.
  int64_t Estado = 0;
  // The Estado as stored, which the marking of the row matches.
  platform::Variant EstadoGuardado = platform::Variant::Null();
  // Null or a value that is no number is 0.
  double Comensales = 0;
  // Null or a value that is no flag is false.
  bool ParaLlevar = false;
  std::string ArticulosPonerExtras;
  std::string Codigo;
  bool Impreso = false;

  // The queue row as the marking knows it.
  FilaAviso Clave() const { return {Id, EstadoGuardado}; }
};

// The Estado of a row whose stored state is neither a whole number, Null
// nor blank.
inline constexpr int64_t kEstadoIlegible = std::numeric_limits<int64_t>::min();

// The columns of a record set of avisococina, looked up once per query
// and read by position on each row. A column the set lacks, and every
// column of a set that is closed or off its rows, reads as Null.
class ColumnasAvisoCocina {
 public:
  enum class Columna {
    kId,
    kNMesa,
    kDescripcion,
    kCantidad,
    kGrupo,
    kLugarPreparacion,
    kOperador,
    kFechaHora,
    kCalificador1,
    kCalificador2,
    kCalificador3,
    kCalificador4,
    kCalificador5,
    kTipoArticulo,
    kEnviadoDesde,
    kDescripcionMesa,
    kDescripcionLugar,
    kTIPOORDEN,
    kNLineaActualizar,
    kNumeroPedido,
    kEstado,
    kComensales,
    kParaLlevar,
    kArticulosPonerExtras,
    kCodigo,
    kImpreso,
  };
  // Raises kClosedObject when the set is closed. The set must outlive it.
  explicit ColumnasAvisoCocina(const platform::Recordset& rs);
  // The current row's value. Raises nothing. Read here, where the compiler
  // sees it: the intake asks for two dozen columns of every row.
  const platform::Variant& operator[](Columna c) const {
    const int i = indices_[static_cast<size_t>(c)];
    if (i >= 0) {
      try {
        return rs_.Field(i);
      } catch (const std::exception&) {
        // closed or off its rows: Null
      }
    }
    return Nula();
  }
  // Whether the set has the column.
  bool Tiene(Columna c) const { return indices_[static_cast<size_t>(c)] >= 0; }

 private:
  static const platform::Variant& Nula();

  static constexpr size_t kColumnas = static_cast<size_t>(Columna::kImpreso) + 1;
  const platform::Recordset& rs_;
  // Each column's place in the set; -1 for one it lacks.
  std::array<int, kColumnas> indices_{};
};

// The current row of a record set of avisococina by the rules above; a
// column the set lacks reads as Null. `ahora` stands for a FechaHora that
// cannot be read. None when the Id is no whole number. Raises nothing.
std::optional<FilaAvisoCocina> LeeFilaAvisoCocina(const ColumnasAvisoCocina& columnas,
                                                  platform::DateTime ahora);
// The same read into `f`, a row as made (every field at its default), where
// it is to stay: false, `f` half filled, when the Id is no whole number.
bool LeeFilaAvisoCocina(const ColumnasAvisoCocina& columnas, platform::DateTime ahora,
                        FilaAvisoCocina& f);
// The same, the columns looked up for this one row.
std::optional<FilaAvisoCocina> LeeFilaAvisoCocina(const platform::Recordset& rs,
                                                  platform::DateTime ahora);

// A stored FechaHora by the date rule of the row: a date, a number of the
// Date range, or a text the regional rules read as a date (day first
// included); none for any other value.
std::optional<platform::DateTime> FechaDeCola(const platform::Variant& valor);

// A queue text by the text rule, cut at `ancho` characters.
std::string TextoDeCola(const platform::Variant& valor, size_t ancho);

#endif  // ZOV_STATION_LECTURA_AVISO_H_
