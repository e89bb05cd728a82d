-- Every demo article that takes no modifiers says so: the quick products'
-- keys read the flag of each article they lay, and a Null stops them.
UPDATE MaestroArticulos SET Calificador = 0 WHERE Calificador IS NULL;
-- Nor is any of them perishable: the family keys read that flag of each
-- article they lay, and a Null there is an error on the message list.
UPDATE MaestroArticulos SET Perecedero = 0 WHERE Perecedero IS NULL;
