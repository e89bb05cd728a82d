#include "kitchen/comanda_pagina.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "config/ajustes_globales.h"
#include "config/ajustes_locales.h"
#include "core/errores.h"
#include "data/linea_pedido.h"
#include "data/sesion_venta.h"
#include "kitchen/documento_pagina.h"
#include "kitchen/estado_comanda.h"
#include "kitchen/lugares_cocina.h"
#include "kitchen/secciones_comanda.h"
#include "platform/error.h"
#include "platform/regional_dates.h"
#include "platform/regional_format.h"
#include "platform/regional_numbers.h"
#include "platform/regional_text.h"
#include "salesrules/camarero_papeleta.h"
#include "salesrules/documento_impresion.h"
#include "salesrules/mesas_camareros.h"
#include "salesrules/para_llevar.h"
#include "station/grupos_plato.h"
#include "station/impresoras_lotes.h"
#include "station/texto_impresora.h"

namespace {

constexpr double kCmPagina = platform::kTwipsPerCentimetre;
constexpr char kRegistroPagina[] = "imprimirCocina";
constexpr char kAsteriscosPagina[] = "***************************************";
constexpr char kSiguientesPagina[] = "SIGUIENTES PLATOS";

// The line store does not mark the line sent. A line it cannot tell about
// goes to the kitchen: better a dish twice than none.
bool SinEnviar(ServiciosComanda& servicios, const LineaPedido& l) {
  try {
    return !servicios.EstaEnCocina(l);
  } catch (const std::exception& e) {
    servicios.Registra(kRegistroPagina + DescripcionError(e));
    return true;
  }
}

// One slip being printed: the vertical position, the guarded steps and
// what the route's report needs.
class ComandaPagina {
 public:
  ComandaPagina(const ComandaCocina& comanda, ServiciosComanda& servicios,
                platform::PagePrinter& impresora, const std::string& nombre)
      : comanda_(comanda),
        servicios_(servicios),
        imp_(impresora),
        sesion_(comanda.mesa),
        cocina_(comanda.cocina),
        impresion_(comanda.impresion),
        lugar_(comanda.lugar),
        nombre_(nombre),
        llevar_(comanda.llevar),
        reenvio_(comanda.reenvio) {}

  // The order slip of the place's lines (SeccionesDelLugar, some line in
  // it).
  void Pedido(const SeccionesComanda& secciones, int16_t espacio_cab, int16_t espacio_pie) {
    DocumentoPagina documento(Registro(), imp_, kRegistroPagina);
    Cabecera(espacio_cab, true);
    for (const SeccionComanda& curso : secciones.Cursos) {
      y_ += 0.5;
      Paso([&] { imp_.SetFontName("ARIAL"); });
      Paso([&] { imp_.SetFontSize(11); });
      Paso([&] { imp_.SetFontBold(true); });
      Situa(283.5);
      Imprime(curso.Curso->Descripcion);
      Paso([&] { imp_.SetFontSize(10); });
      Paso([&] { imp_.SetFontBold(false); });
      Situa(567);
      Regla(0, y_ + 0.5, kFinReglaPagina);
      for (int32_t i : curso.Lineas) Linea(copia()[static_cast<size_t>(i)]);
    }
    TextoLlano(kAsteriscosPagina);
    for (int32_t i : secciones.SinCurso) Linea(copia()[static_cast<size_t>(i)]);
    y_ += 0.5;
    if (espacio_pie > 0) y_ += espacio_pie * 0.5;
    Posicion();
    Imprime("-");
    if (Termina(documento)) return;
    // The printer refused the slip: none of its lines reached the kitchen.
    for (const SeccionComanda& curso : secciones.Cursos) {
      for (int32_t i : curso.Lineas) servicios_.LineaNoEntregada(copia()[static_cast<size_t>(i)]);
    }
    for (int32_t i : secciones.SinCurso) {
      servicios_.LineaNoEntregada(copia()[static_cast<size_t>(i)]);
    }
  }

