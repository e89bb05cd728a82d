-- The payment devices: the sales the cash recycler confirmed, the amounts
-- charged and given back per document, the card operations the terminal
-- accepted and the customer-card movements they leave.
CREATE TABLE ControlTicketsCajon (
  nlinea int IDENTITY(1,1) PRIMARY KEY,
  doc nvarchar(50),
  Fecha datetime
);

CREATE TABLE ControlTicketsCajonCobrosManuales (
  nlinea int IDENTITY(1,1) PRIMARY KEY,
  cobromanual float,
  importemanual bit,
  cobrado float,
  devolucion float,
  Operadoractual nvarchar(250),
  doc nvarchar(50),
  fecha datetime,
  Tarjetas int DEFAULT 0,
  MasDatos nvarchar(4000) DEFAULT ''
);

CREATE TABLE TARJETA_VENTAS (
  nlinea int IDENTITY(1,1) PRIMARY KEY,
  doc nvarchar(50),
  Fecha nvarchar(10),
  Hora nvarchar(10),
  Tipo nvarchar(50),
  NombreComercio nvarchar(100),
  PoblacionComercio nvarchar(100),
  Firma int,
  FUC nvarchar(100),
  ARC nvarchar(100),
  HCP nvarchar(100),
  IdAplicacion nvarchar(100),
  NombreAplicacion nvarchar(100),
  Nautorizacion nvarchar(100),
  NoperacionPAYTEF nvarchar(100),
  importe float,
  NTarjeta nvarchar(100),
  TipoTarjeta nvarchar(100),
  numeroCopias int,
  MasDatos nvarchar(255),
  MasDatos2 nvarchar(255),
  MasDatos3 nvarchar(255),
  DCC nvarchar(255),
  DCC2 nvarchar(255)
);
CREATE INDEX TarjetaVentasDoc ON TARJETA_VENTAS (doc);

CREATE TABLE movimiento (
  CodigoCliente nvarchar(20),
  Descripcion nvarchar(100),
  Fecha nvarchar(10),
  Hora nvarchar(10),
  importe float,
  NombreCliente nvarchar(100),
  numerodocumento nvarchar(50)
);
