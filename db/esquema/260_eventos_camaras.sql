-- The events the camera-control program queues for the CCTV recorder: each
-- is Enviado once the recorder took it, or Fallido when it waited too long;
-- the sales window's tick marks the failures and purges the old ones.
CREATE TABLE EventosCamaras (
  Id int IDENTITY(1,1) NOT NULL PRIMARY KEY,
  FechaHora datetime NOT NULL,
  Codigo int,
  Texto nvarchar(255),
  Enviado bit NOT NULL DEFAULT 0,
  Fallido bit NOT NULL DEFAULT 0
);
CREATE INDEX EventosCamarasFecha ON EventosCamaras (FechaHora);
