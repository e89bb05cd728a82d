-- The hotel program's database of the demo (C:\tz4600\DATOS.MDB): its
-- rooms with their guests, and the charges the tills send to the rooms.
CREATE TABLE habitaciones (
  numhab int NOT NULL PRIMARY KEY,
  nombre1 nvarchar(50),
  nombre2 nvarchar(50)
);
CREATE TABLE CARGOS (
  DOCUMENTO nvarchar(20),
  FECHA nvarchar(20),
  NUMHAB int,
  DEPARTAMENTO nvarchar(50),
  BASEIMPONIBE nvarchar(30),
  TIVA int,
  POSICION int
);
INSERT INTO habitaciones (numhab, nombre1, nombre2) VALUES (101, 'Ana Ruiz', 'Luis Gil');
INSERT INTO habitaciones (numhab, nombre1, nombre2) VALUES (102, 'Marta Soler', NULL);
INSERT INTO habitaciones (numhab, nombre1, nombre2) VALUES (205, 'Peter Smith', 'Jane Smith');
