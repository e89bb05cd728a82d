-- Discounts as staff use them: the line editor's "Descuento" key takes a
-- percentage off the line touched, and the regular customer has a
-- discount of its own, which its documents' headers make the table's.
INSERT INTO Parametros (Codigo, Descripcion, Valor)
VALUES ('DESCUENTOLINEA', 'Descuento en la linea', 'S');
UPDATE Clientes SET Descuento = 5 WHERE CodInterno = '0001';