  // The next-course request slip.
  void Siguientes(int16_t espacio_cab, int16_t espacio_pie) {
    DocumentoPagina documento(Registro(), imp_, kRegistroPagina);
    Cabecera(espacio_cab, false);
    PideSiguientes();
    y_ += 0.5;
    if (espacio_pie > 0) y_ += espacio_pie;
    Posicion();
    Imprime(">");
    Termina(documento);
  }

 private:
  // A text of the slip's own on a new line at the left margin, in plain
  // type.
  void TextoLlano(const std::string& texto) {
    y_ += 0.5;
    Paso([&] { imp_.SetFontSize(10); });
    Paso([&] { imp_.SetFontBold(false); });
    Situa(0);
    Imprime(texto);
  }

  // The request for the next courses and its rule.
  void PideSiguientes() {
    TextoLlano(kSiguientesPagina);
    y_ += 0.5;
    Regla(0, y_ + 0.5, kFinReglaPagina);
  }

  std::vector<LineaPedido>& copia() { return comanda_.copia; }

  // The daily log, for the document's end.
  std::function<void(const std::string&)> Registro() {
    return [this](const std::string& texto) { servicios_.Registra(texto); };
  }

  // A step whose failure is logged and skipped; a printer's refusal is
  // kept for the route's report. True when it ran through.
  template <class F>
  bool Paso(F&& paso) {
    try {
      paso();
      return true;
    } catch (const std::exception& e) {
      servicios_.Registra(kRegistroPagina + DescripcionError(e));
      if (NumeroError(e) == platform::kPrinterError) {
        error_impresora_ = platform::Error(platform::kPrinterError, DescripcionError(e));
      }
      return false;
    }
  }
  void Posicion() {
    Paso([&] { imp_.SetCurrentY(y_ * kCmPagina); });
  }
  void Situa(double x) {
    Paso([&] { imp_.SetCurrentX(x); });
    Posicion();
  }
  void Imprime(const std::string& texto) {
    Paso([&] {
      imp_.Print(texto);
      hubo_salida_ = true;
    });
  }
  // A black rule at `y_cm`, which leaves the position at its end.
  void Regla(double x1, double y_cm, double x2) {
    Paso([&] {
      imp_.Line(x1, y_cm * kCmPagina, x2, y_cm * kCmPagina, 0);
      hubo_salida_ = true;
    });
  }

  void Cabecera(int16_t espacio_cab, bool pedido) {
    const int16_t tamano = cocina_.TamanoCocina;
    y_ = espacio_cab > 0 ? espacio_cab : 0;
    Paso([&] { imp_.SetFontName(tamano == -1 ? "Courier New" : "ARIAL"); });
    Paso([&] { imp_.SetFontSize(tamano >= 8 && tamano <= 16 ? tamano : 9); });
    Paso([&] { imp_.SetFontBold(true); });

    Situa(567);
    if (pedido && reenvio_) {
      Imprime("REENVIO para " + lugar_);
    } else if (cocina_.CocinaNombre) {
      Imprime(lugar_);
    }
    Regla(0, y_ - 0.5, 1701);

    if (comanda_.mesa_pedidos && llevar_.Activar) {
      if (pedido) y_ += 0.5;
      Posicion();
      Paso([&] { imp_.SetCurrentX(1); });
      const bool llevar = llevar_.Llevar;
      Imprime("   " + (llevar ? cocina_.CocinaLlevar : cocina_.CocinaSala));
      y_ += 0.2;
    }
    if (pedido && !platform::Trim(sesion_.HoraPreparacion()).empty()) {
      y_ += 0.3;
      Posicion();
      Paso([&] { imp_.SetCurrentX(1); });
      Imprime("Hora Prepara " + sesion_.HoraPreparacion());
      y_ += 0.4;
    }
    if (cocina_.CocinaLugar) {
      y_ += 0.5;
      Situa(0);
      Paso([&] { imp_.SetFontBold(true); });
      Paso([&] { TamanoPagina(imp_, tamano); });
      Imprime(platform::UCase(sesion_.DefinicionMesaActual()) + " de " + sesion_.LugarServicio());
      Paso([&] { imp_.SetFontBold(false); });
      Paso([&] { TamanoPagina(imp_, tamano); });
    }
    if (impresion_.ImprimirComensales && platform::IsNumeric(sesion_.ComensalesMesa()) &&
        platform::CDbl(sesion_.ComensalesMesa()) > 1) {
      y_ += 0.5;
      Situa(0);
      Imprime("Comensales " + sesion_.ComensalesMesa());
    }
    if (cocina_.CocinaResponsable) {
      y_ += 0.5;
      Posicion();
      Paso([&] {
        imp_.Print(
            servicios_.Camarero(sesion_.OperadorMesa(), FormaCamarero::HoraFechaJuntas).Entera());
        hubo_salida_ = true;
      });
    }
    if (cocina_.CocinaDesde) {
      y_ += 0.5;
      Posicion();
      Paso([&] { imp_.SetFontBold(false); });
      Paso([&] { imp_.SetFontSize(10); });
    }
    if (comanda_.pedidos_activos) {
      y_ += 0.5;
      Posicion();
      Paso([&] { imp_.SetFontBold(true); });
      Paso([&] { TamanoPagina(imp_, tamano); });
      Paso([&] {
        imp_.Print("         Nº pedido " + servicios_.NumeroPedidoMesa(sesion_.MesaActual()));
        hubo_salida_ = true;
      });
    }
    if (pedido) {
      y_ += 0.5;
      Paso([&] { imp_.SetFontBold(false); });
      Paso([&] { TamanoPagina(imp_, tamano); });
    }
  }

