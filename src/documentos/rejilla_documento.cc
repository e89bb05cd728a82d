/*
 * Prints a document as lines of characters: sizes three grids from the invoice layout, has them
 * filled, then turns their rows into printer text and writes them to a port, page by page. The
 * grids live in the program and are shared with the loader, which drops whatever falls outside
 * them, so they must be dimensioned first. Filling ends before the port is opened, so a failure up
 * to there sends nothing. On the port the order is open, start sequence, rows, end sequence.
 */
#include "documentos/rejilla_documento.h"

#include <exception>
#include <memory>
#include <string>

#include "config/ajustes_locales.h"
#include "core/errores.h"
#include "core/formato.h"
#include "core/mensajes.h"
#include "core/programa.h"
#include "core/registro.h"
#include "documentos/diseno_formatos.h"
#include "platform/error.h"
#include "platform/regional_numbers.h"
#include "platform/regional_text.h"
#include "salesrules/documento_impresion.h"
#include "ticketprinter/bytes_control.h"
#include "ticketprinter/fallo_impresion.h"
#include "ticketprinter/salidas_impresora.h"

namespace {

// The literal is split because a hex escape takes in every hex digit after it: joined, the c0
// would be read as part of the escape.
const TextoTicket kInicioSlip = TextoTicket::Control(
    "\x1b"
    "c0\x04");
const TextoTicket kModoInicio = TextoTicket::Control("\x1b!");
const TextoTicket kFinSlip = TextoTicket::Control(
    "\x1b"
    "c0\x02");

bool FilaEnBlanco(const TextoTicket& texto) {
  for (const TextoTicket::Segmento& s : texto.Segmentos()) {
    if (s.clase == TextoTicket::Clase::kControl ||
        s.contenido.find_first_not_of(' ') != std::string::npos) {
      return false;
    }
  }
  return true;
}

// The port a document is written on: the invoice printer's, or the ticket
// printer's for a continuation page and when the invoice printer's port is
// open already.
class SalidaMatricial {
 public:
  SalidaMatricial(Programa& p, const ImpresorasDocumento& impresoras)
      : p_(p), impresoras_(impresoras) {}

  void Abre(const std::string& puerto) {
    // The old job is destroyed before the new one is built; assignment alone would build the new
    // one while the old still existed, which matters when both use the same port.
    trabajo_.reset();
    trabajo_ = std::make_unique<TrabajoPuerto>(p_, puerto);
  }
  void AbreFactura() {
    try {
      Abre(impresoras_.Factura);
    } catch (const platform::Error& e) {
      // Only a port already open leads to the ticket printer; other errors go on to the catch in
      // ImprimirDocumentoMatricial.
      if (e.number() != platform::kFileAlreadyOpen) throw;
      Abre(impresoras_.Ticket);
    }
  }
  void Inicio() {
    trabajo_->EscribeLinea(kInicioSlip);
    trabajo_->EscribeLinea(kModoInicio);
  }
  void Fila(const FilaRejilla& fila, bool blanca_vacia = false) {
    if (blanca_vacia && FilaEnBlanco(fila.Texto)) {
      trabajo_->EscribeLinea({});
      return;
    }
    if (!fila.Negrita) {
      trabajo_->EscribeLinea(fila.Texto);
      return;
    }
    trabajo_->Escribe(ModoImpresion(17));
    trabajo_->EscribeLinea(fila.Texto);
    trabajo_->Escribe(ModoImpresion(1));
  }
  void Blanca() { trabajo_->EscribeLinea({}); }
  void Cierra() {
    trabajo_->Escribe(kFinSlip);
    trabajo_->Cerrar();
    trabajo_.reset();
  }

 private:
  Programa& p_;
  const ImpresorasDocumento& impresoras_;
  std::unique_ptr<TrabajoPuerto> trabajo_;
};

}  // namespace

void Rejilla::Dimensiona(int ultima_fila, int ultima_columna) {
  if (ultima_fila < 0 || ultima_columna < 0) platform::Raise(platform::kSubscriptOutOfRange);
  // The bounds are highest indexes, so (2, 40) makes 3 rows of 41 cells, and cell (2, 5) sits at 2
  // * 41 + 5 = 87.
  filas_ = ultima_fila + 1;
  columnas_ = ultima_columna + 1;
  celdas_.assign(static_cast<size_t>(filas_) * static_cast<size_t>(columnas_), CeldaRejilla{});
}

const CeldaRejilla& Rejilla::Celda(int fila, int columna) const {
  if (fila < 0 || fila >= filas_ || columna < 0 || columna >= columnas_) {
    platform::Raise(platform::kSubscriptOutOfRange);
  }
  return celdas_[static_cast<size_t>(fila) * static_cast<size_t>(columnas_) +
                 static_cast<size_t>(columna)];
}

CeldaRejilla& Rejilla::Celda(int fila, int columna) {
  return const_cast<CeldaRejilla&>(static_cast<const Rejilla&>(*this).Celda(fila, columna));
}

