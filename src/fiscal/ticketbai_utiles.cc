/*
 * Gathers the calculations and checks that certified invoicing applies to a document's values: VAT
 * breakdown and net prices, numbers and text for the XML, tax identifiers, signatures and document
 * keys. The functions share no state and work on their arguments; only the last one also looks at
 * the disk. Amounts are first formatted with the regional separators and then passed through
 * ConPuntoDecimal. Tax identifiers are cleaned and judged by shape in IdFiscalDeclarado, while
 * ControlNifCorrecto works out the control character and expects text already cleaned.
 */
#include "fiscal/ticketbai_utiles.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdint>
#include <exception>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "core/dinero.h"
#include "core/formato.h"
#include "core/programa.h"
#include "platform/error.h"
#include "platform/regional.h"
#include "platform/utf8.h"
#include "salesrules/claves_documento.h"
#include "salesrules/desglose_iva.h"

// Hands over to the breakdown of recorded lines, so both share one calculation.
std::vector<double> DesgloseIvaTicketBai(std::vector<TotalesIva>& TiposIvaEnMemoria,
                                         TotalesIva& TotalesMesa,
                                         const std::vector<LineaPedido>& LineasImpresion,
                                         bool IvaIncluido) {
  return DesglosaLineasRegistradas(TiposIvaEnMemoria, TotalesMesa, LineasImpresion, IvaIncluido);
}

// The same breakdown, with the recorded quota passed along as well.
std::vector<double> DesgloseIvaTicketBai(std::vector<TotalesIva>& TiposIvaEnMemoria,
                                         TotalesIva& TotalesMesa,
                                         const std::vector<LineaPedido>& LineasImpresion,
                                         bool IvaIncluido, double CuotaRegistrada) {
  return DesglosaLineasRegistradas(TiposIvaEnMemoria, TotalesMesa, LineasImpresion, IvaIncluido,
                                   CuotaRegistrada);
}

double ImporteSinIva(double importe, bool quitar_iva, double tipo) {
  if (!quitar_iva) return importe;
  // In hundred-millionths, the declared price's last place, by the money
  // rule: a double quotient can round the eighth decimal the other way on a
  // large price or a rate with decimals. Beyond the bound it raises as
  // ACentimos does.
  ACentimos(importe);
  // The result of ACentimos above is dropped; the call is there for its bound, which keeps the
  // product below within what llround can return. 12.1 goes in as 1,210,000,000 units, and a base
  // of 1,000,000,000 units comes back as 10.
  constexpr double kOchoDecimales = 1e8;
  return static_cast<double>(BaseDeTotal(std::llround(importe * kOchoDecimales), tipo)) /
         kOchoDecimales;
}

std::string FormateaImporte(double valor) { return platform::FormatNumber(valor, "##,##0.00"); }

// Eight decimals, the same precision ImporteSinIva calculates to, so formatting does not round its
// result again.
std::string FormateaPrecioUnitario(double valor) {
  return platform::FormatNumber(valor, "##,##0.00000000");
}

// Expects text formatted with the platform's separators. Where these are "." for thousands and ","
// for decimals, "1.234,50" becomes "1234.50"; a text that already has a decimal point would lose
// it there.
std::string ConPuntoDecimal(const std::string& valor) {
  std::string con_punto;
  for (char c : valor) {
    if (c == platform::kThousandsSeparator) continue;
    con_punto.push_back(c == platform::kDecimalSeparator ? '.' : c);
  }
  return con_punto;
}

namespace {

// The characters of XML 1.0's Char production.
bool TicketBaiCaracterXml(char32_t c) {
  return c == 0x9 || c == 0xA || c == 0xD || (c >= 0x20 && c <= 0xD7FF) ||
         (c >= 0xE000 && c <= 0xFFFD) || (c >= 0x10000 && c <= 0x10FFFF);
}

}  // namespace

