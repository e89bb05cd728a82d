-- The kitchen-notice queue: the sales stations insert one row per order
-- line sent to the kitchen; the print station reads the pending ones with
-- a place, prints them and sets Impreso.
CREATE TABLE avisococina (
  Id int IDENTITY(1,1) NOT NULL PRIMARY KEY,
  Nlinea int,
  NMesa int,
  Descripcion nvarchar(100),
  Cantidad float,
  Grupo nvarchar(10),
  LugarPreparacion nvarchar(250),
  Operador nvarchar(10),
  FechaHora datetime,
  Calificador1 nvarchar(50),
  Calificador2 nvarchar(50),
  Calificador3 nvarchar(50),
  Calificador4 nvarchar(50),
  Calificador5 nvarchar(50),
  TipoArticulo nvarchar(1),
  EnviadoDesde nvarchar(50),
  DescripcionMesa nvarchar(50),
  DescripcionLugar nvarchar(50),
  TIPOORDEN smallint DEFAULT 0,
  NLineaActualizar int DEFAULT 0,
  CantidadOriginal float DEFAULT 0,
  NumeroPedido float,
  Estado smallint DEFAULT 0,
  UltimaModificacion datetime,
  Comensales int,
  ParaLlevar bit DEFAULT 0,
  ArticulosPonerExtras nvarchar(250),
  Codigo nvarchar(20),
  Impreso bit DEFAULT 0
);
-- The station's reads go through the pending rows only, so a cycle costs
-- the same with a million printed rows: in id order, and by time for the
-- last day's pending rows and the table-change rewrites.
CREATE INDEX avisococina_pendientes ON avisococina (Impreso, Id);
CREATE INDEX avisococina_pendientes_fecha ON avisococina (Impreso, FechaHora);
-- The start-up purge of old rows.
CREATE INDEX avisococina_fecha ON avisococina (FechaHora);
-- The earlier state of an updated line, and an order moved to another table.
CREATE INDEX avisococina_actualiza ON avisococina (NLineaActualizar, Id);
CREATE INDEX avisococina_pedido ON avisococina (NumeroPedido);
