-- The stations of the installation; the connection probe reads it.
CREATE TABLE equiposred (
  Nombre nvarchar(50) NOT NULL PRIMARY KEY,
  Descripcion nvarchar(100)
);
