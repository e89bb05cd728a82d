#ifndef ZOV_CONFIG_TABLA_PARAMETROS_LOCALES_H_
#define ZOV_CONFIG_TABLA_PARAMETROS_LOCALES_H_

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "config/acceso_ajustes.h"
#include "core/programa.h"

// The codes of the local parameter store as one table of data: for each code
// the setting it fills, how its stored text is converted, the value the
// setting takes before the rows are read, the registry value it is mirrored
// into and its entry in the store's default list. One reader
// (parametros_locales_reglas.h) applies any row through this table.

// How a row's value becomes the setting. "Blank" is empty or blanks only;
// "numeric" is what CDbl reads under the regional settings, blanks around it
// allowed; Null is never numeric.
enum class Conversion : uint8_t {
  kNoLeido,  // stored and not read: the walk skips the code
  kNada,     // the row is taken (and marked as met); nothing is set
  // Flags.
  kBandera,                 // upper-cased value equals "S"
  kBanderaExacta,           // the value as stored equals "S"
  kBanderaExactaRecortada,  // the value trimmed equals "S"
  kBanderaInvertida,        // upper-cased value differs from "S"
  kBanderaN,                // upper-cased value differs from "N"
  kFalso,                   // false, whatever the value
  kVerdaderoComprobado,     // true; then fails unless a number or True/False
  kBanderaYCopia,           // flag rule; Ajuste2 takes the same value
  kBanderaQueActiva,        // flag rule; true also sets Ajuste2 true
  // Texts: SiNulo and SiBlanco say what a Null or blank value gives, Forma
  // how any other value is stored.
  kTexto,
  kAncho,              // "48" first; a numeric value replaces it as stored
  kEuro,               // Null or blank: unchanged; numeric or a list of codes: as it is; else "0"
  kNumericoOCero,      // numeric: as stored; else "0"
  kSiNo,               // Null: unchanged; else "S" when upper-cased "S", else "N"
  kPosicion,           // Null: unchanged; numeric: as stored; else Constante
  kFondoCajon,         // upper-cased "S" gives "0", else "1"; registry written
  kCarpetaResultado,   // CajonRuta first; non-blank replaces it upper-cased
  kImpresoraAuxiliar,  // upper-cased, "SINIMPRESORA" when Null or blank; Ajuste2 flag
  kVisor,              // Null or " ": none; else the device, and Ajuste2 true
  kFoto,               // Null or "SINFOTO": "SINFOTO"; else the path, picture loaded
  kServidorSql,        // the server-name rule, and EsSqlServer
  kMesaPedidos,        // numeric: as stored, marked as met with a number
  kCajaFamilias,       // Null or blank: empty; numeric: as stored; else unchanged
  // Numbers: a value that passes Acepta is converted to the setting's type
  // (rounded half to even; out of range fails); any other gives Defecto.
  kNumero,
  kTamanoOficina,  // Null 0; numeric: a byte; upper-cased "S" 2; else 0
  // Caption sizes in points by the code's number, 9 for Null; a value that
  // is no number fails its comparison and leaves 8, the size of 0.
  kTamanoFamilia,    // 0 gives 8, 2 gives 10, other numbers 9
  kTamanoArticulo,   // 0:8 2:10 3:11 4:7 5:6, other numbers 9
  kListaSiguientes,  // comma list, blanks dropped, elements trimmed
  kListaOffice,      // comma list, kept exactly
};

enum class Aceptado : uint8_t {
  kNoNulo,
  kNumerico,
  kNumericoNoCero,
  kNumericoPositivo,
  kNumerico0a4,
};

// One code of the store.
struct CodigoLocal {
  // Upper case, as rows are compared after upper-casing their code.
  std::string_view Codigo;
  Conversion Regla = Conversion::kNoLeido;
  Destino Ajuste{};
  // The second setting of the rules that fill two.
  Destino Ajuste2{};
  Nulo SiNulo = Nulo::kFalla;
  Blanco SiBlanco = Blanco::kComoValor;
  FormaTexto Forma = FormaTexto::kTalCual;
  Aceptado Acepta = Aceptado::kNumerico;
  // The value of kDa branches and of kPosicion; Defecto that of kNumero.
  std::string_view Constante{};
  int Defecto = 0;
  // Set into Ajuste and Ajuste2 before the rows are read.
  ValorAntes Antes{};
  ValorAntes Antes2{};
  // Registry value of "ZupRestaurantes", "ValoresDefecto" written with the
  // setting after a row's value was taken.
  std::string_view Espejo{};
  // Entry of the default list, "CODE*VALUE*DESCRIPTION"; empty for none.
  std::string_view Entrada{};
};

// Every code, the default list's entries first and in its order.
std::span<const CodigoLocal> TablaParametrosLocales();

// The row of the code, compared exactly; nullptr for a code the store does
// not know. Codes marked kNoLeido are found too.
const CodigoLocal* BuscaCodigoLocal(std::string_view codigo);

// The obsolete codes, in the order they are deleted.
std::span<const std::string_view> CodigosObsoletos();

#endif  // ZOV_CONFIG_TABLA_PARAMETROS_LOCALES_H_
