-- Every demo article that takes no modifiers says so: the quick products'
-- keys read the flag of each article they lay, and a Null stops them.
UPDATE MaestroArticulos SET Calificador = 0 WHERE Calificador IS NULL;
-- Nor is any of them perishable: the family keys read that flag of each
-- article they lay, and a Null there is an error on the message list.
UPDATE MaestroArticulos SET Perecedero = 0 WHERE Perecedero IS NULL;
-- The main courses ask how they are done: touching or typing the entrecot
-- or the hake opens the modifiers dialog with the demo's modifiers.
INSERT INTO Calificadores (codigo, Descripcion)
VALUES (2, 'Al punto'),
       (3, 'Muy hecho'),
       (4, 'Sin sal');
UPDATE MaestroArticulos SET Calificador = 1 WHERE Codigo IN ('202', '203');
