#include "e2e/certificacion_real.h"

#include <filesystem>
#include <fstream>
#include <string>

#include "core/ajustes_instalacion.h"
#include "core/encriptado.h"
#include "platform/settings_store.h"

namespace {

namespace fs = std::filesystem;

constexpr char kClaveCertificacionReal[] = "P8tLw2Qx5n";

}  // namespace

std::string CarpetaFirmadorReal(const InstalacionReal& inst) {
  return (fs::path(inst.carpeta()) / "Durlix").string();
}

void CertificacionEnBaseReal(InstalacionReal& inst) {
  inst.Sql(
      "CREATE TABLE ActivoCertificado (id INTEGER); "
      "CREATE TABLE FCertificada (id INTEGER PRIMARY KEY, Activo bit, TipoCertificado "
      "varchar(50), Territorio varchar(50), FechaAlta date, DimensionesQr varchar(100), "
      "UrlFacturas text, UrlAnulaciones text, SerieDefecto varchar(2), UrlVerificacion text, "
      "NombreComercial text, Cif text); "
      "INSERT INTO FCertificada (Activo, TipoCertificado, Territorio, FechaAlta, Cif, "
      "NombreComercial) VALUES (1, 'TBAI', 'Gipuzkoa', date('now', 'localtime'), '" +
      EncriptaTexto("B95123456", kClaveCertificacionReal) + "', '" +
      EncriptaTexto("Bar Zazpi", kClaveCertificacionReal) + "')");
}

void PuestoCertificadoReal(InstalacionReal& inst, bool con_firmador, const std::string& modo) {
  platform::NewIniSettingsStore(inst.carpeta() + "/ZupRestaurantes.ini")
      ->Save(kAplicacionAjustes, kSeccionInstalacion, "ClaveCertificacion",
             kClaveCertificacionReal);
  const fs::path qr = fs::path(inst.carpeta()) / "qr" / "tbai";
  fs::create_directories(qr);
  fs::copy_file(ZOV_GENERADOR_QR, qr / "Zelqo.exe");
  if (!con_firmador) return;
  const fs::path firmas = CarpetaFirmadorReal(inst);
  fs::create_directories(firmas);
  fs::copy_file(ZOV_FIRMADOR, firmas / "Durlix.exe");
  if (!modo.empty()) std::ofstream(firmas / "modo.txt") << modo << "\n";
}

ProcesoHijo FirmadorReal(const InstalacionReal& inst) {
  const fs::path firmas = CarpetaFirmadorReal(inst);
  return ProcesoHijo({"env", "-C", firmas.string(), (firmas / "Durlix.exe").string(), "LOCAL",
                      "ZUPBASE", "False"});
}

ProcesoHijo CertificacionReal(InstalacionReal& inst, const std::string& modo) {
  CertificacionEnBaseReal(inst);
  PuestoCertificadoReal(inst, true, modo);
  return FirmadorReal(inst);
}
