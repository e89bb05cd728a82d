#include "ticketprinter/rutas_impresora.h"

#include <cfenv>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <random>
#include <system_error>

#include "core/mensajes.h"
#include "core/programa.h"
#include "core/registro.h"
#include "platform/cp1252.h"
#include "platform/regional_text.h"

namespace {

namespace fs = std::filesystem;

// The root of the current drive, where an empty folder setting points.
std::string Carpeta(const std::string& carpeta) { return carpeta.empty() ? "C:" : carpeta; }

std::string TamanoOpos(int32_t tamano) {
  return tamano >= 1 && tamano <= 4 ? std::to_string(tamano) : "";
}

std::string AlineacionOpos(int32_t alineacion) {
  switch (alineacion) {
    case 1:
      return "centrado";
    case 2:
      return "izquierda";
    case 3:
      return "derecha";
    case 4:
      return "venta";
    case 5:
      return "venta_punit";
    case 6:
      return "completo";
    default:
      return "";
  }
}

void Falla(const std::string& que, const std::error_code& error) {
  throw std::runtime_error(que + ": " + error.message());
}

}  // namespace

bool EsImpresoraOpos(std::string_view nombre) {
  return platform::UCase(nombre).find("OPOS") != std::string::npos;
}

bool EsImpresoraTicket(std::string_view nombre) {
  const std::string mayusculas = platform::UCase(nombre);
  return mayusculas.find("TICKET") != std::string::npos ||
         mayusculas.find("OPOS") != std::string::npos;
}

bool EsImpresoraSlip(std::string_view nombre) { return nombre == "SLIP"; }

bool EsImpresoraPuerto(std::string_view nombre, std::string_view ordenador_remoto,
                       std::string_view puerto_virtual) {
  const std::string prefijo = platform::UCase(nombre.substr(0, 3));
  if (prefijo == "LPT" || prefijo == "COM") return true;
  return ordenador_remoto != "-" && puerto_virtual != "-";
}

namespace {

RutaImpresora RutaComun(std::string_view nombre) {
  if (EsImpresoraOpos(nombre)) return RutaImpresora::kOpos;
  if (EsImpresoraTicket(nombre)) return RutaImpresora::kHibrido;
  if (EsImpresoraPuerto(nombre)) return RutaImpresora::kPuerto;
  return RutaImpresora::kImpresora;
}

RutaImpresora RutaRecibo(std::string_view nombre) {
  const std::string_view prefijo = nombre.substr(0, 3);
  if (prefijo == "COM" || prefijo == "LPT") return RutaImpresora::kPuerto;
  if (!EsImpresoraTicket(nombre)) return RutaImpresora::kImpresora;
  return EsImpresoraOpos(nombre) ? RutaImpresora::kOpos : RutaImpresora::kHibrido;
}

}  // namespace

RutaImpresora RutaDe(std::string_view nombre, OrdenRuta orden) {
  switch (orden) {
    case OrdenRuta::kRecibo:
      return RutaRecibo(nombre);
    case OrdenRuta::kPedido:
      return EsImpresoraOpos(nombre) ? RutaImpresora::kOpos : RutaRecibo(nombre);
    case OrdenRuta::kComun:
      break;
  }
  return RutaComun(nombre);
}

RutaImpresora RutaDe(std::string_view nombre, std::string_view ordenador_remoto,
                     std::string_view puerto_virtual) {
  return EsImpresoraPuerto(nombre, ordenador_remoto, puerto_virtual) ? RutaImpresora::kPuerto
                                                                     : RutaImpresora::kImpresora;
}

void EscribirLineaHibrido(EstadoSpooler& spooler, const TextoTicket& texto) {
  spooler.Escribe(texto.Bytes(ObtenerEuroImpresora(spooler.ajustes, 1)) + "\r\n");
}

std::string LineaOpos(int32_t tipo, int32_t tamano, int32_t alineacion, std::string_view texto) {
  const std::string alinea = AlineacionOpos(alineacion);
  const std::string tam = TamanoOpos(tamano);
  const std::string resto = std::string(texto);
  switch (tipo) {
    case 4:
      return "5#" + tam + "#" + alinea + "#" + resto;
    case 5:
      return "BARRAS_13#1#" + alinea + "#" + resto;
    case 6:
      return "BARRAS_QR#1#" + alinea + "#" + resto;
    case 8:
      return "LOGO#1#" + alinea + "#" + resto;
    case 9:
      return "LINEA#" + tam + "#" + alinea + "#" + resto;
    case 99:
      return "99#1#" + alinea + "#CORTE";
    default:
      return std::to_string(tipo) + "#" + tam + "#" + alinea + "#" + resto;
  }
}

