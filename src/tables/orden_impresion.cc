/*
 * Merges the equal lines of a document's print copy and sums the lines into family groups. It
 * clears the groups, decides whether merging is allowed, builds a merged list beside the original
 * and puts it in its place, then sums whatever list resulted. Both vectors belong to the caller
 * and are changed in place. The one-argument overload feeds in the lists and settings held by the
 * program.
 */
#include "tables/orden_impresion.h"

#include <string>

#include "config/ajustes_globales.h"
#include "config/ajustes_locales.h"
#include "config/conexion_inicio.h"
#include "core/errores.h"
#include "core/formato.h"
#include "core/programa.h"
#include "salesrules/documento_impresion.h"
#include "salesrules/lineas_ticket.h"

namespace {

constexpr char kOrdenar[] = "ordenarparaimprimir1";

LineaPedido DiezCampos(const LineaPedido& l) {
  LineaPedido c;
  c.Cantidad = l.Cantidad;
  c.Codigo = l.Codigo;
  c.Descripcion = l.Descripcion;
  c.CodigoFamilia = l.CodigoFamilia;
  c.Precio = l.Precio;
  c.Punitario = l.Punitario;
  c.TipoArticulo = l.TipoArticulo;
  c.IvaArticulo = l.IvaArticulo;
  c.DescripcionTactil = l.DescripcionTactil;
  c.Operador = l.Operador;
  return c;
}

}  // namespace

void ordenarparaimprimir1(Programa& p, std::vector<LineaPedido>& LineasImpresion,
                          std::vector<LineaPedido>& GruposImpresion,
                          const AjustesImpresion& impresion, const AjustesDocumentos& documentos) {
  if (!impresion.ImprimirAgrupar) return;
  // Index of the last line. The empty test keeps the unsigned subtraction from wrapping; with 0
  // the loops from 1 do not run.
  const size_t n = LineasImpresion.empty() ? 0 : LineasImpresion.size() - 1;
  if (documentos.ImprimirGrupo) {
    ConRegistro(p, kOrdenar, [&] { LimpiaTotalesGrupos(GruposImpresion); });
  }
  bool agrupa = true;
  ConRegistro(p, kOrdenar, [&] {
    for (size_t i = 1; i <= n; ++i) {
      if (LineasImpresion[i].Codigo == "0098") {
        agrupa = false;
        break;
      }
    }
  });
  if (agrupa && impresion.ImprimeEntradas && HayLineaTipoG(LineasImpresion)) agrupa = false;
  if (agrupa) {
    std::vector<bool> absorbida(n + 1, false);
    // Stripped before the comparison, so lines that differ only in the text up to the brace still
    // merge. With merging off the descriptions keep that text.
    for (size_t i = 1; i <= n; ++i) {
      LineasImpresion[i].Descripcion = TextoTrasLlave(LineasImpresion[i].Descripcion);
    }
    std::vector<LineaPedido> trabajo(1);
    for (size_t i = 1; i <= n; ++i) {
      if (absorbida[i]) continue;
      const LineaPedido& li = LineasImpresion[i];
      LineaPedido e = DiezCampos(li);
      if (e.TipoArticulo != "F" && e.TipoArticulo != "W") {
        for (size_t k = i + 1; k <= n; ++k) {
          const LineaPedido& lk = LineasImpresion[k];
          if (absorbida[k] || lk.Codigo != li.Codigo || lk.Descripcion != li.Descripcion ||
              lk.Punitario != li.Punitario) {
            continue;
          }
          if (documentos.TickVerOpera && lk.Operador != li.Operador) continue;
          absorbida[k] = true;
          // CodigoFamilia is not carried, so the merged amount is later summed under the first
          // line's family.
          e.Codigo = lk.Codigo;
          e.Descripcion = lk.Descripcion;
          e.Punitario = lk.Punitario;
          e.TipoArticulo = lk.TipoArticulo;
          e.IvaArticulo = lk.IvaArticulo;
          e.DescripcionTactil = lk.DescripcionTactil;
          e.Cantidad += lk.Cantidad;
          e.Precio += lk.Precio;
          e.Operador = li.Operador;
        }
      }
      trabajo.push_back(e);
    }
    LineasImpresion = std::move(trabajo);
  }
  if (documentos.ImprimirGrupo) {
    // Bounded by the new size, as n still counts the lines before merging.
    for (size_t i = 1; i < LineasImpresion.size(); ++i) {
      const LineaPedido& l = LineasImpresion[i];
      ConRegistro(p, kOrdenar, [&] {
        SumaTotalGrupoFamilia(p, GruposImpresion, l.Cantidad, l.CodigoFamilia, l.Precio);
      });
    }
  }
}

void ordenarparaimprimir1(Programa& p) {
  ordenarparaimprimir1(p, p.Parte<DocumentoImpresion>().LineasImpresion,
                       p.Parte<GruposImpresionMemoria>().GruposImpresion,
                       p.Parte<AjustesImpresion>(), p.Parte<AjustesDocumentos>());
}
