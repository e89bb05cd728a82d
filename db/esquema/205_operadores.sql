-- The operators (waiters).
CREATE TABLE Operadores (
  Codigo nvarchar(10) NOT NULL PRIMARY KEY,
  Nombre nvarchar(50),
  Foto nvarchar(255),
  Activo bit,
  CodigoBarras nvarchar(100),
  Reparto bit,
  Comision float
);
