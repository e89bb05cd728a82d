-- The installation-wide parameters, one row per code. Codigo is the key:
-- the start-up adds only the rows of codes it did not read, so a code is
-- never stored twice.
CREATE TABLE Parametros (
  Codigo nvarchar(50) NOT NULL PRIMARY KEY,
  Descripcion nvarchar(255),
  Valor nvarchar(255)
);
