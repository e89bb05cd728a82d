/*
 * Hands documents to a signing program running as its own process and collects its answers through
 * files in folders. LeeRutaFirmador sets those folders in EstadoFacturacionCertificada and returns
 * the program's path; the process functions read that path from RutaProgramaFirma, which nothing
 * here stores, so it has to be set before they are called. EsperaFirmaDocumento polls for a signed
 * copy or a refusal, archives the copy and restarts the signer once when neither comes. What a
 * finished wait left behind is picked up by ArchivaFirmadosPendientes and
 * RechazosFirmadorPendientes.
 */
#include "fiscal/firmador.h"

#include <algorithm>
#include <cstdint>
#include <exception>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <system_error>
#include <vector>

#include "config/ajustes_locales.h"
#include "core/ajustes_instalacion.h"
#include "core/errores.h"
#include "core/msgbox.h"
#include "core/programa.h"
#include "core/registro.h"
#include "data/recupera_conexion.h"
#include "fiscal/facturacion_certificada.h"
#include "platform/cp1252.h"
#include "platform/error.h"
#include "platform/process.h"
#include "platform/regional.h"

namespace {

namespace fs = std::filesystem;

constexpr int64_t kPausaFirmaMs = 200;
// 31 pauses of 200 ms give each phase of the wait 6200 ms of sleep; the time spent reading the
// folder comes on top.
constexpr int kPausasFase = 31;
constexpr int64_t kPausaTrasReinicioMs = 1000;
constexpr int64_t kVidaArranqueMs = 500;

// The pause between two readings of the output folder: kPausaFirmaMs, or
// the installation's "PausaFirmaMs" when it is a positive number (the
// whole-program tests shorten it, so a signed copy is seen soon after its
// signer's round).
int64_t PausaFirma(Programa& p) {
  const std::string pausa = AjusteInstalacion(p, "PausaFirmaMs", "");
  // Zero and negative values fall back to the default because EsperaFirmaDocumento divides by this
  // pause.
  if (platform::IsNumeric(pausa) && platform::CLng(pausa) > 0) return platform::CLng(pausa);
  return kPausaFirmaMs;
}

std::string CarpetaFirmadorDefecto(Programa& p) { return RutaAplicacion(p) + "\\Durlix"; }

// The three folders change together and stay in Windows form; Host translates them at each use.
void FijaCarpetasFirmador(Programa& p, const std::string& carpeta) {
  auto& fc = p.Parte<EstadoFacturacionCertificada>();
  fc.CarpetaEntradaFirmador = carpeta + "\\input";
  fc.CarpetaSalidaFirmador = carpeta + "\\output";
  fc.CarpetaRechazosFirmador = carpeta + "\\rechazados";
}

std::string Host(Programa& p, const std::string& ruta) { return p.Rutas().ToHost(ruta); }

bool ExisteRuta(Programa& p, const std::string& ruta) {
  // The error_code form makes a path that cannot be queried count as missing instead of raising.
  std::error_code error;
  return fs::exists(Host(p, ruta), error);
}

// The signer's file as the process list names it; "" when relative or
// empty, which is logged, since nothing may be ended or started by it.
std::string EjecutableFirmador(Programa& p) {
  const std::string& ruta = p.Parte<EstadoFacturacionCertificada>().RutaProgramaFirma;
  const std::string host = ruta.empty() ? "" : Host(p, ruta);
  // The test runs on the translated path, since that is the form compared with the process list.
  if (host.empty() || !fs::path(host).is_absolute()) {
    EscribeLog(p, "Ruta del programa de firmas no valida: " + ruta);
    return "";
  }
  return host;
}

// The refusal file of `id` on the host; "" without a refusals folder.
std::string FicheroRechazo(Programa& p, const std::string& id) {
  const std::string& carpeta = p.Parte<EstadoFacturacionCertificada>().CarpetaRechazosFirmador;
  return carpeta.empty() ? "" : Host(p, carpeta + "\\" + id + ".txt");
}

// Whether the bytes are well-formed UTF-8 (overlong forms and surrogates
// aside, which no signer writes).
bool EsUtf8(const std::string& bytes) {
  for (size_t i = 0; i < bytes.size();) {
    const auto c = static_cast<unsigned char>(bytes[i]);
    // The lead byte gives the length of the sequence. "año" in Windows-1252 is 61 F1 6F: F1
    // announces four bytes, only two are left, so the text is not UTF-8. In UTF-8 the letter is C3
    // B1, a lead byte of length 2 and one continuation byte, which passes.
    const size_t largo = c < 0x80           ? 1
                         : (c >> 5) == 0x6  ? 2
                         : (c >> 4) == 0xE  ? 3
                         : (c >> 3) == 0x1E ? 4
                                            : 0;
    // A continuation byte in lead position has length 0 and is refused; the size check must come
    // before the loop below, which reads up to i + largo - 1.
    if (largo == 0 || i + largo > bytes.size()) return false;
    for (size_t k = 1; k < largo; ++k) {
      if ((static_cast<unsigned char>(bytes[i + k]) >> 6) != 0x2) return false;
    }
    i += largo;
  }
  return true;
}

// The archive of the refusals: RutaAplicacion + "\XmlCertificados\rechazados".
fs::path ArchivoRechazos(Programa& p) {
  return Host(p, RutaAplicacion(p) + "\\" + kCarpetaCertificados + "\\rechazados");
}

}  // namespace

