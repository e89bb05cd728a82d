#ifndef ZOV_SALESRULES_COMANDOS_BUSQUEDA_H_
#define ZOV_SALESRULES_COMANDOS_BUSQUEDA_H_

#include "data/entorno_datos.h"

// The stored commands of DataEnvironment1 that the operator and table
// caches and the lookups by code run on Connection1, each with one text
// parameter (the code) and its own record set (rs and the name).

inline const ComandoAlmacenado kCamarero{
    "Camarero", "SELECT Nombre, Foto FROM Operadores WHERE (Codigo = ?)", 1};
// No record set.
inline const ComandoAlmacenado kPonHoraCeroMesa{
    "PonHoraCeroMesa", "UPDATE Defmesas SET hora = '0:00' WHERE nmesa=?", 1};
inline const ComandoAlmacenado kPedidoMesa{"PedidoMesa",
                                           "SELECT NPedido FROM DefMesas WHERE nmesa=?", 1};
inline const ComandoAlmacenado kBuscaCliente{"BuscaCliente",
                                             "SELECT *  FROM Clientes WHERE (CodInterno = ?)", 1};
inline const ComandoAlmacenado kNombreFamilia{
    "NombreFamilia", "SELECT Descripcion, DTactil FROM MaestroFamilia WHERE (Codigo = ?)", 1};
inline const ComandoAlmacenado kBuscaCalificador{
    "BuscaCalificador", "SELECT Descripcion FROM Calificadores WHERE codigo=?", 1};
inline const ComandoAlmacenado kDevuelveArticulo{
    "DevuelveArticulo",
    "SELECT Calificador, CodigoFamilia, Descripcion, DescripcionTactil, FechaCaducidad, "
    "FechaCreacion, Costo, IVAarticulo, IvaCompra, LugarPreparacion, PararCantidad, PVP1, PVP2, "
    "PVP3, PVP4, PVP5, Stock, StockMax, StockMin, TipoArticulo, Vendible, Almacen, Foto, "
    "CodigoBarras, Puntos, EsCompra FROM MaestroArticulos WHERE (Codigo = ?)",
    1};
inline const ComandoAlmacenado kNombreCaja{"NombreCaja",
                                           "SELECT DescripcionCaja FROM Cajas WHERE ncaja=?", 1};
inline const ComandoAlmacenado kDamePuntosArticulo{
    "DamePuntosArticulo", "SELECT Puntos FROM MaestroArticulos WHERE codigo=?", 1};
inline const ComandoAlmacenado kSaldoPendienteTarjeta{
    "SaldoPendienteTarjeta", "SELECT SaldoActual FROM Clientes WHERE codinterno=?", 1};

#endif  // ZOV_SALESRULES_COMANDOS_BUSQUEDA_H_
