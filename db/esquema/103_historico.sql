-- The closed sales and day closings, the cash counts, drawer openings and
-- the stock of the stores: the emergency copy clears them, and its blank
-- check reads Zetas. Each table holds the columns these uses need; the
-- subsystems that write them complete them.
CREATE TABLE Ventas (Z int, Documento nvarchar(20), Fecha datetime, Importe float, Tipo nvarchar(1), Procesado bit);
CREATE TABLE VentasR (Z int, Documento nvarchar(20), Fecha datetime, Importe float, Procesado bit);
CREATE TABLE LineasVentas (Z int, Documento nvarchar(20), Nlinea int, Codigo nvarchar(20), Cantidad float, Importe float);
CREATE TABLE LineasVentasR (Z int, Documento nvarchar(20), Nlinea int, Codigo nvarchar(20), Cantidad float, Importe float);
CREATE TABLE Zetas (Z int, Caja nvarchar(3), Fecha datetime, Importe float);
CREATE TABLE ZetasR (Z int, Caja nvarchar(3), Fecha datetime, Importe float);
CREATE TABLE CuadresCaja (Z int, Caja nvarchar(3), Fecha datetime, Importe float);
-- The drawer openings without a sale: one row per till, operator and Z
-- state, whose Veces grows with each opening while Z is 0.
CREATE TABLE AperturaCajon (Caja nvarchar(3), CodigoOperador nvarchar(10), NombreOperador nvarchar(50), Veces int, Z int);
CREATE TABLE almacenproductos (Codigo nvarchar(20), Almacen nvarchar(10), Stock float);
