-- A regular customer of the demo restaurant whose bill takes the beers'
-- three-for-two and the desserts' evening discount (noferta: offer numbers
-- joined by "*"), with the tax number and address its invoices carry.
INSERT INTO Clientes (CodInterno, Nombre, noferta, Dni, Direccion, CodigoPostal, poblacion, provincia)
VALUES ('0001', 'Cliente habitual', '1*3', '12345678Z', 'Plaza del Sol, 3', '28013', 'Madrid', 'Madrid');
