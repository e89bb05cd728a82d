-- The order lines of every open restaurant table; NMESA tells the tables
-- apart and Nlinea, an identity, names one line over the whole table.
CREATE TABLE mesas (
  Nlinea int IDENTITY(1,1) NOT NULL,
  NMESA nvarchar(50),
  CAJA nvarchar(3),
  CODIGO nvarchar(20),
  DESCRIPCION nvarchar(100),
  Cantidad float,
  Punitario float,
  Precio float,
  GRupo nvarchar(2),
  Lugarpreparacion nvarchar(200),
  codigofamilia nvarchar(4),
  Operador nvarchar(10),
  Fecha datetime,
  hora time(0),
  norden nvarchar(15),
  impreso bit,
  cocina bit,
  Calificador1 int,
  Calificador2 int,
  Calificador3 int,
  Calificador4 int,
  Calificador5 int,
  puntos int,
  Aceleraborrado bit,
  Casa bit,
  Loca bit,
  TipoArticulo nvarchar(1),
  Ivaarticulo float
);
-- Every station reads and writes the lines of one table at a time.
CREATE INDEX nmesa ON mesas (NMESA);
