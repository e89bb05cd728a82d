#include "station/comanda.h"

#include <cmath>
#include <exception>
#include <optional>
#include <set>
#include <vector>

#include "config/ajustes_globales.h"
#include "config/ajustes_locales.h"
#include "core/errores.h"
#include "core/programa.h"
#include "core/registro.h"
#include "data/linea_pedido.h"
#include "platform/regional.h"
#include "station/comanda_agrupacion.h"
#include "station/comanda_bloques.h"
#include "station/comanda_dibujo.h"
#include "station/grupos_plato.h"

namespace {

// The font of the head; its size is the base of every other size.
void PreparaFuente(DibujoComanda& d, int16_t espacio_cab) {
  d.Y = espacio_cab > 0 ? espacio_cab : 0;
  platform::PagePrinter& imp = d.impresora();
  const int16_t tamano = d.datos().cocina.TamanoCocina;
  if (tamano == -1) {
    imp.SetFontName("Courier New");
    imp.SetFontSize(9);
  } else {
    imp.SetFontName("ARIAL");
    imp.SetFontSize(tamano >= 8 && tamano <= 16 ? tamano : 9);
  }
  // The size the printer took, which a driver may have adjusted.
  d.normal = imp.FontSize();
  d.grande = d.normal * 1.5;
  d.mediano = d.normal * 1.25;
  imp.SetFontBold(true);
  imp.SetCurrentX(567);
  imp.SetCurrentY(d.Y * kTwips);
  imp.SetFontSize(d.grande);
}

void Cabecera(DibujoComanda& d, const std::string& lugar, const PedidoLote& pedido) {
  Programa& p = d.p();
  platform::PagePrinter& imp = d.impresora();
  const AjustesCocinaEstacion& cocina = d.datos().cocina;

  if (cocina.CocinaNombre) imp.Print(lugar);
  // A short rule half a centimetre above the place: it shows only when the
  // slip starts below the top edge.
  imp.Line(0, (d.Y - 0.5) * kTwips, 1701, (d.Y - 0.5) * kTwips, 0);
  if (pedido.ParaLlevar) {
    d.Y += 0.5;
    if (d.datos().envio.EstePedidoParaLlevar) {
      imp.SetFontSize(d.mediano);
      d.Situa(1);
      imp.Print(cocina.CocinaLlevar + "   ");
      d.Y += 0.2;
    }
  }
  if (cocina.CocinaLugar) {
    d.Y += 1;
    d.Situa(0);
    imp.SetFontBold(true);
    imp.SetFontSize(d.grande);
    // The table and its place upper-cased together.
    imp.Print(platform::UCase(pedido.DescripcionMesa + "(" + pedido.DescripcionLugar) + ")");
    imp.SetFontBold(false);
    d.Y += 0.5;
  }
  if (pedido.Comensales > 1) {
    d.Y += 0.5;
    imp.SetFontSize(d.normal);
    d.Situa(0);
    imp.Print("Comensales " + TextoNumeroComanda(pedido.Comensales));
  }
  d.Y += 0.5;
  imp.SetFontSize(d.normal);
  imp.SetFontBold(true);
  d.Situa(0);
  const platform::DateTime ahora = p.Reloj().Now();
  imp.Print(platform::FormatDate(ahora, "hh:mm") + " " + platform::FormatDate(ahora, "dd/mm/yyyy"));
  // The waiter's and the order number's lines start where the line end of
  // the print before left the position: the left edge.
  if (!pedido.Operador.empty()) {
    d.Y += 0.5;
    imp.SetFontSize(d.normal);
    imp.SetCurrentY(d.Y * kTwips);
    imp.Print(pedido.Operador + " " + platform::GeneralDate(pedido.FechaHora));
  }
  if (cocina.CocinaDesde) d.Y += 0.5;
  if (d.datos().globales.PedidosActivos) {
    d.Y += 0.5;
    imp.SetFontBold(true);
    imp.SetFontSize(d.grande);
    imp.SetCurrentY(d.Y * kTwips);
    imp.Print("         Nº pedido " + TextoNumeroComanda(pedido.NumeroPedido));
  }
}

void LineasPorGrupo(DibujoComanda& d) {
  for (const GrupoPlato& grupo : d.datos().grupos.GruposPlato) {
    bool con_titulo = false;
    for (const LineaLote& linea : d.lineas) {
      if (linea.Impreso || !EsTipoDeLineaNueva(linea.TIPOORDEN) || linea.Estado != 0 ||
          linea.Grupo != grupo.Codigo) {
        continue;
      }
      ++d.impresas;
      if (!con_titulo) {
        d.TituloGrupo(grupo.Descripcion);
        d.Y += 0.3;
        con_titulo = true;
      }
      d.IdsImpresos += (d.IdsImpresos.empty() ? "" : "#") + linea.IdsAgrupados;
      d.Atiende(linea);
      // Not set printed here: the change pass sees an update again.
      d.LineaArticulo(linea, TextoNumeroComanda(linea.Cantidad));
      d.Extras(linea.ArticulosPonerExtras);
      d.Calificadores(CalificadoresDe(linea));
    }
  }
}

void Regla(DibujoComanda& d, const std::string& regla) {
  d.Y += 0.5;
  d.impresora().SetFontSize(d.normal);
  d.impresora().SetFontBold(false);
  d.Situa(0);
  d.impresora().Print(regla);
}

// The lines left: those whose course code names no course type ("0",
// empty, or a code the course list does not hold), so none is lost to a
// missing heading.
void LineasSinGrupo(DibujoComanda& d) {
  for (LineaLote& linea : d.lineas) {
    if (linea.Impreso) continue;
    linea.Impreso = true;
    if (linea.Estado == 2 || BuscaGrupoPlato(d.datos().grupos, linea.Grupo)) continue;
    d.AnadeId(linea.Id);
    d.Atiende(linea);
    ++d.impresas;
    std::optional<std::string> prefijo;
    if (linea.Cantidad != 0) prefijo = TextoNumeroComanda(linea.Cantidad);
    d.LineaArticulo(linea, prefijo);
    d.Extras(linea.ArticulosPonerExtras);
    d.Calificadores(CalificadoresDe(linea), /*sin_ceros=*/true);
  }
}

}  // namespace

