-- The document layouts users design, read once at start-up: one dimension row
-- per layout number NFactura (paper width, header, body and footer heights, in
-- centimetres on a page printer, in characters and lines on a slip printer),
-- and the elements of each section placed at Columna and Fila, with the
-- font, size, bold, colour and number format they print in. TipoDato says
-- what an element prints.
CREATE TABLE DimensionFactura (
  NFactura int NOT NULL,
  AnchoPapel float,
  CabeceraAlto float,
  CuerpoAlto float,
  PieAlto float,
  CargaCentral bit DEFAULT 0,
  Descripcion nvarchar(50)
);

CREATE TABLE FacturaCabecera (
  NFactura int NOT NULL,
  TipoDato nvarchar(30),
  Texto nvarchar(255),
  Columna float,
  Fila float,
  Fuente nvarchar(50),
  Tamaño float,
  Negrita bit,
  EsNumero bit,
  Alto float,
  Color nvarchar(20),
  FormatoDecimal bit
);

CREATE TABLE FacturaCuerpo (
  NFactura int NOT NULL,
  TipoDato nvarchar(30),
  Texto nvarchar(255),
  Columna float,
  Fila float,
  Fuente nvarchar(50),
  Tamaño float,
  Negrita bit,
  EsNumero bit,
  Alto float,
  Color nvarchar(20),
  FormatoDecimal bit
);

CREATE TABLE FacturaPie (
  NFactura int NOT NULL,
  TipoDato nvarchar(30),
  Texto nvarchar(255),
  Columna float,
  Fila float,
  Fuente nvarchar(50),
  Tamaño float,
  Negrita bit,
  EsNumero bit,
  Alto float,
  Color nvarchar(20),
  FormatoDecimal bit
);
