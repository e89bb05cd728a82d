-- The demo's designed layouts: 1 the invoice on an A4 page, 2 the invoice
-- sent by e-mail as a PDF, 3 the invoice the size of a ticket (8 cm paper).
-- Places and sizes are centimetres; the demo station's local parameters
-- FACTURASNUMERO, FACTURASNUMERO_EMAIL and TICKETNUMERO name them.
INSERT INTO DimensionFactura (NFactura, AnchoPapel, CabeceraAlto, CuerpoAlto, PieAlto, CargaCentral, Descripcion)
VALUES (1, 21, 9, 15, 4, 0, 'Factura A4'),
       (2, 21, 9, 15, 4, 0, 'Factura por correo'),
       (3, 8, 4, 10, 4, 0, 'Factura ticket');

-- Layout 1: the business and the document on the left, the customer in a
-- box on the right, a rule and the column headings above the lines. The
-- box's text keeps it an outline also where a reprinted invoice's header
-- fills a box without one.
INSERT INTO FacturaCabecera (NFactura, TipoDato, Texto, Columna, Fila, Fuente, Tamaño, Negrita, EsNumero, Alto, Color, FormatoDecimal)
VALUES (1, 'TEXTO', 'RESTAURANTE DEMO', 1, 1, 'Arial', 16, 1, 0, 0, '0', 0),
       (1, 'TEXTO', 'Calle Mayor, 1 - NIF B00000000', 1, 1.9, 'Arial', 9, 0, 0, 0, '0', 0),
       (1, 'CUADRADO', 'SinRelleno', 11, 1, 'Arial', 3, 0, 0, 9, '0', 0),
       (1, 'NOMBRE', 'Cliente:', 11.3, 1.3, 'Arial', 9, 0, 0, 0, '0', 0),
       (1, 'DIRECCION', 'Dirección:', 11.3, 1.9, 'Arial', 9, 0, 0, 0, '0', 0),
       (1, 'POBLACION', 'Población:', 11.3, 2.5, 'Arial', 9, 0, 0, 0, '0', 0),
       (1, 'DNI', 'NIF:', 11.3, 3.1, 'Arial', 9, 0, 0, 0, '0', 0),
       (1, 'TIPODOCUMENTO', '', 1, 4.5, 'Arial', 14, 1, 0, 0, '0', 0),
       (1, 'NDOCUMENTO', 'Número', 1, 5.3, 'Arial', 10, 1, 0, 0, '0', 0),
       (1, 'FECHA', 'Fecha:', 1, 5.9, 'Arial', 10, 0, 0, 0, '0', 0),
       (1, 'NMESA', '', 1, 6.5, 'Arial', 10, 0, 0, 0, '0', 0),
       (1, 'OPERADOR', 'Le atendió:', 11, 5.3, 'Arial', 10, 0, 0, 0, '0', 0),
       (1, 'COMENSALES', 'Comensales:', 11, 5.9, 'Arial', 10, 0, 0, 0, '0', 0),
       (1, 'DOCANULA', '', 11, 6.5, 'Arial', 10, 1, 0, 0, '255', 0),
       (1, 'LINEA', '', 1, 7.6, 'Arial', 0, 0, 0, 20, '0', 0),
       (1, 'TEXTO', 'Cant.', 1, 8, 'Arial', 9, 1, 0, 0, '0', 0),
       (1, 'TEXTO', 'Descripción', 3, 8, 'Arial', 9, 1, 0, 0, '0', 0),
       (1, 'TEXTO', 'Precio', 13.5, 8, 'Arial', 9, 1, 0, 0, '0', 0),
       (1, 'TEXTO', 'Importe', 17.5, 8, 'Arial', 9, 1, 0, 0, '0', 0);

