-- What the article keys show: the key's back and text colours (decimal
-- window-system colour numbers), and the day stock's starting amount and
-- minimum, below which a key warns.
ALTER TABLE MaestroArticulos ADD Color nvarchar(20), ColorTexto nvarchar(20), StockDia float, MinimoDia float;

-- The quick products: the articles on the quick-products page, each in
-- the quick-products timetable window of that code (rapidoshorario) and at
-- that service place, or "T" for all places.
CREATE TABLE ProductosRapidos (
  id int IDENTITY(1,1) NOT NULL PRIMARY KEY,
  codigo nvarchar(20) NOT NULL,
  mostrarcontarifa nvarchar(10),
  mostrarlugar nvarchar(10)
);
CREATE INDEX productosrapidos_codigo ON ProductosRapidos (codigo);
