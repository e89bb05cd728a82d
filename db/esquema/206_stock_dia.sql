-- The day stock of the articles: what is left today, and how much of it
-- one unit sold takes.
ALTER TABLE MaestroArticulos ADD StockActualDia float, cantidadrestardia float;
