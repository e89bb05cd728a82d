/*
 * Turns the signed row stored for a document into an identifier, an address and a QR picture, and
 * splits the identifier over two printed lines. generaDAtosFicheroQrTbai, which reads the row, and
 * PreparaQrTicketBai, which is handed the values, both clear the shared EstadoQrTicketBai, fill it
 * and end in GeneraQrTbai. That step talks to a separate generator process through files alone: it
 * drops a request in a folder and polls for the picture. The remaining functions work apart from
 * this path: one loads the QR's dimensions into the same state, the others read or split an
 * identifier for their caller.
 */
#include "fiscal/qr_ticketbai.h"

#include <cstdint>
#include <exception>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include "core/errores.h"
#include "core/programa.h"
#include "core/registro.h"
#include "data/entorno_datos.h"
#include "fiscal/firmador.h"
#include "fiscal/ticketbai_utiles.h"
#include "platform/page_printer.h"
#include "platform/process.h"
#include "platform/regional.h"

namespace {

namespace fs = std::filesystem;

// With a look every 20 ms, the wait holds the caller for about 400 looks at most.
constexpr int64_t kEsperaQrMs = 8000;
constexpr int64_t kPasoQrMs = 20;
// 1440 twips to the inch over 2.54 cm gives 566.9, rounded up.
constexpr double kTwipsCm = 567;

// `resto` brings its own leading backslash, or is empty for the folder itself. The result is a
// program path, to be passed through ToHost before the file system sees it.
std::string RutaQrTbai(Programa& p, const std::string& resto) {
  return RutaAplicacion(p) + kCarpetaQrTbai + resto;
}

// The error_code form makes a look that fails count as "not there" instead of raising.
bool ExisteQr(Programa& p, const std::string& ruta) {
  std::error_code error;
  return fs::exists(p.Rutas().ToHost(ruta), error);
}

std::string TextoOVacio(const platform::Variant& v) { return v.IsNull() ? "" : v.AsText(); }

// Empty pieces are kept: "a##b" gives "a", "" and "b". An empty text gives one empty piece, so
// front() is valid on any result.
std::vector<std::string> Trozos(const std::string& texto, char separador) {
  std::vector<std::string> trozos(1);
  for (char c : texto) {
    if (c == separador) {
      trozos.emplace_back();
    } else {
      trozos.back() += c;
    }
  }
  return trozos;
}

}  // namespace

std::string DameHuellaUrlDocumento(Programa& p, const std::string& id) {
  try {
    // Lowest Id first: when a document has several rows, the earliest acceptable one wins.
    platform::Recordset rs = DE(p).Connection1().Execute(
        "SELECT Url, Huella, Firma FROM FCertificadaDocumento WHERE Doc = ? ORDER BY Id", {id});
    // A row whose signature is empty or unreadable names no signed
    // document: its identifier is none.
    while (!rs.Eof() && !rs["Firma"].IsNull() && !FirmaLegible(rs["Firma"].AsText())) {
      rs.MoveNext();
    }
    if (rs.Eof()) {
      EscribeLog(p, "El doc " + id + " no esta en concatenado");
      return "";
    }
    // The "#" is added only with an identifier, and callers rely on that: an address alone comes
    // back without "#", while an identifier without an address comes back as "#" plus the
    // identifier.
    std::string texto = TextoOVacio(rs["Url"]);
    const std::string huella = TextoOVacio(rs["Huella"]);
    if (!huella.empty()) texto += "#" + huella;
    return texto;
  } catch (const std::exception&) {
    return "";
  }
}

// A failed write is only logged here; the caller is not told.
void EscribeFicheroQr(Programa& p, const std::string& ruta, const std::string& texto) {
  if (!EscribeFichero(p, ruta, texto)) {
    EscribeLog(p, "Fallo al genera fichero QR");
    EscribeLog(p, "No se pudo escribir " + ruta);
  }
}

