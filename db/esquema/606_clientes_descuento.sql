-- A customer's own discount percentage, which the designed and text-grid
-- document headers make the table's discount when they print the customer;
-- Null for none.
ALTER TABLE Clientes ADD Descuento float;
