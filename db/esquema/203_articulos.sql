-- The articles.
CREATE TABLE MaestroArticulos (
  Codigo nvarchar(20) NOT NULL PRIMARY KEY,
  CodigoFamilia nvarchar(4),
  CodigoBarras nvarchar(50),
  Descripcion nvarchar(100),
  DescripcionTactil nvarchar(50),
  TipoArticulo nvarchar(1),
  Vendible bit,
  orden int,
  LugarPreparacion nvarchar(200),
  PVP1 float,
  PVP2 float,
  PVP3 float,
  PVP4 float,
  PVP5 float,
  PVP6 float,
  PVP7 float,
  PVP8 float,
  PVP9 float,
  PVP10 float,
  PararCantidad bit,
  Calificador int,
  IVAarticulo float,
  Foto nvarchar(255),
  Puntos int,
  Perecedero bit,
  StockMax float,
  StockMin float,
  IvaCompra float,
  Stock float,
  costo float,
  EsCompra bit,
  Codigobarras2 nvarchar(50),
  Codigobarras3 nvarchar(50),
  Codigobarras4 nvarchar(50),
  Codigobarras5 nvarchar(50),
  Codigobarras6 nvarchar(50),
  RecargoEquivalencia float,
  FechaCaducidad datetime,
  FechaCreacion datetime,
  Almacen nvarchar(10)
);
-- The article keys list one family; the scanner looks up a barcode.
CREATE INDEX codigofamilia ON MaestroArticulos (CodigoFamilia);
CREATE INDEX codigobarras ON MaestroArticulos (CodigoBarras);

-- Shop articles sold in sizes and colours: the master article's two extras
-- groups (rows and columns) and the articles of each group.
CREATE TABLE escandallos (
  codigo nvarchar(20) NOT NULL PRIMARY KEY,
  codextras int,
  loca int
);
CREATE TABLE Extras (
  codextras int NOT NULL,
  CodArticulo nvarchar(20) NOT NULL,
  PRIMARY KEY (codextras, CodArticulo)
);
