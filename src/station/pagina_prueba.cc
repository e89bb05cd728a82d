#include "station/pagina_prueba.h"

#include <algorithm>
#include <exception>
#include <memory>
#include <vector>

#include "config/ajustes_locales.h"
#include "core/errores.h"
#include "core/programa.h"
#include "core/registro.h"
#include "platform/regional.h"
#include "station/impresion_lotes.h"
#include "station/impresoras_lotes.h"

bool LugarEnListaInicio(const std::string& lista, const LoteImpresora& lote) {
  return !lista.empty() && lista.find(lote.Codigo) != std::string::npos;
}

void ImprimePaginaInicio(platform::PagePrinter& impresora, const platform::DateTime& ahora,
                         const std::string& nombre) {
  constexpr double kMargen = 567;
  constexpr double kTamano = 12;
  constexpr double kTamanoMinimo = 6;
  const std::vector<std::string> lineas = {"Inicializando impresora " + nombre,
                                           platform::FormatDate(ahora, "dddd ddd-mmmm-yyyy"),
                                           platform::FormatDate(ahora, "hh:mm")};
  impresora.SetFontName("ARIAL");
  impresora.SetFontBold(true);
  // The margin a centimetre, or less on paper too narrow for it; then the
  // largest size, by half points, at which the widest line fits.
  const double ancho = impresora.ScaleWidth();
  const double x = std::min(kMargen, ancho / 10);
  double tamano = kTamano;
  for (;; tamano -= 0.5) {
    impresora.SetFontSize(tamano);
    double mayor = 0;
    for (const std::string& l : lineas) mayor = std::max(mayor, impresora.TextWidth(l));
    if (x + mayor <= ancho || tamano <= kTamanoMinimo) break;
  }
  // Each line below the one before by its own height.
  impresora.SetCurrentY(0);
  for (const std::string& l : lineas) {
    impresora.SetCurrentX(x);
    impresora.Print(l);
  }
  impresora.EndDoc();
}

void InicializaImpresoras(Programa& p) {
  const std::string& lista = p.Parte<AjustesImpresion>().InicImpRemot;
  if (lista.empty()) return;
  std::unique_ptr<platform::PagePrinter>& actual = p.Parte<ImpresoraPagina>().Actual;
  for (const LoteImpresora& lote : p.Parte<ImpresorasLotes>().Lista) {
    if (!LugarEnListaInicio(lista, lote)) continue;
    const std::string buscada = platform::UCase(lote.Impresora);
    for (const std::string& instalada : p.Impresoras().DeviceNames()) {
      const std::string nombre = platform::UCase(instalada);
      if (nombre != buscada) continue;
      ConRegistro(p, "InicializaImpresoras " + nombre + " ", [&] {
        try {
          actual = p.Impresoras().Open(instalada);
          ImprimePaginaInicio(*actual, p.Reloj().Now(), nombre);
        } catch (const std::exception&) {
          // What the failed page left open must not go out with the next one.
          if (actual) actual->KillDoc();
          throw;
        }
      });
    }
  }
}