// Characters that XML does not admit, and bytes that are not valid UTF-8, are dropped without
// notice. Each input character is looked at once, so the ampersand of an entity just added is not
// escaped again; a second call on the result would escape it.
std::string EscapaTextoXml(const std::string& texto) {
  std::string escapado;
  for (size_t i = 0; i < texto.size();) {
    const platform::Utf8Char c = platform::DecodeUtf8(texto, i);
    i += c.length;
    if (!c.valid || !TicketBaiCaracterXml(c.code)) continue;
    switch (c.code) {
      case U'&':
        escapado += "&amp;";
        break;
      case U'"':
        escapado += "&quot;";
        break;
      case U'\'':
        escapado += "&apos;";
        break;
      case U'<':
        escapado += "&lt;";
        break;
      case U'>':
        escapado += "&gt;";
        break;
      default:
        platform::AppendUtf8(escapado, c.code);
    }
  }
  return escapado;
}

// True when EscapaTextoXml would drop nothing, which an empty text satisfies too. It lets a caller
// refuse a text instead of declaring it shortened.
bool CabeEnTextoXml(const std::string& texto) {
  for (size_t i = 0; i < texto.size();) {
    const platform::Utf8Char c = platform::DecodeUtf8(texto, i);
    i += c.length;
    if (!c.valid || !TicketBaiCaracterXml(c.code)) return false;
  }
  return true;
}

// Counts code points, not bytes: "Ñu" is 3 bytes and counts 2. A byte that cannot be decoded
// counts as one, which also keeps the loop advancing.
size_t CaracteresTexto(const std::string& texto) {
  size_t n = 0;
  for (size_t i = 0; i < texto.size(); ++n) {
    const platform::Utf8Char c = platform::DecodeUtf8(texto, i);
    i += c.valid && c.length > 0 ? c.length : 1;
  }
  return n;
}

namespace {

// Judges the shape only: letter, 7 digits, letter; 8 digits and a letter; or a letter and 8
// digits. Letters must already be upper case, and the control character is not worked out.
bool EsNifEspanol(const std::string& id) {
  if (id.size() != 9) return false;
  const auto letra = [&](size_t i) { return std::isupper(static_cast<unsigned char>(id[i])); };
  const auto cifras = [&](size_t desde, size_t hasta) {
    for (size_t i = desde; i < hasta; ++i) {
      if (!std::isdigit(static_cast<unsigned char>(id[i]))) return false;
    }
    return true;
  };
  return (letra(0) && cifras(1, 8) && letra(8)) || (cifras(0, 8) && letra(8)) ||
         (letra(0) && cifras(1, 9));
}

}  // namespace

// The cleaned text is left in `id` even when it is refused.
IdFiscalTicketBai IdFiscalDeclarado(const std::string& dni) {
  IdFiscalTicketBai r;
  for (unsigned char c : dni) {
    if (c == ' ' || c == '.' || c == '-' || c == '\t') continue;
    r.id += static_cast<char>(std::toupper(c));
  }
  if (EsNifEspanol(r.id)) {
    r.admitido = r.nif = true;
    return r;
  }
  // The prefix is removed only when a Spanish identifier follows: "ES12345678Z" becomes
  // "12345678Z".
  if (r.id.starts_with("ES") && EsNifEspanol(r.id.substr(2))) {
    r.id = r.id.substr(2);
    r.admitido = r.nif = true;
    return r;
  }
  // Anything else needs two leading letters and 4 to 20 letters or digits in all. The letters are
  // not compared with a list of countries. "FR 12.345" is cleaned to "FR12345" and admitted
  // without setting `nif`.
  const bool pais = r.id.size() >= 4 && r.id.size() <= 20 &&
                    std::isupper(static_cast<unsigned char>(r.id[0])) &&
                    std::isupper(static_cast<unsigned char>(r.id[1]));
  r.admitido = pais && std::all_of(r.id.begin(), r.id.end(), [](unsigned char c) {
                 return std::isdigit(c) || std::isupper(c);
               });
  return r;
}

namespace {

// `hasta` is exclusive and must not exceed the text's length.
bool SonCifras(const std::string& texto, size_t desde, size_t hasta) {
  for (size_t i = desde; i < hasta; ++i) {
    if (!std::isdigit(static_cast<unsigned char>(texto[i]))) return false;
  }
  return true;
}

// The remainder by 23 picks the letter: 12345678 leaves 14, which is "Z". The number must not be
// negative, as the remainder is used as an index.
char LetraNif(int64_t numero) {
  static constexpr char kLetras[] = "TRWAGMYFPDXBNJZSQVHLCKE";
  return kLetras[numero % 23];
}

}  // namespace

