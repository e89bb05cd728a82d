/*
 * Reads the card terminal's settings from an INI file into CamposTarjeta and the waits into
 * EstadoTarjeta. CargaAjustesTarjeta follows the kClaves table, which ties a key to its field and
 * default, and either reads the keys through LeeIniTarjeta or creates the file from the same
 * defaults. LeeIniTarjeta reads the file afresh on each call and keeps nothing between calls.
 */
#include "devices/ajustes_tarjeta.h"

#include <utility>
#include <vector>

#include "core/programa.h"
#include "core/registro.h"
#include "devices/estado_dispositivos.h"
#include "platform/ascii_text.h"
#include "platform/regional.h"

namespace {

constexpr char kSeccion[] = "PAYMENTS";

struct ClaveTarjeta {
  const char* clave;
  size_t campo;
  const char* defecto;
};
constexpr ClaveTarjeta kClaves[] = {
    {"IP", 0, "127.0.0.1"}, {"PUERTO", 1, "8888"},         {"CODIGO_LECTOR", 3, "74200018"},
    {"TCOD", 6, ""},        {"NOMBRE_LOCAL", 7, "PAYTEF"}, {"POBLACION", 8, "28223 MADRID"},
};

std::string Fichero(Programa& p) { return RutaAplicacion(p) + "\\Vuviz.ini"; }

int64_t EsperaAjuste(Programa& p, const std::string& fichero, const char* clave, int64_t defecto) {
  const std::string valor = platform::Trim(LeeIniTarjeta(p, fichero, clave, ""));
  // Text that is no number gives the default, and so do 0 and negative values below: "8000" gives
  // 8000, "-5" the default.
  if (valor.empty() || !platform::IsNumeric(valor)) return defecto;
  const double ms = platform::CDbl(valor);
  return ms > 0 ? static_cast<int64_t>(ms) : defecto;
}

}  // namespace

std::string LeeIniTarjeta(Programa& p, const std::string& fichero, const std::string& clave,
                          const std::string& defecto) {
  if (ExisteFichero(p, fichero).empty()) return defecto;
  std::vector<std::string> lineas;
  try {
    lineas = LeeLineasFichero(p, fichero);
  } catch (...) {
    return defecto;
  }
  bool en_seccion = false;
  for (const std::string& bruta : lineas) {
    const std::string linea = platform::Trim(bruta);
    if (!linea.empty() && linea.front() == '[') {
      // A header of another section switches this off again, so a key of the same name there is
      // not taken.
      en_seccion =
          platform::AsciiLower(linea) == platform::AsciiLower(std::string("[") + kSeccion + "]");
      continue;
    }
    const size_t igual = linea.find('=');
    if (!en_seccion || igual == std::string::npos) continue;
    if (platform::AsciiLower(platform::Trim(linea.substr(0, igual))) != platform::AsciiLower(clave))
      continue;
    // The first matching line wins, and only its first "=" splits: "TCOD=a=b" gives "a=b".
    return platform::Trim(linea.substr(igual + 1)).substr(0, 255);
  }
  return defecto;
}

EsperasTarjeta CargaAjustesTarjeta(Programa& p) {
  std::vector<std::string>& campos = p.Parte<EstadoTarjeta>().CamposTarjeta;
  // Fields 2, 4, 5 and 9 have no key in kClaves and stay empty here.
  campos.assign(10, std::string());
  const std::string fichero = Fichero(p);
  if (!ExisteFichero(p, fichero).empty()) {
    for (const ClaveTarjeta& c : kClaves)
      campos[c.campo] = LeeIniTarjeta(p, fichero, c.clave, c.defecto);
  } else {
    AnadeLineaFichero(p, std::string("[") + kSeccion + "]", fichero);
    for (const ClaveTarjeta& c : kClaves) {
      AnadeLineaFichero(p, std::string(c.clave) + "=" + c.defecto, fichero);
      // Taken from the table, not read back, so the field is set even when its line could not be
      // written.
      campos[c.campo] = c.defecto;
    }
  }
  p.Parte<EstadoTarjeta>().AjustesLeidos = true;
  EsperasTarjeta esperas;
  esperas.conexion_ms = EsperaAjuste(p, fichero, "ESPERA_CONEXION", esperas.conexion_ms);
  esperas.respuesta_ms = EsperaAjuste(p, fichero, "ESPERA_RESPUESTA", esperas.respuesta_ms);
  p.Parte<EstadoTarjeta>().Esperas = esperas;
  return esperas;
}
