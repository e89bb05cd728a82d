-- The sale documents of the open day: headers, lines and the payments and
-- amounts due of each document. The Z closing moves them to the day's
-- history tables. A document's key (Documento, NDocumento) is its type,
-- series and number ("TA0000000000123").
CREATE TABLE VentasSinZeta (
  Año int,
  Base float,
  Cliente nvarchar(20),
  Documento nvarchar(20) NOT NULL,
  Fecha datetime,
  FormaPago nvarchar(10),
  Hora time(0),
  Importe float,
  IVA float,
  Mesa nvarchar(20),
  nComensales smallint,
  Numero int,
  Operador int,
  Serie nvarchar(5),
  Tipo nvarchar(2),
  Z int,
  Caja int,
  CodImpresion nvarchar(20),
  NumImpresion int,
  Descuento float,
  ImporteDescuento float,
  DocumentoAnula nvarchar(20),
  FormaPago1 nvarchar(10),
  FormaPago2 nvarchar(10),
  Importe1 float,
  Importe2 float,
  HoraInicio time(0),
  DiaInicio datetime,
  Devido float,
  Marcado bit,
  Procesado bit
);
CREATE INDEX Documento ON VentasSinZeta (Documento, Caja);
CREATE INDEX CajaZ ON VentasSinZeta (Caja, Z);

CREATE TABLE LineasVentasSinZeta (
  Cantidad float,
  codigoarticulo nvarchar(20),
  CodigoFamilia nvarchar(10),
  DESCRIPCION nvarchar(100),
  Documento nvarchar(20) NOT NULL,
  Linea int,
  Numerico float,
  Operador int,
  PUnitario float,
  TipoArticulo nvarchar(2),
  IvaArticulo float,
  Caja int,
  Recargo float,
  RecargoImporte float
);
CREATE INDEX Documento ON LineasVentasSinZeta (Documento, Linea);

CREATE TABLE Cobros (
  Año int,
  FormaCobro nvarchar(10),
  ImporteCobrado float,
  ImporteDebido float,
  NDocumento nvarchar(20),
  Ncaja int,
  Observaciones nvarchar(100),
  Serie nvarchar(5),
  Z int
);
CREATE INDEX NDocumento ON Cobros (NDocumento);
CREATE INDEX NcajaZ ON Cobros (Ncaja, Z);
