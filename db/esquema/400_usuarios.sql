-- The groups of users and the users with their access codes. A user's
-- Descripcion is its access code, or several separated by ","; Grupo names
-- a group by its Descripcion.
CREATE TABLE Grupos (
  Descripcion nvarchar(50) NOT NULL PRIMARY KEY
);

CREATE TABLE Usuarios (
  Descripcion nvarchar(100),
  Grupo nvarchar(50)
);
