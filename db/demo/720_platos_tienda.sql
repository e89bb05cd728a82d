-- The course types the course dialogs colour their rows with, and a shop
-- article sold in sizes and colours: the master article 501, whose size
-- (extras group 1) and colour (extras group 2) are articles of their own,
-- and the combinations, each an article coded master + size + colour. Two
-- combinations are not made (S blue, L blue), so their cells are empty.

INSERT INTO TiposPlatos (Codigo, Descripcion, Color)
VALUES ('4', 'ENTRANTES', '8454143'),
       ('5', 'CAFES', '16777088');

INSERT INTO MaestroFamilia (Codigo, Descripcion, DTactil, Dibujo, Color, ColorTexto, TipoCalifica, Padre, VerENBarra, invent)
VALUES ('05', 'TIENDA', 'Tienda', '', '12632256', '0', 0, '', 0, 0);

INSERT INTO MaestroArticulos (Codigo, CodigoFamilia, Descripcion, DescripcionTactil, TipoArticulo, Vendible, orden, LugarPreparacion, PVP1, IVAarticulo, Stock, PararCantidad, Puntos, PVP2, PVP3, PVP4, PVP5, PVP6, PVP7, PVP8, PVP9, PVP10, IvaCompra, costo, EsCompra, CodigoBarras, StockMax)
VALUES ('501', '05', 'Camiseta de la casa', 'Camiseta', 'N', 1, 1, '', 15, 21, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 21, 0, 0, '', 0),
       ('TS', '05', 'S', 'S', 'N', 0, 1, '', 0, 21, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 21, 0, 0, '', 0),
       ('TM', '05', 'M', 'M', 'N', 0, 2, '', 0, 21, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 21, 0, 0, '', 0),
       ('TL', '05', 'L', 'L', 'N', 0, 3, '', 0, 21, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 21, 0, 0, '', 0),
       ('CR', '05', 'ROJO', 'Rojo', 'N', 0, 4, '', 0, 21, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 21, 0, 0, '', 0),
       ('CA', '05', 'AZUL', 'Azul', 'N', 0, 5, '', 0, 21, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 21, 0, 0, '', 0),
       ('CN', '05', 'NEGRO', 'Negro', 'N', 0, 6, '', 0, 21, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 21, 0, 0, '', 0),
       ('501TSCR', '05', 'Camiseta S roja', 'Camiseta S roja', 'N', 1, 10, '', 15, 21, 0, 0, 0, 13.5, 0, 0, 0, 0, 0, 0, 0, 0, 21, 0, 0, '', 0),
       ('501TSCN', '05', 'Camiseta S negra', 'Camiseta S negra', 'N', 1, 11, '', 15, 21, 0, 0, 0, 13.5, 0, 0, 0, 0, 0, 0, 0, 0, 21, 0, 0, '', 0),
       ('501TMCR', '05', 'Camiseta M roja', 'Camiseta M roja', 'N', 1, 12, '', 15, 21, 0, 0, 0, 13.5, 0, 0, 0, 0, 0, 0, 0, 0, 21, 0, 0, '', 0),
       ('501TMCA', '05', 'Camiseta M azul', 'Camiseta M azul', 'N', 1, 13, '', 15, 21, 0, 0, 0, 13.5, 0, 0, 0, 0, 0, 0, 0, 0, 21, 0, 0, '', 0),
       ('501TMCN', '05', 'Camiseta M negra', 'Camiseta M negra', 'N', 1, 14, '', 15, 21, 0, 0, 0, 13.5, 0, 0, 0, 0, 0, 0, 0, 0, 21, 0, 0, '', 0),
       ('501TLCR', '05', 'Camiseta L roja', 'Camiseta L roja', 'N', 1, 15, '', 16.5, 21, 0, 0, 0, 15, 0, 0, 0, 0, 0, 0, 0, 0, 21, 0, 0, '', 0),
       ('501TLCN', '05', 'Camiseta L negra', 'Camiseta L negra', 'N', 1, 16, '', 16.5, 21, 0, 0, 0, 15, 0, 0, 0, 0, 0, 0, 0, 0, 21, 0, 0, '', 0);

INSERT INTO escandallos (codigo, codextras, loca)
VALUES ('501', 1, 2);
INSERT INTO Extras (codextras, CodArticulo)
VALUES (1, 'TS'), (1, 'TM'), (1, 'TL'),
       (2, 'CR'), (2, 'CA'), (2, 'CN');
