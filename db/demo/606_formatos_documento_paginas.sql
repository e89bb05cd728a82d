-- The demo's A4 invoice and the invoice sent by e-mail over several pages:
-- each page after the first shows the total carried from the pages before
-- it under the column headings, and the footer sits below the body (a page
-- printer places footer elements on the page, not within the footer).
INSERT INTO FacturaCuerpo (NFactura, TipoDato, Texto, Columna, Fila, Fuente, Tamaño, Negrita, EsNumero, Alto, Color, FormatoDecimal)
VALUES (1, 'SUMAYSIGUE', 'Suma anterior', 13.5, 8.5, 'Arial', 9, 1, 0, 0, '0', 0),
       (2, 'SUMAYSIGUE', 'Suma anterior', 13.5, 8.5, 'Arial', 9, 1, 0, 0, '0', 0);
DELETE FROM FacturaPie WHERE NFactura IN (1, 2);
-- Each rate's base and VAT on a row of their own under their headings, the
-- total below them: four rates still end within the footer.
INSERT INTO FacturaPie (NFactura, TipoDato, Texto, Columna, Fila, Fuente, Tamaño, Negrita, EsNumero, Alto, Color, FormatoDecimal)
VALUES (1, 'LINEA', '', 1, 24.2, 'Arial', 0, 0, 0, 20, '0', 0),
       (1, 'FORMAPAGO', '', 1, 24.5, 'Arial', 9, 0, 0, 0, '0', 0),
       (1, 'TEXTO', 'Base imponible', 10.5, 24.5, 'Arial', 9, 1, 0, 0, '0', 0),
       (1, 'TEXTO', 'IVA', 15, 24.5, 'Arial', 9, 1, 0, 0, '0', 0),
       (1, 'BASE', '', 10.5, 25, 'Arial', 9, 0, 1, 8, '0', 1),
       (1, 'IVA', '', 15, 25, 'Arial', 9, 0, 1, 8, '0', 1),
       (1, 'CUADRADORELLENO', '', 11.8, 26, 'Arial', 0.8, 0, 0, 8.4, '15132390', 0),
       (1, 'TEXTO', 'TOTAL', 12, 26.1, 'Arial', 11, 1, 0, 0, '0', 0),
       (1, 'TOTAL', '', 17, 26.1, 'Arial', 11, 1, 1, 8, '0', 1),
       -- Under certified invoicing the fiscal identifier, then its 3 cm QR
       -- beside the thanks, within the page.
       (1, 'QR', '', 1, 25, 'Arial', 3, 0, 0, 3, '0', 0),
       (1, 'TEXTO', 'Gracias por su visita', 4.5, 27, 'Arial', 9, 0, 0, 0, '0', 0);
INSERT INTO FacturaPie (NFactura, TipoDato, Texto, Columna, Fila, Fuente, Tamaño, Negrita, EsNumero, Alto, Color, FormatoDecimal)
SELECT 2, TipoDato, Texto, Columna, Fila, Fuente, Tamaño, Negrita, EsNumero, Alto, Color, FormatoDecimal
FROM FacturaPie WHERE NFactura = 1 AND Texto <> 'Gracias por su visita';
INSERT INTO FacturaPie (NFactura, TipoDato, Texto, Columna, Fila, Fuente, Tamaño, Negrita, EsNumero, Alto, Color, FormatoDecimal)
VALUES (2, 'TEXTO', 'Factura enviada por correo electrónico. Gracias por su visita', 4.5, 27, 'Arial', 9, 0, 0, 0, '0', 0);
-- The ticket-sized invoice's VAT rows under its base rows, with room for
-- two rates.
UPDATE FacturaPie SET Fila = Fila + 1 WHERE NFactura = 3 AND Fila >= 2.1;
UPDATE FacturaPie SET Fila = Fila + 0.5 WHERE NFactura = 3 AND Fila >= 1.6 AND Fila < 2.1;
