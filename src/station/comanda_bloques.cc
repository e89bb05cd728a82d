#include "station/comanda_bloques.h"

#include <optional>

#include "config/ajustes_globales.h"
#include "platform/regional.h"
#include "station/comanda.h"
#include "station/comanda_dibujo.h"
#include "station/conversiones.h"
#include "station/grupos_plato.h"

namespace {

using Bloque = BloqueCambio;

// TIPOORDEN as a number; none for a text that is no number.
std::optional<double> TipoOrdenNumero(const std::string& tipo) { return NumeroDeTipo(tipo); }

// A title of the medium size at the left edge, half a centimetre down.
void Titulo(DibujoComanda& d, const std::string& titulo) {
  d.Y += 0.5;
  d.impresora().SetFontSize(d.mediano);
  d.impresora().SetFontBold(false);
  d.Situa(0);
  d.impresora().Print(titulo);
}

// The course heading of a modification's half, when the code names a
// course; the next print then starts at the left edge, at the height of
// the heading's rule.
void TituloGrupoCambio(DibujoComanda& d, const std::string& codigo) {
  const std::string nombre = DameNombreGrupoPlato(d.datos().grupos, codigo);
  if (nombre.empty()) return;
  d.TituloGrupo(nombre);
  d.Y += 0.5;
  d.Situa(0);
}

void Anulacion(DibujoComanda& d, const LineaLote& linea) {
  // A menu dish's cancellation is left out on purpose while menus print
  // without their dishes.
  d.Atiende(linea);
  if (linea.TipoArticulo == "P" && d.datos().documentos.TextoMenuSinMen) {
    d.Y += 0.5;
    return;
  }
  Titulo(d, "*** ANULACION PRODUCTO");
  d.AnadeId(linea.Id);
  ++d.impresas;
  d.LineaArticulo(linea, TextoNumeroComanda(linea.Cantidad));
  d.Extras(linea.ArticulosPonerExtras);
  d.Calificadores(CalificadoresDe(linea));
}

void Modificacion(DibujoComanda& d, const LineaLote& linea) {
  Titulo(d, "*** MODIFICACION PRODUCTO ");
  d.AnadeId(linea.Id);
  d.Atiende(linea);
  ++d.impresas;

  // The article before the change. Its position is set before Y moves on,
  // so the title prints half a centimetre above the new Y.
  d.Y += 0.5;
  d.impresora().SetFontBold(false);
  d.Situa(0);
  d.Y += 0.5;
  d.impresora().Print("*** Articulo Original ");
  d.Situa(0);
  TituloGrupoCambio(d, linea.GrupoAnterior);
  d.impresora().SetFontSize(d.normal);
  d.TextoArticulo(linea, linea.CantidadAnterior);
  d.Extras(linea.ArticulosPonerExtrasAnterior);
  d.impresora().SetFontSize(d.normal);
  d.Calificadores(CalificadoresAnterioresDe(linea));
  ++d.impresas;

  // The article after the change, where the title or the heading left the
  // printer, in the size in force there.
  Titulo(d, "*** Articulo modificado ");
  d.Y += 0.5;
  TituloGrupoCambio(d, linea.Grupo);
  d.TextoArticulo(linea, TextoNumeroComanda(linea.Cantidad));
  d.Extras(linea.ArticulosPonerExtras);
  d.impresora().SetFontSize(d.normal);
  d.Calificadores(CalificadoresDe(linea));
}

void ReclamacionOSiguientes(DibujoComanda& d, const LineaLote& linea, Bloque bloque) {
  d.Registra("empiezo reclamaciones");
  d.Y += 0.5;
  d.impresora().SetFontSize(d.mediano);
  d.impresora().SetFontBold(false);
  d.Situa(0);
  if (bloque == Bloque::kReclamacion) {
    d.Registra("imprime reclamacion");
    d.impresora().Print("*** Reclamacion PRODUCTO");
  } else {
    d.Registra("imprime siguientes");
    d.impresora().Print("*** Siguientes Platos");
  }
  d.AnadeId(linea.Id);
  d.Atiende(linea);
  d.Registra(d.IdsImpresos);
  ++d.impresas;
  d.LineaArticulo(linea, TextoNumeroComanda(linea.Cantidad), /*registra=*/true);
  d.Extras(linea.ArticulosPonerExtras);
  d.Calificadores(CalificadoresDe(linea), /*sin_ceros=*/false, /*registra_primero=*/true);
}

}  // namespace

void ImprimeBloquesCambio(DibujoComanda& d) {
  for (size_t i = 0; i < d.lineas.size(); ++i) {
    if (d.lineas[i].Impreso) continue;
    const Bloque bloque = BloqueCambioDe(d.lineas[i]);
    if (bloque == Bloque::kNinguno) {
      d.AnadeId(d.lineas[i].Id);
      continue;
    }
    d.lineas[i].Impreso = true;
    const LineaLote& linea = d.lineas[i];
    switch (bloque) {
      case Bloque::kAnulacion:
        Anulacion(d, linea);
        break;
      case Bloque::kModificacion:
        Modificacion(d, linea);
        break;
      case Bloque::kReclamacion:
      case Bloque::kSiguientes:
        ReclamacionOSiguientes(d, linea, bloque);
        break;
      case Bloque::kNinguno:
        break;
    }
  }
}

BloqueCambio BloqueCambioDe(const LineaLote& linea) {
  const std::string& tipo = linea.TIPOORDEN;
  if (EsTipoDeLineaNueva(tipo) && linea.Estado == 2) return Bloque::kAnulacion;
  const std::optional<double> numero = TipoOrdenNumero(tipo);
  // A kind that is no number (a Null TIPOORDEN stores as "") is no new
  // line either, so no section would print it: it gets the modification
  // block, which shows it whole.
  if (!numero) return Bloque::kModificacion;
  if (*numero == 1 && linea.Estado == 0) return Bloque::kModificacion;
  if (*numero == 6 && linea.Estado != 2) return Bloque::kReclamacion;
  if (*numero == 7 && linea.Estado != 2) return Bloque::kSiguientes;
  return Bloque::kNinguno;
}

std::string DameNombreGrupoPlato(const GruposPlatoDatos& grupos, const std::string& codigo) {
  const GrupoPlato* g = BuscaGrupoPlato(grupos, codigo, CoincidenciaGrupo::kUltima);
  return g ? g->Descripcion : "";
}

bool EsTipoDeLineaNueva(const std::string& tipo) {
  return tipo == "0" || tipo == "1" || tipo == "5";
}
