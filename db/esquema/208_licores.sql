-- The recipe lines of an article (its components and how many of each it
-- holds); an optional line (Opcional -1) is what a bottle of the VIP
-- offer brings with it, recorded as a line of type "K".
CREATE TABLE LineasEscandallos (
  CodigoEscandallo nvarchar(20) NOT NULL,
  Codigo nvarchar(20) NOT NULL,
  Cantidad float,
  Opcional smallint,
  PRIMARY KEY (CodigoEscandallo, Codigo)
);

-- The kind of liquor of an article: "R" for a mixer, which a liquor drink
-- serves without asking for its price.
ALTER TABLE MaestroArticulos ADD tipolicor nvarchar(1);
