#include "devices/recibo_tarjeta.h"

#include <exception>
#include <memory>
#include <vector>

#include "config/ajustes_globales.h"
#include "config/ajustes_locales.h"
#include "core/errores.h"
#include "core/mensajes.h"
#include "core/programa.h"
#include "devices/estado_dispositivos.h"
#include "devices/registro_tarjeta.h"
#include "platform/error.h"
#include "platform/page_printer.h"
#include "platform/regional.h"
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
  n.TextoMensaje = "Fallo al Imprimir ,\r" + DescripcionError(e);
  n.TipoMensaje = 1;
  AnotaMensaje(p);
}

const std::string& Impresora(Programa& p) { return p.Parte<AjustesImpresion>().PuertoTicket; }

void Linea(TrabajoSpooler& t, const std::string& texto) {
  EscribirLineaHibrido(t.Estado(), TextoTicket::Texto(texto));
}
void Lineas(TrabajoSpooler& t, int n) {
  for (int i = 0; i < n; ++i) Linea(t, "");
}

void ReciboBruto(Programa& p) {
  TrabajoSpooler t(p, Impresora(p));
  for (int copia = 0; copia < 2; ++copia) {
    if (SinContacto(p)) Linea(t, "Contacless");
    Lineas(t, 2);
    Linea(t, Operacion(p));
    Lineas(t, 1);
    for (const std::string& l : Cuerpo(p)) Linea(t, l);
    if (copia == 0 && R(p, 12) == "S") {
      Linea(t, "FIRMA " + std::string(35, '_'));
      Lineas(t, 6);
      Linea(t, std::string(42, '_'));
    }
    Lineas(t, 1);
    Linea(t, Copia(copia));
    Lineas(t, 6);
    CortarPapelHibrido(t.Estado());
  }
  t.Cerrar();
}

void FalloBruto(Programa& p) {
  TrabajoSpooler t(p, Impresora(p));
  if (SinContacto(p)) Linea(t, "Contacless");
  Lineas(t, 2);
  Linea(t, Operacion(p));
  Lineas(t, 1);
  Linea(t, "Error ...");
  Lineas(t, 4);
  CortarPapelHibrido(t.Estado());
  t.Cerrar();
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

// Prints one receipt by the route of the customer ticket printer.
void PorSuRuta(Programa& p, void (*bruto)(Programa&), void (*pagina)(Programa&)) {
  try {
    switch (RutaDe(Impresora(p))) {
      case RutaImpresora::kOpos:
      case RutaImpresora::kHibrido:
        bruto(p);
        break;
      case RutaImpresora::kPuerto:
      case RutaImpresora::kImpresora:
        pagina(p);
        break;
    }
  } catch (const std::exception& e) {
    Falla(p, e);
  }
}

}  // namespace

std::string TextoImporteTarjeta(Programa& p, const std::string& centimos) {
  const std::string limpio = platform::Trim(centimos);
  const double importe = limpio.empty() ? 0 : platform::CDbl(limpio) / 100;
  return platform::CStr(importe) + " " + p.Parte<AjustesDocumentos>().SimboloMoneda;
}

void ImprimeReciboTarjeta(Programa& p) { PorSuRuta(p, ReciboBruto, ReciboPagina); }

void ImprimeFalloTarjeta(Programa& p) { PorSuRuta(p, FalloBruto, FalloPagina); }
