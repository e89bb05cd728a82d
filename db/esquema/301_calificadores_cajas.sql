-- The modifiers an order line may carry (its Calificador1 to Calificador5
-- name them by codigo; 0 is none).
CREATE TABLE Calificadores (
  codigo int NOT NULL PRIMARY KEY,
  Descripcion nvarchar(50)
);

-- The tills, by number.
CREATE TABLE Cajas (
  ncaja int NOT NULL PRIMARY KEY,
  DescripcionCaja nvarchar(50)
);
