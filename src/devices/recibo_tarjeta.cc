#include "devices/recibo_tarjeta.h"

#include <exception>
#include <memory>
#include <vector>

#include "config/ajustes_globales.h"
#include "config/ajustes_locales.h"
#include "core/errores.h"
#include "core/formato.h"
#include "core/mensajes.h"
#include "core/programa.h"
#include "core/registro.h"
#include "devices/estado_dispositivos.h"
#include "devices/registro_tarjeta.h"
#include "platform/error.h"
#include "platform/page_printer.h"
#include "platform/regional.h"
#include "ticketprinter/fallo_impresion.h"
#include "ticketprinter/formas_impresora.h"
#include "ticketprinter/recibo_transaccion.h"
#include "ticketprinter/rutas_impresora.h"
#include "ticketprinter/salidas_impresora.h"
#include "ticketprinter/texto_ticket.h"

namespace {

constexpr double kCentimetro = 567;

const std::string& R(Programa& p, size_t i) {
  const std::vector<std::string>& r = p.Parte<EstadoTarjeta>().RespuestaTarjeta;
  if (i >= r.size()) platform::Raise(platform::kSubscriptOutOfRange);
  return r[i];
}
const std::string& C(Programa& p, size_t i) {
  const std::vector<std::string>& c = p.Parte<EstadoTarjeta>().CamposTarjeta;
  if (i >= c.size()) platform::Raise(platform::kSubscriptOutOfRange);
  return c[i];
}

bool SinContacto(Programa& p) {
  return platform::UCase(R(p, 20)).find("CONTACTLESS") != std::string::npos;
}
std::string Operacion(Programa& p) {
  return platform::UCase(R(p, 1)) == "V" ? "VENTA" : "Devolucion";
}

// The lines from the merchant to the amount, as both routes print them.
std::vector<std::string> Cuerpo(Programa& p) {
  std::vector<std::string> l = {C(p, 7),
                                C(p, 8),
                                "Comercio : " + R(p, 2),
                                "Resp.Aut. (ARC): " + R(p, 15),
                                "HCP: " + R(p, 18),
                                "Aplicacion: " + R(p, 19),
                                R(p, 21),
                                "Tarjeta " + MascaraTarjeta(R(p, 11))};
  if (R(p, 12) != "S" && R(p, 17) == "0") l.push_back("Operacion con PIN. Firma no requerida");
  for (std::string linea :
       {"Fecha: " + R(p, 4), "Hora : " + R(p, 5), "N OPER.PAYTED: " + R(p, 9),
        "AUTORIZACION : " + R(p, 8), "Importe: " + TextoImporteTarjeta(p, R(p, 10))}) {
    l.push_back(linea);
  }
  return l;
}

const char* Copia(int copia) {
  return copia == 0 ? "Copia para el establecimiento" : "Copia para el cliente";
}

void Falla(Programa& p, const std::exception& e) {
  EstadoNucleo& n = p.Nucleo();
  n.TextoMensaje = AvisoFalloImpresion(e);
  n.TipoMensaje = 1;
  AnotaMensaje(p);
}

const std::string& Impresora(Programa& p) { return p.Parte<AjustesImpresion>().PuertoTicket; }

// Where the text routes write a receipt's lines: the raw spooler, a port
// or the OPOS agent, each with the paper cut of its own.
class SalidaTexto {
 public:
  virtual ~SalidaTexto() = default;
  virtual void Linea(const std::string& texto) = 0;
  // Ends one copy: the cut, and on OPOS the copy's job handed over.
  virtual void Corta() = 0;
  // Ends the receipt: the job or the port closed, raising what failed.
  virtual void Cierra() = 0;
};

class SalidaSpooler : public SalidaTexto {
 public:
  explicit SalidaSpooler(Programa& p) : trabajo_(p, Impresora(p)) {}
  void Linea(const std::string& texto) override {
    EscribirLineaHibrido(trabajo_.Estado(), TextoTicket::Texto(texto));
  }
  void Corta() override { CortarPapelHibrido(trabajo_.Estado()); }
  void Cierra() override { trabajo_.Cerrar(); }

 private:
  TrabajoSpooler trabajo_;
};

// Both copies go in one opening of the port, as a ticket does.
class SalidaPuerto : public SalidaTexto {
 public:
  explicit SalidaPuerto(Programa& p) : puerto_(p, Impresora(p)) {}
  void Linea(const std::string& texto) override { puerto_.EscribeLinea(TextoTicket::Texto(texto)); }
  void Corta() override { CortarPapelPuerto(puerto_); }
  void Cierra() override { puerto_.Cerrar(); }

 private:
  TrabajoPuerto puerto_;
};

// Each copy is a job file of its own, its lines left-aligned elements and
// its cut the agent's end element.
class SalidaOpos : public SalidaTexto {
 public:
  explicit SalidaOpos(Programa& p) : p_(p) {}
  void Linea(const std::string& texto) override {
    if (fichero_.empty()) fichero_ = FicheroTicketOpos(p_);
    if (texto.empty()) {
      EscribirLineaOpos(p_, fichero_, 1, 1, 1, TextoTicket());
    } else {
      EscribirLineaOpos(p_, fichero_, 1, 1, 2, TextoTicket::Texto(texto));
    }
  }
  void Corta() override {
    if (fichero_.empty()) return;
    EscribirLineaOpos(p_, fichero_, 99, 4, 1, "");
    GenerarCopiaOpos(p_, fichero_, p_.Parte<MapaImpresoras>().DestinoOpos);
    fichero_.clear();
  }
  void Cierra() override {}

