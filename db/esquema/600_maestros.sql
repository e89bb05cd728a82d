-- The master tables that start-up reads into memory or completes with the
-- rows the program needs: document counters, payment forms, VAT rates, cash
-- movement types, offers, timetables, holidays, families and their till
-- keys, and access codes.

-- One counter per code (document type letter and series); Numero is the
-- last number issued, as text.
CREATE TABLE ContadorDocumentos (
  Codigo nvarchar(10) NOT NULL PRIMARY KEY,
  Numero nvarchar(20)
);

CREATE TABLE FormasPago (
  Codigo nvarchar(10) NOT NULL PRIMARY KEY,
  Descripcion nvarchar(50),
  TipoImpresion nvarchar(1),
  Orden int
);

-- CodigoIva is the rate in percent; CodigoRecargo the equivalence
-- surcharge rate that goes with it.
CREATE TABLE TiposIva (
  CodigoIva float NOT NULL PRIMARY KEY,
  Descripcion nvarchar(50),
  CodigoRecargo float
);

CREATE TABLE TiposMovCaja (
  Codigo nvarchar(20) NOT NULL PRIMARY KEY,
  Descripcion nvarchar(50)
);

-- HoraInicio and HoraFin are "HH:MM" texts ("NO" for the whole day), Dias
-- weekday letters, DiasFijos dates "dd/mm" joined by "*" or "NO".
CREATE TABLE Ofertas (
  Norden int NOT NULL PRIMARY KEY,
  Descripcion nvarchar(100),
  Familia nvarchar(4),
  Articulo nvarchar(20),
  Tipo nvarchar(20),
  DtoFamilia bit,
  HoraInicio nvarchar(5),
  HoraFin nvarchar(5),
  Dias nvarchar(7),
  DTo float,
  DiasFijos nvarchar(255),
  SinLimiteHora bit,
  SoloClientes bit
);

-- The maximum sales amount of each time slot of a weekday (1 Monday).
CREATE TABLE HorarioDes (
  Dia smallint,
  HoraIni datetime,
  HoraFin datetime,
  importe float
);

-- The time bands in which a till reuses its numbers.
CREATE TABLE HorarioReutiliza (
  Caja nvarchar(3),
  HoraIni datetime,
  HoraFin datetime
);

-- The windows in which the quick products of a tariff code show.
CREATE TABLE rapidoshorario (
  Codigo nvarchar(2),
  HoraIni time(0),
  HoraFin time(0)
);

CREATE TABLE Festivos (
  IDFESTIVOS int IDENTITY(1,1) PRIMARY KEY,
  FECHA datetime NOT NULL,
  DESCRIPCION nvarchar(20) NULL
);

-- The families; Padre is the parent family's code.
CREATE TABLE MaestroFamilia (
  Codigo nvarchar(4) NOT NULL PRIMARY KEY,
  Descripcion nvarchar(50),
  DTactil nvarchar(50),
  Dibujo nvarchar(255),
  Color nvarchar(20),
  ColorTexto nvarchar(20),
  TipoCalifica smallint,
  Padre nvarchar(4),
  VerENBarra bit,
  invent bit
);

-- The family keys of each till, in button order.
CREATE TABLE FamiliaCaja (
  ncaja smallint NOT NULL,
  Codigo nvarchar(4) NOT NULL,
  norden smallint,
  PRIMARY KEY (ncaja, Codigo)
);

-- The access code of each protected operation: one code, or several
-- separated by ",".
CREATE TABLE Claves (
  Codigo nvarchar(20) NOT NULL PRIMARY KEY,
  Valor nvarchar(100),
  Descripcion nvarchar(100)
);

-- The patterns; the start-up asks only whether there are any (MODIFICA_CAN).
CREATE TABLE Patrones (
  Codigo nvarchar(20) NOT NULL PRIMARY KEY,
  Descripcion nvarchar(50)
);