std::string LeePrimeraLinea(Programa& p, const std::string& ruta) {
  const std::string linea = LeeFichero(p, ruta);
  if (linea.empty()) {
    // With the empty file gone, the next LeeRutaFirmador takes its missing-file branch and writes
    // the default location.
    BorraFichero(p, ruta);
    return CarpetaFirmadorDefecto(p);
  }
  return linea;
}

std::string LeeRutaFirmador(Programa& p) {
  std::string carpeta;
  try {
    const std::string fichero = RutaAplicacion(p) + "\\" + kFicheroRutaFirmador;
    if (ExisteRuta(p, fichero)) {
      carpeta = LeePrimeraLinea(p, fichero);
    } else {
      carpeta = CarpetaFirmadorDefecto(p);
      AnadeLineaFichero(p, carpeta, fichero);
    }
  } catch (const std::exception&) {
    carpeta = CarpetaFirmadorDefecto(p);
  }
  // Outside the try, so the folders match the returned path whether it was read, defaulted or
  // recovered from an error.
  FijaCarpetasFirmador(p, carpeta);
  return carpeta + "\\" + kProgramaFirmador;
}

std::string CarpetaFirmador(Programa& p) {
  const std::string& ruta = p.Parte<EstadoFacturacionCertificada>().RutaProgramaFirma;
  const size_t barra = ruta.find_last_of("\\/");
  // Either slash counts as separator: "C:\Zov\Durlix\Durlix.exe" gives "C:\Zov\Durlix", and a bare
  // file name gives "".
  return barra == std::string::npos ? "" : ruta.substr(0, barra);
}

bool ExisteProgramaFirmas(Programa& p) {
  const std::string& ruta = p.Parte<EstadoFacturacionCertificada>().RutaProgramaFirma;
  return !ruta.empty() && ExisteRuta(p, ruta);
}

bool EstaFirmadorActivo(Programa& p) {
  try {
    const std::string ejecutable = EjecutableFirmador(p);
    return !ejecutable.empty() && p.Procesos().IsRunningExecutable(ejecutable);
  } catch (const std::exception& e) {
    // A failed query of the process list is logged and answered as not running.
    EscribeLog(p, DescripcionError(e));
    return false;
  }
}

bool EnvioDesdeEsteEquipo(Programa& p) {
  // Only the marker's presence counts, not its content, and it is looked up under the default
  // folder even when the location file names another one.
  return ExisteRuta(p, CarpetaFirmadorDefecto(p) + "\\" + kMarcaEnvioDatos);
}

void ReiniciaFirmador(Programa& p) {
  const std::string& ruta = p.Parte<EstadoFacturacionCertificada>().RutaProgramaFirma;
  const std::string aviso = "No se ha podido arrancar la certificacion " + ruta;
  const auto avisa = [&] {
    EscribeLog(p, aviso);
    // The box is guarded because avisa also runs inside the catch below, where a second error
    // would leave the function.
    IgnoraError([&] { MsgBox(p, aviso, vbCritical, "La certificación no funciona."); });
  };
  try {
    const std::string ejecutable = EjecutableFirmador(p);
    if (ejecutable.empty()) return;
    // Ending comes before the existence check, so when the program file is missing the running
    // process is stopped and only the warning follows.
    p.Procesos().EndByExecutable(ejecutable);
    if (!ExisteProgramaFirmas(p)) {
      avisa();
      return;
    }
    const std::string carpeta = CarpetaFirmador(p);
    const std::string bat = RutaAplicacion(p) + "\\" + kFicheroArranqueFirmador;
    // The two lines are added to the file, so a start file left by a restart that failed halfway
    // has to go first.
    BorraFichero(p, bat);
    const std::string& sql = p.Parte<AjustesSistema>().RutaServidorSql;
    const std::string& base = p.Parte<RutasYNombreBase>().NombreBase;
    const std::string envio = EnvioDesdeEsteEquipo(p) ? "True" : "False";
    AnadeTextoFichero(p, bat, "cd " + carpeta);
    AnadeTextoFichero(p, bat, "start /I /MIN durlix.exe " + sql + " " + base + " " + envio);
    // The arguments repeat those of the start file, which is not executed. The send flag reaches
    // the signer only here, so a change of the marker takes effect at the next start.
    p.Procesos().Start({ejecutable, sql, base, envio}, Host(p, carpeta));
    p.Reloj().Sleep(kVidaArranqueMs);
    BorraFichero(p, bat);
  } catch (const std::exception& e) {
    avisa();
    EscribeLog(p, DescripcionError(e));
  }
}

