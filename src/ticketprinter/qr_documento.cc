/*
 * Gets a QR image from a separate generator process by exchanging files, and prints it on a page
 * with an optional logo. generaDAtosFicheroQr writes the request in the application folder, moves
 * it to the generator's folder and waits for the bitmap; ImprimirQr then draws that bitmap and
 * deletes it. The bitmap's path is the state the two share, so they must run in that order, once
 * per document. Each runs in a logged block of its own, and a wait that runs out is not reported
 * as an error.
 */
#include "ticketprinter/qr_documento.h"

#include <charconv>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <fstream>
#include <system_error>
#include <vector>

#include "config/ajustes_globales.h"
#include "core/ajustes_instalacion.h"
#include "core/errores.h"
#include "core/programa.h"
#include "core/registro.h"
#include "platform/cp1252.h"
#include "platform/error.h"
#include "platform/regional.h"
#include "salesrules/mesas_camareros.h"
#include "ticketprinter/qr_documento_grafico.h"

namespace {

namespace fs = std::filesystem;

// Written with a dot as the decimal mark, as Posicion demands of the setting these replace.
constexpr char kPosicionQrDefecto[] = "1.6;1.8;4;4";
constexpr char kPosicionLogoDefecto[] = "1.1;0.2;5;1.4";

struct RutasQr {
  std::string datos;     // \doc.qr
  std::string peticion;  // \qr\doc.qr
  std::string imagen;    // \qr\qr.bmp
};

RutasQr Rutas(Programa& p) {
  const std::string carpeta = RutaAplicacion(p);
  return {carpeta + "\\doc.qr", carpeta + "\\qr\\doc.qr", carpeta + "\\qr\\qr.bmp"};
}

// An error while looking, such as a folder that cannot be read, counts as the file not being
// there.
bool Existe(Programa& p, const std::string& ruta) {
  std::error_code error;
  return fs::exists(p.Rutas().ToHost(ruta), error);
}

// remove gives false without an error when there was no file, which becomes kFileNotFound; a real
// error becomes kPathFileAccessError.
void Borra(Programa& p, const std::string& ruta) {
  std::error_code error;
  if (!fs::remove(p.Rutas().ToHost(ruta), error) || error) {
    platform::Raise(error ? platform::kPathFileAccessError : platform::kFileNotFound);
  }
}

// Logs the text and the path and deletes the file, when it exists.
void BorraSiExiste(Programa& p, const std::string& texto, const std::string& ruta) {
  if (!Existe(p, ruta)) return;
  EscribeLog(p, texto + ruta);
  Borra(p, ruta);
}

// Reads exactly four numbers separated by ";", blanks around them allowed, and raises
// kInvalidPropertyValue for anything else. from_chars ignores the regional settings: "1.6" is read
// whole, while "1,6" stops at the comma and is refused.
PosicionGrafico Posicion(Programa& p, const std::string& clave, const std::string& defecto) {
  const std::string texto = AjusteInstalacion(p, clave, defecto);
  std::vector<double> valores;
  size_t inicio = 0;
  // The comparison includes the end of the text, so "1;2;3;4;" yields a fifth, empty part and is
  // refused. After the last part inicio is size + 1 and the loop ends.
  while (inicio <= texto.size()) {
    size_t fin = texto.find(';', inicio);
    if (fin == std::string::npos) fin = texto.size();
    const std::string parte = platform::Trim(texto.substr(inicio, fin - inicio));
    double valor = 0;
    const auto [resto, error] = std::from_chars(parte.data(), parte.data() + parte.size(), valor);
    if (parte.empty() || error != std::errc() || resto != parte.data() + parte.size()) {
      platform::Raise(platform::kInvalidPropertyValue);
    }
    valores.push_back(valor);
    inicio = fin + 1;
  }
  if (valores.size() != 4) platform::Raise(platform::kInvalidPropertyValue);
  return {valores[0], valores[1], valores[2], valores[3]};
}

void Dibuja(Programa& p, platform::PagePrinter& impresora, const PosicionGrafico& donde,
            const std::string& ruta) {
  ImprimirGrafico(p, impresora, donde.columna, donde.fila, donde.alto, donde.ancho, ruta);
}

// The installed printer of that name into `actual`; the default printer
// when none matches and there is no current one.
void SeleccionaImpresora(platform::PrinterList& lista, const std::string& nombre,
                         std::unique_ptr<platform::PagePrinter>& actual) {
  const std::string buscado = platform::UCase(nombre);
  for (const std::string& instalada : lista.DeviceNames()) {
    if (platform::UCase(instalada) != buscado) continue;
    // A printer already open under this name is kept, since assigning a new one would destroy it
    // along with its page settings.
    if (!actual || actual->DeviceName() != instalada) actual = lista.Open(instalada);
    return;
  }
  if (!actual) actual = lista.OpenDefault();
}

}  // namespace

