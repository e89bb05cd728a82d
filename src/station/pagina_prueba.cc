#include "station/pagina_prueba.h"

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
  impresora.SetFontName("ARIAL");
  impresora.SetFontSize(12);
  impresora.SetFontBold(true);
  impresora.SetCurrentX(567);
  impresora.SetCurrentY(0);
  impresora.Print("Inicializando impresora " + nombre);
  impresora.SetCurrentX(567);
  impresora.SetCurrentY(113.4);
  impresora.Print(platform::FormatDate(ahora, "dddd ddd-mmmm-yyyy"));
  impresora.SetCurrentX(567);
  impresora.SetCurrentY(226.8);
  impresora.Print(platform::FormatDate(ahora, "hh:mm"));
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
