-- Every demo article that takes no modifiers says so: the quick products'
-- keys read the flag of each article they lay, and a Null stops them.
UPDATE MaestroArticulos SET Calificador = 0 WHERE Calificador IS NULL;
