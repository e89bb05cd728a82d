#ifndef ZOV_CONFIG_TABLA_PARAMETROS_GLOBALES_H_
#define ZOV_CONFIG_TABLA_PARAMETROS_GLOBALES_H_

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <variant>

#include "config/acceso_ajustes.h"

// The codes of the installation-wide parameter table Parametros as one table
// of data: for each code the setting it fills, how a row's value becomes
// that setting and the value the setting takes before the rows are read.
// One reader (parametros_globales_reglas.h) applies any row through it. The
// access template Ajuste<&Part::Member> and the text columns Nulo, Blanco
// and FormaTexto are those of the local parameter table.

using DestinoGlobal = std::variant<std::monostate, Acceso<std::string>, Acceso<bool>,
                                   Acceso<uint8_t>, Acceso<int16_t>, Acceso<double>>;

// How a row's value becomes the setting. "Numeric" is what CDbl reads under
// the regional settings, blanks around it allowed; Null is never numeric.
// "Blank" is empty or blanks only.
enum class ReglaGlobal : uint8_t {
  kNada,  // the code is met; nothing is set
  // Flags: "S" compared as Compara says turns it on; SiNulo and SiOtro say
  // what a Null and any other value do. Ajuste2, when given, takes the same
  // value.
  kBandera,
  kBanderaSiYa,  // stays on only when already on and the upper-cased value is "S"
  kApaga,        // off, whatever the value
  // Texts: SiNulo and SiBlanco (the local table's columns, with Constante)
  // say what a Null or blank value gives, Forma how any other is stored.
  kTexto,
  kTextoNumerico,  // numeric: as stored; else the empty text
  // Numbers: a value Acepta takes is converted to the setting's type
  // (rounded half to even; out of range fails with kOverflow); a value it
  // refuses gives Defecto or is ignored (SiRechazo). With kSinPrueba every
  // value is converted (a text that is no number fails with kTypeMismatch)
  // and a Null goes by SiNulo (kDa: Defecto; kFalla: kInvalidUseOfNull).
  kNumero,
  kNumeroInicial,  // numeric: the number the value starts with, read by Val
  // One of a kind (their entries say which settings they reach).
  kTextoMenu,
  kTipoMoneda,
  kZCiegaAuto,
  kZCiegaAutoHorario,
  kClaveCorreo,
  kCajonTipo,
  kPedidos,
};

enum class Comparacion : uint8_t { kMayusculas, kExacta };
enum class NuloBandera : uint8_t { kApaga, kEnciende, kConserva };
enum class OtroValor : uint8_t { kApaga, kConserva };
enum class AceptaNumero : uint8_t {
  kSinPrueba,
  kNumerico,
  kNumericoHasta10,
  kNumericoNoCero,
  kNumericoMasDe4,
  kNumericoMasDe100,
};
enum class Rechazo : uint8_t { kDefecto, kConserva };

// One code of the table.
struct CodigoGlobal {
  // Upper case, as a row's code is compared after upper-casing it.
  std::string_view Codigo;
  ReglaGlobal Regla = ReglaGlobal::kNada;
  DestinoGlobal Ajuste{};
  DestinoGlobal Ajuste2{};
  // Flags.
  Comparacion Compara = Comparacion::kMayusculas;
  NuloBandera SiNuloBandera = NuloBandera::kApaga;
  OtroValor SiOtro = OtroValor::kApaga;
  // Texts.
  Nulo SiNulo = Nulo::kConserva;
  Blanco SiBlanco = Blanco::kComoValor;
  FormaTexto Forma = FormaTexto::kTalCual;
  std::string_view Constante{};
  // Numbers.
  AceptaNumero Acepta = AceptaNumero::kNumerico;
  Rechazo SiRechazo = Rechazo::kDefecto;
  double Defecto = 0;
  // Put into Ajuste before the rows are read.
  ValorAntes Antes{};
  // The value is a password or an access code: it is never shown or logged.
  bool Secreto = false;

  constexpr CodigoGlobal ConAntes(ValorAntes antes) const {
    CodigoGlobal c = *this;
    c.Antes = antes;
    return c;
  }
  constexpr CodigoGlobal ConAjuste2(DestinoGlobal segundo) const {
    CodigoGlobal c = *this;
    c.Ajuste2 = segundo;
    return c;
  }
  constexpr CodigoGlobal EsSecreto() const {
    CodigoGlobal c = *this;
    c.Secreto = true;
    return c;
  }
};

// Every code, grouped by topic.
std::span<const CodigoGlobal> TablaParametrosGlobales();

// The entry of the code, compared exactly; nullptr for a code the table
// does not know.
const CodigoGlobal* BuscaCodigoGlobal(std::string_view codigo);

#endif  // ZOV_CONFIG_TABLA_PARAMETROS_GLOBALES_H_