void ArchivaDocumentoFirmado(Programa& p, const std::string& id) {
  IgnoraError([&] {
    const std::string archivo = Host(p, RutaAplicacion(p) + "\\" + kCarpetaCertificados);
    fs::create_directories(archivo);
    const std::string salida = p.Parte<EstadoFacturacionCertificada>().CarpetaSalidaFirmador;
    const std::string xml = Host(p, salida + "\\" + id + ".xml");
    const std::string firma = Host(p, salida + "\\" + id + "_firma.txt");
    // Both copies are made before either original is removed, so a failed copy leaves both
    // originals in the output folder. When the signature file is missing, the .xml is already
    // archived but also stays there, the state ArchivaFirmadosPendientes recognises and skips.
    fs::copy_file(xml, fs::path(archivo) / (id + ".xml"), fs::copy_options::overwrite_existing);
    fs::copy_file(firma, fs::path(archivo) / (id + "_firma.txt"),
                  fs::copy_options::overwrite_existing);
    fs::remove(xml);
    fs::remove(firma);
  });
}

void ArchivaFirmadosPendientes(Programa& p) {
  const EstadoFacturacionCertificada& fc = p.Parte<EstadoFacturacionCertificada>();
  if (!fc.FacturacionCertificada || fc.CarpetaSalidaFirmador.empty()) return;
  IgnoraError([&] {
    std::error_code error;
    fs::directory_iterator it(Host(p, fc.CarpetaSalidaFirmador), error);
    if (error) return;
    // The names are collected first because archiving removes files from the very folder being
    // listed; sorting then gives a fixed order, as a directory listing promises none.
    std::vector<fs::path> firmados;
    for (const fs::directory_iterator fin; it != fin; it.increment(error)) {
      if (error) return;
      const fs::path& f = it->path();
      if (f.extension() == ".xml" && it->is_regular_file(error)) firmados.push_back(f);
    }
    if (firmados.empty()) return;
    const fs::path archivo = Host(p, RutaAplicacion(p) + "\\" + kCarpetaCertificados);
    std::sort(firmados.begin(), firmados.end());
    for (const fs::path& f : firmados) {
      const std::string id = f.stem().string();
      const fs::path firma = f.parent_path() / (id + "_firma.txt");
      // Archived once already, and the signer never finished it.
      if (!fs::exists(firma, error) && fs::exists(archivo / f.filename(), error)) continue;
      ArchivaDocumentoFirmado(p, id);
      // ArchivaDocumentoFirmado swallows its errors, so the log line depends on the copy being
      // found in the archive.
      if (fs::exists(archivo / f.filename(), error)) EscribeLog(p, "Copia firmada archivada " + id);
    }
  });
}

