-- The log of cancelled and changed order lines, which also holds the audit
-- rows of cancelled documents and of cash drawer openings ("***" texts).
-- The indexes on fecha and hora keep the names the one-time normalisation
-- drops and creates again.
CREATE TABLE Anulaciones (
  Camarero nvarchar(50),
  Cantidad float,
  Descripcion nvarchar(255),
  Fecha datetime,
  Hora time(0),
  Impreso bit,
  ImpresoLugar bit,
  LugarServicio nvarchar(50),
  nMesa nvarchar(50),
  Pvp float,
  Z int,
  Familia nvarchar(20),
  Caja int
);
CREATE INDEX fecha ON Anulaciones (Fecha);
CREATE INDEX hora ON Anulaciones (Hora);
