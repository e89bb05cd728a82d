#include "station/guarda_lote.h"

#include <cstddef>
#include <cstdint>
#include <string>

#include "core/errores.h"
#include "core/programa.h"
#include "core/registro.h"
#include "data/entorno_datos.h"
#include "salesrules/mesas_camareros.h"
#include "station/conversiones.h"
#include "station/impresoras_lotes.h"
#include "station/lectura_aviso.h"
#include "station/texto_cocina.h"

namespace {

using platform::Variant;

// The order of the notice's number in the printer's batch, added at the
// end when there is none. A notice without a number files under order 0,
// so it still prints; the log says so.
PedidoLote& BuscaOAnadePedido(Programa& p, LoteImpresora& lote, const FilaAvisoCocina& fila) {
  if (!fila.NumeroPedido) {
    EscribeLog(p, "Aviso de cocina " + std::to_string(fila.Id) + " sin numero de pedido: pedido 0");
  }
  const double numero = fila.NumeroPedido.value_or(0);
  for (PedidoLote& pedido : lote.Pedidos) {
    if (pedido.NumeroPedido == numero) {
      pedido.FechaHora = fila.FechaHora;
      return pedido;
    }
  }
  PedidoLote& nuevo = lote.Pedidos.emplace_back();
  nuevo.NumeroPedido = numero;
  nuevo.FechaHora = fila.FechaHora;
  return nuevo;
}

void PonCabecera(Programa& p, PedidoLote& pedido, const FilaAvisoCocina& fila) {
  pedido.Comensales = fila.Comensales;
  // Without a description of its own, the table's names come from the
  // tables cache.
  if (fila.DescripcionMesa.empty()) {
    IgnoraError([&] {
      const RegistroMesa* mesa = fila.NMesa && *fila.NMesa >= INT32_MIN && *fila.NMesa <= INT32_MAX
                                     ? MesaEnCache(p, static_cast<int32_t>(*fila.NMesa))
                                     : nullptr;
      if (!mesa) return;
      pedido.DescripcionMesa = mesa->Descripcion;
      pedido.DescripcionLugar = mesa->NombreLugar;
    });
  } else {
    pedido.DescripcionMesa = fila.DescripcionMesa;
    pedido.DescripcionLugar = fila.DescripcionLugar;
  }
  pedido.NMesa = fila.NMesa ? std::to_string(*fila.NMesa) : "";
  pedido.EnviadoDesde = fila.EnviadoDesde;
  pedido.Operador = fila.Operador;
  pedido.ParaLlevar = fila.ParaLlevar;
}

constexpr size_t kLineasReservadas = 16;

// Fills a line made empty: it is built in its order's place, as moving a
// line moves two dozen texts.
void LlenaLinea(Programa& p, const FilaAvisoCocina& fila, LineaLote& l) {
  l.Id = fila.Id;
  l.Calificador1 = fila.Calificador1;
  l.Calificador2 = fila.Calificador2;
  l.Calificador3 = fila.Calificador3;
  l.Calificador4 = fila.Calificador4;
  l.Calificador5 = fila.Calificador5;
  l.Cantidad = fila.Cantidad;
  l.Descripcion = " ";
  if (fila.Descripcion) {
    IgnoraError([&] { l.Descripcion = Devuelvetactil(p, fila.Codigo, *fila.Descripcion); });
  }
  l.Estado = fila.Estado;
  l.EstadoGuardado = fila.EstadoGuardado;
  l.TIPOORDEN = fila.TIPOORDEN;
  l.Impreso = fila.Impreso;
  l.FechaHora = fila.FechaHora;
  l.ArticulosPonerExtras = fila.ArticulosPonerExtras;
  l.NLineaActualizar = fila.NLineaActualizar.value_or(0);
  l.Grupo = fila.Grupo;
  l.TipoArticulo = fila.TipoArticulo;
}

// An update (TIPOORDEN 1) carries the earlier state of its line.
bool EsCambio(const std::string& tipo) { return NumeroDeTipo(tipo) == 1.0; }

}  // namespace

void GuardaLineaEnLote(Programa& p, LoteImpresora& lote, const FilaAvisoCocina& fila) {
  PedidoLote& pedido = BuscaOAnadePedido(p, lote, fila);
  PonCabecera(p, pedido, fila);
  // An order comes in a run of lines: room for a slip's worth at once
  // spares moving each line at every growth.
  if (pedido.Lineas.empty()) pedido.Lineas.reserve(kLineasReservadas);
  LineaLote& linea = pedido.Lineas.emplace_back();
  LlenaLinea(p, fila, linea);
  if (EsCambio(fila.TIPOORDEN) && fila.NLineaActualizar) {
    IgnoraError([&] {
      LineaLote a = DameLineaAnterior(DE(p).Connection1(), linea.Id, *fila.NLineaActualizar);
      linea.Calificador1Anterior = a.Calificador1Anterior;
      linea.Calificador2Anterior = a.Calificador2Anterior;
      linea.Calificador3Anterior = a.Calificador3Anterior;
      linea.Calificador4Anterior = a.Calificador4Anterior;
      linea.Calificador5Anterior = a.Calificador5Anterior;
      linea.CantidadAnterior = a.CantidadAnterior;
      linea.ArticulosPonerExtrasAnterior = a.ArticulosPonerExtrasAnterior;
      linea.GrupoAnterior = a.GrupoAnterior;
      linea.DescripcionLugarAnterior = a.DescripcionLugarAnterior;
      linea.DescripcionMesaAnterior = a.DescripcionMesaAnterior;
    });
  }
}

LineaLote DameLineaAnterior(platform::Connection& c, int64_t id, int64_t n) {
  platform::Recordset rs =
      c.Execute("select * from avisococina where nlineaactualizar = ? and id < ? order by id desc",
                {Variant(n), Variant(id)});
  if (rs.RecordCount() == 0) {
    rs = c.Execute("select * from avisococina where id = ?", {Variant(n)});
  }
  // The earlier values by the queue's own text rule (a Null is "none", so
  // the rest of the earlier state still prints). A missing row raises here.
  const auto texto = [&rs](const char* campo, size_t ancho) {
    return TextoDeCola(rs[campo], ancho);
  };
  LineaLote a;
  a.CantidadAnterior = texto("Cantidad", 50);
  a.Calificador1Anterior = texto("Calificador1", 50);
  a.Calificador2Anterior = texto("Calificador2", 50);
  a.Calificador3Anterior = texto("Calificador3", 50);
  a.Calificador4Anterior = texto("Calificador4", 50);
  a.Calificador5Anterior = texto("Calificador5", 50);
  a.GrupoAnterior = texto("Grupo", 10);
  a.ArticulosPonerExtrasAnterior = texto("ArticulosPonerExtras", 250);
  a.DescripcionMesaAnterior = texto("DescripcionMesa", 50);
  a.DescripcionLugarAnterior = texto("DescripcionLugar", 50);
  return a;
}
