/*
 * Appends plain text lines to files that other programs pick up: a list of exported orders with a
 * marker beside it, and text files for an e-mail folder. Both exports build a path with a closing
 * backslash and write through Anade, which raises at the first line it cannot write.
 * ExportaPedidoCsv first asks ExistePedidoEnCsv whether the order is already listed, then appends
 * it, and renews the marker last. The three public functions catch standard exceptions and log a
 * fixed text, so a caller learns nothing of a failed write.
 */
#include "salesrules/exportaciones.h"

#include <exception>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <system_error>
#include <vector>

#include "config/ajustes_globales.h"
#include "core/programa.h"
#include "core/registro.h"
#include "data/recupera_conexion.h"
#include "platform/regional_dates.h"
#include "platform/regional_text.h"

namespace {

constexpr char kFalloPedido[] = "No se puede escribir pedido";
constexpr char kFalloCorreo[] = "No se puede enviar a la carpeta email";

// The folder of the orders export, with its closing backslash.
std::string CarpetaPedidos(Programa& p) {
  const std::string& ruta = p.Parte<RutasYNombreBase>().RutaServidor;
  // An empty route gets no backslash and comes back empty, so the file names built on it have no
  // folder in front.
  if (ruta == "LOCAL") return RutaAplicacion(p) + "\\";
  if (!ruta.empty() && ruta.back() != '\\' && ruta.back() != '/') return ruta + "\\";
  return ruta;
}

std::string Ahora(Programa& p) {
  return platform::FormatDate(p.Reloj().Now(), "dd/mm/yy hh:nn:ss");
}

// Appends the lines through the program's text-file writer; raises at the
// first that cannot be written, so what follows it is not written either.
void Anade(Programa& p, const std::string& ruta, const std::vector<std::string>& lineas) {
  for (const std::string& linea : lineas) {
    if (!AnadeLineaFichero(p, linea, ruta))
      throw std::runtime_error("no se puede escribir " + ruta);
  }
}

}  // namespace

bool ExistePedidoEnCsv(Programa& p, const std::string& ruta, const std::string& pedido) {
  try {
    if (ExisteFichero(p, ruta).empty()) return false;
    const std::string buscado = platform::Trim(pedido);
    bool hay = false;
    // The scan does not stop at a match, so the whole file is read. Lines without a semicolon are
    // skipped: "15;03/02/25 10:00:00;LOCAL" matches order " 15 ", a bare "15" does not.
    for (const std::string& linea : LeeLineasFichero(p, ruta)) {
      const size_t punto_coma = linea.find(';');
      if (punto_coma == std::string::npos) continue;
      if (platform::Trim(linea.substr(0, punto_coma)) == buscado) hay = true;
    }
    return hay;
  } catch (const std::exception&) {
    EscribeLog(p, kFalloPedido);
    // A failed read gives the same answer as an absent order, so ExportaPedidoCsv goes on to its
    // append.
    return false;
  }
}

void ExportaPedidoCsv(Programa& p, const std::string& pedido, bool llevar) {
  try {
    const std::string carpeta = CarpetaPedidos(p);
    const std::string ruta = carpeta + "pedidos.csv";
    if (ExistePedidoEnCsv(p, ruta, pedido)) return;
    // The time is taken once, so the order's line and the marker carry the same text.
    const std::string cuando = Ahora(p);
    Anade(p, ruta, {pedido + ";" + cuando + ";" + (llevar ? "LLEVAR" : "LOCAL")});
    // The marker holds the last export only.
    const std::string marca = carpeta + "ALGONUEVO.csv";
    std::error_code sin_error;
    // The error_code form does not raise when there is no marker yet, as on the first export.
    // Removing the old one matters because Anade only appends.
    std::filesystem::remove(p.Rutas().ToHost(marca), sin_error);
    Anade(p, marca, {cuando});
  } catch (const std::exception&) {
    EscribeLog(p, kFalloPedido);
  }
}

void EscribeFicheroCarpetaEmail(Programa& p, const std::vector<std::string>& lineas,
                                bool cabecera_listado, std::string& asunto,
                                const std::string& carpeta, const std::string& prefijo) {
  try {
    // The prefix goes in before the characters are replaced, so it is cleaned as well: prefix
    // "A/B" with subject "10:30" becomes "A-B#10_30".
    if (!prefijo.empty()) asunto = prefijo + "#" + asunto;
    std::error_code sin_error;
    // An existing folder is no error here. If the folder cannot be made, nothing is raised at this
    // point.
    std::filesystem::create_directory(p.Rutas().ToHost(carpeta), sin_error);
    // The backslash too: a subject names a file of the folder, never another
    // folder.
    for (char& c : asunto) {
      if (c == '/' || c == '\\') c = '-';
      if (c == ':') c = '_';
    }
    std::vector<std::string> salida;
    for (size_t i = 1; i < lineas.size(); ++i) {
      // The heading lines are added only once a line at index 1 exists, so an array of none or one
      // entry leaves the output empty.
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
    ruta += asunto + ".txt";
    // With no line the file is still made (or left as it is).
    if (salida.empty()) std::ofstream(p.Rutas().ToHost(ruta), std::ios::binary | std::ios::app);
    Anade(p, ruta, salida);
  } catch (const std::exception&) {
    EscribeLog(p, kFalloCorreo);
  }
}
