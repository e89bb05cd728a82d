-- The demo's designed layouts print a discounted document's discount
-- between its lines and its total, so that the three add up on the paper.
-- On the A4 invoice and the one sent by e-mail it is the first row of the
-- total's box, which grows to hold it, the total below it (so four rates
-- still end within the footer); on the ticket-sized invoice it is the row
-- under the rule, the rows below it half a centimetre lower.
UPDATE FacturaPie SET Tamaño = 0.95 WHERE NFactura IN (1, 2) AND TipoDato = 'CUADRADORELLENO';
UPDATE FacturaPie SET Fila = 26.45 WHERE NFactura IN (1, 2) AND Fila = 26.1;
INSERT INTO FacturaPie (NFactura, TipoDato, Texto, Columna, Fila, Fuente, Tamaño, Negrita, EsNumero, Alto, Color, FormatoDecimal)
VALUES (1, 'DESCUENTO', 'Dto', 12, 26.05, 'Arial', 9, 0, 0, 0, '0', 0),
       (2, 'DESCUENTO', 'Dto', 12, 26.05, 'Arial', 9, 0, 0, 0, '0', 0);
UPDATE FacturaPie SET Fila = Fila + 0.5 WHERE NFactura = 3 AND Fila >= 0.5;
INSERT INTO FacturaPie (NFactura, TipoDato, Texto, Columna, Fila, Fuente, Tamaño, Negrita, EsNumero, Alto, Color, FormatoDecimal)
VALUES (3, 'DESCUENTO', 'Dto', 0.3, 0.5, 'Arial', 8, 0, 0, 0, '0', 0);