// The last character is left unchecked; ControlNifCorrecto judges it.
bool EsNifEntidad(const std::string& nif) {
  return nif.size() == 9 &&
         std::string_view("ABCDEFGHJNPQRSUVW").find(nif[0]) != std::string_view::npos &&
         SonCifras(nif, 1, 8);
}

bool ControlNifCorrecto(const std::string& nif) {
  if (nif.size() != 9) return false;
  const char control = nif[8];
  if (SonCifras(nif, 0, 8)) return control == LetraNif(std::stoll(nif.substr(0, 8)));
  const std::string_view nie = "XYZ";
  if (nie.find(nif[0]) != std::string_view::npos && SonCifras(nif, 1, 8)) {
    // X, Y and Z stand for a leading 0, 1 and 2: "Y1234567" counts as 11234567, which leaves 10
    // and calls for "X".
    const int64_t prefijo = static_cast<int64_t>(nie.find(nif[0]));
    return control == LetraNif(prefijo * 10'000'000 + std::stoll(nif.substr(1, 7)));
  }
  // For these initials the letter comes from the 7 digits alone.
  if (std::string_view("KLM").find(nif[0]) != std::string_view::npos && SonCifras(nif, 1, 8)) {
    return control == LetraNif(std::stoll(nif.substr(1, 7)));
  }
  if (!EsNifEntidad(nif)) return false;
  // For "B1234567" the odd places give 2, 6, 1 and 5, the even ones 2, 4 and 6, in all 26. The
  // control is then 4, or "D" as a letter, so "B12345674" is right.
  int suma = 0;
  for (size_t i = 1; i <= 7; ++i) {
    const int cifra = nif[i] - '0';
    // The odd places of the 7 digits count doubled, their digits added.
    suma += i % 2 == 1 ? cifra * 2 / 10 + cifra * 2 % 10 : cifra;
  }
  // The outer remainder turns the 10 of a sum ending in 0 into 0.
  const int digito = (10 - suma % 10) % 10;
  const char letra = "JABCDEFGHI"[digito];
  const char cifra = static_cast<char>('0' + digito);
  // Some initials demand the letter and others the digit; C, D, F, G, J, U and V accept either.
  if (std::string_view("NPQRSW").find(nif[0]) != std::string_view::npos) return control == letra;
  if (std::string_view("ABEH").find(nif[0]) != std::string_view::npos) return control == cifra;
  return control == letra || control == cifra;
}

// Accepts the base64 alphabet with blanks and line breaks between, which do not count towards the
// minimum length. One character outside it refuses the whole signature.
bool FirmaLegible(const std::string& firma) {
  size_t caracteres = 0;
  for (unsigned char c : firma) {
    if (c == ' ' || c == '\t' || c == '\r' || c == '\n') continue;
    if (!std::isalnum(c) && c != '+' && c != '/' && c != '=') return false;
    ++caracteres;
  }
  return caracteres >= kFirmaEnIdentificador;
}

bool EsIdDocumentoValido(const std::string& id) {
  try {
    if (platform::Len(id) <= 12) return false;
    // A key without a series has the first digit of its number second.
    const PartesDocumento partes = PartesClaveDocumento(id);
    for (const std::string& c : {partes.tipo, partes.serie}) {
      if (c.size() == 1 && std::isdigit(static_cast<unsigned char>(c[0]))) return false;
    }
    // What follows type and series must read as a number other than 0, so a key whose number is
    // all zeros is refused.
    return platform::Val(id.substr(partes.tipo.size() + partes.serie.size())) != 0;
  } catch (const std::exception&) {
    return false;
  }
}

// Gives back the path exactly as received, never a shortened one; what it decides is whether to
// return it at all.
std::string DameRutaCorta(Programa& p, const std::string& ruta) {
  // The old buffer held 164 characters, its last the terminating NUL.
  constexpr int kLargoBuffer = 164;
  try {
    if (ruta.empty() || platform::Len(ruta) >= kLargoBuffer) return "";
    // With the error code, a place that cannot be looked at counts as missing and gives "".
    std::error_code error;
    if (!std::filesystem::exists(p.Rutas().ToHost(ruta), error)) return "";
    return ruta;
  } catch (const std::exception&) {
    // An exception, unlike a missing file, returns the path unchecked.
    return ruta;
  }
}
