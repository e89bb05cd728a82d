-- The reservations.
CREATE TABLE Reservas (
  NRESERVA int IDENTITY(1,1) NOT NULL PRIMARY KEY,
  fecha datetime,
  hora time(0),
  avisado bit,
  Duracion datetime,
  FechaContinuacion datetime
);
CREATE INDEX fecha ON Reservas (fecha);