  void Linea(const LineaPedido& l) {
    y_ += 0.5;
    Paso([&] { TamanoPagina(imp_, cocina_.TamanoCocina); });
    Paso([&] { imp_.SetFontBold(false); });
    Situa(0);
    const bool componente = l.TipoArticulo == "W";
    if (componente && l.Cantidad != 1) Paso([&] { imp_.SetFontBold(true); });
    const bool impresa = Paso([&] {
      const std::string texto = servicios_.TextoCocina(l);
      const std::string cantidad = platform::CStr(l.Cantidad);
      if (componente) {
        imp_.SetCurrentX(567);
        imp_.Print(std::fabs(l.Cantidad) == 1 ? texto : cantidad + " " + texto);
        hubo_salida_ = true;
        return;
      }
      // The other lines are measured and printed in regular weight.
      imp_.SetFontBold(false);
      const std::string sangria = EspaciosDeLongitud(cantidad + "   ");
      const std::vector<std::string> partes = PartirTextoEnLineas(
          imp_, cantidad + "  " + texto, platform::CLng(imp_.ScaleWidth()), sangria);
      TextosImpresora& textos = comanda_.textos;
      textos.TextoQueCabe = partes.front();
      textos.TextoSobrante.clear();
      for (size_t i = 1; i < partes.size(); ++i) {
        textos.TextoSobrante += (i > 1 ? " " : "") + partes[i];
      }
      imp_.Print(partes.front());
      hubo_salida_ = true;
      textos.AltoLineaImpresora = static_cast<float>(imp_.TextHeight("X") / 230);
      for (size_t i = 1; i < partes.size(); ++i) {
        y_ += 0.35 * textos.AltoLineaImpresora;
        imp_.SetCurrentY(y_ * kCmPagina);
        imp_.Print(sangria + partes[i]);
      }
    });
    // The article did not reach the page: the kitchen has yet to get it.
    if (!impresa) servicios_.LineaNoEntregada(l);
    for (int16_t codigo : CalificadoresDe(l)) {
      if (codigo == 0) continue;
      y_ += 0.5;
      Paso([&] { TamanoPagina(imp_, cocina_.TamanoCocina); });
      Paso([&] { imp_.SetFontBold(false); });
      Situa(567);
      Paso([&] {
        imp_.Print("> " + servicios_.Calificador(codigo));
        hubo_salida_ = true;
      });
    }
  }