FilaRejilla ComponerFilaRejilla(const Rejilla& rejilla, int16_t fila, double AnchoPapelFactura) {
  FilaRejilla r;
  int16_t columna = 0;
  const int16_t pasos = platform::CInt(AnchoPapelFactura);
  for (int16_t i = 1; i <= pasos; ++i) {
    const CeldaRejilla& celda = rejilla.Celda(fila, columna);
    int largo = 0;
    if (celda.Texto.empty()) {
      r.Texto += TextoTicket::Texto(" ");
    } else {
      if (celda.Negrita) r.Negrita = true;
      std::string pieza;
      if (celda.EsNumero) {
        pieza = RellenaIzquierda(celda.Texto, celda.Ancho);
        r.Texto += TextoTicket::Texto(pieza);
      } else {
        pieza = celda.Ancho > 0 ? platform::Left(celda.Texto, celda.Ancho) : celda.Texto;
        r.Texto += TextoTicket::Acentos(pieza);
      }
      largo = platform::Len(pieza);
    }
    // `i` limits the steps, `columna` is the position: "Ticket" at column 0 leads to column 6,
    // while the number "12,50" with Ancho 8 takes 8 columns. The test below keeps the index inside
    // a grid dimensioned to this same width, rounded.
    columna = static_cast<int16_t>(columna + (largo > 0 ? largo : 1));
    if (columna > AnchoPapelFactura) break;
  }
  return r;
}

bool ImprimirDocumentoMatricial(Programa& p, bool IvaIncluido) {
  return ImprimirDocumentoMatricial(p, IvaIncluido,
                                    ImpresorasDeAjustes(p.Parte<AjustesImpresion>()));
}

bool ImprimirDocumentoMatricial(Programa& p, bool IvaIncluido,
                                const ImpresorasDocumento& impresoras) {
  std::string fallo;
  const bool impreso =
      ImprimirDocumentoMatricial(p, DatosDocumentoEnCurso(p), IvaIncluido, impresoras, fallo);
  if (!fallo.empty()) {
    p.Nucleo().TextoMensaje = fallo;
    p.Nucleo().TipoMensaje = 1;
  }
  return impreso;
}

bool ImprimirDocumentoMatricial(Programa& p, const DatosDocumentoTicket& datos, bool IvaIncluido,
                                const ImpresorasDocumento& impresoras, std::string& fallo) {
  SalidaMatricial salida(p, impresoras);
  try {
    const DimensionesFormato& d = p.Parte<FormatosDocumento>().FormatoFactura.Dimensiones;
    const std::vector<LineaPedido>& lineas = datos.doc.LineasImpresion;
    // A print copy never dimensioned has not even its entry 0.
    if (lineas.empty()) platform::Raise(platform::kSubscriptOutOfRange);
    const int16_t n_lineas = platform::CInt(static_cast<double>(lineas.size() - 1));
    const int16_t ancho = platform::CInt(d.AnchoPapel);
    RejillasDocumento& r = p.Parte<RejillasDocumento>();
    r.RejillaCabecera.Dimensiona(platform::CInt(d.CabeceraAlto), ancho);
    r.RejillaCuerpo.Dimensiona(n_lineas, ancho);
    r.RejillaPie.Dimensiona(platform::CInt(d.PieAlto), ancho);
    CargaRejillasDocumento(p, datos, IvaIncluido);

    salida.AbreFactura();
    salida.Inicio();
    // The sum is rounded once, not each height: 2.5 and 2.5 give 5 lines, although the header
    // grid's last row is then 2.
    const int16_t lineas_pagina = platform::CInt(d.CabeceraAlto + d.CuerpoAlto);
    const int filas_cabecera = r.RejillaCabecera.UltimaFila();
    // A page holds a body row only below its header; a layout without
    // room for one never changes page.
    const bool pagina_con_cuerpo = lineas_pagina - 1 - filas_cabecera >= 1;
    // Number of the next line on the page. With a header of 5 and a body of 20 it is 6 after the
    // header and reaches 25 after 19 line rows, which changes page.
    int n = 1;
    auto cabecera = [&](bool repetida) {
      for (int16_t f = 1; f <= filas_cabecera; ++f) {
        salida.Fila(ComponerFilaRejilla(r.RejillaCabecera, f, d.AnchoPapel), repetida);
        ++n;
      }
    };
    cabecera(false);
    for (int16_t f = 1; f <= n_lineas; ++f) {
      salida.Fila(ComponerFilaRejilla(r.RejillaCuerpo, f, d.AnchoPapel));
      ++n;
      if (pagina_con_cuerpo && n >= lineas_pagina) {
        salida.Cierra();
        salida.Abre(impresoras.Ticket);
        salida.Inicio();
        n = 1;
        cabecera(true);
      }
    }
    for (; n <= lineas_pagina; ++n) salida.Blanca();
    // FilasPie counts on the grid's last row staying unprinted when it enlarges the footer, so the
    // two bounds must change together.
    for (int16_t f = 0; f <= r.RejillaPie.UltimaFila() - 1; ++f) {
      salida.Fila(ComponerFilaRejilla(r.RejillaPie, f, d.AnchoPapel));
    }
    salida.Cierra();
    return true;
  } catch (const std::exception& e) {
    fallo = AvisoFalloImpresion(e);
    // A failure to show the message must not keep the log entry below from being written.
    IgnoraError([&] { ListaMensaje(p, fallo); });
    EscribeLog(p, kFalloAlImprimir + DescripcionError(e));
    return false;
  }
}
