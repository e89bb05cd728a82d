-- The printer profiles: which kitchen printers (ImpresorasCocina.Grupo of
-- each computer) work on which weekdays, hours and service places, and the
-- ticket and invoice printers that go with them. The program creates the
-- table when an older database lacks it, with the same columns.
CREATE TABLE ImpresorasRemotasPerfiles (
  id int IDENTITY(1,1) NOT NULL PRIMARY KEY,
  Codigo int,
  Descripcion nvarchar(50),
  Dias nvarchar(7),
  HoraInicio nvarchar(5),
  HoraFin nvarchar(5),
  Emergencias bit,
  Lugares nvarchar(250),
  ticketpda nvarchar(100),
  facturapda nvarchar(100)
);
-- The course types the kitchen slips print their headings for.
CREATE TABLE TiposPlatos (
  Codigo nvarchar(10) NOT NULL PRIMARY KEY,
  Descripcion nvarchar(50),
  Color nvarchar(20)
);