namespace {

// The element's line as the file writer takes it, UTF-8: every byte has a
// character to come back as in the file's Windows page.
void EscribeElementoOpos(Programa& p, const std::string& fichero, int32_t tipo, int32_t tamano,
                         int32_t alineacion, const std::string& texto) {
  // The program's text-file writer appends or creates, in Windows-1252 with
  // CR LF, puts the mouse pointer back and never raises: a line it cannot
  // write is dropped.
  AnadeLineaFichero(p, LineaOpos(tipo, tamano, alineacion, texto),
                    RutaAplicacion(p) + "\\" + fichero);
}

// The barcodes' data and a picture's path are the agent's to read, not
// the printer's: they stay in the file's page.
bool EsTextoDeImpresora(int32_t tipo) { return tipo != 5 && tipo != 6 && tipo != 8; }

}  // namespace

void EscribirLineaOpos(Programa& p, const std::string& fichero, int32_t tipo, int32_t tamano,
                       int32_t alineacion, const std::string& texto) {
  if (!EsTextoDeImpresora(tipo)) {
    EscribeElementoOpos(p, fichero, tipo, tamano, alineacion, texto);
    return;
  }
  EscribirLineaOpos(p, fichero, tipo, tamano, alineacion, TextoTicket::Texto(texto));
}

void EscribirLineaOpos(Programa& p, const std::string& fichero, int32_t tipo, int32_t tamano,
                       int32_t alineacion, const TextoTicket& texto) {
  // The agent hands the text's bytes to the printer as they are, so they
  // are the printer's: its letters, and the euro sign as the OPOS document
  // prints it, the table put back after it.
  EscribeElementoOpos(p, fichero, tipo, tamano, alineacion,
                      platform::FromCp1252(texto.Bytes(EuroOpos(AjustesBytesTicket::De(p)))));
}

int32_t NumeroAleatorioCien(Programa& p) {
  std::mt19937 generador(static_cast<uint32_t>(p.Reloj().Now().milliseconds()));
  const double r = std::generate_canonical<double, 32>(generador);
  const int previo = std::fegetround();
  std::fesetround(FE_TONEAREST);
  const double n = std::nearbyint(100.0 - 99.0 * r);
  std::fesetround(previo);
  return static_cast<int32_t>(n);
}

std::string FicheroTicketOpos(Programa& p) {
  const platform::DateTime ahora = p.Reloj().Now();
  char hora[8];
  std::snprintf(hora, sizeof hora, "%02d%02d%02d", ahora.Hour(), ahora.Minute(), ahora.Second());
  const std::string base = "Ticket_opos_" + DameNombreOrdenador(p) + "_" + hora;
  const std::string programa = RutaAplicacion(p) + "\\";
  const std::string destino = Carpeta(p.Parte<MapaImpresoras>().DestinoOpos) + "\\";
  const int32_t inicial = NumeroAleatorioCien(p);
  // The drawn number first, then the others of 1 to 100 in turn, then on
  // past 100: a name is never given twice while its job is waiting.
  for (int32_t k = 0;; ++k) {
    const int32_t n = k < 100 ? (inicial - 1 + k) % 100 + 1 : k + 1;
    const std::string nombre = base + std::to_string(n) + ".txt";
    if (ExisteFichero(p, programa + nombre).empty() && ExisteFichero(p, destino + nombre).empty())
      return nombre;
  }
}

void GenerarCopiaOpos(Programa& p, const std::string& fichero, const std::string& carpeta) {
  const std::string destino = Carpeta(carpeta) + "\\";
  const fs::path espera = p.Rutas().ToHost(destino + "Espera.txt");
  const fs::path origen = p.Rutas().ToHost(RutaAplicacion(p) + "\\" + fichero);
  const fs::path copia = p.Rutas().ToHost(destino + fichero);
  const fs::path oculta = copia.parent_path() / ("." + copia.filename().string() + ".tmp");
  bool marcado = false;
  try {
    std::error_code error;
    {
      std::ofstream marca(espera, std::ios::binary | std::ios::trunc);
      if (!marca) throw std::runtime_error("no se puede crear " + espera.string());
    }
    marcado = true;
    if (!fs::copy_file(origen, oculta, fs::copy_options::overwrite_existing, error))
      Falla("no se puede copiar " + origen.string(), error);
    fs::rename(oculta, copia, error);
    if (error) Falla("no se puede dejar " + copia.string(), error);
    marcado = false;
    if (!fs::remove(espera, error) && error) Falla("no se puede borrar " + espera.string(), error);
    if (fs::exists(origen, error)) {
      if (!fs::remove(origen, error) && error)
        Falla("no se puede borrar " + origen.string(), error);
    }
  } catch (const std::exception& e) {
    std::error_code sin_error;
    fs::remove(oculta, sin_error);
    // A marker left behind would keep the agent waiting for good.
    if (marcado) fs::remove(espera, sin_error);
    EscribeLog(p, std::string("Generar copia opos") + e.what());
  }
}

bool HayErrorImpresora(Programa& p, const std::string& carpeta, const std::string& texto) {
  if (ExisteFichero(p, Carpeta(carpeta) + "\\error.txt").empty()) return false;
  p.Nucleo().TipoMensaje = 1;
  p.Nucleo().TextoMensaje = "Hay un error en la impresora. " + texto;
  AgregaMensajeLista(p);
  return true;
}
