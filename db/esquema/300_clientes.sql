-- The customers. CodInterno is the code the tables, documents and card
-- lookups name a customer by; SaldoActual is the balance of the customer's
-- prepaid or points card.
CREATE TABLE Clientes (
  CodInterno nvarchar(20) NOT NULL PRIMARY KEY,
  Nombre nvarchar(100),
  Dni nvarchar(20),
  Telefono nvarchar(20),
  Direccion nvarchar(100),
  poblacion nvarchar(50),
  CodigoPostal nvarchar(10),
  provincia nvarchar(50),
  Puntos float,
  SaldoActual float,
  Observaciones nvarchar(255)
);
