/*
 * Turns printer settings into the raw bytes that cut paper, pulse a drawer or buzzer, print a
 * stored logo, set a style or stand for the euro sign, and converts text to device bytes. De
 * copies the settings into an AjustesBytesTicket, and the other functions work from that copy or
 * from their own arguments. The hybrid forms treat a few models themselves and hand the rest to
 * the port forms, so a changed port sequence reaches both. Nothing is written to a device here:
 * the results may hold NUL bytes, so they must be handled by length.
 */
#include "ticketprinter/bytes_control.h"

#include "config/adders_globales.h"
#include "config/ajustes_globales.h"
#include "config/ajustes_locales.h"
#include "core/programa.h"
#include "platform/cp1252.h"
#include "platform/utf8.h"
#include "ticketprinter/pagina_impresora.h"

namespace {

using M = ModeloImpresoraTicket;

// Appends code by code so that zero codes stay in the string: a plain literal read as C text would
// end the cut 29 86 0 after two bytes.
std::string Bytes(std::initializer_list<unsigned char> codigos) {
  std::string s;
  for (unsigned char c : codigos) s.push_back(static_cast<char>(c));
  return s;
}

uint8_t NumeroLogo(const AjustesBytesTicket& a, std::string_view tipo_documento) {
  if (tipo_documento == "T") return a.LogoTicket;
  if (tipo_documento == "F") return a.LogoFacturas;
  return a.LogoAlbaran;
}

}  // namespace

ModeloImpresoraTicket ModeloDe(std::string_view ajuste) {
  static constexpr std::pair<std::string_view, M> kModelos[] = {
      {"SINCORTE", M::kSinCorte}, {"SINCORTEPARCIAL", M::kSinCorteParcial},
      {"TMT70", M::kTmt70},       {"SEIKO", M::kSeiko},
      {"CUSTON", M::kCuston},     {"TOSHIBA", M::kToshiba},
      {"TMT88V", M::kTmt88v},     {"TMT20", M::kTmt20},
  };
  for (const auto& [nombre, modelo] : kModelos) {
    // No trimming or case folding: "TMT20" is found, while "tmt20" falls through to kGenerico.
    if (ajuste == nombre) return modelo;
  }
  return M::kGenerico;
}

AjustesBytesTicket AjustesBytesTicket::De(Programa& p) {
  return De(p.Parte<AjustesImpresion>(), p.Parte<AjustesCocinaEstacion>(),
            p.Parte<AjustesGlobalesAnadidos>(), p.Parte<AjustesDocumentos>());
}

// The values are copied, so a later change in the settings parts is seen only after another call
// of De.
AjustesBytesTicket AjustesBytesTicket::De(const AjustesImpresion& impresion,
                                          const AjustesCocinaEstacion& cocina,
                                          const AjustesGlobalesAnadidos& anadidos,
                                          const AjustesDocumentos& documentos) {
  AjustesBytesTicket a;
  a.modelo = ModeloDe(impresion.ImpresoraTicket);
  a.CocinaAvisadorTipo = cocina.CocinaAvisadorTipo;
  a.PaginaCodigoEuro = impresion.PaginaCodigoEuro;
  a.TipoMoneda = anadidos.TipoMoneda;
  a.SimboloMoneda = documentos.SimboloMoneda;
  a.LogoTicket = impresion.LogoTicket;
  a.LogoFacturas = impresion.LogoFacturas;
  a.LogoAlbaran = impresion.LogoAlbaran;
  return a;
}

std::string BytesCortePuerto(ModeloImpresoraTicket modelo) {
  switch (modelo) {
    case M::kSinCorte:
      return "";
    case M::kTmt70:
    case M::kSeiko:
      return Bytes({29, 86, 0});
    // kSinCorteParcial lands here too: it lacks only the partial cut, so its documents still end
    // with a full one.
    default:
      return Bytes({27, 105});
  }
}

std::string BytesCorteHibrido(ModeloImpresoraTicket modelo) {
  // Unlike the port form, the printers without a partial cut get GS i here.
  if (modelo == M::kSinCorteParcial) return Bytes({29, 105});
  return BytesCortePuerto(modelo);
}

std::string BytesCorteParcialPuerto(ModeloImpresoraTicket modelo) {
  switch (modelo) {
    case M::kSinCorte:
      return "";
    case M::kSinCorteParcial:
      return Bytes({27, 105});
    case M::kTmt70:
    case M::kSeiko:
      return Bytes({29, 86, 0});
    default:
      return Bytes({27, 109});
  }
}