 private:
  Programa& p_;
  std::string fichero_;
};

std::unique_ptr<SalidaTexto> SalidaDe(Programa& p, RutaImpresora ruta) {
  switch (ruta) {
    case RutaImpresora::kOpos:
      return std::make_unique<SalidaOpos>(p);
    case RutaImpresora::kPuerto:
      return std::make_unique<SalidaPuerto>(p);
    case RutaImpresora::kHibrido:
    case RutaImpresora::kImpresora:
      break;
  }
  return std::make_unique<SalidaSpooler>(p);
}

// The text routes' receipt, copy by copy, each copy's lines before its
// cut; worked out whole before anything is written, so that a missing
// field prints nothing rather than half a receipt.
using CopiasTexto = std::vector<std::vector<std::string>>;

CopiasTexto ReciboTexto(Programa& p) {
  CopiasTexto copias(2);
  for (int copia = 0; copia < 2; ++copia) {
    std::vector<std::string>& l = copias[static_cast<size_t>(copia)];
    const auto blancas = [&l](int n) { l.insert(l.end(), static_cast<size_t>(n), ""); };
    if (SinContacto(p)) l.push_back("Contacless");
    blancas(2);
    l.push_back(Operacion(p));
    blancas(1);
    for (const std::string& linea : Cuerpo(p)) l.push_back(linea);
    if (copia == 0 && R(p, 12) == "S") {
      l.push_back("FIRMA " + std::string(35, '_'));
      blancas(6);
      l.push_back(std::string(42, '_'));
    }
    blancas(1);
    l.push_back(Copia(copia));
    blancas(6);
  }
  return copias;
}

CopiasTexto FalloTexto(Programa& p) {
  std::vector<std::string> l;
  if (SinContacto(p)) l.push_back("Contacless");
  l.insert(l.end(), {"", "", Operacion(p), "", "Error ...", "", "", "", ""});
  return {l};
}

// The head of both page receipts: an empty line a centimetre in, the
// contactless mark under it, the operation a centimetre in and down.
void CabezaPagina(Programa& p, platform::PagePrinter& pp) {
  pp.SetFontName("ARIAL");
  pp.SetFontSize(10);
  pp.SetFontBold(false);
  pp.SetCurrentX(kCentimetro);
  pp.SetCurrentY(0);
  pp.Print("");
  if (SinContacto(p)) pp.Print("Contacless");
  pp.SetCurrentX(kCentimetro);
  pp.SetCurrentY(kCentimetro);
  pp.Print(Operacion(p));
}

void ReciboPagina(Programa& p) {
  for (int copia = 0; copia < 2; ++copia) {
    std::unique_ptr<platform::PagePrinter> pp = ImpresoraPaginaTicket(p, Impresora(p));
    CabezaPagina(p, *pp);
    int l = 1;
    const auto en_linea = [&](int avance, const std::string& texto) {
      l += avance;
      pp->SetCurrentY(kCentimetro * l);
      pp->Print(texto);
    };
    for (const std::string& linea : Cuerpo(p)) en_linea(1, linea);
    if (copia == 0 && R(p, 12) == "S") {
      en_linea(1, "FIRMA " + std::string(40, '-'));
      en_linea(5, std::string(46, '-'));
    }
    en_linea(1, Copia(copia));
    pp->EndDoc();
  }
}

void FalloPagina(Programa& p) {
  std::unique_ptr<platform::PagePrinter> pp = ImpresoraPaginaTicket(p, Impresora(p));
  CabezaPagina(p, *pp);
  pp->SetCurrentY(2 * kCentimetro);
  pp->Print(" Error ....");
  pp->EndDoc();
}

// Prints one receipt by the route of the customer ticket printer: its
// text on the port, the raw queue or the OPOS agent, drawn on a page
// printer. What stops it is listed and logged with its reason.
void PorSuRuta(Programa& p, const char* registro, CopiasTexto (*texto)(Programa&),
               void (*pagina)(Programa&)) {
  try {
    const RutaImpresora ruta = RutaDe(Impresora(p));
    if (ruta == RutaImpresora::kImpresora) {
      pagina(p);
      return;
    }
    const CopiasTexto copias = texto(p);
    const std::unique_ptr<SalidaTexto> salida = SalidaDe(p, ruta);
    for (const std::vector<std::string>& copia : copias) {
      for (const std::string& linea : copia) salida->Linea(linea);
      salida->Corta();
    }
    salida->Cierra();
  } catch (const std::exception& e) {
    EscribeLog(p, std::string(registro) + Impresora(p) + " " + DescripcionError(e));
    Falla(p, e);
  }
}

}  // namespace

std::string TextoImporteTarjeta(Programa& p, const std::string& centimos) {
  const std::string limpio = platform::Trim(centimos);
  const double importe = limpio.empty() ? 0 : platform::CDbl(limpio) / 100;
  return FormatoImporte(importe) + " " + p.Parte<AjustesDocumentos>().SimboloMoneda;
}

void ImprimeReciboTarjeta(Programa& p) {
  PorSuRuta(p, "Recibo de tarjeta no impreso en ", ReciboTexto, ReciboPagina);
}

void ImprimeFalloTarjeta(Programa& p) {
  PorSuRuta(p, "Recibo de fallo de tarjeta no impreso en ", FalloTexto, FalloPagina);
}
