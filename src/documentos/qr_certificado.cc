/*
 * Puts a signed document's fiscal identifier and its QR on paper by two routes: rows and a raster
 * picture written into an open ticket job, or text and a bitmap drawn on a designed page. The page
 * route works through shared state: the document is prepared first, then the identifier is read
 * back from `p` and the picture from a fixed path. Page positions are centimetres, and the drawing
 * function hands back the next free row.
 */
#include "documentos/qr_certificado.h"

#include <array>
#include <cmath>
#include <exception>
#include <memory>
#include <string>

#include "core/errores.h"
#include "core/programa.h"
#include "core/registro.h"
#include "documentos/diseno_formatos.h"
#include "documentos/primitivas_pagina.h"
#include "fiscal/facturacion_certificada.h"
#include "fiscal/qr_ticketbai.h"
#include "platform/page_printer.h"
#include "platform/regional_numbers.h"
#include "platform/regional_text.h"
#include "salesrules/documento_impresion.h"
#include "ticketprinter/qr_documento_grafico.h"
#include "ticketprinter/rutas_impresora.h"
#include "ticketprinter/salidas_impresora.h"
#include "ticketprinter/texto_ticket.h"

namespace {

constexpr double kPasoFilaHuella = 0.5;
constexpr double kTamanoHuella = 9;
// Two text rows of 0.5 and this side add up to the 4.0 of kAltoHuellaSinElemento, so a change here
// needs one there.
constexpr double kLadoQrSinElemento = 3;
constexpr double kCentimetrosPorPunto = 2.54 / 72;

}  // namespace

std::string RutaQrCertificado(Programa& p) {
  return RutaAplicacion(p) + kCarpetaQrTbai + "\\qr\\qr.bmp";
}

bool FinTicketCertificado(Programa& p, const DocumentoImpresion& doc, TrabajoSpooler& trabajo) {
  const FinCertificado fin = PreparaFinCertificado(p, doc, doc.AnchoUtilTicket, false);
  for (const std::string& fila : fin.filas) {
    EscribirLineaHibrido(trabajo.Estado(), TextoTicket::Texto(fila));
  }
  if (!fin.raster.empty()) trabajo.Estado().Escribe(fin.raster);
  // A provisional document has its prepared rows written too, yet the answer for it is false.
  return !fin.filas.empty() && !fin.provisional;
}

double ImprimeHuellaPie(Programa& p, const DocumentoImpresion& doc,
                        platform::PagePrinter& impresora, const CampoFormato& campo, double fila,
                        const std::string& codigo) {
  if (codigo.empty()) return fila;
  PreparaHuellaDocumento(p, doc, codigo);
  std::string huella = HuellaTicketBai(p);
  if (huella.empty() && !DocumentoProvisional(p, codigo, huella)) return fila;
  // Measured from the element's own column, where it prints: from wherever
  // the last text left the printer, a line could run off the paper.
  impresora.SetCurrentX(campo.Columna * platform::kTwipsPerCentimetre);
  TextoPosicion t = TextoDeCampo(campo);
  // Tamano and Alto of this element measure the picture, so the text must not take its font size
  // or cutting width from them.
  t.Ancho = 0;
  t.Tamano = 0;
  t.FormatoDecimal = false;
  t.Fila = fila;
  if (huella.empty()) {
    // Its place says the paper is provisional.
    t.Texto = kTextoProvisional;
    ImprimirTextoPosicion(p, impresora, t);
    return fila + kPasoFilaHuella;
  }
  std::string cabe;
  std::string sobrante;
  const int lineas =
      DivideHuellaPorAncho(impresora, cabe, sobrante, huella, std::floor(impresora.ScaleWidth()),
                           campo.Fuente, kTamanoHuella, campo.Negrita);
  t.Texto = lineas > 1 ? cabe : huella;
  ImprimirTextoPosicion(p, impresora, t);
  if (lineas > 1) {
    t.Fila += kPasoFilaHuella;
    t.Texto = sobrante;
    ImprimirTextoPosicion(p, impresora, t);
  }
  // From row 10, a two-line identifier prints at 10 and 10.5 and the picture at 11; with a Tamano
  // of 3 the answer is 14.
  double y = t.Fila + kPasoFilaHuella;
  const std::string ruta = RutaQrCertificado(p);
  if (!ExisteFichero(p, ruta).empty()) {
    ImprimirGrafico(p, impresora, campo.Columna, y, campo.Tamano, campo.Alto, ruta);
    y += campo.Tamano;
  }
  return y;
}

CampoFormato CampoHuellaSinElemento(double columna) {
  CampoFormato campo;
  campo.TipoDato = "QR";
  campo.Columna = columna;
  campo.Fuente = "Arial";
  campo.Tamano = kLadoQrSinElemento;
  campo.Alto = kLadoQrSinElemento;
  return campo;
}

double FondoCampoPie(const CampoFormato& campo, double fila, int filas, double paso) {
  const std::string& k = campo.TipoDato;
  // Text sizes are points, picture sizes already centimetres: 3 rows 0.5 apart from row 20 at size
  // 12 end at 20 + 1 + 0.42 = 21.42.
  double alto = campo.Tamano * kCentimetrosPorPunto;
  if (k == "QR" || k == "QR2" || k == "LOGO") alto = campo.Tamano;
  // A box is Alto wide and Tamano high (ImprimirFigura).
  if (k == "CUADRADO" || k == "CUADRADORELLENO") alto = campo.Tamano;
  if (k == "LINEA") alto = 0;
  return fila + (filas > 1 ? (filas - 1) * paso : 0) + alto;
}
