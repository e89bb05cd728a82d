-- One open table with a meal under way, so the sales screen has lines to
-- show: Mesa 14 on the terrace, two diners, the starters and the drinks
-- already in the kitchen and at the bar, the main courses not yet sent,
-- the meat rare.
INSERT INTO Calificadores (codigo, Descripcion) VALUES (1, 'Poco hecho');

UPDATE DefMesas SET MesaAbierta = 1, Operador = '1', Comensales = 2, Fecha = '2026-12-15', hora = '13:30:00'
WHERE nMesa = 14;

INSERT INTO mesas (NMESA, CAJA, CODIGO, DESCRIPCION, Cantidad, Punitario, Precio, GRupo, Lugarpreparacion, codigofamilia, Operador, Fecha, hora, norden, impreso, cocina, Calificador1, Calificador2, Calificador3, Calificador4, Calificador5, puntos, Aceleraborrado, Casa, Loca, TipoArticulo, Ivaarticulo)
VALUES ('14', '1', '101', 'Ensalada', 2, 8.5, 17, '4', 'COCINA', '01', '1', '2026-12-15', '13:31:00', '0', 0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 'N', 10),
       ('14', '1', '102', 'Croquetas', 1, 7, 7, '4', 'COCINA', '01', '1', '2026-12-15', '13:31:00', '0', 0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 'N', 10),
       ('14', '1', '202', 'Entrecot', 1, 19.5, 19.5, '0', 'COCINA', '02', '1', '2026-12-15', '13:32:00', '0', 0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 'N', 10),
       ('14', '1', '203', 'Merluza a la plancha', 1, 16, 16, '0', 'COCINA', '02', '1', '2026-12-15', '13:32:00', '0', 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 'N', 10),
       ('14', '1', '402', 'Vino tinto', 1.5, 3, 4.5, '0', 'BARRA', '04', '1', '2026-12-15', '13:31:00', '0', 0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 'N', 10),
       ('14', '1', '403', 'Agua', 2, 1.8, 3.6, '0', 'BARRA', '04', '1', '2026-12-15', '13:31:00', '0', 0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 'N', 10);
