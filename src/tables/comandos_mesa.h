#ifndef ZOV_TABLES_COMANDOS_MESA_H_
#define ZOV_TABLES_COMANDOS_MESA_H_

#include "data/entorno_datos.h"

// The stored commands of a table's header (DefMesas, with its service place
// in LugaresServicios), on Connection1. Every value is bound; the table code
// is always the last one.

// The header as a table is made current: the table's row joined with its
// place (a table whose place is missing has no row).
inline const ComandoAlmacenado kMesas{
    "Mesas",
    "SELECT DefMesas.Descripcion, LugaresServicios.F1, LugaresServicios.F12, LugaresServicios.F8, "
    "LugaresServicios.IvaIncluido, LugaresServicios.Serie, LugaresServicios.Tarifa, "
    "DefMesas.nMesa, DefMesas.MesaAbierta, DefMesas.Operador, LugaresServicios.PedirComensales, "
    "DefMesas.Fecha, DefMesas.Comensales, LugaresServicios.TarifaFestivo, "
    "LugaresServicios.TarifaNocturna, LugaresServicios.TarifaFinSemana, "
    "LugaresServicios.Nombre AS LugarServicios, DefMesas.Lugar, DefMesas.Hora, "
    "LugaresServicios.PedirOperador, DefMesas.Prepago, DefMesas.Norden, DefMesas.Cliente, "
    "DefMesas.Descuento, DefMesas.Impreso, DefMesas.Modificado, LugaresServicios.Caja, "
    "DefMesas.DesactivaIva "
    "FROM DefMesas INNER JOIN LugaresServicios ON DefMesas.Lugar = LugaresServicios.Codigo "
    "WHERE DefMesas.nMesa = ?",
    1};

// The printed state and document number as the lines are loaded, and the
// place's VAT flags the totals and the collection read: the text of Mesas,
// so that a connection that makes a table current prepares it once.
inline const ComandoAlmacenado kImpreso{"Impreso", kMesas.CommandText, 1};

// The writes of the closing and of the first line.
inline const ComandoAlmacenado kModificaMesas{
    "ModificaMesas",
    "UPDATE DefMesas SET MesaAbierta = ?, Operador = ?, Fecha = ?, Hora = ?, Prepago = ? "
    "WHERE nMesa = ?",
    1};
inline const ComandoAlmacenado kMeteHoraSalida{
    "MeteHoraSalida", "UPDATE DefMesas SET HoraFin = ?, Avisado = ? WHERE nMesa = ?", 1};
inline const ComandoAlmacenado kMetePedidoEnMesa{
    "MetePedidoEnMesa", "UPDATE DefMesas SET NPedido = ? WHERE nMesa = ?", 1};
inline const ComandoAlmacenado kCambiaClienteMesa{
    "CambiaClienteMesa", "UPDATE DefMesas SET Cliente = ?, Descuento = ? WHERE nMesa = ?", 1};
inline const ComandoAlmacenado kQuitaIvaMesa{
    "QuitaIvaMesa", "UPDATE DefMesas SET DesactivaIva = ? WHERE nMesa = ?", 1};
inline const ComandoAlmacenado kContadoresDeMesa{
    "ContadoresDeMesa",
    "UPDATE DefMesas SET Avisado = ?, Fecha = ?, Hora = ?, MesaAbierta = ?, HoraFin = ? "
    "WHERE nMesa = ?",
    1};

// The greatest document key of a type among the closed days' sales.
inline const ComandoAlmacenado kUltimoNumero{
    "UltimoNumero", "SELECT MAX(Documento) AS MAximo FROM Ventas WHERE tipo = ?", 1};

#endif  // ZOV_TABLES_COMANDOS_MESA_H_
