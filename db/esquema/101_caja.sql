-- The till's cash: movements in and out (MovCaja, whose Concepto other
-- programs of the suite fill), tips (Bote), and the state of each till's
-- cash session (EstadoSesion, one row per till). The indexes on fecha and
-- hora keep the names the one-time normalisation drops and creates again.
CREATE TABLE MovCaja (
  Z int,
  TMOVIMI nvarchar(20),
  NCaja int,
  Importe float,
  ENTRADA bit,
  Fecha datetime,
  Hora time(0),
  Responsable nvarchar(50),
  Concepto nvarchar(50)
);
CREATE INDEX fecha ON MovCaja (Fecha);
CREATE INDEX hora ON MovCaja (Hora);
CREATE INDEX NCajaZ ON MovCaja (NCaja, Z, Responsable);

CREATE TABLE Bote (
  Fecha datetime,
  FormaPago nvarchar(10),
  Hora time(0),
  Importe float,
  NCaja int,
  Responsable nvarchar(50),
  Z int
);
CREATE INDEX fecha ON Bote (Fecha);
CREATE INDEX hora ON Bote (Hora);

CREATE TABLE EstadoSesion (
  Ncaja int NOT NULL PRIMARY KEY,
  Estado bit,
  FechaCierre datetime,
  FechaInicio nvarchar(30),
  UltimaApertura nvarchar(20)
);
