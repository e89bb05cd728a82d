-- The time clock's rows: one per clock-in (Tipo "E") or clock-out ("S") of
-- an operator, with the reason of an automatic one ("Salida al cerrar
-- caja"). An operator's last row tells whether it is still clocked in.
CREATE TABLE Fichajes (
  Id int IDENTITY(1,1) NOT NULL PRIMARY KEY,
  Operador nvarchar(10) NOT NULL,
  Fecha datetime NOT NULL,
  Tipo nvarchar(1) NOT NULL,
  Motivo nvarchar(50)
);
CREATE INDEX OperadorId ON Fichajes (Operador, Id);