INSERT INTO FacturaCuerpo (NFactura, TipoDato, Texto, Columna, Fila, Fuente, Tamaño, Negrita, EsNumero, Alto, Color, FormatoDecimal)
VALUES (1, 'CANTIDAD', '', 1, 0, 'Arial', 9, 0, 1, 4, '0', 0),
       (1, 'DESCRIPCION', '', 3, 0, 'Arial', 9, 0, 0, 40, '0', 0),
       (1, 'PUNITARIO', '', 13, 0, 'Arial', 9, 0, 1, 8, '0', 1),
       (1, 'IMPORTE', '', 17, 0, 'Arial', 9, 0, 1, 8, '0', 1);

INSERT INTO FacturaPie (NFactura, TipoDato, Texto, Columna, Fila, Fuente, Tamaño, Negrita, EsNumero, Alto, Color, FormatoDecimal)
VALUES (1, 'LINEA', '', 1, 0.2, 'Arial', 0, 0, 0, 20, '0', 0),
       (1, 'FORMAPAGO', '', 1, 0.5, 'Arial', 9, 0, 0, 0, '0', 0),
       (1, 'TEXTO', 'Base imponible', 12, 0.5, 'Arial', 9, 0, 0, 0, '0', 0),
       (1, 'BASE', '', 17, 0.5, 'Arial', 9, 0, 1, 8, '0', 1),
       (1, 'TEXTO', 'IVA', 12, 1.1, 'Arial', 9, 0, 0, 0, '0', 0),
       (1, 'IVA', '', 17, 1.1, 'Arial', 9, 0, 1, 8, '0', 1),
       (1, 'CUADRADORELLENO', '', 11.8, 1.7, 'Arial', 0.8, 0, 0, 8.4, '15132390', 0),
       (1, 'TEXTO', 'TOTAL', 12, 1.8, 'Arial', 11, 1, 0, 0, '0', 0),
       (1, 'TOTAL', '', 17, 1.8, 'Arial', 11, 1, 1, 8, '0', 1),
       (1, 'TEXTO', 'Gracias por su visita', 1, 3.2, 'Arial', 9, 0, 0, 0, '0', 0);

-- Layout 2: the same invoice for the PDF sent by e-mail, with its own note.
INSERT INTO FacturaCabecera (NFactura, TipoDato, Texto, Columna, Fila, Fuente, Tamaño, Negrita, EsNumero, Alto, Color, FormatoDecimal)
SELECT 2, TipoDato, Texto, Columna, Fila, Fuente, Tamaño, Negrita, EsNumero, Alto, Color, FormatoDecimal
FROM FacturaCabecera WHERE NFactura = 1;
INSERT INTO FacturaCuerpo (NFactura, TipoDato, Texto, Columna, Fila, Fuente, Tamaño, Negrita, EsNumero, Alto, Color, FormatoDecimal)
SELECT 2, TipoDato, Texto, Columna, Fila, Fuente, Tamaño, Negrita, EsNumero, Alto, Color, FormatoDecimal
FROM FacturaCuerpo WHERE NFactura = 1;
INSERT INTO FacturaPie (NFactura, TipoDato, Texto, Columna, Fila, Fuente, Tamaño, Negrita, EsNumero, Alto, Color, FormatoDecimal)
SELECT 2, TipoDato, Texto, Columna, Fila, Fuente, Tamaño, Negrita, EsNumero, Alto, Color, FormatoDecimal
FROM FacturaPie WHERE NFactura = 1 AND Texto <> 'Gracias por su visita';
INSERT INTO FacturaPie (NFactura, TipoDato, Texto, Columna, Fila, Fuente, Tamaño, Negrita, EsNumero, Alto, Color, FormatoDecimal)
VALUES (2, 'TEXTO', 'Factura enviada por correo electrónico. Gracias por su visita', 1, 3.2, 'Arial', 9, 0, 0, 0, '0', 0);

