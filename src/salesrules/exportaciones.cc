#include "salesrules/exportaciones.h"

#include <sys/stat.h>

#include <exception>
#include <fstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "config/ajustes_globales.h"
#include "core/programa.h"
#include "core/registro.h"
#include "data/recupera_conexion.h"
#include "platform/cp1252.h"
#include "platform/regional_dates.h"
#include "platform/regional_text.h"

namespace {

constexpr char kFalloPedido[] = "No se puede escribir pedido";
constexpr char kFalloCorreo[] = "No se puede enviar a la carpeta email";

// The folder of the orders export, with its closing backslash.
std::string CarpetaPedidos(Programa& p) {
  const std::string& ruta = p.Parte<RutasYNombreBase>().RutaServidor;
  if (ruta == "LOCAL") return RutaAplicacion(p) + "\\";
  if (!ruta.empty() && ruta.back() != '\\' && ruta.back() != '/') return ruta + "\\";
  return ruta;
}

std::string Ahora(Programa& p) {
  return platform::FormatDate(p.Reloj().Now(), "dd/mm/yy hh:nn:ss");
}

// Appends (or, with reemplaza, writes anew) the lines; raises when the file
// cannot be written whole.
void Escribe(Programa& p, const std::string& ruta, const std::vector<std::string>& lineas,
             bool reemplaza) {
  std::ofstream f(p.Rutas().ToHost(ruta),
                  std::ios::binary | (reemplaza ? std::ios::trunc : std::ios::app));
  if (!f) throw std::runtime_error("no se puede abrir " + ruta);
  for (const std::string& linea : lineas) f << platform::ToCp1252(linea) << "\r\n";
  f.close();
  if (!f) throw std::runtime_error("no se puede escribir " + ruta);
}

}  // namespace

bool ExistePedidoEnCsv(Programa& p, const std::string& ruta, const std::string& pedido) {
  try {
    if (ExisteFichero(p, ruta).empty()) return false;
    std::ifstream f(p.Rutas().ToHost(ruta), std::ios::binary);
    if (!f) throw std::runtime_error("no se puede leer " + ruta);
    const std::string buscado = platform::Trim(pedido);
    bool hay = false;
    std::string linea;
    while (std::getline(f, linea)) {
      if (!linea.empty() && linea.back() == '\r') linea.pop_back();
      const size_t punto_coma = linea.find(';');
      if (punto_coma == std::string::npos) continue;
      if (platform::Trim(platform::FromCp1252(linea.substr(0, punto_coma))) == buscado) hay = true;
    }
    return hay;
  } catch (const std::exception&) {
    EscribeLog(p, kFalloPedido);
    return false;
  }
}

void ExportaPedidoCsv(Programa& p, const std::string& pedido, bool llevar) {
  try {
    const std::string carpeta = CarpetaPedidos(p);
    const std::string ruta = carpeta + "pedidos.csv";
    if (ExistePedidoEnCsv(p, ruta, pedido)) return;
    const std::string cuando = Ahora(p);
    Escribe(p, ruta, {pedido + ";" + cuando + ";" + (llevar ? "LLEVAR" : "LOCAL")}, false);
    Escribe(p, carpeta + "ALGONUEVO.csv", {cuando}, true);
  } catch (const std::exception&) {
    EscribeLog(p, kFalloPedido);
  }
}

void EscribeFicheroCarpetaEmail(Programa& p, const std::vector<std::string>& lineas,
                                bool cabecera_listado, std::string& asunto,
                                const std::string& carpeta, const std::string& prefijo) {
  try {
    if (!prefijo.empty()) asunto = prefijo + "#" + asunto;
    const std::string carpeta_host = p.Rutas().ToHost(carpeta);
    struct stat st;
    if (::stat(carpeta_host.c_str(), &st) != 0) ::mkdir(carpeta_host.c_str(), 0777);
    // The backslash too: a subject names a file of the folder, never another
    // folder.
    for (char& c : asunto) {
      if (c == '/' || c == '\\') c = '-';
      if (c == ':') c = '_';
    }
    std::vector<std::string> salida;
    for (size_t i = 1; i < lineas.size(); ++i) {
      if (i == 1) {
        salida.push_back("Equipo " + DameNombreOrdenador(p));
        if (cabecera_listado) {
          const auto& g = p.Parte<AjustesCierreDia>();
          for (const std::string* cabecera :
               {&g.CabListado1, &g.CabListado2, &g.CabListado3, &g.CabListado4, &g.CabListado5,
                &g.CabListado6, &g.CabListado7}) {
            if (!cabecera->empty()) salida.push_back(*cabecera);
          }
        }
      }
      salida.push_back(lineas[i]);
    }
    std::string ruta = carpeta;
    if (!ruta.empty() && ruta.back() != '\\' && ruta.back() != '/') ruta += "\\";
    Escribe(p, ruta + asunto + ".txt", salida, false);
  } catch (const std::exception&) {
    EscribeLog(p, kFalloCorreo);
  }
}