namespace {

// The QR picture of the address now in `estado`, made by the generator;
// raises what the files raise.
void GeneraQrTbai(Programa& p, EstadoQrTicketBai& estado) {
  EscribeLog(p, "Entramos generaDAtosFicheroQr tBAY");
  EscribeLog(p, "HUELLA " + estado.HuellaTicketBai);
  EscribeLog(p, "URL    " + estado.UrlTicketBai);
  const std::string carpeta = RutaQrTbai(p, "");
  const std::string carpeta_qr = RutaQrTbai(p, "\\qr");
  // Failing to create the folder does not stop the run here; if it is really missing, the rename
  // below raises.
  IgnoraError([&] { fs::create_directories(p.Rutas().ToHost(carpeta_qr)); });
  const std::string generador = RutaQrTbai(p, std::string("\\") + kGeneradorQrTbai);
  if (ExisteQr(p, generador)) {
    const std::string ejecutable = p.Rutas().ToHost(generador);
    // A generator left running from an earlier document is reused, since it receives its work
    // through the request file and not through its arguments.
    if (!p.Procesos().IsRunningExecutable(ejecutable)) {
      p.Procesos().Start({ejecutable, p.Rutas().ToHost(carpeta)}, p.Rutas().ToHost(carpeta));
    }
  }
  // The old picture must go before the new request is moved in: the wait below only tests that
  // qr.bmp exists and would take a leftover for the answer.
  const std::string mapa = carpeta_qr + "\\qr.bmp";
  if (ExisteQr(p, mapa)) {
    EscribeLog(p, " borramos " + mapa);
    BorraFichero(p, mapa);
  }
  const std::string peticion = carpeta + "\\doc.qr";
  if (ExisteQr(p, peticion)) {
    EscribeLog(p, "borramos " + peticion);
    BorraFichero(p, peticion);
  }
  EscribeLog(p, "Escribimos " + peticion);
  // Written outside the destination folder and renamed afterwards, so the request appears under
  // its final name already complete.
  EscribeFicheroQr(p, peticion, "12345#" + estado.UrlTicketBai);
  const std::string destino = carpeta_qr + "\\doc.qr";
  if (ExisteQr(p, destino)) {
    EscribeLog(p, "Borramos " + destino);
    BorraFichero(p, destino);
  }
  EscribeLog(p, "Renombramos " + peticion + " a " + destino);
  // This overload raises when the request is not there, so after a failed write the function ends
  // here, without the wait, and the caller logs the error.
  fs::rename(p.Rutas().ToHost(peticion), p.Rutas().ToHost(destino));
  if (ExisteQr(p, peticion)) {
    EscribeLog(p, "borramos " + peticion);
    BorraFichero(p, peticion);
  }
  // Running out of time is not an error: the function returns normally, the identifier and address
  // stay in the state, and only the closing log line is absent.
  const int64_t limite = p.Reloj().MonotonicMs() + kEsperaQrMs;
  while (!ExisteQr(p, mapa) && p.Reloj().MonotonicMs() < limite) p.Reloj().Sleep(kPasoQrMs);
  if (ExisteQr(p, mapa)) EscribeLog(p, "Salimos y generamos el QR tbai");
}

}  // namespace

void generaDAtosFicheroQrTbai(Programa& p, const std::string& id) {
  auto& estado = p.Parte<EstadoQrTicketBai>();
  // Cleared before anything can fail, so a document without a row never shows the previous one's
  // values.
  estado.HuellaTicketBai.clear();
  estado.UrlTicketBai.clear();
  try {
    const std::string texto = DameHuellaUrlDocumento(p, id);
    if (texto.empty()) {
      EscribeLog(p, "No encuentro la huella para  sacara el qr");
      return;
    }
    const size_t almohadilla = texto.find('#');
    if (almohadilla == std::string::npos) {
      // An address without an identifier part is raised to the handler below, which logs it; both
      // fields stay empty.
      throw platform::Error(platform::kSubscriptOutOfRange, "Subscript out of range");
    }
    // Only the first two parts count: "dir#AB-1#x" gives the address "dir" and the identifier
    // "AB-1".
    estado.UrlTicketBai = texto.substr(0, almohadilla);
    estado.HuellaTicketBai = Trozos(texto.substr(almohadilla + 1), '#').front();
    GeneraQrTbai(p, estado);
  } catch (const std::exception& e) {
    EscribeLog(p, "Generar datos Fichero" + DescripcionError(e));
  }
}

// The arguments must not be the state's own strings, as HuellaTicketBai(p) returns them, because
// those are cleared before the arguments are read.
void PreparaQrTicketBai(Programa& p, const std::string& huella, const std::string& url) {
  auto& estado = p.Parte<EstadoQrTicketBai>();
  estado.HuellaTicketBai.clear();
  estado.UrlTicketBai.clear();
  if (huella.empty()) {
    EscribeLog(p, "No encuentro la huella para  sacara el qr");
    return;
  }
  estado.HuellaTicketBai = huella;
  estado.UrlTicketBai = url;
  try {
    // An error while making the picture leaves the identifier and address in place for the print.
    GeneraQrTbai(p, estado);
  } catch (const std::exception& e) {
    EscribeLog(p, "Generar datos Fichero" + DescripcionError(e));
  }
}

