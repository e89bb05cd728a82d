-- The restaurant's count of wrong codes in a row per kind of code (the
-- users' codes "USUARIOS", each access key by its Codigo in Claves), which
-- every till adds to and reads, and when the last one was given (Hora: the
-- milliseconds of the civil time of the till that counted it). A right code
-- deletes its kind's row.
CREATE TABLE ClavesErroneas (
  Tipo nvarchar(50) NOT NULL PRIMARY KEY,
  Seguidas int NOT NULL,
  Hora float NOT NULL
);
