-- What the collection of a table reads and writes beyond the sale records
-- (a table's Reserva comes with the master data's upgrade at start-up):
-- the reservation linked to a table and its state once the table is
-- collected, the customer's digital-receipt identity, the print modifiers
-- a close order names, and the card terminal's receipts of each card sale.
ALTER TABLE Reservas ADD STATUS int, STATUSESTRIX int, NUMERODOCUMENTO nvarchar(20), reserva_cover nvarchar(50), reservacover nvarchar(50);
ALTER TABLE Clientes ADD fandolqr nvarchar(100);

CREATE TABLE modificadoresImpresion (
  codigo int NOT NULL PRIMARY KEY,
  Descripcion nvarchar(50)
);

-- The room charges of recorded sales that the hotel database has not taken
-- yet: written with the sale, sent after its commit, and kept (and sent
-- again) while the hotel cannot be reached.
CREATE TABLE CargosHabitacionPendientes (
  DOCUMENTO nvarchar(20) NOT NULL PRIMARY KEY,
  FECHA nvarchar(20),
  NUMHAB int,
  DEPARTAMENTO nvarchar(50),
  BASEIMPONIBE nvarchar(30),
  TIVA float,
  POSICION int
);
