/*
 * Scrambles a text by turning it into Windows-1252 bytes, XORing them with a repeating key and
 * writing them in hexadecimal, with the sum of the plain bytes at the end. Reading undoes the XOR
 * and accepts the result only if its own sum equals the one written. Both directions take key
 * bytes and sums from the same helpers, so a change to either leaves texts already stored
 * unreadable.
 */
#include "core/encriptado.h"

#include <cstdint>
#include <optional>
#include <string_view>

#include "core/ajustes_instalacion.h"
#include "core/programa.h"
#include "platform/cp1252.h"
#include "platform/error.h"
#include "platform/regional.h"

namespace {

constexpr size_t kLargoControl = 8;

// The 16-bit sum of the bytes; Error(kOverflow) beyond 32767.
int16_t Suma(std::string_view bytes) {
  // Wider than the result, so a sum past 32767 is caught before the cast could alter it.
  int32_t suma = 0;
  for (char c : bytes) {
    suma += static_cast<unsigned char>(c);
    if (suma > 32767) platform::Raise(platform::kOverflow);
  }
  return static_cast<int16_t>(suma);
}

std::string Control(std::string_view bytes) {
  return platform::FormatNumber(Suma(bytes), "00000000");
}

// Character (i modulo L), or L when that is 0, of a key of L characters,
// for i counted from 1: the key's characters in turn.
unsigned char CaracterClave(std::string_view clave, size_t i) {
  if (clave.empty()) platform::Raise(platform::kDivisionByZero);
  // With a key of 3 characters, i = 3 takes index 2 and i = 4 starts again at index 0.
  return static_cast<unsigned char>(clave[(i - 1) % clave.size()]);
}

int ValorHex(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

// The plain bytes, or nullopt for any failure on the way.
std::optional<std::string> Desencripta(std::string_view texto, std::string_view clave) {
  if (texto.size() < kLargoControl) return std::nullopt;
  const size_t largo = texto.size();
  std::string bytes;
  // The size check above keeps this unsigned subtraction from wrapping. Of 12 characters 4 are
  // digits, so par takes 1 and 2; a text of exactly 8 has no pairs and needs no key.
  for (size_t par = 1; 2 * par - 1 <= largo - kLargoControl; ++par) {
    const int alto = ValorHex(texto[2 * par - 2]);
    const int bajo = ValorHex(texto[2 * par - 1]);
    if (alto < 0 || bajo < 0 || clave.empty()) return std::nullopt;
    bytes += static_cast<char>((alto * 16 + bajo) ^ CaracterClave(clave, par));
  }
  // CDbl and Suma can both raise here; DesencriptaTexto catches that and gives "".
  const double control = platform::CDbl(texto.substr(largo - kLargoControl));
  if (control != Suma(bytes)) return std::nullopt;
  return bytes;
}

}  // namespace

std::string SumaControl(const std::string& texto) { return Control(platform::ToCp1252(texto)); }

std::string EncriptaTexto(const std::string& texto, const std::string& clave) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  const std::string bytes = platform::ToCp1252(texto);
  const std::string bytes_clave = platform::ToCp1252(clave);
  std::string resultado;
  for (size_t i = 1; i <= bytes.size(); ++i) {
    // Unsigned, so the shift below gives an index from 0 to 15: "A" (0x41) with key "1" (0x31) is
    // 0x70, written "70".
    const unsigned char c =
        static_cast<unsigned char>(bytes[i - 1]) ^ CaracterClave(bytes_clave, i);
    resultado += kHex[c >> 4];
    resultado += kHex[c & 0x0F];
  }
  return resultado + Control(bytes);
}

std::string DesencriptaTexto(const std::string& texto, const std::string& clave) {
  const std::string recortado = platform::Trim(texto);
  if (recortado.empty() || recortado == "0") return "";
  try {
    const std::optional<std::string> bytes =
        Desencripta(platform::ToCp1252(texto), platform::ToCp1252(clave));
    return bytes ? platform::FromCp1252(*bytes) : "";
  } catch (const platform::Error&) {
    return "";
  }
}

std::string ClaveCertificacion(Programa& p) {
  return AjusteInstalacion(p, "ClaveCertificacion", "");
}
