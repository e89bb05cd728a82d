#include "fiscal/firmador.h"

#include <algorithm>
#include <cstdint>
#include <exception>
#include <filesystem>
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
#include "platform/error.h"
#include "platform/process.h"
#include "platform/regional.h"

namespace {

namespace fs = std::filesystem;

constexpr int64_t kPausaFirmaMs = 200;
constexpr int kPausasFase = 31;
constexpr int64_t kPausaTrasReinicioMs = 1000;
constexpr int64_t kVidaArranqueMs = 500;

// The pause between two readings of the output folder: kPausaFirmaMs, or
// the installation's "PausaFirmaMs" when it is a positive number (the
// whole-program tests shorten it, so a signed copy is seen soon after its
// signer's round).
int64_t PausaFirma(Programa& p) {
  const std::string pausa = AjusteInstalacion(p, "PausaFirmaMs", "");
  if (platform::IsNumeric(pausa) && platform::CLng(pausa) > 0) return platform::CLng(pausa);
  return kPausaFirmaMs;
}

std::string CarpetaFirmadorDefecto(Programa& p) { return RutaAplicacion(p) + "\\Durlix"; }

void FijaCarpetasFirmador(Programa& p, const std::string& carpeta) {
  auto& fc = p.Parte<EstadoFacturacionCertificada>();
  fc.CarpetaEntradaFirmador = carpeta + "\\input";
  fc.CarpetaSalidaFirmador = carpeta + "\\output";
}

std::string Host(Programa& p, const std::string& ruta) { return p.Rutas().ToHost(ruta); }

bool ExisteRuta(Programa& p, const std::string& ruta) {
  std::error_code error;
  return fs::exists(Host(p, ruta), error);
}

// The signer's file as the process list names it; "" when relative or
// empty, which is logged, since nothing may be ended or started by it.
std::string EjecutableFirmador(Programa& p) {
  const std::string& ruta = p.Parte<EstadoFacturacionCertificada>().RutaProgramaFirma;
  const std::string host = ruta.empty() ? "" : Host(p, ruta);
  if (host.empty() || !fs::path(host).is_absolute()) {
    EscribeLog(p, "Ruta del programa de firmas no valida: " + ruta);
    return "";
  }
  return host;
}

}  // namespace

std::string LeePrimeraLinea(Programa& p, const std::string& ruta) {
  const std::string linea = LeeFichero(p, ruta);
  if (linea.empty()) {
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
  FijaCarpetasFirmador(p, carpeta);
  return carpeta + "\\" + kProgramaFirmador;
}

std::string CarpetaFirmador(Programa& p) {
  const std::string& ruta = p.Parte<EstadoFacturacionCertificada>().RutaProgramaFirma;
  const size_t barra = ruta.find_last_of("\\/");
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
    EscribeLog(p, DescripcionError(e));
    return false;
  }
}

bool EnvioDesdeEsteEquipo(Programa& p) {
  return ExisteRuta(p, CarpetaFirmadorDefecto(p) + "\\" + kMarcaEnvioDatos);
}

void ReiniciaFirmador(Programa& p) {
  const std::string& ruta = p.Parte<EstadoFacturacionCertificada>().RutaProgramaFirma;
  const std::string aviso = "No se ha podido arrancar la certificacion " + ruta;
  const auto avisa = [&] {
    EscribeLog(p, aviso);
    IgnoraError([&] { MsgBox(p, aviso, vbCritical, "La certificación no funciona."); });
  };
  try {
    const std::string ejecutable = EjecutableFirmador(p);
    if (ejecutable.empty()) return;
    p.Procesos().EndByExecutable(ejecutable);
    if (!ExisteProgramaFirmas(p)) {
      avisa();
      return;
    }
    const std::string carpeta = CarpetaFirmador(p);
    const std::string bat = RutaAplicacion(p) + "\\" + kFicheroArranqueFirmador;
    BorraFichero(p, bat);
    const std::string& sql = p.Parte<AjustesSistema>().RutaServidorSql;
    const std::string& base = p.Parte<RutasYNombreBase>().NombreBase;
    const std::string envio = EnvioDesdeEsteEquipo(p) ? "True" : "False";
    AnadeTextoFichero(p, bat, "cd " + carpeta);
    AnadeTextoFichero(p, bat, "start /I /MIN durlix.exe " + sql + " " + base + " " + envio);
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
      if (fs::exists(archivo / f.filename(), error)) EscribeLog(p, "Copia firmada archivada " + id);
    }
  });
}

bool EsperaFirmaDocumento(Programa& p, const std::string& id) {
  const platform::DateTime inicio = p.Reloj().Now();
  EscribeLog(p, "Esperando resultado firma.");
  const std::string firmado =
      Host(p, p.Parte<EstadoFacturacionCertificada>().CarpetaSalidaFirmador + "\\" + id + ".xml");
  // A phase lasts as long whatever the pause: kPausasFase of kPausaFirmaMs.
  const int64_t pausa = PausaFirma(p);
  const int64_t pausas_fase = (kPausasFase * kPausaFirmaMs + pausa - 1) / pausa;
  bool hecho = false;
  int fase = 0;
  int64_t pausas = 0;
  while (true) {
    if (fs::exists(firmado)) {
      ArchivaDocumentoFirmado(p, id);
      hecho = true;
    }
    if (pausas < pausas_fase) {
      p.Reloj().Sleep(pausa);
      ++pausas;
      if (hecho) break;
      continue;
    }
    if (hecho) break;
    if (fase == 0) {
      EscribeLog(p, "Salimios sin respuesta del programa de firma");
      EscribeLog(p, "Intentamos arrancar durlix.exe");
      ReiniciaFirmador(p);
      p.Reloj().Sleep(kPausaTrasReinicioMs);
      fase = 1;
      pausas = 0;
      continue;
    }
    EscribeLog(p, "No se esta pudiendo firmar los documentos.");
    break;
  }
  const int64_t segundos = (p.Reloj().Now().milliseconds() - inicio.milliseconds()) / 1000;
  EscribeLog(p, "Fin resultado firma. Tardo " + std::to_string(segundos % 60) + " seg");
  return hecho;
}
