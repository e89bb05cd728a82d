-- What the collection of a table reads and writes beyond the sale records:
-- the reservation linked to a table and its state once the table is
-- collected, the customer's digital-receipt identity, the print modifiers
-- a close order names, and the card terminal's receipts of each card sale.
ALTER TABLE DefMesas ADD Reserva nvarchar(20);
ALTER TABLE Reservas ADD STATUS int, STATUSESTRIX int, NUMERODOCUMENTO nvarchar(20), reserva_cover nvarchar(50), reservacover nvarchar(50);
ALTER TABLE Clientes ADD fandolqr nvarchar(100);

CREATE TABLE modificadoresImpresion (
  codigo int NOT NULL PRIMARY KEY,
  Descripcion nvarchar(50)
);

CREATE TABLE TARJETA_VENTAS (
  nlinea int IDENTITY(1,1) NOT NULL PRIMARY KEY,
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
CREATE INDEX doc ON TARJETA_VENTAS (doc);

-- The room charges of recorded sales that the hotel database has not taken
-- yet: written with the sale, sent after its commit, and kept (and sent
-- again) while the hotel cannot be reached.
CREATE TABLE CargosHabitacionPendientes (
  DOCUMENTO nvarchar(20) NOT NULL PRIMARY KEY,
  FECHA nvarchar(20),
  NUMHAB int,
  DEPARTAMENTO nvarchar(50),
  BASEIMPONIBE nvarchar(30),
  TIVA float,
  POSICION int
);