ResultadoComanda ImprimirCocinaPantallaPruebas(Programa& p, const DatosComanda& datos,
                                               platform::PagePrinter& impresora,
                                               int16_t espacio_cab, int16_t espacio_pie,
                                               const std::string& lugar, const PedidoLote& pedido,
                                               bool reintento, const std::function<bool()>& sale) {
  ResultadoComanda resultado;
  // The slip's trace reaches the daily log in one write once the slip has
  // ended, in the order it was made; a retry of a printer known to refuse
  // leaves the log alone unless the slip comes out.
  std::vector<std::string> traza;
  try {
    DibujoComanda d(p, datos, impresora, pedido.Lineas);
    d.Retenidas = &traza;
    PreparaFuente(d, espacio_cab);
    Cabecera(d, lugar, pedido);

    if (datos.fijados.CocinaAgrupacion) AgruparLineasCocina(d.lineas);
    LineasPorGrupo(d);
    Regla(d, "_______________________________________");
    ImprimeBloquesCambio(d);
    const std::string asteriscos = "***************************************";
    Regla(d, asteriscos);
    d.Registra(asteriscos);
    LineasSinGrupo(d);
    std::set<int64_t> vistas;
    for (const LineaLote& linea : pedido.Lineas) {
      if (linea.Impreso || d.Atendidas.count(linea.Id) || !vistas.insert(linea.Id).second) continue;
      resultado.SinImprimir.push_back(linea.Id);
    }

    if (d.impresas != 0) {
      resultado.HayLineasImpresas = true;
      d.Registra("Imprimircocina");
    }
    d.Y += 0.5;
    if (espacio_pie > 0) d.Y += espacio_pie * 0.5;
    impresora.SetCurrentY(d.Y * kTwips);
    impresora.Print("-");
    if (sale && !sale()) {
      impresora.KillDoc();
      resultado.Retenida = true;
      return resultado;
    }
    impresora.EndDoc();
    resultado.Aceptada = true;
    EscribeLogLineas(p, traza);
  } catch (const std::exception& e) {
    // A slip that did not come out whole must not come out at all: its
    // lines stay pending and print in a later cycle, once.
    resultado.Error = DescripcionError(e);
    if (!reintento) {
      traza.push_back("Error");
      traza.push_back("ImprimirCocinaPantallaPruebas" + resultado.Error);
      EscribeLogLineas(p, traza);
    }
    impresora.KillDoc();
  }
  return resultado;
}

std::string SignoCalificador(const std::string& signo) {
  if (signo == "-") return " Sin";
  if (signo == "+") return " Con";
  return "";
}

std::string TextoNumeroComanda(double cantidad) {
  return std::isfinite(cantidad) ? platform::CStr(cantidad) : "?";
}
