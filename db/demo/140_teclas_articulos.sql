-- The article keys of the demo: each family's keys in a colour of their
-- own with black text, and the quick products of the whole day (the demo
-- has no quick-products timetable, so its one window "T" holds every
-- hour): the drinks everywhere, the salad only in the dining room.
UPDATE MaestroArticulos SET Color = '8454016', ColorTexto = '0' WHERE CodigoFamilia = '01';
UPDATE MaestroArticulos SET Color = '8421631', ColorTexto = '0' WHERE CodigoFamilia = '02';
UPDATE MaestroArticulos SET Color = '16744703', ColorTexto = '0' WHERE CodigoFamilia = '03';
UPDATE MaestroArticulos SET Color = '16777088', ColorTexto = '0' WHERE CodigoFamilia = '04';

INSERT INTO ProductosRapidos (codigo, mostrarcontarifa, mostrarlugar)
VALUES ('401', 'T', 'T'),
       ('404', 'T', 'T'),
       ('302', 'T', 'T'),
       ('101', 'T', '001');
