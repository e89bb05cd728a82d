-- The drawer openings without a sale: one row per till, operator and Z
-- state, whose Veces grows with each opening while Z is 0.
CREATE TABLE AperturaCajon (
  Caja nvarchar(3),
  CodigoOperador nvarchar(10),
  NombreOperador nvarchar(50),
  Veces int,
  Z int
);
CREATE INDEX cajaoperador ON AperturaCajon (Caja, CodigoOperador);
