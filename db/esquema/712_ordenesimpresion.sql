-- The print-order queue: other terminals ask the print station to print a
-- pre-bill, close a table, charge a hotel room, take over a kiosk order or
-- restart the server. The station runs the pending rows in nlinea order
-- and the purges delete the done ones.
CREATE TABLE OrdenesImpresion (
  nlinea int IDENTITY(1,1) NOT NULL PRIMARY KEY,
  Nmesa int,
  Impreso bit,
  Tipo int,
  Caja int,
  operador nvarchar(10) DEFAULT '',
  Formapago nvarchar(10),
  FormaPago1 nvarchar(10),
  FormaPago2 nvarchar(10),
  Tipodocumento nvarchar(5),
  Lineas nvarchar(4000),
  Clientes nvarchar(4000),
  cliente int,
  Descuento float,
  Importe1 float,
  iMPORTE2 float,
  Bote float,
  ModificadorImpresion nvarchar(250),
  ModificadorImpresionCantidad int,
  Comensales int
);
CREATE INDEX ordenesimpresion_pendientes ON OrdenesImpresion (Impreso, nlinea);
