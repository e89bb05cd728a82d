-- The backup copy jobs of the shutdown, run in Orden order: Origen is a
-- folder followed by a file name or a pattern ("C:\datos\*.MDB"), Destino
-- the folder the matching files are copied into.
CREATE TABLE CopiasSeguridad (
  Origen nvarchar(255),
  Destino nvarchar(255),
  Orden int
);
