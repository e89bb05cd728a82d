/*
 * Builds the closing part of a certified ticket: the identifier's text rows and the QR as printer
 * bytes. PreparaFinCertificado drives it: it has the identifier and picture prepared, fetches the
 * identifier from the program, fits it to the paper's width, then turns the picture file into
 * raster bytes through LeeMapaBits and BytesQrRaster. The preparation returns nothing, so it has
 * to run before the identifier is fetched. The rows are filled before the picture is touched, so a
 * picture error costs only the QR.
 */
#include "ticketprinter/qr_ticket_certificado.h"

#include <array>
#include <exception>
#include <fstream>
#include <sstream>
#include <string>

#include "core/errores.h"
#include "core/programa.h"
#include "core/registro.h"
#include "fiscal/documento_ticketbai.h"
#include "fiscal/facturacion_certificada.h"
#include "fiscal/qr_ticketbai.h"
#include "platform/regional_numbers.h"
#include "salesrules/claves_documento.h"
#include "salesrules/documento_impresion.h"

namespace {

// Dark means the three channels average below 128, so the grey 0x808080, with a sum of 384, counts
// as light.
bool Oscuro(platform::Color color) {
  const unsigned rojo = color & 0xFF;
  const unsigned verde = (color >> 8) & 0xFF;
  const unsigned azul = (color >> 16) & 0xFF;
  return rojo + verde + azul < 3 * 128;
}

// The size in centimetres, 3 when the setting leaves 3 to 4 (kept so).
double TamanoQrTicket(std::array<std::string, 2>& dimension) {
  // Text that is no number counts as 0 and so becomes 3. The replacement is written into the
  // caller's array, which is the program's own setting, so later tickets find "3" there.
  const double tamano = platform::IsNumeric(dimension[1]) ? platform::CDbl(dimension[1]) : 0;
  if (tamano < 3 || tamano > 4) {
    dimension[1] = "3";
    return 3;
  }
  return tamano;
}

std::string LeeFicheroQr(Programa& p, const std::string& ruta) {
  std::ifstream f(p.Rutas().ToHost(ruta), std::ios::binary);
  std::ostringstream contenido;
  contenido << f.rdbuf();
  return contenido.str();
}

}  // namespace

std::string BytesQrRaster(const MapaBits& mapa, int puntos, const std::string& alineacion) {
  // One bit a dot, rounded up to whole bytes: 240 dots take 30 bytes a row.
  const int por_fila = (puntos + 7) / 8;
  // Two literals, because "a" is a hex digit and would be read as part of the escape before it.
  std::string bytes =
      "\x1b"
      "a";
  bytes += static_cast<char>(alineacion == "1" ? 1 : (alineacion == "2" ? 2 : 0));
  bytes += "\x1dv0";
  bytes += '\0';
  bytes += static_cast<char>(por_fila & 0xFF);
  bytes += static_cast<char>((por_fila >> 8) & 0xFF);
  // Low byte first: 320 dots go out as 0x40, 0x01.
  bytes += static_cast<char>(puntos & 0xFF);
  bytes += static_cast<char>((puntos >> 8) & 0xFF);
  for (int y = 0; y < puntos; ++y) {
    const int fila = y * mapa.alto / puntos;
    std::string datos(static_cast<size_t>(por_fila), '\0');
    for (int x = 0; x < puntos; ++x) {
      if (Oscuro(mapa.Pixel(x * mapa.ancho / puntos, fila))) {
        // The leftmost dot is the top bit of its byte: x = 10 sets 0x20 in byte 1.
        datos[static_cast<size_t>(x / 8)] |= static_cast<char>(0x80 >> (x % 8));
      }
    }
    bytes += datos;
  }
  bytes +=
      "\n\x1b"
      "a";
  bytes += '\0';
  return bytes;
}

void PreparaHuellaDocumento(Programa& p, const DocumentoImpresion& doc, const std::string& codigo) {
  if (!doc.HuellaTicketBai.empty() && codigo == doc.CodigoDocumento) {
    PreparaQrTicketBai(p, doc.HuellaTicketBai, doc.UrlTicketBai);
  } else {
    generaDAtosFicheroQrTbai(p, codigo);
  }
}

std::string SerieDeclaradaDocumento(Programa& p, const std::string& codigo) {
  if (!p.Parte<EstadoFacturacionCertificada>().FacturacionCertificada) return "";
  const PartesDocumento partes = PartesClaveDocumento(codigo);
  if (!partes.valido || (partes.tipo != "T" && partes.tipo != "F")) return "";
  return SerieDeclaradaTicketBai(partes);
}

bool DocumentoProvisional(Programa& p, const std::string& codigo, const std::string& huella) {
  return huella.empty() && !SerieDeclaradaDocumento(p, codigo).empty();
}

FinCertificado PreparaFinCertificado(Programa& p, const DocumentoImpresion& doc, int ancho,
                                     bool pre) {
  FinCertificado fin;
  if (!p.Parte<EstadoFacturacionCertificada>().FacturacionCertificada || pre ||
      doc.CodigoDocumento.empty()) {
    return fin;
  }
  PreparaHuellaDocumento(p, doc, doc.CodigoDocumento);
  const std::string& huella = HuellaTicketBai(p);
  if (huella.empty()) {
    // Without an identifier no picture is looked for, whether or not the document gets the
    // provisional row.
    if (DocumentoProvisional(p, doc.CodigoDocumento, huella)) {
      fin.filas = {kTextoProvisional};
      fin.provisional = true;
    }
    return fin;
  }
  std::string cabe;
  std::string sobrante;
  // Split only where it leaves a first row: an identifier whose first part
  // does not fit, or no width at all, prints whole on its row.
  if (ancho > 0 && DivideHuellaPorLongitud(cabe, sobrante, huella, ancho) > 1 && !cabe.empty()) {
    fin.filas = {cabe, sobrante};
  } else {
    fin.filas = {huella};
  }
  const std::string ruta = RutaAplicacion(p) + kCarpetaQrTbai + "\\qr\\qr.bmp";
  if (ExisteFichero(p, ruta).empty()) return fin;
  try {
    const std::string imagen = LeeFicheroQr(p, ruta);
    auto& dimension = p.Parte<EstadoQrTicketBai>().DimensionQrCertificado;
    const int puntos = static_cast<int>(TamanoQrTicket(dimension) * kPuntosPorCentimetro);
    // Set before `imagen`, so a picture that does not decode leaves both fields empty.
    fin.raster = BytesQrRaster(LeeMapaBits(imagen), puntos, dimension[0]);
    fin.imagen = imagen;
    BorraFichero(p, ruta);
  } catch (const std::exception& e) {
    EscribeLog(p, "QR certificado " + DescripcionError(e));
  }
  return fin;
}