std::string BytesAvisador(std::string_view cocina_avisador_tipo) {
  if (cocina_avisador_tipo == "1") return Bytes({27, 112, 0, 60, 240});
  if (cocina_avisador_tipo == "2") return Bytes({27, 112, 1, 100, 200});
  // Starts with ESC m, the ordinary partial cut, so this choice cuts before it pulses; the two
  // above only pulse.
  return Bytes({27, 109, 27, 112, 1, 60, 240});
}

std::string BytesLogoPuerto(const AjustesBytesTicket& a, std::string_view tipo_documento) {
  switch (a.modelo) {
    case M::kCuston:
      return Bytes({27, 250, 1, 1, 1, 0, 250});
    case M::kTmt70:
      return Bytes({29, 40, 76, 6, 0, 48, 69, 32, 32, 1, 1});
    default:
      // The logo numbers of the settings count only here; the models above send one fixed sequence
      // whatever the document type.
      return Bytes({28, 112, NumeroLogo(a, tipo_documento), 0});
  }
}

std::string BytesLogoHibrido(const AjustesBytesTicket& a, std::string_view tipo_documento) {
  switch (a.modelo) {
    case M::kToshiba:
      return Bytes({31, 48, 3, 1});
    case M::kTmt88v:
      // Its stored logo by number, as the other models': the three bytes
      // "((" and a NUL printed two brackets at the head of every ticket.
      return BytesLogoPuerto(a, tipo_documento);
    case M::kTmt20:
      return Bytes({29, 40, 76, 6, 0, 48, 69, 40, 32, 1, 1});
    default:
      return BytesLogoPuerto(a, tipo_documento);
  }
}

std::string ObtenerEuroImpresora(const AjustesBytesTicket& a, int16_t numero) {
  // The order of these tests matters: "SOL" wins over form 9, and form 9 over whatever
  // PaginaCodigoEuro says.
  if (a.TipoMoneda == "SOL") return " ";
  if (numero == 9) return Bytes({32, 27, 116, 19, 213, 27, 116});
  if (a.PaginaCodigoEuro == "0") return "";
  // Selects table 19, prints its code 213 and goes back to table 0, so the text that follows keeps
  // its letters.
  if (a.PaginaCodigoEuro == "1") return Bytes({27, 116, 19, 213, 27, 116, 0});
  if (a.PaginaCodigoEuro == "9") return TextoImpresora(a.SimboloMoneda);
  std::string bytes = CodigosATexto(a.PaginaCodigoEuro);
  // The table the codes leave the printer in: the last ESC t's, an open one
  // taking the text's next byte (a blank at the least) as its own.
  int tabla = 0;
  // Writing i + 1 on the left keeps an empty string out of the loop, where size() - 1 would wrap
  // round. The last ESC t wins: "27,116,19,213" leaves tabla at 19 and is returned as it is, while
  // "27,116,16,128" leaves 16 and gets 27 116 0 added.
  for (size_t i = 0; i + 1 < bytes.size(); ++i) {
    if (bytes[i] == '\x1b' && bytes[i + 1] == 't') {
      tabla = i + 2 < bytes.size() ? static_cast<unsigned char>(bytes[i + 2]) : -1;
    }
  }
  // Completes an ESC t that ends the codes: 27 116 becomes 27 116 0, so it cannot take the first
  // byte of the following text as its parameter.
  if (tabla == -1) bytes.push_back('\0');
  if (tabla != 0 && tabla != 19 && tabla != -1) bytes += Bytes({27, 116, 0});
  return bytes;
}

// Follows the cases of ObtenerEuroImpresora other than form 9; a case changed there must change
// here, or a layout counts a width that is not printed.
std::string EuroEnLetras(const AjustesBytesTicket& a) {
  if (a.TipoMoneda == "SOL") return " ";
  if (a.PaginaCodigoEuro == "0") return "";
  if (a.PaginaCodigoEuro == "9") return LetrasImpresora(a.SimboloMoneda, CaracterImpresora(U'€'));
  return "€";
}

std::string EuroOpos(const AjustesBytesTicket& a) {
  std::string bytes = ObtenerEuroImpresora(a, 9);
  // Turns the ending 213 27 116 into 213 27 116 19. The blank given for "SOL" has no open ESC t
  // and stays as it is.
  if (bytes.ends_with("\x1bt")) bytes.push_back(19);
  return bytes;
}