// Builds the generator's request as six fields joined by "#": local code, document, amount in
// hundredths, table, operator and size. A total of 12.5 goes as 1250, and the table field holds
// the number, a hyphen and the table's text.
std::string LineaDatosQr(Programa& p, const std::string& codigo_documento, const std::string& total,
                         const std::string& mesa, const std::string& operador) {
  const AjustesDocumentos& ajustes = p.Parte<AjustesDocumentos>();
  const std::string centimos = platform::CStr(platform::CDbl(total) * 100);
  return ajustes.CodigoQrLocal + "#" + codigo_documento + "#" + centimos + "#" + mesa + "-" +
         DameTextoMesaEnLugar(p, mesa) + "#" + operador + "#" +
         std::to_string(ajustes.CodigoQrDimension);
}

void EscribirFicheroDocQr(Programa& p, const std::string&, const std::string& linea) {
  // Binary mode keeps the "\r\n" below as written; text mode on Windows would add a second "\r".
  std::ofstream f(p.Rutas().ToHost(RutaAplicacion(p) + "\\doc.qr"),
                  std::ios::binary | std::ios::trunc);
  f << platform::ToCp1252(linea + "\r\n");
  // Closed before the test, because a write still in the buffer may fail only when it is flushed.
  f.close();
  if (!f) platform::Raise(platform::kPathFileAccessError);
}

void generaDAtosFicheroQr(Programa& p, const std::string& codigo_documento,
                          const std::string& total, const std::string&, const std::string& mesa,
                          const std::string& operador) {
  ConRegistro(p, "Generar datos Fichero", [&] {
    const RutasQr rutas = Rutas(p);
    EscribeLog(p, "Entramos generaDAtosFicheroQr");
    // The old image has to go before the request is sent: the wait below accepts any file at this
    // path and would take the previous document's code for this one.
    BorraSiExiste(p, " borramos ", rutas.imagen);
    const std::string linea = LineaDatosQr(p, codigo_documento, total, mesa, operador);
    BorraSiExiste(p, "borramos ", rutas.datos);
    EscribeLog(p, "Escribimos " + rutas.datos);
    EscribirFicheroDocQr(p, "", linea);
    BorraSiExiste(p, "Borramos ", rutas.peticion);
    EscribeLog(p, "Renombramos " + rutas.datos + " a " + rutas.peticion);
    // The request appears in the generator's folder whole, in one step.
    std::error_code error;
    fs::rename(p.Rutas().ToHost(rutas.datos), p.Rutas().ToHost(rutas.peticion), error);
    if (error) platform::Raise(platform::kPathFileAccessError);
    BorraSiExiste(p, "borramos ", rutas.datos);

    // Short steps on the program's clock: a virtual clock moves on with
    // them, and the real one lets the generator's process run.
    platform::Clock& reloj = p.Reloj();
    const int64_t limite = reloj.MonotonicMs() + kEsperaQrMs;
    // Looks for the image before each sleep, so one that is already there costs no wait.
    while (!Existe(p, rutas.imagen) && reloj.MonotonicMs() <= limite) {
      reloj.Sleep(kPasoEsperaQrMs);
    }
    // When time runs out the function returns as usual, and the lack of this log entry is the only
    // trace.
    if (Existe(p, rutas.imagen)) EscribeLog(p, "Salimos y generamos el QR");
  });
}

PosicionGrafico PosicionQr(Programa& p) { return Posicion(p, "PosicionQr", kPosicionQrDefecto); }

PosicionGrafico PosicionLogoQr(Programa& p) {
  return Posicion(p, "PosicionLogoQr", kPosicionLogoDefecto);
}

// The printer in actual stays with the caller and may be replaced here. A failure before the last
// step leaves the image on disk, where the next generaDAtosFicheroQr removes it.
void ImprimirQr(Programa& p, std::unique_ptr<platform::PagePrinter>& actual,
                const std::string& impresora) {
  ConRegistro(p, " *** fallo imprimeQR", [&] {
    SeleccionaImpresora(p.Impresoras(), impresora, actual);
    const std::string logo = RutaAplicacion(p) + "\\LogoZazare.bmp";
    // The logo's position is read only when the logo exists, so a malformed setting does no harm
    // without one.
    if (Existe(p, logo)) Dibuja(p, *actual, PosicionLogoQr(p), logo);
    const std::string imagen = Rutas(p).imagen;
    Dibuja(p, *actual, PosicionQr(p), imagen);
    actual->EndDoc();
    // Deleted after EndDoc, once the page that uses it is finished.
    Borra(p, imagen);
  });
}

// Both outcomes need lines on the pre-ticket. The shop flag is also needed, except for a
// pre-ticket numbered on payment without the caller's mark: with lines and no shop, that case
// gives true, and setting marca_llamante turns it to false.
bool TextosPieAntesQr(bool numerar_al_cobrar, bool es_preticket, bool marca_llamante,
                      bool hay_lineas_preticket, bool es_tienda) {
  if (!marca_llamante && numerar_al_cobrar && es_preticket) return hay_lineas_preticket;
  return hay_lineas_preticket && es_tienda;
}
