#ifndef ZOV_TESTS_COBRO_CAJA_COBRO_PRUEBA_H_
#define ZOV_TESTS_COBRO_CAJA_COBRO_PRUEBA_H_

#include <string>

#include "comun/mesa_en_pantalla.h"
#include "config/ajustes_globales.h"
#include "config/ajustes_locales.h"
#include "core/programa.h"
#include "data/lugar_pedidos.h"
#include "masterdata/formas_pago.h"
#include "masterdata/tipos_iva.h"
#include "salesrules/mesas_camareros.h"

// A table line as the sales screen types it: family "01", 10 % VAT, the
// price quantity × unit price, for the waiter `operador`.
inline LineaPedido LineaCobro(const std::string& codigo, double cantidad, double punitario,
                              const std::string& descripcion = "",
                              const std::string& operador = "0") {
  LineaPedido l;
  l.Codigo = codigo;
  l.Descripcion = descripcion.empty() ? "Articulo " + codigo : descripcion;
  l.CodigoFamilia = "01";
  l.Cantidad = cantidad;
  l.Punitario = punitario;
  l.Precio = cantidad * punitario;
  l.TipoArticulo = "N";
  l.IvaArticulo = 10;
  l.Operador = operador;
  l.LugarPreparacion = "0";
  l.Grupo = "0";
  return l;
}

// The till the collection tests bill on: series "A", waiter 2 by default,
// till 1, with the VAT rates, payment forms and waiters loaded.
inline void PreparaCajaCobro(MesaEnPantalla& m) {
  AjustesVenta& venta = m.p().Parte<AjustesVenta>();
  venta.Serie = "A";
  venta.OperadorDefecto = "2";
  m.p().Parte<AjustesPedidos>().CajaDefecto = "1";
  CargaTiposIva(m.p());
  CargaFormasPago(m.p());
  CargaCamareros(m.p());
}

#endif  // ZOV_TESTS_COBRO_CAJA_COBRO_PRUEBA_H_