std::optional<std::string> LeeRechazoFirmador(Programa& p, const std::string& id) {
  const std::string fichero = FicheroRechazo(p, id);
  std::error_code error;
  if (fichero.empty() || !fs::is_regular_file(fichero, error)) return std::nullopt;
  std::ifstream f(fichero, std::ios::binary);
  std::string bytes((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
  // The byte-order mark is no blank, so the loop below would keep it as the start of the reason.
  if (bytes.rfind("\xEF\xBB\xBF", 0) == 0) bytes.erase(0, 3);
  const std::string texto = EsUtf8(bytes) ? bytes : platform::FromCp1252(bytes);
  std::string motivo;
  bool blanco = false;
  for (const char c : texto) {
    if (c == ' ' || c == '\t' || c == '\r' || c == '\n') {
      // A blank is only remembered here and written when another character follows, which drops
      // leading and trailing ones and joins runs: " NIF\r\n no valido\n" becomes "NIF no valido".
      blanco = !motivo.empty();
      continue;
    }
    if (blanco) motivo += ' ';
    blanco = false;
    motivo += c;
  }
  // A refusal file that is empty or cannot be opened still counts as a refusal; only a missing one
  // gives nullopt.
  return motivo.empty() ? "sin motivo" : motivo;
}

void ArchivaRechazoFirmador(Programa& p, const std::string& id) {
  IgnoraError([&] {
    const fs::path archivo = ArchivoRechazos(p);
    fs::create_directories(archivo);
    const fs::path motivo = FicheroRechazo(p, id);
    // The reason moves before the document, and either may be missing. If the second move fails,
    // the archived reason lets RechazosFirmadorPendientes find the document left behind.
    for (const fs::path& f : {motivo, fs::path(motivo).replace_extension(".xml")}) {
      std::error_code error;
      if (!fs::exists(f, error)) continue;
      fs::copy_file(f, archivo / f.filename(), fs::copy_options::overwrite_existing);
      fs::remove(f);
    }
  });
}

std::vector<std::string> RechazosFirmadorPendientes(Programa& p) {
  const EstadoFacturacionCertificada& fc = p.Parte<EstadoFacturacionCertificada>();
  std::vector<std::string> rechazados;
  if (!fc.FacturacionCertificada || fc.CarpetaRechazosFirmador.empty()) return rechazados;
  IgnoraError([&] {
    std::error_code error;
    fs::directory_iterator it(Host(p, fc.CarpetaRechazosFirmador), error);
    if (error) return;
    std::vector<std::string> sueltos;
    for (const fs::directory_iterator fin; it != fin; it.increment(error)) {
      if (error) return;
      const fs::path& f = it->path();
      if (!it->is_regular_file(error)) continue;
      if (f.extension() == ".txt") rechazados.push_back(f.stem().string());
      if (f.extension() == ".xml") sueltos.push_back(f.stem().string());
    }
    // The binary search below needs this order as much as the caller does.
    std::sort(rechazados.begin(), rechazados.end());
    // A signer that writes its reason before it moves the document leaves
    // the document behind a reason already archived.
    for (const std::string& id : sueltos) {
      // A loose .xml moves only when its reason is archived and no new one waits; a document whose
      // reason has not been written yet stays in place.
      if (!std::binary_search(rechazados.begin(), rechazados.end(), id) &&
          fs::exists(ArchivoRechazos(p) / (id + ".txt"), error)) {
        ArchivaRechazoFirmador(p, id);
      }
    }
  });
  return rechazados;
}

bool EsperaFirmaDocumento(Programa& p, const std::string& id) {
  const platform::DateTime inicio = p.Reloj().Now();
  EscribeLog(p, "Esperando resultado firma.");
  const std::string firmado =
      Host(p, p.Parte<EstadoFacturacionCertificada>().CarpetaSalidaFirmador + "\\" + id + ".xml");
  // A phase lasts as long whatever the pause: kPausasFase of kPausaFirmaMs.
  const int64_t pausa = PausaFirma(p);
  // Rounded up so a phase never gets shorter: a pause of 200 gives 6399 / 200 = 31, and one of 300
  // gives 6499 / 300 = 21, that is 6300 ms.
  const int64_t pausas_fase = (kPausasFase * kPausaFirmaMs + pausa - 1) / pausa;
  const std::string rechazo = FicheroRechazo(p, id);
  bool hecho = false;
  int fase = 0;
  int64_t pausas = 0;
  while (true) {
    // The signed copy is looked for first, so it wins when a refusal exists too. These checks have
    // no error_code and raise on a file system error.
    if (fs::exists(firmado)) {
      ArchivaDocumentoFirmado(p, id);
      hecho = true;
    } else if (!rechazo.empty() && fs::exists(rechazo)) {
      // Refused: no copy is coming.
      break;
    }
    if (pausas < pausas_fase) {
      p.Reloj().Sleep(pausa);
      ++pausas;
      if (hecho) break;
      continue;
    }
    // Reached with the phase's pauses used up: a copy found at this last reading ends the wait
    // without a further pause.
    if (hecho) break;
    if (fase == 0) {
      EscribeLog(p, "Salimios sin respuesta del programa de firma");
      EscribeLog(p, "Intentamos arrancar durlix.exe");
      ReiniciaFirmador(p);
      p.Reloj().Sleep(kPausaTrasReinicioMs);
      fase = 1;
      // The second phase gets its full count again; fase stays at 1, so there is no second
      // restart.
      pausas = 0;
      continue;
    }
    EscribeLog(p, "No se esta pudiendo firmar los documentos.");
    break;
  }
  const int64_t segundos = (p.Reloj().Now().milliseconds() - inicio.milliseconds()) / 1000;
  // Only the seconds within the minute are logged: 75 seconds appear as 15.
  EscribeLog(p, "Fin resultado firma. Tardo " + std::to_string(segundos % 60) + " seg");
  return hecho;
}
