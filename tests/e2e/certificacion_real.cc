/*
 * Prepares an installation for certified invoicing, starts its signer, and afterwards audits what
 * was declared. The database set-up and the till set-up share one key: the first encrypts the
 * issuer's identity with it, the second stores it in the till's settings. The signer is launched
 * from the folder the till set-up fills, so that step must come first, with the signer requested.
 * The audit works from SQL results and plain text searches in the stored XML, gathering its
 * complaints in one string.
 */
#include "e2e/certificacion_real.h"

#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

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

// The tables are created without IF NOT EXISTS, so a second call on the same database fails in
// SQL.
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

// Call it once per program folder: copy_file throws when its target already exists, whereas
// create_directories accepts an existing folder.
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
  // The temporary stream closes at the end of this statement, so the file is complete before a
  // signer can be started.
  if (!modo.empty()) std::ofstream(firmas / "modo.txt") << modo << "\n";
}

ProcesoHijo FirmadorReal(const InstalacionReal& inst, const std::vector<std::string>& opciones) {
  const fs::path firmas = CarpetaFirmadorReal(inst);
  // env -C changes to the folder before running the program, so the installation's path must be
  // absolute for the second path to resolve.
  std::vector<std::string> orden = {"env", "-C", firmas.string(), (firmas / "Durlix.exe").string()};
  orden.insert(orden.end(), opciones.begin(), opciones.end());
  for (const char* a : {"LOCAL", "ZUPBASE", "False"}) orden.emplace_back(a);
  return ProcesoHijo(orden);
}

ProcesoHijo CertificacionReal(InstalacionReal& inst, const std::string& modo) {
  CertificacionEnBaseReal(inst);
  PuestoCertificadoReal(inst, true, modo);
  return FirmadorReal(inst);
}

// Matches only an opening tag without attributes. In "<Cif>AB</Cif>" the tags are found at 0 and
// 7, so 7 - 0 - 5 gives the two characters of "AB". A `desde` of npos finds nothing and yields "".
std::string ElementoXml(const std::string& xml, const std::string& nombre, size_t desde) {
  const std::string abre = "<" + nombre + ">";
  const size_t i = xml.find(abre, desde);
  if (i == std::string::npos) return "";
  const size_t j = xml.find("</" + nombre + ">", i);
  return j == std::string::npos ? "" : xml.substr(i + abre.size(), j - i - abre.size());
}

namespace {

// Reorders DD-MM-YYYY into YYYYMMDD and appends the time, so that comparing strings compares
// instants. A date of another length gives "", which sorts before any other.
std::string Instante(const std::string& xml) {
  const std::string f = ElementoXml(xml, "FechaExpedicionFactura");
  if (f.size() != 10) return "";
  return f.substr(6, 4) + f.substr(3, 2) + f.substr(0, 2) + " " +
         ElementoXml(xml, "HoraExpedicionFactura");
}

std::string SinSaltos(std::string t) {
  while (!t.empty() && t.back() == '\n') t.pop_back();
  return t;
}

}  // namespace

std::string RectificativasMalDeclaradas(InstalacionReal& inst) {
  std::string mal;
  // The numbers each rectifying series declared.
  std::map<std::string, std::set<long>> numeros;
  std::istringstream filas(inst.Sql(
      "SELECT Documento || '|' || DocumentoAnula FROM VentasSinZeta WHERE DocumentoAnula IS NOT "
      "NULL AND DocumentoAnula NOT IN ('', '0') ORDER BY Documento"));
  for (std::string fila; std::getline(filas, fila);) {
    const std::string anulacion = fila.substr(0, fila.find('|'));
    const std::string original = fila.substr(fila.find('|') + 1);
    // An unsigned document counts as undeclared: the result is "" for it just as for a missing
    // row.
    const auto declarado = [&](const std::string& doc) {
      return SinSaltos(inst.Sql("SELECT DocumentoXml FROM FCertificadaDocumento WHERE Doc = '" +
                                doc + "' AND length(Firma) > 0"));
    };
    const std::string xml = declarado(anulacion);
    const std::string previo = declarado(original);
    const std::string de = anulacion + " (de " + original + "): ";
    if (xml.empty() || previo.empty()) {
      mal += de + "sin declarar\n";
      // Its number never reaches `numeros`, so an undeclared cancellation can also show up below
      // as a gap in its series.
      continue;
    }
    const std::string codigo = original[0] == 'T' ? "R5" : "R1";
    if (xml.find("<FacturaRectificativa><Codigo>" + codigo +
                 "</Codigo><Tipo>I</Tipo></FacturaRectificativa>") == std::string::npos) {
      mal += de + "no es rectificativa " + codigo + " por diferencias\n";
    }
    // Searching from this tag on reads the series, number and date of the invoice named, not the
    // document's own, which come first.
    const size_t nombrada = xml.find("<IDFacturaRectificadaSustituida>");
    const std::string nombre = ElementoXml(xml, "SerieFactura", nombrada) + "/" +
                               ElementoXml(xml, "NumFactura", nombrada) + " " +
                               ElementoXml(xml, "FechaExpedicionFactura", nombrada);
    const std::string esperado = ElementoXml(previo, "SerieFactura") + "/" +
                                 ElementoXml(previo, "NumFactura") + " " +
                                 ElementoXml(previo, "FechaExpedicionFactura");
    // Without the tag all three parts are empty, hence the separate npos test.
    if (nombrada == std::string::npos || nombre != esperado) {
      mal += de + "nombra " + nombre + " y no " + esperado + "\n";
    }
    if (Instante(xml) < Instante(previo)) {
      mal += de + "expedida " + Instante(xml) + ", antes que " + Instante(previo) + "\n";
    }
    // A series of its own: not the corrected one's, and one no ordinary
    // invoice is declared under.
    const std::string serie = ElementoXml(xml, "SerieFactura");
    if (serie == ElementoXml(previo, "SerieFactura")) {
      mal += de + "en la serie " + serie + " de la que rectifica\n";
    }
    // The header tag in the pattern ties the match to a document's own series, not to one it
    // merely names.
    const std::string ordinarias = SinSaltos(inst.Sql(
        "SELECT count(*) FROM FCertificadaDocumento WHERE length(Firma) > 0 AND DocumentoXml "
        "LIKE '%<CabeceraFactura><SerieFactura>" +
        serie + "</SerieFactura>%' AND DocumentoXml NOT LIKE '%<FacturaRectificativa>%'"));
    if (ordinarias != "0") mal += de + "en la serie " + serie + " de " + ordinarias + " facturas\n";
    // The leading "0" keeps stol from throwing on a missing number; the resulting 0 is then
    // reported as a break in the numbering.
    numeros[serie].insert(std::stol("0" + ElementoXml(xml, "NumFactura")));
  }
  // Numbered from 1 without a gap.
  for (const auto& [serie, declarados] : numeros) {
    // The set iterates in ascending order. With 1, 2 and 5, the 5 meets an expected 3: only 3 is
    // reported, one line per gap, and counting resumes at 6.
    long esperado = 1;
    for (long n : declarados) {
      if (n != esperado)
        mal += "Serie " + serie + " sin el numero " + std::to_string(esperado) + "\n";
      esperado = n + 1;
    }
  }
  return mal;
}
