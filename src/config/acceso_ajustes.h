#ifndef ZOV_CONFIG_ACCESO_AJUSTES_H_
#define ZOV_CONFIG_ACCESO_AJUSTES_H_

#include <cstdint>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "core/programa.h"

// What the tables of parameter codes (local and installation-wide) share:
// how a code reaches its setting, the value a setting takes before the rows
// are read, and what a Null or blank value and the shape of a text give.

// Where a setting lives: a function that reaches it in the program.
template <class T>
using Acceso = T& (*)(Programa&);
using Destino = std::variant<std::monostate, Acceso<std::string>, Acceso<bool>, Acceso<uint8_t>,
                             Acceso<int16_t>, Acceso<int32_t>, Acceso<std::vector<std::string>>>;

// The Acceso of a member of a program part: Ajuste<&AjustesVenta::Serie>.
template <class C, class T>
C ClaseDelMiembro(T C::*);
template <auto Miembro>
auto& Ajuste(Programa& p) {
  return p.Parte<decltype(ClaseDelMiembro(Miembro))>().*Miembro;
}

// A value put into a setting before the rows: none, a flag, a number or a
// text.
using ValorAntes = std::variant<std::monostate, bool, int, std::string_view>;

enum class Nulo : uint8_t { kFalla, kConserva, kDa };
enum class Blanco : uint8_t { kComoValor, kConserva, kDa };
enum class FormaTexto : uint8_t { kTalCual, kRecortada, kMayusculas, kRecortadaMayusculas };

// The text in that shape (trimmed of blanks, upper-cased, both or as it is).
std::string ConForma(const std::string& v, FormaTexto forma);

#endif  // ZOV_CONFIG_ACCESO_AJUSTES_H_
