-- The local parameters of the demo station: the main database is the
-- catalog ZUPBASE of the embedded server; the hotel link finds its database.
INSERT INTO ParametrosLocales (Codigo, Descripcion, Valor) VALUES ('RUTA_SERVIDOR_SQL', 'Servidor SQL', 'SERVIDOR');
INSERT INTO ParametrosLocales (Codigo, Descripcion, Valor) VALUES ('NOMBRE_BASE', 'Base de datos', 'ZUPBASE');
INSERT INTO ParametrosLocales (Codigo, Descripcion, Valor) VALUES ('RUTA_SERVIDOR', 'Ruta servidor', 'LOCAL');
INSERT INTO ParametrosLocales (Codigo, Descripcion, Valor) VALUES ('CAJON_AUTO_ON', 'Cajon automatico', 'N');
INSERT INTO ParametrosLocales (Codigo, Descripcion, Valor) VALUES ('CAJON_SERVIDOR', 'Cajon servidor', 'N');
INSERT INTO ParametrosLocales (Codigo, Descripcion, Valor) VALUES ('ES_TIENDA', 'Tienda', 'N');
INSERT INTO ParametrosLocales (Codigo, Descripcion, Valor) VALUES ('VISOR_TIPO', 'Visor', '0');
INSERT INTO ParametrosLocales (Codigo, Descripcion, Valor) VALUES ('BALANZA_TIPO', 'Balanza', '0');
-- The hotel program's database at its default place, C:\tz4600\DATOS.MDB,
-- which zovprepara makes.
INSERT INTO ParametrosLocales (Codigo, Descripcion, Valor) VALUES ('RUTA_HOTEL', 'Ruta hotel', 'LOCAL');
INSERT INTO ParametrosLocales (Codigo, Descripcion, Valor) VALUES ('NOMBRE_HOTEL', 'Hotel', 'DATOS.MDB');
-- The demo's two kitchen printers, both of the profile 1: the kitchen and
-- the bar, each a file printer of the installation (DIR/impresoras/<name>).
INSERT INTO ImpresorasCocina (Codigo, Impresora, impresiondirecta, Puertovirtual, OrdenadorRemoto, Espaciocab, EspacioPie, Emergencias, Grupo) VALUES ('COCINA', 'COCINA', 0, '-', '-', 0, 0, 0, 1);
INSERT INTO ImpresorasCocina (Codigo, Impresora, impresiondirecta, Puertovirtual, OrdenadorRemoto, Espaciocab, EspacioPie, Emergencias, Grupo) VALUES ('BARRA', 'BARRA', 0, '-', '-', 0, 0, 0, 1);
-- The demo's ticket printer: a raw-spooler printer of the generic model,
-- whose jobs zovprepara's folder printers keep as files
-- (DIR/tickets/TICKET CAJA/TICKET-0001.prn, ...).
INSERT INTO ParametrosLocales (Codigo, Descripcion, Valor) VALUES ('PUERTOTICKET', 'Puerto ticket', 'TICKET CAJA');
INSERT INTO ParametrosLocales (Codigo, Descripcion, Valor) VALUES ('IMPRESORATICKET', 'MODELO IMPRESORA', 'EPSON');
-- The demo's ticket header (lines 0 to 5) and footer (6 to 10): the
-- computer's own lines of every ticket it prints.
INSERT INTO DefTi (cod, Linea, Mostrar, Negrita, Expandido) VALUES (1, 'RESTAURANTE DEMO', -1, 0, -1);
INSERT INTO DefTi (cod, Linea, Mostrar, Negrita, Expandido) VALUES (2, 'Calle Mayor, 1', -1, 0, 0);
INSERT INTO DefTi (cod, Linea, Mostrar, Negrita, Expandido) VALUES (3, 'NIF B00000000', -1, -1, 0);
INSERT INTO DefTi (cod, Linea, Mostrar, Negrita, Expandido) VALUES (4, '', 0, 0, 0);
INSERT INTO DefTi (cod, Linea, Mostrar, Negrita, Expandido) VALUES (5, '', 0, 0, 0);
INSERT INTO DefTi (cod, Linea, Mostrar, Negrita, Expandido) VALUES (6, '', 0, 0, 0);
INSERT INTO DefTi (cod, Linea, Mostrar, Negrita, Expandido) VALUES (7, 'Gracias por su visita', -1, -1, 0);
INSERT INTO DefTi (cod, Linea, Mostrar, Negrita, Expandido) VALUES (8, 'IVA incluido', -1, 0, 0);
-- The demo's kitchen printers are page printers: installed printers print
-- their kitchen slips on the page route.
INSERT INTO ParametrosLocales (Codigo, Descripcion, Valor) VALUES ('COCINA_WINDOWS', 'IMPRESION COCINA WINDOWS', 'S');
INSERT INTO ParametrosLocales (Codigo, Descripcion, Valor) VALUES ('COCINA_COD_BARRAS', 'IMPRIME CODIGO PEDIDO', 'N');
-- The kitchen takes the requests for the next courses: the kitchen key
-- pressed on a table with nothing new asks it for them. (The demo's
-- settings file marks the upgrade of the local parameters done, which
-- would otherwise have written this row.)
INSERT INTO ParametrosLocales (Codigo, Descripcion, Valor) VALUES ('SIGUIENTESPLATOS', 'Sin Descripcion', 'COCINA');
-- The demo till: till 1 (its cash session and its families), whose sales
-- screen opens on the bar's first table, a shared bar counter. Its
-- documents carry the series A, as a restaurant's do (TA0000000000001).
INSERT INTO ParametrosLocales (Codigo, Descripcion, Valor) VALUES ('CAJA_DEFECTO', 'Caja', '1');
INSERT INTO ParametrosLocales (Codigo, Descripcion, Valor) VALUES ('SERIE', 'Serie', 'A');
INSERT INTO ParametrosLocales (Codigo, Descripcion, Valor) VALUES ('MESA_DEFECTO', 'Mesa por defecto', '16');
INSERT INTO ParametrosLocales (Codigo, Descripcion, Valor) VALUES ('MESA_DEFECTO_BARRA', 'Mesa por defecto de barra', 'S');
-- The demo's page printers for customer documents, file printers of the
-- installation (DIR/impresoras/<name>): invoices on the A4 sheets of
-- FACTURAS, delivery notes on the 8 cm roll of MOSTRADOR, which the
-- ticket-sized layout serves, and the copy of an invoice for e-mail on the
-- A4 sheets of PDF.
INSERT INTO ParametrosLocales (Codigo, Descripcion, Valor) VALUES ('IMPRESORAFACTURA', 'Impresora facturas', 'FACTURAS');
INSERT INTO ParametrosLocales (Codigo, Descripcion, Valor) VALUES ('IMPRESORAALBARANES', 'Impresora albaranes', 'MOSTRADOR');
INSERT INTO ParametrosLocales (Codigo, Descripcion, Valor) VALUES ('TICKET_DEF_WINDOWS', 'Ticket con formato en impresora windows', 'S');
INSERT INTO ParametrosLocales (Codigo, Descripcion, Valor) VALUES ('TICKET_NOMBRE_WIN2', 'Impresora windows de formato ticket', 'MOSTRADOR');
INSERT INTO ParametrosLocales (Codigo, Descripcion, Valor) VALUES ('IMPRESORAFACTURA_PDF', 'Nombre impresora pdf - email', 'PDF');
-- The demo's designed layouts (the main database's DimensionFactura): the
-- A4 invoice, the invoice sent by e-mail and the ticket-sized invoice.
INSERT INTO ParametrosLocales (Codigo, Descripcion, Valor) VALUES ('FACTURASNUMERO', 'N formato factura', '1');
INSERT INTO ParametrosLocales (Codigo, Descripcion, Valor) VALUES ('FACTURASNUMERO_EMAIL', 'N formato para imprimir pdf email', '2');
INSERT INTO ParametrosLocales (Codigo, Descripcion, Valor) VALUES ('TICKETNUMERO', 'N formato para imprimir tickets windows', '3');
