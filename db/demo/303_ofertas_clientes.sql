-- A regular customer of the demo restaurant whose bill takes the beers'
-- three-for-two and the desserts' evening discount (noferta: offer numbers
-- joined by "*").
INSERT INTO Clientes (CodInterno, Nombre, noferta) VALUES ('0001', 'Cliente habitual', '1*3');
