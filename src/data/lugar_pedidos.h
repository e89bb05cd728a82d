#ifndef ZOV_DATA_LUGAR_PEDIDOS_H_
#define ZOV_DATA_LUGAR_PEDIDOS_H_

#include <string>

#include "data/entorno_datos.h"
#include "platform/variant.h"

class Programa;

// Customer orders live on a pseudo-table: the DefMesas row of the code
// PedidosMesa, in a service place of its own, "000" ("Pedidos"). When the
// installation uses customer orders the start-up makes sure both exist.

// The local settings these routines read; the reading of the local
// parameters fills them.
struct AjustesPedidos {
  explicit AjustesPedidos(Programa&) {}
  // The code of the orders pseudo-table.
  std::string PedidosMesa;
  // This computer's till number.
  std::string CajaDefecto;
};

// The stored command that writes the orders' service place.
inline const ComandoAlmacenado kComandoAnadePedidos{
    "AñadePedidos",
    "INSERT INTO LugaresServicios (Caja, Codigo, ColorFondo, F1, F12, F8, FotoFondo, IvaIncluido, "
    "Nombre, PedirComensales, PedirOperador, Responsable, Serie, Tarifa, TarifaFestivo, "
    "TarifaFinSemana, TarifaNocturna) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
    1};

// The values of one DefMesas row as InsertarDefinicionMesa takes them.
struct DefinicionMesa {
  platform::Variant Comensales, Descripcion, Fecha, Hora, Foto, Impreso, Lugar, MesaAbierta, nMesa,
      Norden, Operador, PosX, PosY, Ancho, Largo, Visible, Prepago, Codigo;
};

// Adds the place "000" when LugaresServicios has none, and the pseudo-table
// PedidosMesa when DefMesas has no row for it (on Access its line table
// first, when missing). Any error ends it silently.
void CrearLugarYMesaPedidos(Programa& p);

// Inserts one DefMesas row on Connection1; every error is ignored. On SQL
// Server: the server's date and time of day, the texts lower-cased (the
// whole statement goes through ExpresionSql), PosX to Ancho and Codigo as
// numbers, Visible through ExpresionSql, and Reservada, Cliente, Avisado,
// horaFin ("sinhora"), DesactivaIva and Modificado set; Fecha and Hora are
// not used. On Access: the stored command aÑADEmESA with the picture
// "SINFOTO", the date "01/01/01" and only Descripcion, Lugar and nMesa
// (also as Codigo) taken from the definition.
void InsertarDefinicionMesa(Programa& p, const DefinicionMesa& d);

#endif  // ZOV_DATA_LUGAR_PEDIDOS_H_
