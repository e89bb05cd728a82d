#include "station/guarda_lote.h"

#include <string>

#include "core/errores.h"
#include "core/programa.h"
#include "core/registro.h"
#include "data/entorno_datos.h"
#include "salesrules/mesas_camareros.h"
#include "station/conversiones.h"
#include "station/impresoras_lotes.h"
#include "station/texto_cocina.h"

namespace {

using platform::Variant;

// The order of the notice's number in the printer's batch, added at the
// end when there is none. A Null number files the notice under order 0,
// so it still prints; the log says so.
PedidoLote& BuscaOAnadePedido(Programa& p, LoteImpresora& lote, const FilaAvisoCocina& fila) {
  double numero = 0;
  if (fila.NumeroPedido.IsNull()) {
    EscribeLog(p, "Aviso de cocina " + fila.Id.AsText() + " sin numero de pedido: pedido 0");
  } else {
    IgnoraError([&] { numero = DobleDe(fila.NumeroPedido); });
  }
  for (PedidoLote& pedido : lote.Pedidos) {
    if (pedido.NumeroPedido == numero) {
      IgnoraError([&] { pedido.FechaHora = FechaDe(fila.FechaHora); });
      return pedido;
    }
  }
  PedidoLote& nuevo = lote.Pedidos.emplace_back();
  nuevo.NumeroPedido = numero;
  IgnoraError([&] { nuevo.FechaHora = FechaDe(fila.FechaHora); });
  return nuevo;
}

void PonCabecera(Programa& p, PedidoLote& pedido, const FilaAvisoCocina& fila) {
  IgnoraError([&] { pedido.Comensales = DobleDe(fila.Comensales); });
  // A Null description is as good as an empty one: the table's own names
  // come from the tables cache then.
  const bool sin_descripcion = fila.DescripcionMesa.IsNull() ||
                               (fila.DescripcionMesa.type() == platform::VariantType::kText &&
                                fila.DescripcionMesa.AsText().empty());
  if (sin_descripcion) {
    IgnoraError([&] {
      const RegistroMesa* mesa = MesaEnCache(p, Entero16De(fila.NMesa));
      if (!mesa) return;
      pedido.DescripcionMesa = mesa->Descripcion;
      pedido.DescripcionLugar = mesa->NombreLugar;
    });
  } else {
    IgnoraError([&] { pedido.DescripcionMesa = TextoDe(fila.DescripcionMesa); });
    IgnoraError([&] { pedido.DescripcionLugar = TextoDe(fila.DescripcionLugar); });
  }
  IgnoraError([&] { pedido.NMesa = TextoDe(fila.NMesa); });
  IgnoraError([&] { pedido.EnviadoDesde = TextoDe(fila.EnviadoDesde); });
  IgnoraError([&] { pedido.Operador = TextoDe(fila.Operador); });
  IgnoraError([&] { pedido.ParaLlevar = BanderaDe(fila.ParaLlevar); });
}

LineaLote NuevaLinea(Programa& p, const FilaAvisoCocina& fila) {
  LineaLote l;
  IgnoraError([&] { l.Id = Entero32De(fila.Id); });
  IgnoraError([&] { l.Calificador1 = TextoDe(fila.Calificador1); });
  IgnoraError([&] { l.Calificador2 = TextoDe(fila.Calificador2); });
  IgnoraError([&] { l.Calificador3 = TextoDe(fila.Calificador3); });
  IgnoraError([&] { l.Calificador4 = TextoDe(fila.Calificador4); });
  IgnoraError([&] { l.Calificador5 = TextoDe(fila.Calificador5); });
  IgnoraError([&] { l.Cantidad = DobleDe(fila.Cantidad); });
  if (fila.Descripcion.IsNull()) {
    l.Descripcion = " ";
  } else {
    IgnoraError([&] {
      const std::string codigo = fila.Codigo.IsNull() ? "" : TextoDe(fila.Codigo);
      l.Descripcion = Devuelvetactil(p, codigo, TextoDe(fila.Descripcion));
    });
  }
  IgnoraError([&] { l.Estado = Entero16De(fila.Estado); });
  IgnoraError([&] { l.TIPOORDEN = TextoDe(fila.TIPOORDEN); });
  IgnoraError([&] { l.Impreso = BanderaDe(fila.Impreso); });
  IgnoraError([&] { l.FechaHora = FechaDe(fila.FechaHora); });
  IgnoraError([&] { l.ArticulosPonerExtras = TextoDe(fila.ArticulosPonerExtras); });
  IgnoraError([&] { l.NLineaActualizar = Entero32De(fila.NLineaActualizar); });
  IgnoraError([&] { l.Grupo = TextoDe(fila.Grupo); });
  IgnoraError([&] { l.TipoArticulo = TextoDe(fila.TipoArticulo); });
  return l;
}

}  // namespace

void GuardaLineaEnLote(Programa& p, LoteImpresora& lote, const FilaAvisoCocina& fila) {
  PedidoLote& pedido = BuscaOAnadePedido(p, lote, fila);
  PonCabecera(p, pedido, fila);
  LineaLote linea = NuevaLinea(p, fila);
  bool es_cambio = false;
  IgnoraError([&] { es_cambio = DobleDe(fila.TIPOORDEN) == 1; });
  if (es_cambio) {
    IgnoraError([&] {
      LineaLote a =
          DameLineaAnterior(DE(p).Connection1(), linea.Id, Entero32De(fila.NLineaActualizar));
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
  pedido.Lineas.push_back(std::move(linea));
}

LineaLote DameLineaAnterior(platform::Connection& c, int32_t id, int32_t n) {
  platform::Recordset rs =
      c.Execute("select * from avisococina where nlineaactualizar = ? and id < ? order by id desc",
                {Variant(static_cast<int64_t>(n)), Variant(static_cast<int64_t>(id))});
  if (rs.RecordCount() == 0) {
    rs = c.Execute("select * from avisococina where id = ?", {Variant(static_cast<int64_t>(n))});
  }
  // A Null among the earlier values means "none": the rest of the earlier
  // state still prints.
  const auto texto = [&rs](const char* campo) {
    const Variant& v = rs[campo];
    return v.IsNull() ? std::string() : TextoDe(v);
  };
  LineaLote a;
  a.CantidadAnterior = texto("Cantidad");
  a.Calificador1Anterior = texto("Calificador1");
  a.Calificador2Anterior = texto("Calificador2");
  a.Calificador3Anterior = texto("Calificador3");
  a.Calificador4Anterior = texto("Calificador4");
  a.Calificador5Anterior = texto("Calificador5");
  a.GrupoAnterior = texto("Grupo");
  a.ArticulosPonerExtrasAnterior = texto("ArticulosPonerExtras");
  a.DescripcionMesaAnterior = texto("DescripcionMesa");
  a.DescripcionLugarAnterior = texto("DescripcionLugar");
  return a;
}
