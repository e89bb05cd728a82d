-- The offers of a customer: offer numbers (Ofertas.Norden) joined by "*";
-- Null, "0" and "NO" mean none.
ALTER TABLE Clientes ADD noferta nvarchar(255);
