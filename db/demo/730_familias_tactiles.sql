-- The families on the touch keyboard: each family of the till is a
-- top-level key ("XX" its parent) shown at every table, bar or not; the
-- cellar opens two sub-families of its own, each with its wines.
UPDATE MaestroFamilia SET Padre = 'XX', invent = 1;

INSERT INTO MaestroFamilia (Codigo, Descripcion, DTactil, Dibujo, Color, ColorTexto, TipoCalifica, Padre, VerENBarra, invent)
VALUES ('06', 'BODEGA', 'Bodega', '', '8421631', '0', 0, 'XX', 0, 1),
       ('61', 'VINOS TINTOS', 'Tintos', '', '4210816', '16777215', 0, '06', 0, 1),
       ('62', 'VINOS BLANCOS', 'Blancos', '', '12648447', '0', 0, '06', 0, 1);
INSERT INTO FamiliaCaja (ncaja, Codigo, norden)
VALUES (1, '06', 5), (1, '61', 1), (1, '62', 2);

INSERT INTO MaestroArticulos (Codigo, CodigoFamilia, Descripcion, DescripcionTactil, TipoArticulo, Vendible, orden, LugarPreparacion, PVP1, IVAarticulo, Stock, PararCantidad, Puntos, PVP2, PVP3, PVP4, PVP5, PVP6, PVP7, PVP8, PVP9, PVP10, IvaCompra, costo, EsCompra, CodigoBarras, StockMax)
VALUES ('611', '61', 'Crianza copa', 'Crianza', 'N', 1, 1, 'BARRA', 3.5, 10, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 10, 0, 0, '', 0),
       ('612', '61', 'Reserva botella', 'Reserva', 'N', 1, 2, 'BARRA', 22, 10, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 10, 0, 0, '', 0),
       ('621', '62', 'Verdejo copa', 'Verdejo', 'N', 1, 1, 'BARRA', 3, 10, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 10, 0, 0, '', 0),
       ('622', '62', 'Albariño botella', 'Albariño', 'N', 1, 2, 'BARRA', 19, 10, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 10, 0, 0, '', 0);

-- The wines' keys in the colours of their sub-families.
UPDATE MaestroArticulos SET Color = '4210816', ColorTexto = '16777215' WHERE CodigoFamilia = '61';
UPDATE MaestroArticulos SET Color = '12648447', ColorTexto = '0' WHERE CodigoFamilia = '62';