// Reads without touching the shared state or asking for a picture. An empty text has no "#", so a
// missing row and a failed read end at the same return.
void DameHuellaYUrlDocumento(Programa& p, const std::string& id, std::string& huella,
                             std::string& url) {
  huella.clear();
  url.clear();
  const std::string texto = DameHuellaUrlDocumento(p, id);
  const size_t almohadilla = texto.find('#');
  if (almohadilla == std::string::npos) return;
  url = texto.substr(0, almohadilla);
  huella = Trozos(texto.substr(almohadilla + 1), '#').front();
}

void LeeDimensionesQr(Programa& p) {
  auto& dimension = p.Parte<EstadoQrTicketBai>().DimensionQrCertificado;
  // Set first, so that each early return below leaves usable numbers.
  dimension = {"0", "3"};
  try {
    platform::Recordset rs = DE(p).Connection1().Execute("SELECT DimensionQr FROM FCertificada");
    if (rs.Eof() || rs["DimensionQr"].IsNull()) return;
    const std::string valor = rs["DimensionQr"].AsText();
    // The "#" guarantees at least two pieces, which makes trozos[1] valid. "1#" gives "1" and "",
    // and the check at the end turns the empty size into "3".
    if (valor.find('#') == std::string::npos) return;
    const std::vector<std::string> trozos = Trozos(valor, '#');
    dimension[0] = trozos[0];
    dimension[1] = trozos[1];
  } catch (const std::exception&) {
    // Reached by any failed read, not only a missing column; an ALTER that fails in turn is
    // ignored.
    IgnoraError([&] {
      DE(p).Connection1().Execute("ALTER TABLE FCertificada ADD DimensionQr nvarchar(10) ");
    });
  }
  if (!platform::IsNumeric(dimension[0])) dimension[0] = "0";
  if (!platform::IsNumeric(dimension[1])) dimension[1] = "3";
}

int DivideHuellaPorAncho(platform::PagePrinter& impresora, std::string& primera,
                         std::string& segunda, std::string& texto, double ancho,
                         const std::string& fuente, double tamano, bool negrita) {
  primera.clear();
  segunda.clear();
  texto = platform::Trim(texto);
  try {
    // The font has to be set before measuring, since TextWidth depends on it. It stays set on the
    // printer after the return.
    impresora.SetFontName(fuente);
    impresora.SetFontSize(tamano);
    impresora.SetFontBold(negrita);
    // With a width of 4000 and the position at 598, 3402 twips are left, which is 6 cm. A text of
    // exactly that width still goes on one line.
    const double sitio = (ancho - impresora.CurrentX()) / kTwipsCm;
    const double medida = impresora.TextWidth(texto) / kTwipsCm;
    if (sitio - medida >= 0) {
      primera = texto;
      return 1;
    }
    // "AB-CD-EF" has its second "-" at index 5, so the cut at 6 gives "AB-CD-" and "EF". With a
    // single "-" the cut follows that one; with none it is 0, and the whole text goes to the
    // second line. The second line is not measured.
    const size_t guion = texto.find('-');
    size_t corte = 0;
    if (guion != std::string::npos) {
      const size_t segundo = texto.find('-', guion + 1);
      corte = (segundo == std::string::npos ? guion : segundo) + 1;
    }
    primera = texto.substr(0, corte);
    segunda = texto.substr(corte);
    return 2;
  } catch (const std::exception&) {
    primera = texto;
    segunda.clear();
    return 1;
  }
}

// With "AB-CD-EF" and a maximum of 6, "AB" counts 3 and "CD" brings it to 5, but "EF" would make
// 8, so the lines are "AB-CD" and "-EF".
int DivideHuellaPorLongitud(std::string& primera, std::string& segunda, const std::string& texto,
                            int maximo) {
  primera.clear();
  segunda.clear();
  if (texto.empty()) return 0;
  const std::vector<std::string> trozos = Trozos(texto, '-');
  int resultado = 0;
  for (size_t i = 0; i < trozos.size(); ++i) {
    // The 1 for the dash is counted for the first piece too, although that piece gets none: 5
    // characters need a maximum of at least 7.
    const size_t largo = primera.size() + 1 + trozos[i].size();
    if (static_cast<int>(largo) < maximo) {
      if (i > 0) primera += "-";
      primera += trozos[i];
      resultado = 1;
      continue;
    }
    // From the first piece that does not fit, all the rest move down, even shorter ones, which
    // keeps the identifier's order.
    for (size_t j = i; j < trozos.size(); ++j) segunda += "-" + trozos[j];
    return 2;
  }
  return resultado;
}

// Looks for the same file that GeneraQrTbai starts; whether it is running is not asked.
bool ExisteGeneradorQr(Programa& p) {
  return ExisteQr(p, RutaQrTbai(p, std::string("\\") + kGeneradorQrTbai));
}