-- Layout 3: the invoice on 8 cm ticket paper, the document's data under the
-- business (the elements of the ticket header lines 1 to 3, centred, each
-- printed while its ticket line has a text), one line per row and the
-- totals.
INSERT INTO FacturaCabecera (NFactura, TipoDato, Texto, Columna, Fila, Fuente, Tamaño, Negrita, EsNumero, Alto, Color, FormatoDecimal)
VALUES (3, 'CABECERA1', 'RESTAURANTE DEMO', 0, 0, 'Arial', 12, 1, 0, 0, '0', 0),
       (3, 'CABECERA2', 'Calle Mayor, 1', 0, 0, 'Arial', 9, 0, 0, 0, '0', 0),
       (3, 'CABECERA3', 'NIF B00000000', 0, 0, 'Arial', 9, 0, 0, 0, '0', 0),
       (3, 'TIPODOCUMENTO', '', 0.3, 0, 'Arial', 10, 1, 0, 0, '0', 0),
       (3, 'NDOCUMENTO', '', 0.3, 0.5, 'Arial', 9, 0, 0, 0, '0', 0),
       (3, 'FECHA', '', 0.3, 1, 'Arial', 9, 0, 0, 0, '0', 0),
       (3, 'NMESA', '', 0.3, 1.5, 'Arial', 9, 0, 0, 0, '0', 0),
       (3, 'OPERADOR', 'Le atendió:', 0.3, 2, 'Arial', 9, 0, 0, 0, '0', 0),
       (3, 'NOMBRE', 'Cliente:', 0.3, 2.5, 'Arial', 9, 0, 0, 0, '0', 0),
       (3, 'LINEA', '', 0.3, 3.1, 'Arial', 0, 0, 0, 7.7, '0', 0);

INSERT INTO FacturaCuerpo (NFactura, TipoDato, Texto, Columna, Fila, Fuente, Tamaño, Negrita, EsNumero, Alto, Color, FormatoDecimal)
VALUES (3, 'CANTIDAD', '', 0.3, 0, 'Arial', 8, 0, 1, 3, '0', 0),
       (3, 'DESCRIPCION', '', 1.3, 0, 'Arial', 8, 0, 0, 22, '0', 0),
       (3, 'IMPORTE', '', 5.6, 0, 'Arial', 8, 0, 1, 7, '0', 1);

INSERT INTO FacturaPie (NFactura, TipoDato, Texto, Columna, Fila, Fuente, Tamaño, Negrita, EsNumero, Alto, Color, FormatoDecimal)
VALUES (3, 'LINEA', '', 0.3, 0.2, 'Arial', 0, 0, 0, 7.7, '0', 0),
       (3, 'TEXTO', 'TOTAL', 0.3, 0.5, 'Arial', 11, 1, 0, 0, '0', 0),
       (3, 'TOTAL', '', 4.6, 0.5, 'Arial', 11, 1, 1, 7, '0', 1),
       (3, 'TEXTO', 'Base', 0.3, 1.2, 'Arial', 8, 0, 0, 0, '0', 0),
       (3, 'BASE', '', 5.6, 1.2, 'Arial', 8, 0, 1, 7, '0', 1),
       (3, 'TEXTO', 'IVA', 0.3, 1.6, 'Arial', 8, 0, 0, 0, '0', 0),
       (3, 'IVA', '', 5.6, 1.6, 'Arial', 8, 0, 1, 7, '0', 1),
       (3, 'FORMAPAGO', '', 0.3, 2.1, 'Arial', 8, 0, 0, 0, '0', 0),
       (3, 'ENTREGADO', 'Entregado:', 0.3, 2.5, 'Arial', 8, 0, 0, 0, '0', 0),
       (3, 'DEVOLUCION', 'Cambio:', 0.3, 2.9, 'Arial', 8, 0, 0, 0, '0', 0),
       -- Under certified invoicing the fiscal identifier and its 3 cm QR,
       -- then the thanks.
       (3, 'QR', '', 0.3, 3.5, 'Arial', 3, 0, 0, 3, '0', 0),
       (3, 'TEXTO', 'Gracias por su visita', 0, 6.6, 'Arial', 8, 0, 0, 0, '0', 0);
