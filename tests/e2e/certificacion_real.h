#ifndef ZOV_TESTS_E2E_CERTIFICACION_REAL_H_
#define ZOV_TESTS_E2E_CERTIFICACION_REAL_H_

#include <filesystem>
#include <string>

#include "core/ajustes_instalacion.h"
#include "core/encriptado.h"
#include "e2e/instalacion_real.h"
#include "platform/settings_store.h"

// The key the installation's issuer data are scrambled with.
inline constexpr char kClaveCertificacionReal[] = "P8tLw2Qx5n";

// Certified invoicing configured in the main database for the issuer
// B95123456 (its identity encrypted with the installation's key), the
// signing program and the QR generator in their folders, the signer
// started from its own folder as the suite starts it. The signer is the
// test's child, so it outlives a station that is killed.
inline ProcesoHijo CertificacionActiva(InstalacionReal& inst) {
  namespace fs = std::filesystem;
  platform::NewIniSettingsStore(inst.carpeta() + "/ZupRestaurantes.ini")
      ->Save(kAplicacionAjustes, kSeccionInstalacion, "ClaveCertificacion",
             kClaveCertificacionReal);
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
  const fs::path firmas = fs::path(inst.carpeta()) / "Durlix";
  const fs::path qr = fs::path(inst.carpeta()) / "qr" / "tbai";
  fs::create_directories(firmas);
  fs::create_directories(qr);
  fs::copy_file(ZOV_FIRMADOR, firmas / "Durlix.exe");
  fs::copy_file(ZOV_GENERADOR_QR, qr / "Zelqo.exe");
  return ProcesoHijo({"env", "-C", firmas.string(), (firmas / "Durlix.exe").string(), "LOCAL",
                      "ZUPBASE", "False"});
}

#endif  // ZOV_TESTS_E2E_CERTIFICACION_REAL_H_