std::string CodigosATexto(std::string_view codigos) {
  std::string resultado;
  int numero = 0;
  // Runs one step past the end so that the last item is closed as a comma would close it. Hence
  // "27,,5" gives 27 0 5, and an empty setting gives one NUL byte, not an empty string.
  for (size_t i = 0; i <= codigos.size(); ++i) {
    if (i == codigos.size() || codigos[i] == ',') {
      resultado.push_back(static_cast<char>(numero));
      numero = 0;
    } else if (codigos[i] >= '0' && codigos[i] <= '9') {
      numero = numero * 10 + (codigos[i] - '0');
      // Tested at each digit, so a long run of digits is refused before numero can overflow; "300"
      // fails at its third digit.
      if (numero > 255) return "";
    } else {
      return "";
    }
  }
  return resultado;
}

namespace {

// The accent table's letters as the printer's bytes; every other character
// as `resto` gives it (its UTF-8 text, its code point when valid).
std::string ConvierteAcentos(std::string_view texto,
                             std::string (*resto)(std::string_view, const platform::Utf8Char&)) {
  // The system returns a blank text and its separator line of asterisks
  // unchanged; neither holds a letter of the table, so the loop below gives
  // the same bytes for them.
  std::string bytes;
  size_t pos = 0;
  while (pos < texto.size()) {
    const platform::Utf8Char c = platform::DecodeUtf8(texto, pos);
    const std::string_view uno = texto.substr(pos, c.length);
    pos += c.length;
    // An int, so that -1 can mean "not in the table" beside byte values up to 248.
    int byte = -1;
    if (c.valid) {
      switch (c.code) {
        case U'Ñ':
          byte = 165;
          break;
        case U'ñ':
          byte = 164;
          break;
        // A capital and its small letter share one byte: Á and á both become 160.
        case U'Á':
        case U'á':
          byte = 160;
          break;
        case U'É':
        case U'é':
          byte = 130;
          break;
        case U'Í':
        case U'í':
          byte = 161;
          break;
        case U'Ó':
        case U'ó':
          byte = 162;
          break;
        case U'Ú':
        case U'ú':
          byte = 163;
          break;
        case U'º':
          byte = 248;
          break;
        default:
          break;
      }
    }
    if (byte >= 0) {
      bytes.push_back(static_cast<char>(byte));
    } else {
      bytes += resto(uno, c);
    }
  }
  return bytes;
}

}  // namespace

std::string ConvertirAcentosImpresora(std::string_view texto) {
  // The table's small letters and Ñ are the bytes both pages hold them at;
  // its capitals and º would print other letters than the ones typed.
  return TextoImpresora(texto);
}

std::string ConvertirAcentosVisor(std::string_view texto) {
  // The lambda captures nothing, which lets it pass as the plain function pointer ConvierteAcentos
  // takes.
  return ConvierteAcentos(texto, [](std::string_view uno, const platform::Utf8Char&) {
    return platform::ToCp1252(uno);
  });
}

std::pair<std::string, std::string> BytesEstilo(std::string_view estilo) {
  // Built from a view with a stated length, so the NUL that ends the sequence is kept.
  const std::string fin(kFinEstilo);
  if (estilo == "1") return {Bytes({27, 33, 8}), fin};
  if (estilo == "2") return {Bytes({27, 33, 20}), fin};
  if (estilo == "3") return {Bytes({27, 33, 128}), fin};
  return {"", ""};
}

std::string BytesCajon(std::string_view apertura_cajon) {
  std::string bytes = CodigosATexto(apertura_cajon);
  const auto pin = [&] { return static_cast<unsigned char>(bytes[2]); };
  // The size test must stay first: it stops the evaluation before pin() reads the third byte of a
  // shorter string. "27,112,7" passes the size test but fails on its pin and gets the common
  // pulse.
  if (bytes.size() < 3 || bytes.size() > 5 || bytes[0] != 27 || bytes[1] != 'p' ||
      (pin() != 0 && pin() != 1 && pin() != 48 && pin() != 49)) {
    return Bytes({27, 112, 0, 25, 250});
  }
  // The two tests work in sequence: "27,112,1" grows to four bytes here and to five below, giving
  // 27 112 1 25 250, while "27,112,0,50" needs only the 250.
  if (bytes.size() == 3) bytes.push_back(25);
  if (bytes.size() == 4) bytes.push_back(static_cast<char>(250));
  return bytes;
}

void NoHaceNada() {}
