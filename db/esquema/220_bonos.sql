-- The voucher cards: each entitles its holder to MaxBono uses of one
-- article (CodArticuloBono an article code) or of any article of a family
-- (BonoFamilia 1, CodArticuloBono the family's code), until FechaCaduca when
-- Caduca is set; Numero counts the uses consumed so far. Every use is a row
-- of HistoricoBonos.
CREATE TABLE Bonos (
  CodigoTarjeta nvarchar(50) NOT NULL,
  Nombre nvarchar(50),
  CodigoCliente nvarchar(20),
  NombreCliente nvarchar(100),
  FechaExpedicion datetime,
  Caduca bit,
  FechaCaduca datetime,
  BonoFamilia bit,
  CodArticuloBono nvarchar(20),
  ArticuloBono nvarchar(100),
  MaxBono float,
  Numero float,
  Observaciones nvarchar(255)
);
CREATE INDEX codigotarjeta ON Bonos (CodigoTarjeta);

CREATE TABLE HistoricoBonos (
  ArticuloBono nvarchar(100),
  Cantidad float,
  CodArticuloBono nvarchar(20),
  CodigoTarjeta nvarchar(50),
  Documento nvarchar(20),
  Fecha datetime,
  Hora time(0),
  NombreOperador nvarchar(50),
  Observaciones nvarchar(255),
  Operador nvarchar(10)
);
