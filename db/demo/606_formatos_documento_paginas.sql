-- The demo's A4 invoice and the invoice sent by e-mail over several pages:
-- each page after the first shows the total carried from the pages before
-- it under the column headings, and the footer sits below the body (a page
-- printer places footer elements on the page, not within the footer), its
-- VAT rows under the base rows and the total under them, with room for two
-- rates.
INSERT INTO FacturaCuerpo (NFactura, TipoDato, Texto, Columna, Fila, Fuente, Tamaño, Negrita, EsNumero, Alto, Color, FormatoDecimal)
VALUES (1, 'SUMAYSIGUE', 'Suma anterior', 13.5, 8.5, 'Arial', 9, 1, 0, 0, '0', 0),
       (2, 'SUMAYSIGUE', 'Suma anterior', 13.5, 8.5, 'Arial', 9, 1, 0, 0, '0', 0);
UPDATE FacturaPie SET Fila = Fila + 25 WHERE NFactura IN (1, 2) AND Fila >= 1.5;
UPDATE FacturaPie SET Fila = Fila + 24.5 WHERE NFactura IN (1, 2) AND Fila >= 1 AND Fila < 1.5;
UPDATE FacturaPie SET Fila = Fila + 24 WHERE NFactura IN (1, 2) AND Fila < 1;
-- The ticket-sized invoice's VAT rows under its base rows, with room for
-- two rates.
UPDATE FacturaPie SET Fila = Fila + 1 WHERE NFactura = 3 AND Fila >= 2.1;
UPDATE FacturaPie SET Fila = Fila + 0.5 WHERE NFactura = 3 AND Fila >= 1.6 AND Fila < 2.1;