  // Ends the document; a printer that refused it, or took nothing of the
  // slip, is reported so the kitchen can be asked to send again. True when
  // the printer took it.
  bool Termina(DocumentoPagina& documento) {
    std::optional<platform::Error> fallo;
    try {
      documento.Fin();
    } catch (const std::exception& e) {
      fallo = platform::Error(NumeroError(e), DescripcionError(e));
    }
    if (!fallo && !hubo_salida_) fallo = error_impresora_;
    if (!fallo) return true;
    servicios_.AvisaFallo(kRegistroPagina, nombre_.empty() ? imp_.DeviceName() : nombre_, *fallo);
    return false;
  }

  const ComandaCocina& comanda_;
  ServiciosComanda& servicios_;
  platform::PagePrinter& imp_;
  const CabeceraMesa& sesion_;
  const AjustesCocinaEstacion& cocina_;
  const AjustesImpresion& impresion_;
  const std::string& lugar_;
  const std::string& nombre_;
  const ParaLlevarEnvio llevar_;
  const bool reenvio_;
  // The vertical position, in centimetres.
  double y_ = 0;
  // Something reached the page; the last refusal of the printer.
  bool hubo_salida_ = false;
  std::optional<platform::Error> error_impresora_;
};

}  // namespace

void TamanoPagina(platform::PagePrinter& impresora, double puntos) {
  if (puntos >= 1) impresora.SetFontSize(puntos);
}

std::vector<std::string> PartirTextoEnLineas(const platform::PagePrinter& impresora,
                                             const std::string& texto, double ancho,
                                             const std::string& sangria) {
  std::vector<std::string> lineas;
  std::string resto = platform::Trim(texto);
  std::string delante;
  while (true) {
    const int largo = platform::Len(resto);
    if (largo == 0 || impresora.TextWidth(delante + resto) <= ancho) {
      lineas.push_back(resto);
      return lineas;
    }
    // The characters that fit, and the last blank up to the first that
    // does not.
    int caben = 0;
    int blanco = 0;
    for (int i = 1; i <= largo; ++i) {
      if (platform::Mid(resto, i, 1) == " ") blanco = i;
      if (impresora.TextWidth(delante + platform::Left(resto, i)) > ancho) break;
      caben = i;
    }
    // Breaking at a blank keeps words whole, unless it would leave almost
    // everything for the next line.
    const int corte = blanco > largo / 3.0 ? blanco : std::max(caben, 1);
    lineas.push_back(platform::RTrim(platform::Left(resto, corte)));
    resto = platform::LTrim(platform::Mid(resto, corte + 1));
    if (resto.empty()) return lineas;
    delante = sangria;
  }
}

bool imprimirCocina(const ComandaCocina& comanda, ServiciosComanda& servicios,
                    const std::string& NombreImpresora, int16_t EspacioCab, int16_t EspacioPie) {
  const std::string& Lugar = comanda.lugar;
  std::vector<LineaPedido>& copia = comanda.copia;
  copia = comanda.lineas;
  const SeccionesComanda secciones =
      ReparteSecciones(comanda.grupos, copia, [&](const LineaPedido& l) {
        return LugarEnLista(l.LugarPreparacion, Lugar) && SinEnviar(servicios, l);
      });
  const bool hay_lineas = secciones.Total() > 0;
  if (!hay_lineas &&
      (HayAlgoNuevoEnLaComanda(comanda.lineas) || !servicios.TomaSiguientes(NombreImpresora))) {
    return false;
  }
  // The slip goes to its own printer or nowhere: on another one it would
  // reach the wrong kitchen, or none.
  platform::PagePrinter* actual = servicios.ImpresoraPagina(NombreImpresora);
  if (actual == nullptr) {
    servicios.AvisaFallo(kRegistroPagina, NombreImpresora,
                         platform::Error(platform::kPrinterError,
                                         platform::StandardDescription(platform::kPrinterError)));
    servicios.LugarNoEntregado(Lugar);
    return false;
  }
  bool impresas = false;
  servicios.ConRegistro(kRegistroPagina, [&] {
    ComandaPagina slip(comanda, servicios, *actual, NombreImpresora);
    if (hay_lineas) {
      slip.Pedido(secciones, EspacioCab, EspacioPie);
      impresas = true;
    } else {
      slip.Siguientes(EspacioCab, EspacioPie);
    }
  });
  return impresas;
}
