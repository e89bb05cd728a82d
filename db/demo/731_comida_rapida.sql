-- A fast-food menu sold as one line whose components the customer may
-- change: the burger menu 3101 and the components its dialog offers (fries,
-- onion, bacon), which are not sold on their own. The words that describe
-- a component added or taken away.

INSERT INTO Parametros (Codigo, Descripcion, Valor)
VALUES ('CON_FAST', 'Texto delante de un componente anadido', 'Con'),
       ('SIN_FAST', 'Texto delante de un componente quitado', 'Sin');

INSERT INTO MaestroFamilia (Codigo, Descripcion, DTactil, Dibujo, Color, ColorTexto, TipoCalifica, Padre, VerENBarra, invent)
VALUES ('31', 'COMIDA RAPIDA', 'Rapida', '', '8438015', '0', 0, '', 1, 0);
INSERT INTO FamiliaCaja (ncaja, Codigo, norden)
VALUES (1, '31', 31);

INSERT INTO MaestroArticulos (Codigo, CodigoFamilia, Descripcion, DescripcionTactil, TipoArticulo, Vendible, orden, LugarPreparacion, PVP1, IVAarticulo, Stock, PararCantidad, Puntos, PVP2, PVP3, PVP4, PVP5, PVP6, PVP7, PVP8, PVP9, PVP10, IvaCompra, costo, EsCompra, CodigoBarras, StockMax)
VALUES ('3101', '31', 'Menu hamburguesa', 'Menu burger', 'F', 1, 1, 'COCINA', 9.5, 10, 0, 0, 5, 0, 0, 0, 0, 0, 0, 0, 0, 0, 10, 0, 0, '', 0),
       ('3102', '31', 'Patatas fritas', 'Patatas', 'N', 0, 2, 'COCINA', 2, 10, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 10, 0, 0, '', 0),
       ('3103', '31', 'Cebolla', 'Cebolla', 'N', 0, 3, 'COCINA', 0.5, 10, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 10, 0, 0, '', 0),
       ('3104', '31', 'Bacon', 'Bacon', 'N', 0, 4, 'COCINA', 1, 10, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 10, 0, 0, '', 0);
